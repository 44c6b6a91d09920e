"""The web process runs in a sandbox that shows it none of the learner's
files, the deck's included (the program serves the deck itself), whatever
bytes the deck's name is made of and wherever it is, the home folder itself
included; pages still load and answer, and the program checks that the
running web process has namespaces of its own. Where the sandbox cannot
confine the page (no user namespaces, a stray /.flatpak-info) the program
says so on standard error and shows the deck unconfined."""
import contextlib
import os
import re
import stat
import sys

from support import wait_until, write_page
from support.linux_case import LinuxProgramTestCase

SUPPORT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'support')
UNCONFINED_NOTICE = 'サンドボックスなしで表示します'
# The same folder name in Shift_JIS: none of its bytes is valid UTF-8.
SJIS_NAME = '日本語の教材'.encode('shift_jis')


@contextlib.contextmanager
def on_processors(count):
    """A program started meanwhile runs on count of this machine's
    processors (it inherits the affinity); None: on all of them."""
    mine = os.sched_getaffinity(0)
    if count is not None:
        os.sched_setaffinity(0, sorted(mine)[:count])
    try:
        yield len(mine) if count is None else min(count, len(mine))
    finally:
        os.sched_setaffinity(0, mine)


class EngineSandboxTest(LinuxProgramTestCase):
    def web_process(self, app):
        def find():
            for pid in app.descendants():
                try:
                    with open(f'/proc/{pid}/comm') as f:
                        if f.read().startswith('WebKitWebProces'):
                            return pid
                except OSError:
                    pass
            return None
        return wait_until(find, what='the web process')

    def home_with_a_private_file(self):
        home = os.path.join(self.tmp, 'home')
        os.makedirs(home)
        secret = os.path.join(home, 'private-notes.txt')
        with open(secret, 'w') as f:
            f.write('not for pages')
        return home, secret

    def namespace(self, pid, kind):
        return os.readlink(f'/proc/{pid}/ns/{kind}')

    def start_through(self, helper, folder, env):
        """The program started by one of the support folder's helpers."""
        launcher = os.path.join(self.tmp, 'velmora-' + helper)
        with open(launcher, 'w') as f:
            f.write(f'#!/bin/sh\nexec {sys.executable} {SUPPORT}/{helper}.py {self.program} "$@"\n')
        os.chmod(launcher, stat.S_IRWXU | stat.S_IRGRP | stat.S_IXGRP | stat.S_IROTH | stat.S_IXOTH)
        self.runs += 1
        app = self.x.start_program(launcher, folder, env, os.path.join(self.tmp, f'probe-{self.runs}.log'))
        self.addCleanup(app.end)
        app.wait_for_window()
        return app

    def assert_shown_unconfined(self, app, probe_reason, home_file):
        """The deck answers, the notice is on standard error and in the
        probe, and the web process indeed sees the home folder."""
        self.pings.wait('loaded')
        app.activate()
        app.key('a')
        self.pings.wait('alive')
        self.assertRegex(app.output(), r'(?m)^velmora: .*' + UNCONFINED_NOTICE)
        self.assertTrue(any(re.match(r'^sandbox off ' + probe_reason, l) for l in app.probe_lines()),
                        app.probe_lines())
        self.assertTrue(os.path.exists(f'/proc/{self.web_process(app)}/root{home_file}'))
        self.close(app)

    def assert_check_placed(self, app, processors):
        """On two processors the sandbox check starts before GTK does, on
        more with the engine's context."""
        lines = app.probe_lines()
        started, gtk = lines.index('sandbox check started'), lines.index('startup gtk-initialised')
        if processors <= 2:
            self.assertLess(started, gtk)
        else:
            self.assertLess(gtk, started)

    def answering_deck(self, folder):
        write_page(os.fsdecode(folder), 'index.html', self.pings.script('loaded') + '''<script>
document.onkeydown = function () {
  new Image().src = "http://127.0.0.1:%d/ping?e=alive&t=" + Date.now();
};</script>''' % self.pings.port)

    def assert_confined(self, app, hidden):
        """The page answers; the web process has namespaces of its own, as
        the program found too, and sees none of the hidden files."""
        self.pings.wait('loaded')
        app.activate()
        app.key('a')
        self.pings.wait('alive')
        pid = self.web_process(app)
        root = f'/proc/{pid}/root'.encode()
        for path in hidden:
            self.assertTrue(os.path.exists(path))
            self.assertFalse(os.path.exists(root + os.fsencode(path)), path)
        self.assertIn('sandbox on', app.probe_lines())
        _, confirmed = app.wait_probe(r'^sandbox confirmed web-process=(\d+) (\S+) (\S+)')
        self.assertEqual(int(confirmed.group(1)), pid)
        self.assertEqual(confirmed.group(2), self.namespace(pid, 'mnt'))
        self.assertEqual(confirmed.group(3), self.namespace(pid, 'pid'))
        self.assertNotEqual(confirmed.group(2), self.namespace(app.process.pid, 'mnt'))
        self.assertNotEqual(confirmed.group(3), self.namespace(app.process.pid, 'pid'))
        self.assertNotIn(UNCONFINED_NOTICE, app.output())
        self.close(app)

    def test_web_process_sees_nothing_of_home_nor_of_the_deck(self):
        home, secret = self.home_with_a_private_file()
        for name, count in ((b'deck', None), (SJIS_NAME, None), (b'deck', 2)):
            with self.subTest(folder=name, processors=count):
                self.pings.clear()
                folder = os.path.join(os.fsencode(self.tmp), name)
                self.answering_deck(folder)
                with on_processors(count) as processors:
                    app = self.start(folder, {'HOME': home})
                self.assert_check_placed(app, processors)
                self.assert_confined(app, [os.fsencode(secret), os.path.join(folder, b'index.html')])

    def test_a_deck_that_is_the_home_folder_itself_is_confined_too(self):
        # The engine would put no home folder in a sandbox; the web process
        # needs none.
        home, secret = self.home_with_a_private_file()
        self.answering_deck(home)
        app = self.start(home, {'HOME': home})
        self.assert_confined(app, [secret, os.path.join(home, 'index.html')])
        self.assertNotIn('CRITICAL', app.output())

    def test_without_user_namespaces_the_deck_shows_unconfined_with_a_notice(self):
        # The program runs as an ordinary user: it must reach its folders.
        home, secret = self.home_with_a_private_file()
        os.chmod(self.tmp, 0o777)
        os.chown(home, 1000, 1000)
        folder = os.path.join(self.tmp, 'deck')
        self.answering_deck(folder)
        for count in (None, 2):
            with self.subTest(processors=count):
                self.pings.clear()
                with on_processors(count) as processors:
                    app = self.start_through('no_user_namespaces', folder, {'HOME': home})
                self.assert_check_placed(app, processors)
                self.assert_shown_unconfined(app, '.*namespace', secret)

    def test_a_stray_flatpak_info_at_the_root_is_reported_and_the_deck_shows(self):
        # The engine would hand its web process to Flatpak's launcher, which
        # runs it unconfined where there is no Flatpak.
        home, secret = self.home_with_a_private_file()
        folder = os.path.join(self.tmp, 'deck')
        self.answering_deck(folder)
        app = self.start_through('simulated_flatpak_info', folder, {'HOME': home})
        self.assert_shown_unconfined(app, 'flatpak-info', secret)
        self.assertFalse(os.path.exists('/.flatpak-info'))
