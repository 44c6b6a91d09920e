"""End-to-end tests of the real Velmora.exe in a Wine desktop.

The probe program looks at the main window from inside the desktop (rectangles,
styles, window states, focus) and drives it as a user would: system commands,
keys typed through the system's input queue, the window menu.
"""

import os
import unittest

from wine_session import SCREEN as SCREEN_SIZE, wait_for

SESSION = None  # set by run_wine_tests.py

CAPTION = "ORVANTEL フラッシュカード"
CONTENT_WIDTH = 949
CONTENT_HEIGHT = 712

WM_CLOSE = 0x0010
WM_KEYDOWN = 0x0100
WM_SYSCOMMAND = 0x0112
SC_MINIMIZE = 0xF020
SC_MAXIMIZE = 0xF030
SC_CLOSE = 0xF060
SC_RESTORE = 0xF120
IDM_ABOUTBOX = 0x0010

VK_TAB = 0x09
VK_RETURN = 0x0D
VK_MENU = 0x12
VK_ESCAPE = 0x1B
VK_SPACE = 0x20
VK_LEFT = 0x25
VK_UP = 0x26
VK_RIGHT = 0x27
VK_DOWN = 0x28
VK_F4 = 0x73
VK_C = 0x43

WS_CHILD = 0x40000000
WS_VISIBLE = 0x10000000
WS_POPUP = 0x80000000
WS_CAPTION = 0x00C00000
WS_SYSMENU = 0x00080000
WS_THICKFRAME = 0x00040000
WS_MINIMIZEBOX = 0x00020000
WS_MAXIMIZEBOX = 0x00010000
WS_CLIPCHILDREN = 0x02000000
WS_EX_APPWINDOW = 0x00040000

# The i686 program and its probe run under user-mode emulation, several times
# slower than the x86_64 ones.
TIMEOUT_SCALE = 3 if os.environ.get("VELMORA_WINE_ARCH") == "i686" else 1
STARTUP_TIMEOUT = 30 * TIMEOUT_SCALE
STATE_TIMEOUT = 10 * TIMEOUT_SCALE
EXIT_TIMEOUT = 15 * TIMEOUT_SCALE


def trunc_div2(value):
    """Halves toward zero, as the program's placement does (not toward -inf)."""
    return int(value / 2)


def size_of(rect):
    return rect[2] - rect[0], rect[3] - rect[1]


class ProgramTestCase(unittest.TestCase):
    """A test that runs its own instance of the program."""

    navigation_log = None
    key_log = None

    def launch(self, folder=None):
        self.proc = SESSION.launch(navigation_log=self.navigation_log, folder=folder,
                                   key_log=self.key_log)
        self.addCleanup(self._stop)
        self.info = wait_for(self._window_shown, STARTUP_TIMEOUT, what="the main window")
        return self.info

    def _window_shown(self):
        if self.proc.poll() is not None:
            self.fail("the program ended at start-up with %s (X server %s):\n%s" % (
                self.proc.returncode, SESSION.x_server_state(), SESSION.program_messages()))
        info = SESSION.probe("info")
        return info if info["found"] and "view" in info else None

    def _stop(self):
        SESSION.stop(self.proc)

    def wait_info(self, predicate, what):
        return wait_for(lambda: (lambda i: i if i["found"] and predicate(i) else None)(
            SESSION.probe("info")), STATE_TIMEOUT, what=what)

    def assert_exits_cleanly(self):
        try:
            code = self.proc.wait(timeout=EXIT_TIMEOUT)
        except Exception:  # noqa: BLE001 - reported as a failure below
            self.fail("the program is still running %d s after the close request" % EXIT_TIMEOUT)
        self.assertEqual(code, 0, "exit code")
        self.assertFalse(SESSION.probe("info")["found"], "a window of the program remains")

    def assert_fills_client(self, info):
        client = info["client"]
        self.assertEqual(info["view"], client, "view over the client area")
        self.assertEqual(info["background"], client, "background static over the client area")


