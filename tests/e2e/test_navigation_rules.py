"""End-to-end tests of the navigation rules with the real engine: pages that
navigate by script, by link and inside a frame, seen from outside (pings from
the pages, the window manager's window state, the probe)."""
import os
import re

from support import wait_until, write_page
from support.linux_case import LinuxProgramTestCase

WS_THICKFRAME = 0x00040000

# The menu page of the fixture deck: each key starts one kind of navigation.
MENU_SCRIPT = r'''
<a id="link" href="other.html">other</a>
<script>
if (location.search.indexOf("framed") < 0)
  document.write('<iframe id="frame" src="menu2.html?framed" width="200" height="60"></iframe>');
var PORT = %(port)d;
function ping(e) { new Image().src = "http://127.0.0.1:" + PORT + "/ping?e=" + encodeURIComponent(e) + "&t=" + Date.now() + Math.random(); }
var framed = location.search.indexOf("framed") >= 0;
ping((framed ? "frame-loaded:" : "menu-loaded:") + location.pathname.split("/").pop());
function later(target) { setTimeout(function () { location.href = target; }, 1500); }
document.onkeydown = function (e) {
  if (framed) return;
  var actions = {
    s: function () { location.href = "contents.html"; },
    e: function () { location.href = "settings.html"; },
    x: function () { location.href = "exit.html"; },
    o: function () { location.href = "other.html"; },
    i: function () { location.href = "index.html"; },
    l: function () { document.getElementById("link").click(); },
    f: function () { document.getElementById("frame").contentWindow.location.href = "other.html"; },
    g: function () { document.getElementById("frame").src = "menu2.html?framed-again"; },
    m: function () { later("contents.html"); },
    z: function () { setInterval(function () { ping("storm"); location.href = "exit.html"; }, 300); }
  };
  if (actions[e.key]) {
    actions[e.key]();
    // Whatever happened, the page reports where it is half a second later.
    setTimeout(function () { ping("after-" + e.key + ":" + location.pathname.split("/").pop()); }, 500);
  }
};
</script>'''


