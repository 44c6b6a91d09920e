#!/usr/bin/env python3
"""Counts frames read in the wrong encoding: framesets of undeclared frames in
four Japanese encodings beside a busy frame (a 3-s inline script), a 6 MiB
frame, and two dozen frames (tests/support/frame_decks.py), run repeatedly
on one or more test builds (rounds taken in turn). Prints, per deck and
program, the runs, the frames read wrong or never reported, and the median
time from start to the last frame's report.

    python3 bench/frame_charsets.py --runs 5 build-probe/velmora OTHER/velmora
"""
import argparse
import os
import statistics
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'tests'))
from support import PingServer, XSession, frame_decks  # noqa: E402

# Longer than any deck takes on a loaded machine; a frame still missing then is counted as wrong.
REPORT_LIMIT = 60


def one_run(x, pings, program, folder, expected):
    pings.clear()
    started = time.monotonic()
    app = x.start_program(program, folder, None, os.path.join(folder, '..', 'probe.log'))
    try:
        while time.monotonic() - started < REPORT_LIMIT:
            seen = frame_decks.reports_by_frame(pings.seen(), expected)
            if len(seen) == len(expected):
                break
            time.sleep(0.05)
        elapsed = time.monotonic() - started
    finally:
        app.end()
    wrong = sum(1 for name, report in expected.items() if seen.get(name) != report)
    return wrong, elapsed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('programs', nargs='+')
    parser.add_argument('--runs', type=int, default=5)
    parser.add_argument('--kinds', default='busy,large,many')
    args = parser.parse_args()
    programs = [os.path.abspath(p) for p in args.programs]
    tmp = tempfile.mkdtemp(prefix='velmora-frames-')
    with XSession() as x, PingServer() as pings:
        print(f'{"deck":6} {"program":40} {"runs":>4} {"wrong frames":>12} {"runs wrong":>10} {"median s":>8}')
        for kind in args.kinds.split(','):
            folder = os.path.join(tmp, kind)
            expected = frame_decks.frame_deck(folder, pings.port, kind)
            results = {p: [] for p in programs}
            for _ in range(args.runs):
                for program in programs:
                    results[program].append(one_run(x, pings, program, folder, expected))
            for program in programs:
                wrong = [w for w, _ in results[program]]
                times = [t for _, t in results[program]]
                print(f'{kind:6} {os.path.relpath(program, ROOT)[-40:]:40} {len(wrong):>4} '
                      f'{sum(wrong):>5} of {len(expected) * len(wrong):<4} {sum(1 for w in wrong if w):>10} '
                      f'{statistics.median(times):>8.2f}', flush=True)


if __name__ == '__main__':
    main()