class StartupLayoutTests(ProgramTestCase):
    """The window as the learner first sees it: one launch for all checks."""

    @classmethod
    def setUpClass(cls):
        cls.navigation_log = os.path.join(SESSION.work_dir, "navigation-startup.log")
        if os.path.exists(cls.navigation_log):
            os.remove(cls.navigation_log)

    def setUp(self):
        self.launch()

    def test_layout_and_start_page(self):
        info = self.info
        metrics = info["metrics"]
        with self.subTest("client area is the content's size"):
            self.assertEqual(info["client"], [0, 0, CONTENT_WIDTH, CONTENT_HEIGHT])

        with self.subTest("window size and centring follow from the dialog-frame metrics"):
            width = CONTENT_WIDTH + 2 * metrics["cxdlgframe"]
            height = CONTENT_HEIGHT + 2 * metrics["cydlgframe"] + metrics["cycaption"]
            x = trunc_div2(metrics["cxscreen"] - width)
            y = trunc_div2(metrics["cyscreen"] - height)
            self.assertEqual(info["window"], [x, y, x + width, y + height])

        with self.subTest("main window style: caption, boxes, no sizing border"):
            style = info["style"]
            for bit, name in ((WS_POPUP, "WS_POPUP"), (WS_VISIBLE, "WS_VISIBLE"),
                              (WS_CAPTION, "WS_CAPTION"), (WS_SYSMENU, "WS_SYSMENU"),
                              (WS_MINIMIZEBOX, "WS_MINIMIZEBOX"),
                              (WS_MAXIMIZEBOX, "WS_MAXIMIZEBOX")):
                self.assertTrue(style & bit, name)
            self.assertFalse(style & WS_THICKFRAME, "WS_THICKFRAME")
            self.assertTrue(info["exstyle"] & WS_EX_APPWINDOW, "WS_EX_APPWINDOW")
            self.assertEqual(info["class"], "#32770", "made by the dialog manager")
            self.assertFalse(info["iconic"] or info["zoomed"])

        with self.subTest("view, background and browser pane cover the client area"):
            self.assert_fills_client(info)
            self.assertEqual(info["view_id"], 0)
            view_style = info["view_style"]
            self.assertEqual(view_style & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN),
                             WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN)
            self.assertFalse(view_style & WS_THICKFRAME, "view WS_THICKFRAME")
            pane = info["pane"]
            view_w, view_h = size_of(info["view_client"])
            self.assertLessEqual(pane[0], 0)
            self.assertLessEqual(pane[1], 0)
            self.assertGreaterEqual(pane[2], view_w)
            self.assertGreaterEqual(pane[3], view_h)
            self.assertEqual(info["control"], [0, 0] + list(size_of(pane)),
                             "the browser control fills its pane")

        with self.subTest("the start page's navigation reaches the hook and is allowed"):
            expected = SESSION.windows_path(SESSION.content_dir) + "\\index.html"
            lines = wait_for(lambda: _read_lines(self.navigation_log), STATE_TIMEOUT,
                             what="the first navigation in the log")
            decision, url = lines[0].split("\t", 1)
            self.assertEqual(decision, "allow")
            self.assertTrue(url.lower().endswith(expected.lower()),
                            "%r does not name %r" % (url, expected))


def _read_lines(path):
    try:
        with open(path, encoding="utf-8") as f:
            return [line.rstrip("\n") for line in f if line.strip()]
    except FileNotFoundError:
        return None


class WindowStateTests(ProgramTestCase):
    """Maximize, minimize and restore keep the view filling the client area."""

    # (system command, state the window reaches)
    STEPS = (
        (SC_MAXIMIZE, "zoomed"),
        (SC_RESTORE, "normal"),
        (SC_MINIMIZE, "iconic"),
        (SC_RESTORE, "normal"),
        (SC_MAXIMIZE, "zoomed"),
        (SC_MINIMIZE, "iconic"),
        (SC_RESTORE, "zoomed"),  # a minimized maximized window comes back maximized
        (SC_RESTORE, "normal"),
    )

    def setUp(self):
        self.launch()

    @staticmethod
    def state_of(info):
        if info["iconic"]:
            return "iconic"
        return "zoomed" if info["zoomed"] else "normal"

    def test_states_keep_view_filling_client(self):
        for number, (command, state) in enumerate(self.STEPS):
            with self.subTest(step=number, command=hex(command), state=state):
                SESSION.probe("post", WM_SYSCOMMAND, command, 0)
                info = self.wait_info(lambda i: self.state_of(i) == state, "state " + state)
                # The layout pass runs on the position change itself; by the
                # time the state shows, the children have been moved.
                info = self.wait_info(lambda i: i["view"] == i["client"], "view to follow")
                self.assert_fills_client(info)
                if state == "normal":
                    self.assertEqual(info["client"], [0, 0, CONTENT_WIDTH, CONTENT_HEIGHT])
                if state == "zoomed":
                    width, height = size_of(info["client"])
                    self.assertGreater(width, CONTENT_WIDTH)
                    self.assertGreater(height, CONTENT_HEIGHT)
                if state != "iconic":
                    # After a resize the control is spread over the view's edges
                    # so that its border lies outside.
                    edge_x, edge_y = info["metrics"]["cxedge"], info["metrics"]["cyedge"]
                    view_w, view_h = size_of(info["view_client"])
                    self.assertEqual(info["pane"], [-edge_x, -edge_y, view_w + edge_x,
                                                    view_h + edge_y])
                    self.assertEqual(info["control"], [0, 0] + list(size_of(info["pane"])))
                self.assertFalse(info["style"] & WS_THICKFRAME, "no sizing border")


