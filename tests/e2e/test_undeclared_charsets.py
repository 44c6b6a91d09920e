"""Pages that declare no charset, as they come from other systems, read as
Japanese by the program in the real engine: the fixtures the deck checker's
tests hold the checker to (support/japanese_pages.py), so that what the
checker reports is what the program shows."""
import os

from support import japanese_pages
from support.linux_case import LinuxProgramTestCase

# Runs of the frameset: its frames load in whatever order the engine picks.
FRAMESET_RUNS = 4


def shown(app):
    """What the page reads as: the engine's encoding, then the body's text."""
    return app.wait_probe(r'^page-text (.*)$')[1].group(1)


class UndeclaredCharsetTest(LinuxProgramTestCase):
    def write_deck(self, name, pages):
        folder = os.path.join(self.tmp, name)
        for page, data in pages.items():
            japanese_pages.write(folder, page, data)
        return folder

    def test_each_undeclared_page_is_read_in_the_encoding_its_bytes_fit(self):
        for fixture in japanese_pages.undeclared_pages():
            with self.subTest(fixture.name):
                app = self.start(self.write_deck(fixture.name, {'index.html': fixture.data}))
                self.assertEqual(shown(app), f'{fixture.encoding} {fixture.text}')
                self.close(app)

    def test_a_page_no_encoding_fits_is_shown_in_the_engines_default(self):
        app = self.start(self.write_deck('unfitting', {'index.html': japanese_pages.unfitting_page()}))
        self.assertTrue(shown(app).startswith('windows-1252 '))
        self.close(app)

    def test_a_shift_jis_chapter_page_keeps_its_links(self):
        # 第 and 章 hold bytes Windows-1252 lacks; the links after them are read too.
        # A key follows the page's last link as the engine read it (the script is ASCII).
        follow = b'<script>document.onkeydown = function () { location.href = document.links[1].href; };</script>'
        page = japanese_pages.chapter_page().replace(b'</body>', follow + b'</body>')
        app = self.start(self.write_deck('chapter', {'index.html': page}))
        self.assertEqual(shown(app), f'Shift_JIS {japanese_pages.CHAPTER} 第1章 おわり')
        # The exit link asks the learner first.
        app.activate()
        app.key('x')
        app.wait_probe(r'^messagebox-open')
        app.key('Escape')  # No: the program goes on
        app.wait_probe(r'^before-navigate cancel=1 file://.*/chapter/exit\.html$')
        self.close(app)

    def test_pages_in_a_folder_named_in_shift_jis_and_in_a_subfolder_are_guessed(self):
        # The guess reads the page by its file-system name, whatever bytes that holds.
        folder = os.path.join(os.fsencode(self.tmp), '日本語の教材'.encode('shift_jis'))
        chapter = japanese_pages.chapter_page()
        menu = japanese_pages.page_bytes(japanese_pages.TEXT, 'utf-8')
        # On to the subfolder's menu page once the program has read this one.
        go_on = b'<script>onload = function () { setTimeout(function () { location.href = "sub/menu2.html"; }, 300); };</script>'
        japanese_pages.write(folder, b'index.html', chapter.replace(b'</body>', go_on + b'</body>'))
        japanese_pages.write(folder, b'sub/menu2.html', menu)
        app = self.start(folder)
        self.assertEqual(shown(app), f'Shift_JIS {japanese_pages.CHAPTER} 第1章 おわり')
        loaded = app.wait_probe(r'^load-finished file://.*/%93%FA%96%7B%8C%EA%82%CC%8B%B3%8D%DE/sub/menu2\.html$')[0]
        self.assertEqual(app.wait_probe(r'^page-text (.*)$', start=loaded)[1].group(1),
                         f'UTF-8 {japanese_pages.TEXT}')
        self.close(app)

    def test_each_frame_is_read_in_its_own_encoding(self):
        port = self.pings.port

        def report(frame):
            return ('<script>window.onload = function () { new Image().src = '
                    f'"http://127.0.0.1:{port}/ping?e=" + encodeURIComponent("{frame} " + '
                    'document.characterSet + " " + document.body.innerText.replace(/\\s+/g, " ").trim()); };'
                    '</script>')
        text = japanese_pages.TEXT
        # (the second frame's encoding, what it reads as): an ASCII page is
        # left to the engine's default, a Japanese one gets its own guess.
        cases = [(None, 'windows-1252 side'), ('euc_jp', f'EUC-JP {text}')]
        for side_encoding, side in cases:
            folder = self.write_deck(f'frames-{side_encoding}', japanese_pages.frameset_pages(report, side_encoding))
            expected = {'text': f'text UTF-8 {text}', 'side': f'side {side}'}
            for run in range(FRAMESET_RUNS):
                with self.subTest(side=side_encoding, run=run):
                    self.pings.clear()
                    app = self.start(folder)
                    reports = self.wait(lambda: (lambda seen: seen if len(seen) == 2 else None)(
                        {e.split(' ')[0]: e for e in self.pings.seen()}), 'both frames to report')
                    self.assertEqual(reports, expected)
                    self.close(app)
