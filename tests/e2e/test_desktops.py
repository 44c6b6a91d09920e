"""The window checks on every desktop learners use: one table of desktops
(support/desktops.py) times one set of checks, each desktop in its own X
session, the program built once. The page reports what it is given
(innerWidth x innerHeight, screenX, screenY, devicePixelRatio), so the
viewport is measured where the learner sees it, X11 or Wayland alike.

A desktop that cannot start here fails its checks: it is never passed over."""
import re
import unittest

from support import wait_until, write_page
from support.waiting import WaitTimeout
from support.desktops import all_desktops, by_name
from support.linux_case import ABOUT_CAPTION, LinuxProgramTestCase
from support.pings import PingServer
from support.pointer_resize import ask_resize_from_corner
from support.x_session import XSession

CLIENT_WIDTH, CLIENT_HEIGHT = 949, 712
DRAG = 100
# A maximized window on a Wayland compositor with client-side decorations
# loses a title bar's height, no more, to the frame.
MIN_TITLE_BAR, MAX_TITLE_BAR = 20, 60
# How long a key's effect may take before the key is pressed again.
KEY_EFFECT_TIMEOUT = 5
REPORT = re.compile(r'^(\w+) (\d+)x(\d+) (-?\d+),(-?\d+) ([\d.]+) ([01])$')


def viewport_page(pings):
    """A start page that reports its viewport when it loads and whenever it
    changes (or the window moves), and starts (m) and ends (n) flashcard mode on a key."""
    return f'''<h1>viewport</h1>
<script>
function report(what) {{
  new Image().src = "http://127.0.0.1:{pings.port}/ping?e=" + encodeURIComponent(
      what + " " + innerWidth + "x" + innerHeight + " " + screenX + "," + screenY + " " +
      devicePixelRatio + " " + (document.hasFocus() ? 1 : 0)) + "&t=" + Date.now();
}}
var last = "";
function look() {{
  var now = innerWidth + "x" + innerHeight + " " + screenX + "," + screenY + " " + document.hasFocus();
  if (now !== last) {{ last = now; report("size"); }}
}}
addEventListener("load", function () {{ report("load"); last = ""; look(); }});
addEventListener("resize", look);
// Not every engine build sends resize events to a page it is not painting;
// the page looks on its own too.
setInterval(look, 100);
addEventListener("keydown", function (e) {{
  if (e.key === "m") location.href = "contents.html";
  if (e.key === "n") location.href = "settings.html";
}});
</script>'''


class PageReports:
    """What the viewport page reported to the session's ping server."""

    def reports(self):
        found = []
        for event in self.pings.seen():
            m = REPORT.match(event)
            if m:
                found.append((m.group(1), int(m.group(2)), int(m.group(3)), int(m.group(4)),
                              int(m.group(5)), float(m.group(6)), m.group(7) == '1'))
        return found

    def viewport(self):
        """The page's last reported viewport (width, height)."""
        reports = self.reports()
        return reports[-1][1:3] if reports else None

    def wait_focus(self):
        """Until the page has the keyboard: a key pressed before is lost."""
        wait_until(lambda: self.reports() and self.reports()[-1][6], what='the page to have the focus')

    def wait_viewport(self, predicate, what, timeout=None):
        return wait_until(lambda: (lambda v: v if v and predicate(v) else None)(self.viewport()),
                          timeout, what=f'{what} (viewport now {self.viewport()})')