class NavigationRulesTest(LinuxProgramTestCase):
    def fixture_deck(self):
        folder = os.path.join(self.tmp, 'rules deck')
        # The start page asks at once whether it runs in its own browser.
        write_page(folder, 'index.html', self.pings.script('index') +
                   '<script>location.href = "menu.html";</script>')
        write_page(folder, 'menu.html', self.pings.script('menu.html was loaded'))
        write_page(folder, 'menu2.html', MENU_SCRIPT % {'port': self.pings.port})
        write_page(folder, 'other.html', self.pings.script('other.html was loaded'))
        return folder

    def start_on_menu(self):
        app = self.start(self.fixture_deck())
        self.pings.wait('menu-loaded:menu2.html')
        app.activate()
        return app

    def count(self, event):
        return self.pings.seen().count(event)

    def press_and_wait(self, app, key):
        before = len([e for e in self.pings.seen() if e.startswith(f'after-{key}:')])
        app.key(key)
        wait_until(lambda: len([e for e in self.pings.seen() if e.startswith(f'after-{key}:')]) > before,
                   what=f'the page to report after {key!r}')
        return [e for e in self.pings.seen() if e.startswith(f'after-{key}:')][-1]

    def view_style(self, app):
        lines = [l for l in app.probe_lines() if l.startswith('style id=0 top=0')]
        return int(re.search(r'style=0x([0-9a-f]+)', lines[-1]).group(1), 16) if lines else None

    def test_browser_check_is_answered_with_the_menu_page(self):
        app = self.start_on_menu()
        index, _ = app.wait_probe(r'^before-navigate cancel=1 file://.*/menu\.html$')
        app.wait_probe(r'^before-navigate cancel=0 file://.*/rules%20deck/menu2\.html$', start=index)
        self.assertNotIn('menu.html was loaded', self.pings.seen())
        self.close(app)

    def test_refused_navigations_leave_the_page_where_it_was(self):
        app = self.start_on_menu()
        self.pings.wait('frame-loaded:menu2.html')
        for key, how in (('o', 'script'), ('l', 'link'), ('i', 'second opening'), ('f', 'frame')):
            with self.subTest(how=how):
                self.assertEqual(self.press_and_wait(app, key), f'after-{key}:menu2.html')
        # A frame may load the menu page again; nothing else reached the engine.
        self.press_and_wait(app, 'g')
        wait_until(lambda: self.count('frame-loaded:menu2.html') >= 2, what='the frame to reload')
        self.assertNotIn('other.html was loaded', self.pings.seen())
        # The start page loaded once: the second opening never reached the engine.
        opened = [l for l in app.probe_lines() if re.match(r'before-navigate cancel=0 .*/index\.html$', l)]
        self.assertEqual(len(opened), 1)
        refused = [l for l in app.probe_lines() if re.match(r'before-navigate cancel=1 .*/(other|index)\.html', l)]
        self.assertGreaterEqual(len(refused), 4)
        self.assertTrue(app.running())
        self.close(app)

    def test_flashcard_mode_maximizes_and_brings_back_the_earlier_state(self):
        app = self.start_on_menu()
        self.assertFalse(app.maximized())

        # From a normal window: maximized, then normal again.
        self.press_and_wait(app, 's')
        app.wait_states(lambda s: '_NET_WM_STATE_MAXIMIZED_HORZ' in s, 'flashcard mode to maximize')
        wait_until(lambda: self.view_style(app) is not None and not self.view_style(app) & WS_THICKFRAME,
                   what='the view to lose its sizing border')
        self.press_and_wait(app, 'e')
        app.wait_states(lambda s: '_NET_WM_STATE_MAXIMIZED_HORZ' not in s, 'the window to be restored')
        wait_until(lambda: self.view_style(app) & WS_THICKFRAME, what='the view to regain its sizing border')
        wait_until(lambda: app.client_geometry()[2:] == (949, 712), what='the content size')

        # Two starts in a row: the second records the maximized state, so the end leaves it maximized.
        self.press_and_wait(app, 's')
        app.wait_states(lambda s: '_NET_WM_STATE_MAXIMIZED_HORZ' in s, 'maximized')
        self.press_and_wait(app, 's')
        self.press_and_wait(app, 'e')
        self.assertTrue(app.maximized())
        self.x.run('wmctrl', '-i', '-r', app.window, '-b', 'remove,maximized_vert,maximized_horz')
        app.wait_states(lambda s: '_NET_WM_STATE_MAXIMIZED_HORZ' not in s, 'restored by the user')

        # A start while minimized: the end minimizes the window again.
        app.key('m')  # flashcard start in 1.5 s
        self.x.run('xdotool', 'windowminimize', app.window)
        app.wait_states(lambda s: 'ICONIC' in s, 'minimized')
        app.wait_states(lambda s: 'ICONIC' not in s and '_NET_WM_STATE_MAXIMIZED_HORZ' in s,
                        'flashcard mode to bring the window back maximized')
        app.activate()
        app.key('e')
        app.wait_states(lambda s: 'ICONIC' in s, 'the window to be minimized again')
        self.assertTrue(app.running())
        self.x.run('wmctrl', '-i', '-a', app.window)
        app.wait_states(lambda s: 'ICONIC' not in s, 'restored')
        self.close(app)

    def test_exit_asks_first_and_ends_only_on_yes(self):
        app = self.start_on_menu()
        app.key('x')
        app.wait_probe(r'^messagebox-open')
        box = wait_until(lambda: (app.find_windows('確認') or [None])[0], what='the confirmation box')
        app.screenshot(os.path.join(self.tmp, 'confirm.png'), box)
        app.key('Escape')  # No
        app.wait_probe(r'^messagebox-answer 7')
        self.assertTrue(app.running())
        wait_until(lambda: 'after-x:menu2.html' in self.pings.seen(), what='the page to stay')

        app.activate()
        app.key('x')
        mark_index, _ = app.wait_probe(r'^messagebox-open', start=app.probe_mark() - 1)
        wait_until(lambda: app.find_windows('確認'), what='the confirmation box again')
        app.key('Return')  # Yes is the default button
        self.assertEqual(app.wait_exit(), 0)

    def test_a_page_asking_to_exit_over_and_over_gets_one_question_and_one_yes_ends(self):
        app = self.start_on_menu()
        app.key('z')
        app.wait_probe(r'^messagebox-open')
        box = wait_until(lambda: (app.find_windows('確認') or [None])[0], what='the confirmation box')
        # The page goes on asking while the question is open.
        asked = self.count('storm')
        wait_until(lambda: self.count('storm') >= asked + 6, what='the page to ask to exit six times more')
        self.assertEqual(len(app.find_windows('確認')), 1)
        self.assertEqual(len([l for l in app.probe_lines() if l.startswith('messagebox-open')]), 1)
        self.x.run('xdotool', 'windowactivate', '--sync', box, check=False)
        app.key('Return')  # Yes is the default button
        self.assertEqual(app.wait_exit(), 0)
