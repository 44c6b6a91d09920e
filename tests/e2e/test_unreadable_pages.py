"""Pages the rules allow but that cannot be shown: a missing page asked for
in a frame is explained in that frame, and the frameset with its navigation
stays; a page that is a FIFO or a device is explained without ever waiting
on it, and the window keeps answering."""
import os
import re

from support import write_page
from support.linux_case import LinuxProgramTestCase

# The explanation's background, and the two frames' own.
EXPLANATION = '#E8EDEB'
NAV = '#FFF4D0'
BODY = '#D0E8FF'
NAV_WIDTH = 200


def frameset_deck(folder, ping_script, port):
    """menu2.html is a frameset: a navigation frame whose link targets the
    body frame. Every page name holds menu2.html, so the rules allow all."""
    write_page(folder, 'index.html', '<script>location.href = "menu.html";</script>')
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, 'menu2.html'), 'w') as f:
        f.write('<!DOCTYPE html><html><head><meta charset="utf-8"><title>frames</title></head>'
                f'<frameset cols="{NAV_WIDTH},*"><frame name="nav" src="nav-menu2.html">'
                '<frame name="body" src="body-menu2.html"></frameset></html>')
    write_page(folder, 'nav-menu2.html', f'<style>body {{ background: {NAV} }}</style>'
               '<a id="gone" href="gone-menu2.html" target="body">next</a>' + ping_script('nav-loaded') + '''<script>
document.onkeydown = function (e) {
  if (e.key == "g") document.getElementById("gone").click();
  new Image().src = "http://127.0.0.1:%d/ping?e=nav-alive&t=" + Date.now();
};</script>''' % port)
    # A missing image is no page: it fails as the engine fails it.
    image = ('<img src="gone.png" style="position: fixed; right: 0; bottom: 0" '
             f'onerror="new Image().src = \'http://127.0.0.1:{port}/ping?e=image-failed\'">')
    write_page(folder, 'body-menu2.html', f'<style>body {{ background: {BODY} }}</style>' +
               ping_script('body-loaded') + image)


class UnreadablePageTest(LinuxProgramTestCase):
    def pixel(self, app, x, y):
        out = self.x.run('import', '-window', app.window, '-crop', f'1x1+{x}+{y}', '-depth', '8', 'txt:-')
        return '#%02X%02X%02X' % tuple(int(c) for c in re.search(r'\((\d+),(\d+),(\d+)', out).groups())

    def focus_nav_frame(self, app):
        app.activate()
        x, y = app.client_geometry()[:2]
        self.x.run('xdotool', 'mousemove', str(x + 100), str(y + 200), 'click', '1')

    def test_missing_page_in_a_frame_is_explained_in_that_frame(self):
        # The second folder is named in Shift_JIS, which the engine is shown
        # under an alias.
        for name in ('frames', os.fsdecode('教材'.encode('shift_jis'))):
            with self.subTest(folder=name):
                self.pings.clear()
                folder = os.path.join(self.tmp, name)
                frameset_deck(folder, self.pings.script, self.pings.port)
                app = self.start(folder)
                self.pings.wait('nav-loaded')
                self.pings.wait('body-loaded')
                self.pings.wait('image-failed')
                self.wait(lambda: self.pixel(app, NAV_WIDTH + 20, 20) == BODY, 'the body frame drawn')
                mark = app.probe_mark()
                self.focus_nav_frame(app)
                app.key('g')
                app.wait_probe(r'^explanation file://.*/gone-menu2\.html$', start=mark)
                self.wait(lambda: self.pixel(app, NAV_WIDTH + 20, 20) == EXPLANATION,
                          'the explanation in the body frame')
                # The frameset stays: the top page never changed, and the
                # navigation frame is still there and answers.
                self.assertEqual(self.pixel(app, NAV_WIDTH // 2, 300), NAV)
                self.assertEqual([l for l in app.probe_lines()[mark:] if l.startswith('navigate-complete')], [])
                self.pings.clear()
                self.focus_nav_frame(app)
                app.key('a')
                self.pings.wait('nav-alive')
                self.close(app)

    def test_fifo_or_device_as_page_is_explained_without_waiting(self):
        for kind in ('fifo', 'device'):
            with self.subTest(kind=kind):
                self.pings.clear()
                folder = os.path.join(self.tmp, kind)
                write_page(folder, 'index.html', '<script>location.href = "menu.html";</script>')
                page = os.path.join(folder, 'menu2.html')
                if kind == 'fifo':
                    os.mkfifo(page)  # no writer: opening it to read would wait for ever
                else:
                    os.symlink('/dev/zero', page)  # endless, where a read would never end
                app = self.start(folder)
                app.wait_probe(r'^explanation file://.*/menu2\.html$')
                app.wait_probe(r'^page-text UTF-8 ページを表示できません')
                # The window answers: its close box still ends the program.
                self.close(app)

    def test_names_that_are_not_utf8_load_or_are_explained(self):
        # A Shift_JIS sub-folder (カード) and a page named in bytes no text
        # encoding reads, both reached through percent-escapes: each loads in
        # its frame; a missing one is explained there instead of a blank frame.
        folder = os.path.join(os.fsencode(self.tmp), b'names')
        os.makedirs(os.path.join(folder, 'カード'.encode('shift_jis')))
        port = self.pings.port
        for name, event in [('カード'.encode('shift_jis') + b'/menu2.html', 'card'), (b'\xff\xfe-menu2.html', 'ff')]:
            with open(os.path.join(folder, name), 'w') as f:
                f.write(f'<p>{event}</p><script>new Image().src = "http://127.0.0.1:{port}/ping?e={event}";</script>')
        with open(os.path.join(folder, b'index.html'), 'w') as f:
            f.write('<iframe src="%83J%81%5B%83h/menu2.html"></iframe><iframe src="%FF%FE-menu2.html"></iframe>'
                    '<iframe src="%E9/menu2.html"></iframe>')
        app = self.start(folder)
        self.pings.wait('card')
        self.pings.wait('ff')
        app.wait_probe(r'^explanation file://.*/names/%E9/menu2\.html$')
        self.close(app)
