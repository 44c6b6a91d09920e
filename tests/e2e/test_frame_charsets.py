"""Frames that declare no charset, loading together unevenly (one frame
busy in a long script, one six mebibytes large, two dozen at once), each
read in the encoding its own bytes fit, in every run: the encoding travels
in each page's own response, whatever the other frames do."""
import os

from support import frame_decks
from support.linux_case import LinuxProgramTestCase

RUNS = 3


class FrameCharsetTest(LinuxProgramTestCase):
    def test_every_frame_is_read_in_its_own_encoding_in_every_run(self):
        for kind in ('busy', 'large', 'many'):
            folder = os.path.join(self.tmp, kind)
            expected = frame_decks.frame_deck(folder, self.pings.port, kind)
            for run in range(RUNS):
                with self.subTest(kind=kind, run=run):
                    self.pings.clear()
                    app = self.start(folder)
                    reports = self.wait(
                        lambda: (lambda seen: seen if len(seen) == len(expected) else None)(
                            frame_decks.reports_by_frame(self.pings.seen(), expected)),
                        f'every frame of the {kind} deck to report')
                    self.assertEqual(reports, expected)
                    self.close(app)

    def test_frames_of_the_deck_script_each_other(self):
        # The deck's pages are one origin: a frame reads its sibling's text.
        folder = os.path.join(self.tmp, 'siblings')
        port = self.pings.port
        frame_decks.japanese_pages.write(folder, 'index.html', (
            '<!DOCTYPE html><html><head><meta charset="utf-8"><title>t</title></head>'
            '<frameset cols="*,*"><frame name="a" src="a-menu2.html"><frame name="b" src="b-menu2.html">'
            '</frameset></html>').encode('ascii'))
        frame_decks.japanese_pages.write(folder, 'a-menu2.html', frame_decks.japanese_pages.page_bytes(
            frame_decks.japanese_pages.TEXT, 'euc_jp'))
        frame_decks.japanese_pages.write(folder, 'b-menu2.html', (
            '<!DOCTYPE html><html><head><meta charset="utf-8"><title>t</title></head><body><script>'
            'window.onload = function () { var read = function () { var other = parent.frames.a.document;'
            # The sibling's own document, not the empty one it starts with.
            ' if (!/a-menu2\\.html$/.test(other.URL) || other.readyState != "complete") return setTimeout(read, 50);'
            f' new Image().src = "http://127.0.0.1:{port}/ping?e=" + encodeURIComponent('
            '"sibling " + location.protocol + " " + other.body.innerText.trim()); }; read(); };'
            '</script></body></html>').encode('ascii'))
        app = self.start(folder)
        self.wait(lambda: any(e.startswith('sibling ') for e in self.pings.seen()), 'the sibling report')
        self.assertIn(f'sibling velmora: {frame_decks.japanese_pages.TEXT}', self.pings.seen())
        self.close(app)
