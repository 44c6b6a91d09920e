#!/usr/bin/env python3
"""velmora-check end to end: the sample deck, the error fixture, folders it
cannot read, and a real HTML manual from a Debian package.

    run_checker_tests.py --checker build/velmora-check
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SAMPLE_DECK = os.path.join(ROOT, "content")
FIXTURE = os.path.join(HERE, "fixture")
# debian-reference-ja, installed by scripts/deps.sh test: a Japanese manual of
# a few large pages, with links between its pages, anchors and web links.
DEBIAN_MANUAL = "/usr/share/debian-reference"

EXIT_CLEAN, EXIT_ERRORS, EXIT_CANNOT_CHECK = 0, 1, 2
# The origin the Linux program shows the deck's pages under.
DECK_ORIGIN = "velmora://deck/"
# How much of a page the program's encoding guess looks at.
SAMPLE_LIMIT_BYTES = 16 * 1024 * 1024
TIME_LIMIT_S = 60
ACTIONS = {
    "load", "refuse", "refuse-start-page-again", "answer-with-menu-page", "start-flashcard-mode",
    "end-flashcard-mode", "ask-to-exit", "refuse-new-window", "run-script", "cannot-show",
}

CHECKER = None

sys.path.insert(0, os.path.dirname(HERE))  # tests/, for the support package
from support import japanese_pages  # noqa: E402


def run(*args, cwd=None):
    return subprocess.run([CHECKER, *args], cwd=cwd, capture_output=True, timeout=TIME_LIMIT_S)


def run_json(folder):
    result = run("--json", folder)
    return result.returncode, json.loads(result.stdout.decode("utf-8"))


def findings(report, severity):
    every = report["folderFindings"] + [f for page in report["pages"] for f in page["findings"]]
    return {(f["kind"], f["file"], f["line"]) for f in every if f["severity"] == severity}


def targets(report):
    return [t for page in report["pages"] for t in page["targets"]]


class SampleDeck(unittest.TestCase):
    def test_comes_out_clean_and_sees_how_the_deck_signals_the_program(self):
        status, report = run_json(SAMPLE_DECK)
        self.assertEqual(status, EXIT_CLEAN, report)
        self.assertEqual(report["summary"]["errors"], 0)
        self.assertEqual(report["summary"]["warnings"], 0)
        seen = {(t["file"], t["value"], t["action"]) for t in targets(report)}
        # The start page's redirect, and the signals study.js sends through
        # its own function.
        self.assertLessEqual({
            ("index.html", "menu.html", "answer-with-menu-page"),
            ("study.js", "contents.html", "start-flashcard-mode"),
            ("study.js", "settings.html", "end-flashcard-mode"),
            ("study.js", "exit.html", "ask-to-exit"),
        }, seen)

    def test_the_working_directory_is_the_default_folder(self):
        from_argument = run("--json", SAMPLE_DECK)
        from_directory = run("--json", cwd=SAMPLE_DECK)
        self.assertEqual(from_directory.returncode, EXIT_CLEAN)
        self.assertEqual(from_directory.stdout, from_argument.stdout)

    def test_a_folder_named_like_a_signal_page_changes_nothing(self):
        # The folder's own name never counts as a signal, and '#' or a space
        # in it must not break the URLs the links resolve to: the engine is
        # shown the deck's pages under the program's own origin.
        with tempfile.TemporaryDirectory() as parent:
            deck = os.path.join(parent, "menu.html #1 contents.html")
            shutil.copytree(SAMPLE_DECK, deck)
            status, report = run_json(deck)
            self.assertEqual(status, EXIT_CLEAN, report)
            self.assertEqual(report["folderUrl"], DECK_ORIGIN)
            actions = {t["value"]: t["action"] for t in targets(report)}
            self.assertEqual(actions["menu.html"], "answer-with-menu-page")


class ErrorFixture(unittest.TestCase):
    """tests/checker/fixture holds one case of each author error."""

    @classmethod
    def setUpClass(cls):
        cls.status, cls.report = run_json(FIXTURE)

    def test_reports_each_error_with_its_file_and_line(self):
        self.assertEqual(self.status, EXIT_ERRORS)
        self.assertEqual(findings(self.report, "error"), {
            ("missing-start-page", "index.html", None),
            ("missing-menu-page", "menu2.html", None),
            ("signal-name-in-file-name", "mainmenu.html", None),
            ("refused-page-link", "shiftjis.html", 10),
            ("refused-anchor", "shiftjis.html", 13),
            ("missing-target", "次のページ.html", 10),
            ("no-charset", "nocharset.html", 3),
            ("no-x-ua-compatible", "noxua.html", 3),
        })
        self.assertEqual(findings(self.report, "warning"), {
            ("refused-external-link", "shiftjis.html", 12),
            ("new-window-link", "shiftjis.html", 14),
        })

    def test_legacy_encodings_resolve_to_the_urls_the_engine_reports(self):
        folder_url = self.report["folderUrl"]
        by_value = {t["value"]: t for t in targets(self.report)}
        # Written in Shift_JIS and in EUC-JP; the engine's URL path is UTF-8.
        self.assertEqual(by_value["次のページ.html"]["url"],
                         folder_url + "%E6%AC%A1%E3%81%AE%E3%83%9A%E3%83%BC%E3%82%B8.html")
        self.assertEqual(by_value["サブ/menu2.html"]["url"], folder_url + "%E3%82%B5%E3%83%96/menu2.html")
        self.assertEqual(by_value["サブ/menu2.html"]["action"], "load")

    def test_names_what_the_program_does_with_each_target(self):
        actions = {(t["file"], t["line"]): t["action"] for t in targets(self.report)}
        self.assertEqual(actions, {
            ("nocharset.html", 8): "end-flashcard-mode",
            ("shiftjis.html", 10): "refuse",
            ("shiftjis.html", 11): "start-flashcard-mode",
            ("shiftjis.html", 12): "refuse",
            ("shiftjis.html", 13): "refuse",
            ("shiftjis.html", 14): "refuse-new-window",
            # A named frame of the deck is no new window.
            ("shiftjis.html", 15): "end-flashcard-mode",
            ("次のページ.html", 7): "ask-to-exit",
            ("次のページ.html", 10): "load",
        })

    def test_the_text_report_is_grouped_by_page_and_owns_up_to_its_heuristic(self):
        result = run(FIXTURE)
        self.assertEqual(result.returncode, EXIT_ERRORS)
        text = result.stdout.decode("utf-8")
        self.assertIn("ヒューリスティック", text)
        for page in ["mainmenu.html", "nocharset.html", "noxua.html", "shiftjis.html", "次のページ.html"]:
            self.assertIn("[" + page + "]", text)
        section = text.split("[shiftjis.html]")[1].split("\n[")[0]
        self.assertIn("誤り shiftjis.html:10", section)
        self.assertIn("誤り shiftjis.html:13", section)
        self.assertIn("まとめ: ページ 5、移動先 9、誤り 8、注意 2", text)


class UndeclaredEncodings(unittest.TestCase):
    """Pages without a declared charset are read as the program reads them:
    the same fixtures as the program's own end-to-end test."""

    def setUp(self):
        self.parent = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.parent)
        self.deck = os.path.join(self.parent, "deck")
        japanese_pages.write(self.deck, "index.html", japanese_pages.chapter_page())
        menu = '<meta charset="utf-8"><meta http-equiv="X-UA-Compatible" content="IE=edge">'.encode()
        japanese_pages.write(self.deck, "menu2.html", menu)
        japanese_pages.write(self.deck, "第1章/menu2.html", menu)

    def test_reports_the_encoding_the_program_reads_each_page_in(self):
        fixtures = japanese_pages.undeclared_pages()
        for fixture in fixtures:
            japanese_pages.write(self.deck, fixture.name + ".html", fixture.data)
        _, report = run_json(self.deck)
        pages = {p["file"]: p for p in report["pages"]}
        for fixture in fixtures:
            with self.subTest(fixture.name):
                page = pages[fixture.name + ".html"]
                self.assertEqual((page["charset"], page["encoding"], page["encodingGuessed"]),
                                 (None, fixture.encoding, True))
        self.assertNotIn("unclear-encoding", {f["kind"] for f in report["pages"][0]["findings"]})

    def test_a_shift_jis_page_is_read_to_its_end(self):
        # Windows-1252 has no 0x81 or 0x8F: a reading that stops there loses every link.
        status, report = run_json(self.deck)
        self.assertEqual(status, EXIT_ERRORS)  # the page declares no charset
        index = next(p for p in report["pages"] if p["file"] == "index.html")
        self.assertEqual(index["encoding"], "Shift_JIS")
        actions = {t["value"]: (t["action"], t["url"]) for t in index["targets"]}
        self.assertEqual(actions, {
            "第1章/menu2.html": ("load", report["folderUrl"] + "%E7%AC%AC1%E7%AB%A0/menu2.html"),
            "exit.html": ("ask-to-exit", report["folderUrl"] + "exit.html"),
        })

    def test_a_menu_page_in_a_subfolder_is_shown_so_its_name_is_no_mistake(self):
        _, report = run_json(self.deck)
        self.assertNotIn("signal-name-in-file-name", {kind for kind, _, _ in findings(report, "error")})

    def test_bytes_no_encoding_fits_are_read_in_the_engines_default_with_a_warning(self):
        japanese_pages.write(self.deck, "garbage.html", japanese_pages.unfitting_page())
        _, report = run_json(self.deck)
        page = next(p for p in report["pages"] if p["file"] == "garbage.html")
        self.assertEqual((page["encoding"], page["encodingGuessed"]), ("windows-1252", True))
        self.assertIn(("unclear-encoding", "garbage.html", 1), findings(report, "warning"))
        text = run(self.deck).stdout.decode("utf-8")
        self.assertIn("[garbage.html]  文字コード: 宣言なし（Linux 版は windows-1252 として読む）", text)

    def test_a_folder_named_in_shift_jis_is_checked(self):
        folder = os.path.join(os.fsencode(self.parent), "日本語の教材".encode("shift_jis"))
        shutil.copytree(os.fsencode(SAMPLE_DECK), folder)
        result = run("--json", folder)
        self.assertEqual(result.returncode, EXIT_CLEAN, result.stderr)
        report = json.loads(result.stdout.decode("utf-8"))
        self.assertEqual(report["folderUrl"], DECK_ORIGIN)
        self.assertIn(DECK_ORIGIN + "index.html", {p["url"] for p in report["pages"]})
        actions = {t["value"]: t["action"] for t in targets(report)}
        self.assertEqual(actions["menu.html"], "answer-with-menu-page")


    def test_each_frame_of_a_frameset_is_reported_in_its_own_encoding(self):
        deck = os.path.join(self.parent, "frames")
        for name, data in japanese_pages.frameset_pages().items():
            japanese_pages.write(deck, name, data)
        _, report = run_json(deck)
        pages = {p["file"]: (p["encoding"], p["encodingGuessed"]) for p in report["pages"]}
        self.assertEqual(pages, {"index.html": ("utf-8", False), "menu2.html": ("UTF-8", True),
                                 "sub/menu2.html": ("windows-1252", True)})
        self.assertEqual({t["value"]: t["action"] for t in targets(report)},
                         {"menu2.html": "load", "sub/menu2.html": "load"})
        # What the missing declaration means depends on what the page holds.
        messages = {p["file"]: f["message"] for p in report["pages"] for f in p["findings"]
                    if f["kind"] == "no-charset"}
        self.assertIn("Linux 版はページの中身から UTF-8 と推定して読みますが", messages["menu2.html"])
        self.assertIn("今は ASCII の文字だけなので", messages["sub/menu2.html"])
        # Two Japanese frames in different encodings: each its own.
        japanese_pages.write(deck, "sub/menu2.html", japanese_pages.frameset_pages(side_encoding="euc_jp")["sub/menu2.html"])
        _, report = run_json(deck)
        self.assertEqual([p["encoding"] for p in report["pages"] if p["file"].endswith("menu2.html")], ["UTF-8", "EUC-JP"])