class KeyboardTests(ProgramTestCase):
    """Escape and Enter never close the main window."""

    # (how the keys arrive, key)
    CASES = (
        ("typed", VK_ESCAPE),
        ("typed", VK_RETURN),
        ("posted to the focus", VK_ESCAPE),
        ("posted to the focus", VK_RETURN),
    )

    def setUp(self):
        self.launch()

    def test_escape_and_enter_leave_window_open(self):
        for way, key in self.CASES:
            with self.subTest(way=way, key=hex(key)):
                for _ in range(3):
                    if way == "typed":
                        SESSION.probe("keys", key)
                    else:
                        SESSION.probe("focuskey", key)
                # Something queued after the keys with a visible effect proves
                # they have been handled: typed input is handled in order, so
                # Alt+Space opening the window menu comes after them; posted
                # messages are handled in order, so a posted maximize does.
                if way == "typed":
                    SESSION.probe("keys", "%d,%d" % (VK_MENU, VK_SPACE))
                    wait_for(lambda: SESSION.probe("menu").get("menu_open"), STATE_TIMEOUT,
                             what="the window menu")
                    SESSION.probe("keys", VK_ESCAPE)
                    wait_for(lambda: not SESSION.probe("menu").get("menu_open"), STATE_TIMEOUT,
                             what="the window menu to close")
                else:
                    SESSION.probe("post", WM_SYSCOMMAND, SC_MAXIMIZE, 0)
                    self.wait_info(lambda i: i["zoomed"], "the maximize after the keys")
                    SESSION.probe("post", WM_SYSCOMMAND, SC_RESTORE, 0)
                    self.wait_info(lambda i: not i["zoomed"], "the restore")
                self.assertIsNone(self.proc.poll(), "the program ended")
                self.assertTrue(SESSION.probe("info")["found"], "the window is gone")


class CloseTests(ProgramTestCase):
    """Every real close request (and a quit request) ends the program with exit code 0."""

    CASES = (
        ("window menu Close, by keyboard", [("keys", "%d,%d" % (VK_MENU, VK_SPACE)),
                                             ("wait-menu",), ("keys", VK_C)]),
        ("SC_CLOSE", [("post", WM_SYSCOMMAND, SC_CLOSE, 0)]),
        ("Alt+F4", [("keys", "%d,%d" % (VK_MENU, VK_F4))]),
        ("WM_CLOSE", [("post", WM_CLOSE, 0, 0)]),
        # Not a close request, but the thread is asked to quit: the modal loop
        # ends and leaves the request for the loops outside it.
        ("WM_QUIT to the thread", [("quit",)]),
    )

    def test_close_requests_end_program(self):
        for name, actions in self.CASES:
            with self.subTest(name):
                self.launch()
                for action in actions:
                    if action[0] == "wait-menu":
                        wait_for(lambda: SESSION.probe("menu").get("menu_open"), STATE_TIMEOUT,
                                 what="the window menu")
                    else:
                        SESSION.probe(*action)
                self.assert_exits_cleanly()


class AboutBoxTests(ProgramTestCase):
    """The window menu's About entry opens the About box over the main window."""

    # (how it is opened, how it is closed)
    CASES = (
        ("window menu: last entry", "Escape"),
        ("system command 0x0011 (low bits ignored)", "Enter"),
    )

    def setUp(self):
        self.launch()

    def open_about(self, way):
        if way.startswith("window menu"):
            SESSION.probe("keys", "%d,%d" % (VK_MENU, VK_SPACE))
            wait_for(lambda: SESSION.probe("menu").get("menu_open"), STATE_TIMEOUT,
                     what="the window menu")
            # Up from the first entry wraps to the last one: ours.
            SESSION.probe("keys", VK_UP)
            SESSION.probe("keys", VK_RETURN)
        else:
            SESSION.probe("post", WM_SYSCOMMAND, IDM_ABOUTBOX | 1, 0)

    def test_about_box(self):
        for way, closing in self.CASES:
            with self.subTest(way=way, closed_by=closing):
                self.open_about(way)
                about = wait_for(lambda: (lambda a: a if a["found"] else None)(
                    SESSION.probe("about")), STATE_TIMEOUT, what="the About box")
                self.assertTrue(about["owner_is_main"], "owned by the main window")
                self.assertFalse(about["main_enabled"], "main window disabled while it is open")
                texts = [c["text"] for c in about["controls"]]
                self.assertIn("Velmora, Version 1.0", texts)
                self.assertIn("OK", texts)
                main, box = about["main_window"], about["window"]
                for axis in (0, 1):
                    centre_main = (main[axis] + main[axis + 2]) // 2
                    centre_box = (box[axis] + box[axis + 2]) // 2
                    self.assertLessEqual(abs(centre_main - centre_box), 1, "centred over main")

                SESSION.probe("keys", VK_ESCAPE if closing == "Escape" else VK_RETURN)
                wait_for(lambda: not SESSION.probe("about")["found"], STATE_TIMEOUT,
                         what="the About box to close")
                info = self.wait_info(lambda i: i["enabled"], "the main window enabled again")
                self.assertIsNone(self.proc.poll(), "the program ended with the About box")
                self.assertEqual(info["client"], [0, 0, CONTENT_WIDTH, CONTENT_HEIGHT])


