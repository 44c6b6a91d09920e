"""The web process runs in a sandbox: the learner's home folder is not in
it, the content folder is, read-only, whatever bytes its name is made of,
and pages still load and answer. Where the system gives no user namespaces
the sandbox cannot start: the program says so on standard error and shows
the deck unconfined."""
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

    def answering_deck(self, folder):
        write_page(os.fsdecode(folder), 'index.html', self.pings.script('loaded') + '''<script>
document.onkeydown = function () {
  new Image().src = "http://127.0.0.1:%d/ping?e=alive&t=" + Date.now();
};</script>''' % self.pings.port)

    def test_web_process_sees_the_content_folder_read_only_and_nothing_of_home(self):
        home, secret = self.home_with_a_private_file()
        for name in (b'deck', SJIS_NAME):
            with self.subTest(folder=name):
                self.pings.clear()
                folder = os.path.join(os.fsencode(self.tmp), name)
                self.answering_deck(folder)
                app = self.start(folder, {'HOME': home})
                self.pings.wait('loaded')
                app.activate()
                app.key('a')
                self.pings.wait('alive')
                pid = self.web_process(app)
                root = f'/proc/{pid}/root'.encode()
                self.assertTrue(os.path.exists(secret))
                self.assertFalse(os.path.exists(root + os.fsencode(secret)))
                self.assertTrue(os.path.exists(root + os.path.join(folder, b'index.html')))
                # mountinfo writes a name's bytes as they are, but for
                # space, tab, newline and backslash, which these have none of.
                with open(f'/proc/{pid}/mountinfo', 'rb') as f:
                    mounts = [line.split() for line in f]
                options = [m[5].split(b',') for m in mounts if m[4] == folder]
                self.assertEqual(len(options), 1, mounts)
                self.assertIn(b'ro', options[0])
                self.assertIn('sandbox on', app.probe_lines())
                self.close(app)

    def test_without_user_namespaces_the_deck_shows_unconfined_with_a_notice(self):
        # The program runs as an ordinary user: it must reach its folders.
        home, secret = self.home_with_a_private_file()
        os.chmod(self.tmp, 0o777)
        os.chown(home, 1000, 1000)
        folder = os.path.join(self.tmp, 'deck')
        self.answering_deck(folder)
        launcher = os.path.join(self.tmp, 'velmora-without-user-namespaces')
        with open(launcher, 'w') as f:
            f.write(f'#!/bin/sh\nexec {sys.executable} {SUPPORT}/no_user_namespaces.py {self.program} "$@"\n')
        os.chmod(launcher, stat.S_IRWXU | stat.S_IRGRP | stat.S_IXGRP | stat.S_IROTH | stat.S_IXOTH)
        probe_path = os.path.join(self.tmp, 'probe-unconfined.log')
        app = self.x.start_program(launcher, folder, {'HOME': home}, probe_path)
        self.addCleanup(app.end)
        app.wait_for_window()
        self.pings.wait('loaded')
        app.activate()
        app.key('a')
        self.pings.wait('alive')
        self.assertRegex(app.output(), r'(?m)^velmora: .*' + UNCONFINED_NOTICE)
        self.assertTrue(any(re.match(r'^sandbox off .*namespace', l) for l in app.probe_lines()),
                        app.probe_lines())
        # Unconfined indeed: the web process sees the home folder.
        self.assertTrue(os.path.exists(f'/proc/{self.web_process(app)}/root{secret}'))
        self.close(app)