def page_findings(report, name):
    page = next(p for p in report["pages"] if p["file"] == name)
    return page, {f["kind"]: f["message"] for f in page["findings"]}


class EncodingJudgement(unittest.TestCase):
    """What an author needs to judge how a page will be read: its first words
    as the program reads them, a guess too short to trust, a declaration the
    bytes do not fit, and Japanese the guess never saw."""

    HEAD = '<meta http-equiv="X-UA-Compatible" content="IE=edge"><title>t</title>'

    def setUp(self):
        self.deck = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.deck)

    def page(self, name, body, encoding, head="", before=b""):
        data = f"<html><head>{self.HEAD}{head}</head><body><p>".encode() + before + body.encode(encoding) + b"</p></body></html>"
        japanese_pages.write(self.deck, name, data)

    def test_a_guessed_page_shows_its_first_words_and_whether_the_guess_can_be_trusted(self):
        self.page("one-word.html", "間", "euc_jp")
        self.page("sentence.html", japanese_pages.TEXT, "euc_jp")
        self.page("kana.html", "かな", "euc_jp")
        _, report = run_json(self.deck)
        # One EUC-JP kanji is just as well two half-width katakana: the guess
        # takes those, and says so with the word in each reading.
        page, found = page_findings(report, "one-word.html")
        self.assertEqual((page["encoding"], page["firstWords"]), ("Shift_JIS", "ｴﾖ"))
        self.assertIn({"encoding": "EUC-JP", "firstWords": "間"}, page["otherReadings"])
        self.assertIn("「ｴﾖ」と読みますが", found["uncertain-encoding"])
        self.assertIn("EUC-JP なら「間」", found["uncertain-encoding"])
        page, found = page_findings(report, "kana.html")
        self.assertEqual((page["encoding"], page["firstWords"]), ("EUC-JP", "かな"))
        self.assertIn("uncertain-encoding", found)
        # A sentence is told apart.
        page, found = page_findings(report, "sentence.html")
        self.assertEqual((page["encoding"], page["firstWords"], page["otherReadings"]),
                         ("EUC-JP", japanese_pages.TEXT, []))
        self.assertNotIn("uncertain-encoding", found)
        text = run(self.deck).stdout.decode("utf-8")
        self.assertIn("[sentence.html]  文字コード: 宣言なし（Linux 版は EUC-JP として読む）\n"
                      "  最初の言葉（Linux 版の読み方）: 「" + japanese_pages.TEXT + "」\n", text)

    def test_a_declaration_the_bytes_do_not_fit_is_a_warning(self):
        sentence = japanese_pages.TEXT * 2
        self.page("wrong.html", sentence, "euc_jp", head='<meta charset="Shift_JIS">')
        self.page("right.html", sentence, "cp932", head='<meta charset="Shift_JIS">')
        self.page("utf8.html", sentence, "cp932", head='<meta charset="utf-8">')
        _, report = run_json(self.deck)
        _, found = page_findings(report, "wrong.html")
        message = found["declared-encoding-mismatch"]
        self.assertIn("Shift_JIS に合わず、EUC-JP に合います", message)
        # The words are a line's worth: the first forty characters.
        self.assertIn("EUC-JP なら「" + sentence[:40] + "」", message)
        _, found = page_findings(report, "utf8.html")
        self.assertIn("utf-8 と宣言されていますが、このページのバイト列は utf-8 に合わず、Shift_JIS に合います", found["declared-encoding-mismatch"])
        _, found = page_findings(report, "right.html")
        self.assertNotIn("declared-encoding-mismatch", found)
        self.assertIn(("declared-encoding-mismatch", "wrong.html", 1), findings(report, "warning"))

    def test_a_declaration_outside_the_head_is_overridden_by_the_guess(self):
        # The program looks for a declaration in the page's head only; for a
        # page without one it sends the guess, which the engine follows.
        data = (f"<html><head>{self.HEAD}</head><body><meta charset=\"EUC-JP\"><p>".encode()
                + japanese_pages.TEXT.encode("cp932") + b"</p></body></html>")
        japanese_pages.write(self.deck, "body-meta.html", data)
        _, report = run_json(self.deck)
        page, found = page_findings(report, "body-meta.html")
        self.assertEqual((page["charset"], page["encoding"], page["encodingGuessed"]), (None, "Shift_JIS", True))
        self.assertIn("no-charset", found)

    def test_japanese_after_megabytes_of_ascii_is_guessed_up_to_the_sample_limit(self):
        # An inline image first: the guess looks past it.
        image = b'<img src="data:image/png;base64,' + b"A" * (1100 * 1024) + b'">'
        self.page("image.html", japanese_pages.TEXT, "utf-8", before=image)
        # Past the program's 16 MiB sample: read in the engine's default.
        index = b"<!-- " + b"a" * (SAMPLE_LIMIT_BYTES + 1024) + b" -->"
        self.page("late.html", japanese_pages.TEXT, "utf-8", before=index)
        self.page("ascii.html", "plain", "ascii")
        _, report = run_json(self.deck)
        page, _ = page_findings(report, "image.html")
        self.assertEqual((page["encoding"], page["firstWords"]), ("UTF-8", japanese_pages.TEXT))
        page, found = page_findings(report, "late.html")
        self.assertEqual((page["encoding"], page["encodingGuessed"]), ("windows-1252", True))
        self.assertIn("先頭 16 MiB だけから推定します", found["no-charset"])
        self.assertIn("その後にある日本語は化けます", found["no-charset"])
        self.assertNotIn("ASCII の文字だけなのでどう読んでも同じ", found["no-charset"])
        # The words as the program shows them: mojibake, not the text.
        self.assertTrue(page["firstWords"].startswith("æ¼¢å­"), page["firstWords"])
        _, found = page_findings(report, "ascii.html")
        self.assertIn("今は ASCII の文字だけなので", found["no-charset"])


