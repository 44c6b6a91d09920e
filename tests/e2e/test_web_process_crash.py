"""A web process that dies is replaced: the menu page shows again and
answers; one that dies again soon after ends the program with a Japanese
message. The web process is killed by its process id."""
import os
import signal

from support import wait_until, write_page
from support.linux_case import LinuxProgramTestCase

GIVE_UP_MESSAGE = 'ページを表示する機能が続けて停止したため'


class WebProcessCrashTest(LinuxProgramTestCase):
    def crash_deck(self):
        folder = os.path.join(self.tmp, 'crash')
        write_page(folder, 'index.html', '<script>location.href = "menu.html";</script>')
        write_page(folder, 'menu2.html', self.pings.script('menu-loaded') + '''<script>
document.onkeydown = function () {
  new Image().src = "http://127.0.0.1:%d/ping?e=alive&t=" + Date.now();
};</script>''' % self.pings.port)
        return folder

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

    def kill_web_process(self, app):
        pid = self.web_process(app)
        mark = app.probe_mark()
        os.kill(pid, signal.SIGKILL)
        app.wait_probe(r'^web-process-terminated reason=0', start=mark)
        return pid

    def test_first_death_shows_the_menu_page_again_and_it_answers(self):
        app = self.start(self.crash_deck())
        self.pings.wait('menu-loaded')
        self.pings.clear()
        first = self.kill_web_process(app)
        self.pings.wait('menu-loaded')
        self.assertNotEqual(self.web_process(app), first)
        app.activate()
        app.key('a')
        self.pings.wait('alive')
        self.assertTrue(app.running())
        self.close(app)

    def test_second_death_soon_after_explains_in_japanese_and_ends(self):
        app = self.start(self.crash_deck())
        self.pings.wait('menu-loaded')
        self.pings.clear()
        self.kill_web_process(app)
        self.pings.wait('menu-loaded')
        self.kill_web_process(app)
        app.wait_probe(r'^messagebox-open ' + GIVE_UP_MESSAGE)
        box = wait_until(lambda: [w for w in app.find_windows('ORVANTEL フラッシュカード') if w != app.window],
                         what='the message box')[0]
        app.screenshot(os.path.join(self.tmp, 'give-up.png'), box)
        self.x.run('xdotool', 'windowactivate', '--sync', box, check=False)
        app.key('Return')
        self.assertEqual(app.wait_exit(), 0)
        self.assertNotRegex(app.output(), r'runtime error:|ERROR: AddressSanitizer')
