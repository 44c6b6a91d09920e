"""End-to-end tests of the real Velmora.exe in a Wine desktop.

The probe program looks at the main window from inside the desktop (rectangles,
styles, window states, focus) and drives it as a user would: system commands,
keys typed through the system's input queue, the window menu.
"""

from wine_session import (CONTENT_HEIGHT, CONTENT_WIDTH, IDM_ABOUTBOX, SC_CLOSE, SC_MAXIMIZE,
                          SC_MINIMIZE, SC_RESTORE, SCREEN, VK_C, VK_DOWN, VK_ESCAPE, VK_F4,
                          VK_LEFT, VK_MENU, VK_RETURN, VK_RIGHT, VK_SPACE, VK_TAB, VK_UP, WM_CLOSE,
                          WM_KEYDOWN, WM_SYSCOMMAND, WS_CAPTION, WS_CHILD, WS_CLIPCHILDREN,
                          WS_EX_APPWINDOW, WS_MAXIMIZEBOX, WS_MINIMIZEBOX, WS_POPUP, WS_SYSMENU,
                          WS_THICKFRAME, WS_VISIBLE, WineProgramTestCase, size_of, windows_path)


def trunc_div2(value):
    """Halves toward zero, as the program's placement does (not toward -inf)."""
    return int(value / 2)


class StartupLayoutTests(WineProgramTestCase):
    """The window as the learner first sees it: one launch for all checks."""

    def setUp(self):
        super().setUp()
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
            expected = windows_path(self.session.content_dir) + "\\index.html"
            navigations = self.wait(self.probe_log.navigations, "the first navigation in the probe log")
            cancelled, url = navigations[0]
            self.assertFalse(cancelled, "the start page is allowed")
            self.assertTrue(url.lower().endswith(expected.lower()),
                            "%r does not name %r" % (url, expected))


class WindowStateTests(WineProgramTestCase):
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
        super().setUp()
        self.launch()

    def test_states_keep_view_filling_client(self):
        for number, (command, state) in enumerate(self.STEPS):
            with self.subTest(step=number, command=hex(command), state=state):
                self.session.probe("post", WM_SYSCOMMAND, command, 0)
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


class KeyboardTests(WineProgramTestCase):
    """Escape and Enter never close the main window."""

    # (how the keys arrive, key)
    CASES = (
        ("typed", VK_ESCAPE),
        ("typed", VK_RETURN),
        ("posted to the focus", VK_ESCAPE),
        ("posted to the focus", VK_RETURN),
    )

    def setUp(self):
        super().setUp()
        self.launch()

    def test_escape_and_enter_leave_window_open(self):
        for way, key in self.CASES:
            with self.subTest(way=way, key=hex(key)):
                for _ in range(3):
                    if way == "typed":
                        self.session.probe("keys", key)
                    else:
                        self.session.probe("focuskey", key)
                # Something queued after the keys with a visible effect proves
                # they have been handled: typed input is handled in order, so
                # Alt+Space opening the window menu comes after them; posted
                # messages are handled in order, so a posted maximize does.
                if way == "typed":
                    self.session.probe("keys", "%d,%d" % (VK_MENU, VK_SPACE))
                    self.wait(lambda: self.session.probe("menu").get("menu_open"), "the window menu")
                    self.session.probe("keys", VK_ESCAPE)
                    self.wait(lambda: not self.session.probe("menu").get("menu_open"),
                              "the window menu to close")
                else:
                    self.session.probe("post", WM_SYSCOMMAND, SC_MAXIMIZE, 0)
                    self.wait_info(lambda i: i["zoomed"], "the maximize after the keys")
                    self.session.probe("post", WM_SYSCOMMAND, SC_RESTORE, 0)
                    self.wait_info(lambda i: not i["zoomed"], "the restore")
                self.assertIsNone(self.proc.poll(), "the program ended")
                self.assertTrue(self.session.probe("info")["found"], "the window is gone")


class CloseTests(WineProgramTestCase):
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
                        self.wait(lambda: self.session.probe("menu").get("menu_open"), "the window menu")
                    else:
                        self.session.probe(*action)
                self.assert_exits_cleanly()