class SubfoldersNamedInOtherBytes(unittest.TestCase):
    """Subfolders named in bytes that are not UTF-8, reached through
    percent-escapes: the program reads the escapes as the file system's bytes
    and shows the page; the report names the folder as the program shows it."""

    def test_load_and_are_printed_as_the_program_shows_their_names(self):
        deck = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, deck)
        head = '<meta charset="utf-8"><meta http-equiv="X-UA-Compatible" content="IE=edge">'
        links = ['%83J%81%5B%83h/menu2.html', '%E9/menu2.html', 'サブ/menu2.html', '%E9/sub/menu2.html']
        index = head + "".join(f'<a href="{link}">x</a>\n' for link in links)
        japanese_pages.write(deck, "index.html", index.encode())
        japanese_pages.write(deck, "menu2.html", head.encode())
        for folder in ["カード".encode("cp932"), b"\xe9", "サブ".encode()]:
            japanese_pages.write(os.fsencode(deck), os.path.join(folder, b"menu2.html"), head.encode())
        status, report = run_json(deck)
        self.assertEqual([(t["url"], t["action"]) for t in targets(report)],
                         [(DECK_ORIGIN + "%83J%81%5B%83h/menu2.html", "load"),
                          (DECK_ORIGIN + "%E9/menu2.html", "load"),
                          (DECK_ORIGIN + "%E3%82%B5%E3%83%96/menu2.html", "load"),
                          (DECK_ORIGIN + "%E9/sub/menu2.html", "load")])
        self.assertEqual(findings(report, "error"), {("missing-target", "index.html", 4)})
        result = run(deck)
        text = result.stdout.decode("utf-8")  # strict: no raw bytes of another encoding
        self.assertIn("[\ufffdJ\ufffd[\ufffdh/menu2.html]", text)
        self.assertIn("[\ufffd/menu2.html]", text)
        self.assertIn("ファイル 「\ufffd/sub/menu2.html」 がありません", text)


