"""A web process that dies is replaced: the menu page shows again and
answers, and a flashcard round it was in is ended as the page's end signal
would end it; one that dies again soon after ends the program with a
Japanese message, closing any box still open. The web process is killed by
its process id."""
import os
import re
import shutil
import signal

from support import WaitTimeout, wait_until, write_page
from support.linux_case import ABOUT_CAPTION, LinuxProgramTestCase

GIVE_UP_MESSAGE = 'ページを表示する機能が続けて停止したため'
WS_THICKFRAME = 0x00040000
IDNO = 7


class WebProcessCrashTest(LinuxProgramTestCase):
    def crash_deck(self):
        folder = os.path.join(self.tmp, 'crash')
        write_page(folder, 'index.html', '<script>location.href = "menu.html";</script>')
        write_page(folder, 'menu2.html', self.pings.script('menu-loaded') + '''<script>
// Like a deck: study starts and ends from the page, and so does the way out.
document.onkeydown = function (e) {
  if (e.key == "s") location.href = "contents.html";
  if (e.key == "e") location.href = "settings.html";
  if (e.key == "x") location.href = "exit.html";
  if (e.key == "m") location.href = "menu2.html";
  new Image().src = "http://127.0.0.1:%d/ping?e=alive&t=" + Date.now();
};</script>''' % self.pings.port)
        return folder

    def web_process(self, app):
        def find():
            for pid in app.descendants():
                try:
                    with open(f'/proc/{pid}/stat') as f:
                        stat = f.read()
                except OSError:
                    continue
                # A killed one stays a zombie until the engine reaps it.
                name, state = re.match(r'\d+ \((.*)\) (\S)', stat).groups()
                if name.startswith('WebKitWebProces') and state != 'Z':
                    return pid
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

    def view_has_sizing_border(self, app):
        lines = [l for l in app.probe_lines() if l.startswith('style id=0 top=0')]
        return bool(lines) and bool(int(re.search(r'style=0x([0-9a-f]+)', lines[-1]).group(1), 16) & WS_THICKFRAME)

    def press(self, app, key):
        """Presses key in the page, once the page has the focus."""
        app.activate()
        count = self.pings.seen().count('alive')
        app.key(key)
        wait_until(lambda: self.pings.seen().count('alive') > count, what=f'the page to see {key!r}')

    def test_death_in_flashcard_mode_ends_the_round_and_the_next_round_still_ends(self):
        app = self.start(self.crash_deck())
        self.pings.wait('menu-loaded')
        normal = app.client_geometry()
        self.press(app, 's')
        app.wait_states(lambda s: '_NET_WM_STATE_MAXIMIZED_HORZ' in s, 'maximized')
        self.assertFalse(self.view_has_sizing_border(app))
        self.pings.clear()
        self.kill_web_process(app)
        self.pings.wait('menu-loaded')
        app.wait_states(lambda s: '_NET_WM_STATE_MAXIMIZED_HORZ' not in s, 'restored')
        self.wait(lambda: app.client_geometry() == normal, 'the window as it was before the round')
        self.assertTrue(self.view_has_sizing_border(app))
        # The state recorded at the round's beginning was not overwritten:
        # the next round ends in it too.
        self.press(app, 's')
        app.wait_states(lambda s: '_NET_WM_STATE_MAXIMIZED_HORZ' in s, 'maximized again')
        self.press(app, 'e')
        app.wait_states(lambda s: '_NET_WM_STATE_MAXIMIZED_HORZ' not in s, 'restored again')
        self.wait(lambda: app.client_geometry() == normal, 'the window as it was before the rounds')
        self.close(app)

    def test_death_outside_flashcard_mode_leaves_a_maximized_window_maximized(self):
        app = self.start(self.crash_deck())
        self.pings.wait('menu-loaded')
        self.x.run('wmctrl', '-i', '-r', app.window, '-b', 'add,maximized_vert,maximized_horz')
        app.wait_states(lambda s: '_NET_WM_STATE_MAXIMIZED_HORZ' in s, 'maximized by the learner')
        self.pings.clear()
        self.kill_web_process(app)
        self.pings.wait('menu-loaded')
        self.assertTrue(app.maximized())
        self.close(app)

    def test_after_the_network_process_died_the_next_navigation_shows_the_menu_page(self):
        app = self.start(self.crash_deck())
        self.pings.wait('menu-loaded')
        network = [pid for pid in app.descendants() if self.command_name(pid) == 'WebKitNetworkPr']
        self.assertEqual(len(network), 1)
        os.kill(network[0], signal.SIGKILL)
        self.wait(lambda: self.command_name(network[0]) in (None, 'zombie'), 'the network process gone')
        self.pings.clear()
        # Pressed until the page sees it: the first key may come before the
        # engine has noticed.
        wait_until(lambda: self.press_and_look(app, 'm'), what='the menu page again')
        self.assertTrue(app.running())
        self.close(app)

    def command_name(self, pid):
        """The process's name; 'zombie' once it has ended, None once reaped."""
        try:
            with open(f'/proc/{pid}/stat') as f:
                name, state = re.match(r'\d+ \((.*)\) (\S)', f.read()).groups()
        except OSError:
            return None
        return 'zombie' if state == 'Z' else name

    def press_and_look(self, app, key):
        app.activate()
        app.key(key)
        try:
            self.pings.wait('menu-loaded', timeout=3)
            return True
        except WaitTimeout:
            return False

    def test_after_the_deck_folder_vanished_recovery_names_the_folder(self):
        folder = self.crash_deck()
        app = self.start(folder)
        self.pings.wait('menu-loaded')
        shutil.rmtree(folder)
        mark = app.probe_mark()
        self.kill_web_process(app)
        app.wait_probe(r'^navigate file://' + re.escape(folder) + '/menu2.html$', start=mark)
        self.assertTrue(app.running())
        self.close(app)

    def open_exit_question(self, app):
        self.press(app, 'x')
        app.wait_probe(r'^messagebox-open (?!' + GIVE_UP_MESSAGE + ')')

    def test_second_death_during_a_box_closes_the_box_and_ends(self):
        for box, open_box in (('exit question', self.open_exit_question), ('About box', self.open_about_box)):
            with self.subTest(box=box):
                self.pings.clear()  # the last run's pages said theirs
                app = self.start(self.crash_deck())
                self.pings.wait('menu-loaded')
                self.pings.clear()
                self.kill_web_process(app)
                self.pings.wait('menu-loaded')
                open_box(app)
                mark = app.probe_mark()
                self.kill_web_process(app)
                index, _ = app.wait_probe(r'^messagebox-open ' + GIVE_UP_MESSAGE, start=mark)
                # The box was closed with its way out before the message showed.
                ended = app.probe_lines()[mark:index]
                self.assertTrue(any(l.startswith('modal-box ended') for l in ended), ended)
                if box == 'exit question':
                    self.assertIn(f'messagebox-answer {IDNO}', ended)
                self.assertEqual(app.find_windows(ABOUT_CAPTION), [])
                give_up = wait_until(lambda: [w for w in app.find_windows('ORVANTEL フラッシュカード')
                                              if w != app.window], what='the message box')[0]
                self.x.run('xdotool', 'windowactivate', '--sync', give_up, check=False)
                app.key('Return')
                self.assertEqual(app.wait_exit(), 0)
                self.assertNotRegex(app.output(), r'runtime error:|ERROR: AddressSanitizer')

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