class FocusTests(ProgramTestCase):
    """The page has the keyboard: the focus is inside the browser control from
    the start and comes back to it, and the page's keys reach the control
    before the dialog manager could take them."""

    # Keys a deck uses: Space, the arrows, Tab between page controls, Enter
    # on a page button.
    PAGE_KEYS = (VK_SPACE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_TAB, VK_RETURN)

    def setUp(self):
        self.key_log = os.path.join(SESSION.work_dir, "keys-%s.log" % self.id().rsplit(".", 1)[-1])
        if os.path.exists(self.key_log):
            os.remove(self.key_log)
        self.launch()

    def assert_focus_in_page(self, when):
        info = self.wait_info(lambda i: i.get("focus_in_view"), "the focus in the page " + when)
        self.assertNotEqual(info.get("focus_class"), "Static", when)

    def keys_down(self):
        lines = _read_lines(self.key_log) or []
        return [int(line.split("\t")[2]) for line in lines
                if line.split("\t")[0] == "key" and int(line.split("\t")[1]) == WM_KEYDOWN]

    def test_focus_stays_with_the_page(self):
        self.assert_focus_in_page("after start-up")
        SESSION.probe("keys", VK_TAB)
        self.assert_focus_in_page("after Tab")

        SESSION.probe("post", WM_SYSCOMMAND, IDM_ABOUTBOX, 0)
        wait_for(lambda: SESSION.probe("about")["found"], STATE_TIMEOUT, what="the About box")
        SESSION.probe("keys", VK_ESCAPE)
        wait_for(lambda: not SESSION.probe("about")["found"], STATE_TIMEOUT,
                 what="the About box to close")
        self.assert_focus_in_page("after the About box")

        SESSION.probe("post", WM_SYSCOMMAND, SC_MINIMIZE, 0)
        self.wait_info(lambda i: i["iconic"], "the window minimized")
        SESSION.probe("post", WM_SYSCOMMAND, SC_RESTORE, 0)
        self.wait_info(lambda i: not i["iconic"], "the window restored")
        self.assert_focus_in_page("after a restore")

    def test_page_keys_reach_the_control_first(self):
        self.assert_focus_in_page("after start-up")
        for key in self.PAGE_KEYS:
            SESSION.probe("keys", key)
        seen = wait_for(lambda: (lambda k: k if all(key in k for key in self.PAGE_KEYS) else None)(
            self.keys_down()), STATE_TIMEOUT, what="every page key in the key log")
        # In the order they were typed: nothing was held back or taken away.
        self.assertEqual([k for k in seen if k in self.PAGE_KEYS], list(self.PAGE_KEYS))
        self.assertIsNone(self.proc.poll(), "Enter or Escape in the page ended the program")


class SmallScreenTests(ProgramTestCase):
    """On a netbook screen smaller than the window, centring would put the
    caption above the screen; the window's top-left corner stays inside the
    work area instead, so the caption, its close box and the only way to move
    the window stay reachable."""

    SMALL_SCREEN = (1024, 600)

    def setUp(self):
        SESSION.resize_desktop(self.SMALL_SCREEN)
        self.addCleanup(SESSION.resize_desktop, SCREEN_SIZE)
        self.launch()

    def test_caption_stays_on_a_small_screen(self):
        info = self.info
        metrics, work = info["metrics"], info["workarea"]
        self.assertEqual((metrics["cxscreen"], metrics["cyscreen"]), self.SMALL_SCREEN)
        width = CONTENT_WIDTH + 2 * metrics["cxdlgframe"]
        height = CONTENT_HEIGHT + 2 * metrics["cydlgframe"] + metrics["cycaption"]
        # Centring alone would place the top above the screen.
        self.assertLess(trunc_div2(metrics["cyscreen"] - height), 0)
        x = max(trunc_div2(metrics["cxscreen"] - width), work[0])
        y = max(trunc_div2(metrics["cyscreen"] - height), work[1])
        self.assertEqual(info["window"], [x, y, x + width, y + height])
        self.assertEqual(info["client"], [0, 0, CONTENT_WIDTH, CONTENT_HEIGHT])