class ReadableReport(unittest.TestCase):
    """A report an author reads through: the content's question to the
    program explained once, the Windows program's engine named, and a refused
    page stated once however many links lead to it."""

    def setUp(self):
        self.deck = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.deck)
        head = '<meta charset="utf-8"><meta http-equiv="X-UA-Compatible" content="IE=edge">'
        pages = {
            "index.html": head + '<a href="next.html">1</a>\n<a href="next.html">2</a>\n'
                                 '<a href="menu.html">check</a>\n<a href="file:///elsewhere.html">x</a>\n',
            "menu2.html": '<meta charset="utf-8">\n<a href="next.html">3</a>\n<a href="menu.html">check</a>\n',
        }
        for name, text in pages.items():
            japanese_pages.write(self.deck, name, text.encode("utf-8"))

    def test_a_refused_page_is_one_finding_that_lists_every_link_to_it(self):
        status, report = run_json(self.deck)
        self.assertEqual(status, EXIT_ERRORS)
        refusals = [f for page in report["pages"] for f in page["findings"] if f["kind"] == "refused-page-link"]
        self.assertEqual([(f["file"], f["line"], f["alsoAt"]) for f in refusals],
                         [("index.html", 1, [{"file": "index.html", "line": 2}, {"file": "menu2.html", "line": 2}])])
        self.assertEqual(report["summary"]["errors"], 2)  # the refusal, and menu2.html's missing X-UA-Compatible
        text = run(self.deck).stdout.decode("utf-8")
        self.assertIn("誤り index.html:1  移動先 「next.html」 は拒否されます。", text)
        self.assertIn("（同じ移動先がほかに 2 か所: index.html:2、menu2.html:2）", text)

    def test_says_in_plain_words_what_the_content_asks_and_which_engine_it_means(self):
        text = run(self.deck).stdout.decode("utf-8")
        note = "注: 「専用プログラムかどうかの問い合わせ」とは、ページが、専用のプログラム（このプログラム）の中で動いているかどうか"
        self.assertEqual(text.count(note), 1)
        self.assertIn("メニューページ menu2.html を表示して答えます。", text)
        self.assertIn("Windows 版の表示部分（Internet Explorer のエンジン）", text)
        for old_wording in ["中身の確認", "合図（メニューページ", "Windows のコントロール"]:
            self.assertNotIn(old_wording, text)