class AboutBoxTests(WineProgramTestCase):
    """The window menu's About entry opens the About box over the main window."""

    # (how it is opened, how it is closed)
    CASES = (
        ("window menu: last entry", "Escape"),
        ("system command 0x0011 (low bits ignored)", "Enter"),
    )

    def setUp(self):
        super().setUp()
        self.launch()

    def open_about(self, way):
        if way.startswith("window menu"):
            self.session.probe("keys", "%d,%d" % (VK_MENU, VK_SPACE))
            self.wait(lambda: self.session.probe("menu").get("menu_open"), "the window menu")
            # Up from the first entry wraps to the last one: ours.
            self.session.probe("keys", VK_UP)
            self.session.probe("keys", VK_RETURN)
        else:
            self.session.probe("post", WM_SYSCOMMAND, IDM_ABOUTBOX | 1, 0)

    def test_about_box(self):
        for way, closing in self.CASES:
            with self.subTest(way=way, closed_by=closing):
                self.open_about(way)
                about = self.wait(lambda: (lambda a: a if a["found"] else None)(
                    self.session.probe("about")), "the About box")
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

                self.session.probe("keys", VK_ESCAPE if closing == "Escape" else VK_RETURN)
                self.wait(lambda: not self.session.probe("about")["found"], "the About box to close")
                info = self.wait_info(lambda i: i["enabled"], "the main window enabled again")
                self.assertIsNone(self.proc.poll(), "the program ended with the About box")
                self.assertEqual(info["client"], [0, 0, CONTENT_WIDTH, CONTENT_HEIGHT])


class FocusTests(WineProgramTestCase):
    """The page has the keyboard: the focus is inside the browser control from
    the start and comes back to it, and the page's keys reach the control
    before the dialog manager could take them."""

    # Keys a deck uses: Space, the arrows, Tab between page controls, Enter
    # on a page button.
    PAGE_KEYS = (VK_SPACE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_TAB, VK_RETURN)

    def setUp(self):
        super().setUp()
        self.launch()

    def assert_focus_in_page(self, when):
        info = self.wait_info(lambda i: i.get("focus_in_view"), "the focus in the page " + when)
        self.assertNotEqual(info.get("focus_class"), "Static", when)

    def keys_down(self):
        """The virtual keys of the key-down messages offered to the control."""
        keys = []
        for entry in self.probe_log.events("key"):
            message, key, _ = entry.take("message", "vk")
            if int(message) == WM_KEYDOWN:
                keys.append(int(key))
        return keys

    def test_focus_stays_with_the_page(self):
        self.assert_focus_in_page("after start-up")
        self.session.probe("keys", VK_TAB)
        self.assert_focus_in_page("after Tab")

        self.session.probe("post", WM_SYSCOMMAND, IDM_ABOUTBOX, 0)
        self.wait(lambda: self.session.probe("about")["found"], "the About box")
        self.session.probe("keys", VK_ESCAPE)
        self.wait(lambda: not self.session.probe("about")["found"], "the About box to close")
        self.assert_focus_in_page("after the About box")

        self.session.probe("post", WM_SYSCOMMAND, SC_MINIMIZE, 0)
        self.wait_info(lambda i: i["iconic"], "the window minimized")
        self.session.probe("post", WM_SYSCOMMAND, SC_RESTORE, 0)
        self.wait_info(lambda i: not i["iconic"], "the window restored")
        self.assert_focus_in_page("after a restore")

    def test_page_keys_reach_the_control_first(self):
        self.assert_focus_in_page("after start-up")
        for key in self.PAGE_KEYS:
            self.session.probe("keys", key)
        seen = self.wait(lambda: (lambda k: k if all(key in k for key in self.PAGE_KEYS) else None)(
            self.keys_down()), "every page key in the probe log")
        # In the order they were typed: nothing was held back or taken away.
        self.assertEqual([k for k in seen if k in self.PAGE_KEYS], list(self.PAGE_KEYS))
        self.assertIsNone(self.proc.poll(), "Enter or Escape in the page ended the program")


class SmallScreenTests(WineProgramTestCase):
    """On a netbook screen smaller than the window, centring would put the
    caption above the screen; the window's top-left corner stays inside the
    work area instead, so the caption, its close box and the only way to move
    the window stay reachable."""

    SMALL_SCREEN = (1024, 600)

    def setUp(self):
        super().setUp()
        self.session.resize_desktop(self.SMALL_SCREEN)
        self.addCleanup(self.session.resize_desktop, SCREEN)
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
