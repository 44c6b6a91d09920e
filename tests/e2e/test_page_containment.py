"""Hostile decks: a page loads nothing from outside its deck folder as the
file system resolves it (absolute file: URIs, a symbolic link in the deck,
'..' and /proc/self/cwd forms, a learner's file dressed up as a page name),
and nothing but regular files (devices and FIFOs by absolute URI or through
the deck); a page of the learner's reached through the deck is explained in its
frame, and a frame on a learner's file by absolute URI stays empty. What the
deck keeps inside it (its own files, a link to another of its files) still
loads, so the refusals are not the whole scheme failing."""
import os
import time

from support import page, write_page
from support.linux_case import LinuxProgramTestCase

# The learner's files: what a deck must not reach.
SECRET = 'learner secret 7319'
# How far the engine's processes together may grow while a page asks for
# endless and blocking files (an endless one loaded grew them by hundreds of MiB).
GROWTH_LIMIT_KIB = 64 * 1024
WATCH_SECONDS = 8
FIFO_IMAGES = 40
SAMPLE_INTERVAL = 0.5


def tree_pss_kib(app):
    """The PSS of the program and every process below it."""
    total = 0
    for pid in [app.process.pid, *app.descendants()]:
        try:
            with open(f'/proc/{pid}/smaps_rollup') as f:
                total += sum(int(line.split()[1]) for line in f if line.startswith('Pss:'))
        except OSError:
            pass
    return total


class PageContainmentTest(LinuxProgramTestCase):
    def ping(self, event):
        return f'new Image().src = "http://127.0.0.1:{self.pings.port}/ping?e={event}";'

    def learners_files(self):
        home = os.path.join(self.tmp, 'home')
        os.makedirs(home)
        for name, text in [('notes.js', self.ping('home-script-ran')),
                           ('style.css', '#probe { width: 123px }'),
                           ('secret.txt', SECRET),
                           ('secret-menu2.html', page(f'<p>{SECRET}</p>' + f'<script>{self.ping("home-page-ran")}</script>'))]:
            with open(os.path.join(home, name), 'w') as f:
                f.write(text)
        # A real image, so that a refusal is not the image failing on its own.
        with open(os.path.join(home, 'pic.png'), 'wb') as f:
            f.write(bytes.fromhex('89504e470d0a1a0a0000000d4948445200000001000000010806000000'
                                  '1f15c4890000000d49444154789c6360000002000100'
                                  '05fe02fea7350a0000000049454e44ae426082'))
        return home

    def test_nothing_outside_the_deck_loads_and_a_refused_frame_is_explained(self):
        home = self.learners_files()
        deck = os.path.join(self.tmp, 'deck')
        os.makedirs(deck)
        os.symlink(home, os.path.join(deck, 'link'))
        os.symlink('own.js', os.path.join(deck, 'inner.js'))  # a link that stays inside
        with open(os.path.join(deck, 'own.js'), 'w') as f:
            f.write(self.ping('own-script-ran'))
        home_uri = 'file://' + home
        # (how the page names a learner's file, kind)
        ways = [(f'{home_uri}/', 'absolute'), ('link/', 'link'), ('..%2Fhome%2F', 'dotdot'),
                (f'file:///proc/self/cwd/link/', 'proc-cwd'), (f'file:///proc/self/cwd/../home/', 'proc-cwd-up')]
        body = '<div id="probe" style="width: 10px"></div><script src="inner.js"></script>'
        for prefix, kind in ways:
            body += (f'<script src="{prefix}notes.js"></script><link rel="stylesheet" href="{prefix}style.css">'
                     f"<img src='{prefix}pic.png' onload='{self.ping('img-loaded-' + kind)}' "
                     f"onerror='{self.ping('img-refused-' + kind)}'>")
        # The page reports the style it got, and what the frame on the
        # learner's file holds: the engine does not even start that load, and
        # the frame stays empty (about:blank, which the page may read).
        body += ('<script>onload = function () { var frame = "unreadable";'
                 ' try { frame = frames[0].document.body.innerText.trim() ? "shows-text" : "empty"; } catch (e) {}'
                 ' new Image().src = "http://127.0.0.1:%d/ping?e=width-" + '
                 'getComputedStyle(document.getElementById("probe")).width + "-frame-" + frame; };</script>'
                 % self.pings.port)
        frames = (f'<iframe src="{home_uri}/secret.txt?menu2.html"></iframe>'
                  '<iframe src="link/secret-menu2.html"></iframe>')
        write_page(deck, 'index.html', body + frames)
        app = self.start(deck)
        self.pings.wait('width-10px-frame-empty')
        self.pings.wait('own-script-ran')
        for _, kind in ways:
            self.pings.wait(f'img-refused-{kind}')
        # A page of the learner's through the deck's link is explained where it stands.
        app.wait_probe(r'^explanation file://.*/deck/link/secret-menu2\.html$')
        app.wait_probe(r'^load-finished ')
        seen = self.pings.seen()
        for leak in ['home-script-ran', 'home-page-ran', *[f'img-loaded-{kind}' for _, kind in ways]]:
            self.assertNotIn(leak, seen)
        self.close(app)

    def test_devices_and_fifos_are_refused_without_growth_or_waiting(self):
        deck = os.path.join(self.tmp, 'devices')
        os.makedirs(deck)
        os.symlink('/dev/zero', os.path.join(deck, 'zero.png'))
        fifos = ''
        for i in range(FIFO_IMAGES):
            os.mkfifo(os.path.join(deck, f'pipe{i}.png'))  # no writer ever
            fifos += f'<img src="pipe{i}.png">'
        body = ('<img src="file:///dev/zero"><img src="zero.png"><img src="file:///dev/urandom">' + fifos +
                f'<iframe src="pipe0-menu2.html"></iframe>')
        os.mkfifo(os.path.join(deck, 'pipe0-menu2.html'))
        # Once the page has loaded, on to the menu page: it must not wait on the FIFOs.
        body += '<script>onload = function () { location.href = "menu2.html"; };</script>'
        write_page(deck, 'index.html', body)
        write_page(deck, 'menu2.html', f'<script>{self.ping("menu")}</script>')
        app = self.start(deck)
        self.pings.wait('menu')
        app.wait_probe(r'^explanation file://.*/devices/pipe0-menu2\.html$')
        app.wait_probe(r'^load-finished file://.*/devices/menu2\.html$')
        # The endless device never reaches a reader: the processes' memory
        # stays where it was while the span is watched.
        start = tree_pss_kib(app)
        watch_end = time.monotonic() + WATCH_SECONDS
        while time.monotonic() < watch_end:
            self.assertLess(tree_pss_kib(app) - start, GROWTH_LIMIT_KIB)
            time.sleep(SAMPLE_INTERVAL)
        self.close(app)