class CannotCheck(unittest.TestCase):
    def test_a_folder_that_cannot_be_read_exits_with_2(self):
        with tempfile.TemporaryDirectory() as parent:
            a_file = os.path.join(parent, "page.html")
            open(a_file, "w").close()
            for folder in [os.path.join(parent, "missing"), a_file]:
                result = run(folder)
                self.assertEqual(result.returncode, EXIT_CANNOT_CHECK, folder)
                self.assertEqual(result.stdout, b"", folder)
            # Why, in the report's language.
            for folder, reason in [(os.path.join(parent, "missing"), "そのようなファイルやフォルダーはありません"),
                                   (os.path.join(a_file, "below"), "パスの途中にフォルダーでないものがあります")]:
                stderr = run(folder).stderr.decode("utf-8")
                self.assertIn("を開けません: " + reason, stderr)

    def test_bad_arguments_exit_with_2(self):
        for args in [["--no-such-option"], [SAMPLE_DECK, FIXTURE]]:
            self.assertEqual(run(*args).returncode, EXIT_CANNOT_CHECK, args)


class DebianManual(unittest.TestCase):
    """A real documentation set: only what cannot drift with its version."""

    def test_runs_through_and_reports_every_page(self):
        self.assertTrue(os.path.isdir(DEBIAN_MANUAL), "scripts/deps.sh test installs debian-reference-ja")
        status, report = run_json(DEBIAN_MANUAL)
        # A manual has no menu page: that alone is an error.
        self.assertEqual(status, EXIT_ERRORS)
        self.assertIn(("missing-menu-page", "menu2.html", None), findings(report, "error"))
        pages = sorted(os.path.relpath(os.path.join(d, f), DEBIAN_MANUAL)
                       for d, _, files in os.walk(DEBIAN_MANUAL) for f in files
                       if f.lower().endswith((".html", ".htm")) and os.path.isfile(os.path.join(d, f)))
        self.assertEqual([p["file"] for p in report["pages"]], pages)
        self.assertEqual(report["summary"]["pages"], len(pages))
        self.assertEqual(report["summary"]["targets"], len(targets(report)))
        self.assertLessEqual({t["action"] for t in targets(report)}, ACTIONS)

        text = run(DEBIAN_MANUAL)
        self.assertEqual(text.returncode, EXIT_ERRORS)
        summary = report["summary"]
        self.assertIn("まとめ: ページ {pages}、移動先 {targets}、誤り {errors}、注意 {warnings}".format(**summary),
                      text.stdout.decode("utf-8"))


def main():
    global CHECKER
    parser = argparse.ArgumentParser()
    parser.add_argument("--checker", required=True)
    args, rest = parser.parse_known_args()
    CHECKER = os.path.abspath(args.checker)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
