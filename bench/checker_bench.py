#!/usr/bin/env python3
"""How long velmora-check takes on a large deck; prints the figures.

    python3 bench/checker_bench.py                 # builds build-bench-checker/, 11 runs
    python3 bench/checker_bench.py --checker build/velmora-check --pages 1000 5000

It writes a deck of N pages into a temporary folder: each page about 5 KB of
Japanese text with a dozen links (the menu page, signals, other pages,
anchors, web links, a frame), a meta refresh on some, an inline script, and a
script file every page links; one page in ten is Shift_JIS, one in twenty
EUC-JP. Then it runs the checker on it, text and --json, with one discarded
warm-up run and N timed runs each, and prints the median and range of the
wall-clock time from exec to exit.

Not part of the test suite: it asserts nothing, it reports.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD_DIR = os.path.join(ROOT, "build-bench-checker")
PARAGRAPH = "くらしの漢字ことばを、例文といっしょに覚えましょう。" * 6
COMMON_SCRIPT = (
    "function signal(page) {\n  try { location.href = page; } catch (e) {}\n}\n"
    + "function layout() { var s = document.getElementById('stage'); return s; }\n" * 150)


def page_html(index, count, charset):
    nxt, prev = (index + 1) % count, (index - 1) % count
    links = [
        '<a href="menu2.html">メニュー</a>',
        '<a href="contents.html">学習を始める</a>',
        '<a href="settings.html">学習を終える</a>',
        '<a href="exit.html">終了</a>',
        f'<a href="page{nxt:05d}.html">次へ</a>',
        f'<a href="page{prev:05d}.html">前へ</a>',
        '<a href="#top">上へ</a>',
        '<a href="https://example.org/">外のページ</a>',
        '<a href="menu2.html#cards">カード</a>',
        '<area href="index.html">',
        '<iframe src="menu2.html" name="pane"></iframe>',
        '<button onclick="signal(\'contents.html\')">始める</button>',
    ]
    refresh = '<meta http-equiv="refresh" content="600; url=menu2.html">\n' if index % 4 == 0 else ""
    body = "\n".join(f"<p>{PARAGRAPH}</p>\n<p>{link}</p>" for link in links)
    return (f'<!DOCTYPE html>\n<html lang="ja">\n<head>\n<meta charset="{charset}">\n'
            f'<meta http-equiv="X-UA-Compatible" content="IE=edge">\n{refresh}'
            f"<title>ページ {index}</title>\n"
            f'<script type="text/javascript" src="common.js" charset="utf-8"></script>\n'
            f"</head>\n<body>\n<h1 id=\"top\">ページ {index}</h1>\n{body}\n"
            f"<script>\nif (window.name == 'x') {{ location.replace(\"menu2.html\"); }}\n</script>\n"
            f"</body>\n</html>\n")


def write_deck(folder, count):
    encodings = {10: ("Shift_JIS", "shift_jis"), 20: ("EUC-JP", "euc_jp")}
    total = 0
    for index in range(count):
        charset, codec = "utf-8", "utf-8"
        for every, pair in encodings.items():
            if index % every == every - 1:
                charset, codec = pair
        data = page_html(index, count, charset).encode(codec)
        name = "index.html" if index == 0 else "menu2.html" if index == 1 else f"page{index:05d}.html"
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
        total += len(data)
    with open(os.path.join(folder, "common.js"), "w", encoding="utf-8") as out:
        out.write(COMMON_SCRIPT)
    return total


def time_runs(command, runs):
    subprocess.run(command, capture_output=True, check=False)  # warm-up: file cache, loader
    times = []
    for _ in range(runs):
        started = time.perf_counter()
        result = subprocess.run(command, capture_output=True, check=False)
        times.append(time.perf_counter() - started)
        if result.returncode not in (0, 1):
            sys.exit(f"checker failed ({result.returncode}): {result.stderr.decode(errors='replace')}")
    return times, result.stdout


def build_checker():
    subprocess.run(["cmake", "-S", ROOT, "-B", BUILD_DIR, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                    "-DVELMORA_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD_DIR, "--target", "velmora-check"], check=True,
                   stdout=subprocess.DEVNULL)
    return os.path.join(BUILD_DIR, "velmora-check")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--checker", help="a built velmora-check (default: build one, Release)")
    parser.add_argument("--pages", type=int, nargs="+", default=[1000])
    parser.add_argument("--runs", type=int, default=11)
    args = parser.parse_args()
    checker = os.path.abspath(args.checker) if args.checker else build_checker()

    print(f"velmora-check: {checker}")
    print(f"{'pages':>6} {'MB':>6} {'targets':>8} {'output':>7}  {'median':>8}  range")
    for count in args.pages:
        with tempfile.TemporaryDirectory() as folder:
            size = write_deck(folder, count)
            for mode, extra in [("text", []), ("json", ["--json"])]:
                times, output = time_runs([checker, *extra, folder], args.runs)
                targets = output.decode("utf-8").count('"action"') if mode == "json" else ""
                print(f"{count:>6} {size / 1e6:>6.1f} {targets!s:>8} {mode:>7}  "
                      f"{statistics.median(times) * 1000:>6.0f} ms  "
                      f"{min(times) * 1000:.0f}–{max(times) * 1000:.0f} ms")


if __name__ == "__main__":
    main()