class DesktopChecks(PageReports):
    """The checks; a class per desktop below fills in `desktop`."""
    desktop = None

    @classmethod
    def setUpClass(cls):
        super(LinuxProgramTestCase, cls).setUpClass()
        # Large enough for the nested compositors' 1920 x 1080 output.
        cls.x = XSession(1920, 1080, desktop=cls.desktop).__enter__()
        cls.addClassCleanup(cls.x.__exit__, None, None, None)
        cls.pings = PingServer().__enter__()
        cls.addClassCleanup(cls.pings.__exit__, None, None, None)

    # ---- helpers ---------------------------------------------------------------

    def start_on_desktop(self):
        folder = self.tmp + '/deck'
        write_page(folder, 'index.html', viewport_page(self.pings))
        app = self.run_program(folder)
        self.wait_viewport(lambda v: True, 'the page to load')
        if self.desktop.x11_window:
            app.wait_for_window()
            app.activate()
        return app

    def press(self, app, *keys):
        if self.desktop.x11_window:
            app.activate()
            self.wait_focus()
            app.key(*keys)
        else:
            # The compositor's output is a window of the X server, and it hands
            # the keys it gets to its focused client: the program's window.
            self.x.run_on_host('xdotool', 'mousemove', '960', '540')
            self.wait_focus()
            self.x.run_on_host('xdotool', 'key', '--clearmodifiers', *keys)

    def pointer(self, *actions):
        """Moves the pointer and its buttons where the learner's pointer is:
        a nested compositor's comes from its output window on the X server."""
        if self.desktop.wayland:
            self.x.run_on_host('xdotool', *actions)
        else:
            self.x.run('xdotool', *actions)

    def press_until(self, app, key, predicate, what):
        """Presses key until the page's viewport satisfies predicate: a
        window manager still busy with a drag may swallow a key."""
        def pressed():
            self.press(app, key)
            try:
                return self.wait_viewport(predicate, what, timeout=KEY_EFFECT_TIMEOUT)
            except WaitTimeout:
                return None
        return wait_until(pressed, what=what)

    def assert_centred(self, app):
        x, y, width, height = app.client_geometry()
        left, right, top, bottom = app.frame_extents()
        screen_width, screen_height = self.x.screen_size()
        outer_width = width + left + right
        outer_height = height + top + bottom
        self.assertEqual((x - left, y - top),
                         (int((screen_width - outer_width) / 2), int((screen_height - outer_height) / 2)))

    # ---- the checks ------------------------------------------------------------

    def test_viewport_is_949_by_712_and_the_window_centred(self):
        app = self.start_on_desktop()
        self.assertEqual(self.viewport(), (CLIENT_WIDTH, CLIENT_HEIGHT))
        if self.desktop.x11_window:
            self.assertEqual(app.client_geometry()[2:], (CLIENT_WIDTH, CLIENT_HEIGHT))
            self.assert_centred(app)
            if self.desktop.tells_frame_beforehand:
                # Placed with the manager's real frame: it never moves once shown.
                self.assertEqual(app.probe.events('frame-corrected'), [])
        self.press(app, 'alt+F4')
        self.assertEqual(app.wait_exit(), 0)

    def test_flashcard_round_maximizes_to_what_is_visible_and_restores(self):
        app = self.start_on_desktop()
        self.press_until(app, 'm', lambda v: v[0] > CLIENT_WIDTH, 'the maximized page')
        if self.desktop.x11_window:
            app.wait_states(lambda s: '_NET_WM_STATE_MAXIMIZED_HORZ' in s, 'maximized')
            wait_until(lambda: app.client_geometry()[2:] == self.viewport(),
                       what=f'the page to fill the maximized window ({app.client_geometry()} vs {self.viewport()})')
        else:
            # The compositor's maximized size for the toplevel (the output
            # less its panels) holds GTK's title bar: the page gets the rest.
            def maximized_toplevel():
                sizes = [re.search(r'toplevel=(\d+),(\d+)', l) for l in app.probe_lines()
                         if l.startswith('configure ')]
                return tuple(int(n) for n in sizes[-1].groups()) if sizes else None
            def fills_below_title_bar():
                toplevel, viewport = maximized_toplevel(), self.viewport()
                return (toplevel and viewport[0] == toplevel[0] and
                        MIN_TITLE_BAR <= toplevel[1] - viewport[1] <= MAX_TITLE_BAR)
            wait_until(fills_below_title_bar, what=f'the page to fill the window below its title bar '
                                                   f'({maximized_toplevel()} vs {self.viewport()})')
        self.press_until(app, 'n', lambda v: v == (CLIENT_WIDTH, CLIENT_HEIGHT), 'the page back at 949 x 712')
        self.press(app, 'alt+F4')
        self.assertEqual(app.wait_exit(), 0)

    def test_dragged_size_goes_back_to_949_by_712_and_a_round_restores_it(self):
        if not self.desktop.x11_window:
            self.skipTest('where a native Wayland window is, and so its corner, is the compositor\'s secret')
        app = self.start_on_desktop()
        x, y, width, height = app.client_geometry()
        left, right, top, bottom = app.frame_extents()
        # An X11 window manager gets the button held just beyond the frame's
        # outer corner, where no window of the program's takes it (a press in
        # one would keep the pointer from the manager); a compositor takes the
        # pointer from its client itself, and gets it on the corner's last pixel.
        beyond = -1 if self.desktop.wayland else 1
        corner_x, corner_y = x + width + right + beyond, y + height + bottom + beyond
        self.pointer('mousemove', str(corner_x), str(corner_y), 'mousedown', '1')
        ask_resize_from_corner(self.x.program_display(), self.x.program_env.get('XAUTHORITY'), app.window, corner_x, corner_y)
        for step in range(1, 11):
            self.pointer('mousemove', str(corner_x + step * DRAG // 10), str(corner_y + step * DRAG // 10))
        if self.desktop.resizes_by_drag:
            # While the button is held the window is left at the size dragged
            # to: no fight with the window manager during the drag.
            wait_until(lambda: app.client_geometry()[2] > CLIENT_WIDTH,
                       what=f'the window to follow the drag (now {app.client_geometry()})')
            if not self.desktop.wayland:
                # Under Xwayland the compositor's drag is invisible to the
                # program, which waits only for the window to stop moving.
                self.assertNotIn('snap-back to 949,712', app.probe_lines())
            self.pointer('mouseup', '1')
            app.wait_probe(r'^snap-back to 949,712')
        else:
            self.pointer('mouseup', '1')
        wait_until(lambda: app.client_geometry()[2:] == (CLIENT_WIDTH, CLIENT_HEIGHT),
                   what=f'the size to come back (now {app.client_geometry()})')
        self.wait_viewport(lambda v: v == (CLIENT_WIDTH, CLIENT_HEIGHT), 'the page back at 949 x 712')
        self.press_until(app, 'm', lambda v: v[0] > CLIENT_WIDTH, 'the maximized page')
        self.press_until(app, 'n', lambda v: v == (CLIENT_WIDTH, CLIENT_HEIGHT), 'the page back at 949 x 712')
        self.assertEqual(app.client_geometry()[2:], (CLIENT_WIDTH, CLIENT_HEIGHT))
        self.press(app, 'alt+F4')
        self.assertEqual(app.wait_exit(), 0)

    def test_alt_f4_closes_the_program_once(self):
        app = self.start_on_desktop()
        self.press(app, 'alt+F4')
        self.assertEqual(app.wait_exit(), 0)
        self.assertLessEqual(len([l for l in app.probe_lines() if l == 'close-key']), 1)

    def test_about_box_is_centred_over_the_main_window(self):
        if not self.desktop.x11_window:
            self.skipTest('a Wayland compositor places the box itself')
        app = self.start_on_desktop()
        mx, my, mw, mh = app.client_geometry()
        app.activate()
        self.x.run('xdotool', 'mousemove', str(mx + mw // 2), str(my + mh // 2), 'click', '3')
        app.wait_probe(r'^context-menu shows')
        app.key('w')  # ウィンドウ(W)
        app.key('a')  # the About entry
        box = wait_until(lambda: (app.find_windows(ABOUT_CAPTION) or [None])[0], what='the About box')
        wait_until(lambda: app.client_geometry(box)[2] > 1, what='the About box mapped')
        bx, by, bw, bh = app.client_geometry(box)
        self.assertLessEqual(abs((bx + bw / 2) - (mx + mw / 2)), 2)
        self.assertLessEqual(abs((by + bh / 2) - (my + mh / 2)), 2)
        app.key('Escape')
        wait_until(lambda: not app.find_windows(ABOUT_CAPTION), what='the About box to close')
        self.close(app)


class SmallScreenChecks(PageReports):
    """A screen lower than the window with its frame: the window managers
    that keep windows inside the work area (mutter, KWin) give it less
    height; the program asks for its size back a few times, then takes theirs."""
    desktop = None
    SCREEN = (1366, 720)

    @classmethod
    def setUpClass(cls):
        super(LinuxProgramTestCase, cls).setUpClass()
        cls.x = XSession(*cls.SCREEN, desktop=cls.desktop).__enter__()
        cls.addClassCleanup(cls.x.__exit__, None, None, None)
        cls.pings = PingServer().__enter__()
        cls.addClassCleanup(cls.pings.__exit__, None, None, None)

    def test_the_window_managers_size_is_kept_and_the_page_fills_it(self):
        folder = self.tmp + '/deck'
        write_page(folder, 'index.html', viewport_page(self.pings))
        app = self.run_program(folder)
        app.wait_for_window()
        app.wait_probe(r'^snap-back refused at ')
        x, y, width, height = app.client_geometry()
        self.assertLess(height, CLIENT_HEIGHT)
        # A few requests, then none: no resize loop.
        self.assertLessEqual(len([l for l in app.probe_lines() if l.startswith('snap-back to ')]), 3)
        wait_until(lambda: self.viewport() == (width, height),
                   what=f'the page to fill {width} x {height} (now {self.viewport()})')
        app.activate()
        app.key('alt+F4')
        self.assertEqual(app.wait_exit(), 0)


for _desktop in all_desktops():
    _name = 'DesktopTest_' + _desktop.name.replace('-', '_')
    globals()[_name] = type(_name, (DesktopChecks, LinuxProgramTestCase), {'desktop': _desktop})
for _desktop in (by_name('mutter-x11'), by_name('kwin-x11')):
    _name = 'SmallScreenTest_' + _desktop.name.replace('-', '_')
    globals()[_name] = type(_name, (SmallScreenChecks, LinuxProgramTestCase), {'desktop': _desktop})
del _desktop, _name

if __name__ == '__main__':
    unittest.main()
