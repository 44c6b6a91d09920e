"""The navigation rules end to end in the real Velmora.exe under Wine.

Wine has no engine to render pages, so no page script can navigate; instead
the probe asks the content view of the test build to navigate (the request
channel of NavigationRequests.cpp), and the navigation goes through the
browser control's real before-navigation event and the program's hook. What
the hook decided comes from the probe log of the test build (a before-navigate
entry per event: the decision and the URL as the control reported it, and a
request entry for each request as it starts); what the rules did to the
window comes from the probe's look at it.

The control reports a file URL as a path ("Z:\\...\\index.html"), so events
are matched on the page's name, or on the folder and name, never on the URL
as it was asked for. Under Wine the control raises its events after Navigate2
has returned, from its own queue.
"""

import os

from support import WaitTimeout, before_navigate, wait_until
from wine_session import (CONTENT_HEIGHT, CONTENT_WIDTH, SC_MAXIMIZE, SC_MINIMIZE, VK_N,
                          WM_SYSCOMMAND, WS_THICKFRAME, WineProgramTestCase, size_of, windows_path)

IDYES = 6
IDNO = 7

EXIT_CAPTION = "確認"
EXIT_QUESTION = "ORVANTEL フラッシュカードを終了しますか？"


def page_in(folder, page):
    """A page URL as the program builds it: "file://", the folder as Windows
    reports it, one backslash and the page name."""
    return "file://%s\\%s" % (windows_path(folder), page)


def names(tail):
    """A matcher for an event URL that ends with tail (a page name, maybe with
    its folder), case and all."""
    def match(url):
        return url.endswith(tail)
    match.description = "ends with %r" % tail
    return match


def same_page_as(requested):
    """A matcher for the event of a requested URL: the control may rewrite
    the scheme and folder, never the last part (name, query, fragment)."""
    tail = requested.replace("/", "\\").rsplit("\\", 1)[-1]
    if tail == requested:  # no folder at all: the control passes it on as it is
        def match(url):
            return url == requested
        match.description = "is %r" % requested
        return match
    return names(tail)


class NavigationLog:
    """The navigation entries of a program's probe log, as a list:
    ("request", number, url), ("allow", url) or ("cancel", url)."""

    def __init__(self, probe_log, timeout):
        self.probe_log = probe_log
        self.timeout = timeout

    def entries(self):
        result = []
        for entry in self.probe_log.entries():
            if entry.event == "request":
                number, url = entry.take("n")
                result.append(("request", int(number), url))
            elif entry.event == "before-navigate":
                cancelled, url = before_navigate(entry)
                result.append(("cancel" if cancelled else "allow", url))
        return result

    def wait_entries(self, count, what):
        try:
            return wait_until(lambda: (lambda e: e if len(e) >= count else None)(self.entries()),
                              self.timeout, interval=0.1, what=what)
        except WaitTimeout as timeout:
            raise WaitTimeout("%s; the log ends with %r" % (timeout, self.entries()[-4:])) from None


class NavigationTestCase(WineProgramTestCase):
    """A program of its own with a fresh probe log; navigations are requested
    one at a time and each one's events awaited."""

    def launch(self, folder=None):
        info = super().launch(folder)
        self.log = NavigationLog(self.probe_log, self.timeout)
        # The start page is the first navigation, and it is allowed.
        entries = self.log.wait_entries(1, "the start page's navigation")
        self.assertEqual(entries[0][0], "allow", entries[0])
        self.assertTrue(names("\\index.html")(entries[0][1]), entries[0])
        self.seen = 1
        self.requests = 0
        return info

    def request(self, url):
        """Asks the view to navigate to url; returns the request's number."""
        reply = self.session.probe("navigate", url)
        self.assertTrue(reply.get("sent"), "the request did not reach the main window: %r" % reply)
        self.requests += 1
        return self.requests

    def navigate(self, url, expected):
        """Requests url and waits for its events; expected lists them as
        (decision, matcher) in the order the hook finished them."""
        number = self.request(url)
        entries = self.log.wait_entries(self.seen + 1 + len(expected),
                                        "the events of %r" % url)[self.seen:]
        self.seen += 1 + len(expected)
        self.assertEqual(entries[0], ("request", number, url), "the request starts next")
        self.assert_events(entries[1:1 + len(expected)], expected)
        return entries[1:1 + len(expected)]

    def assert_events(self, events, expected):
        self.assertEqual([e[0] for e in events], [d for d, _ in expected],
                         "decisions of %r" % (events,))
        for (_, url), (_, matcher) in zip(events, expected):
            self.assertTrue(matcher(url), "%r %s" % (url, matcher.description))

    def message_box(self):
        return self.session.probe("msgbox")


class BrowserCheckTests(NavigationTestCase):
    """"menu.html" is cancelled and answered with the content folder's menu
    page: the redirect's own event follows and is allowed."""

    # (content folder: None for the usual one, or a folder to create here)
    FOLDERS = (
        ("the content folder", None),
        ("a folder at the drive's root (two backslashes before the page)", "/"),
        ("a folder named with a space, '#' and Japanese", "カード 集#1"),
        # The folder's own name never counts as a signal, whatever it holds:
        # a character outside the BMP (a surrogate pair to the program) or a
        # percent sign before hex digits.
        ("a folder named with a character outside the BMP and a page name", "𠮷menu.html"),
        ("a folder named with '%41' and a page name", "100%41exit.html"),
    )

    # (who asks, URL of the request given the folder)
    ASKERS = (
        ("a page of the content folder", lambda folder: page_in(folder, "menu.html")),
        # The folder of the page that asks plays no part.
        ("a web page", lambda folder: "http://example.com/cards/menu.html"),
    )

    def test_menu_page_answered_with_content_folder_menu2(self):
        for name, folder in self.FOLDERS:
            with self.subTest(folder=name):
                if folder is None:
                    folder = self.session.content_dir
                elif not os.path.isabs(folder):
                    folder = os.path.join(self.session.work_dir, folder)
                    os.makedirs(folder, exist_ok=True)
                try:
                    self.launch(folder)
                    # As Windows reports the current directory: the root keeps
                    # its backslash, and one more comes before the page's name.
                    redirect = windows_path(folder) + "\\menu2.html"
                    for asker, url_of in self.ASKERS:
                        with self.subTest(asked_by=asker):
                            url = url_of(folder)
                            self.navigate(url, [("cancel", same_page_as(url)),
                                                ("allow", names(redirect))])
                            self.assertIsNone(self.proc.poll(), "the program ended")
                finally:
                    self.stop_program()


class FlashcardTests(NavigationTestCase):
    """"contents.html" maximizes the main window and takes the sizing border
    off the view; "settings.html" brings back the state recorded by the latest
    start and gives the view its border. Both are cancelled."""

    START = "contents.html"
    END = "settings.html"

    # Each scenario runs in a program of its own; its steps are
    #   ("page", name, window state, view has WS_THICKFRAME, view's frame shown)
    #   ("command", system command, window state)
    # The border bit changes without a frame change: the frame appears (the
    # view's client area shrinks inside its window) only when the view is next
    # sized, and each rule shows the window before it changes the bit.
    SCENARIOS = (
        ("start from a normal window, then end", (
            ("page", START, "zoomed", False, False),
            ("page", END, "normal", True, False),
        )),
        ("two starts, then an end: the second start saw a maximized window", (
            ("page", START, "zoomed", False, False),
            ("page", START, "zoomed", False, False),
            ("page", END, "zoomed", True, False),
        )),
        ("a start while minimized: the end minimizes again", (
            ("command", SC_MINIMIZE, "iconic"),
            ("page", START, "zoomed", False, False),
            ("page", END, "iconic", True, None),
        )),
        ("an end with no start: a maximized window is made normal", (
            ("command", SC_MAXIMIZE, "zoomed"),
            ("page", END, "normal", True, False),
        )),
        ("the learner maximized before the start: the end leaves it maximized", (
            ("command", SC_MAXIMIZE, "zoomed"),
            ("page", START, "zoomed", False, False),
            ("page", END, "zoomed", True, False),
        )),
        ("a second round: maximized while the view still has its border", (
            ("page", START, "zoomed", False, False),
            ("page", END, "normal", True, False),
            ("page", START, "zoomed", False, True),
            ("page", END, "normal", True, False),
        )),
    )

    def test_flashcard_start_and_end(self):
        for name, steps in self.SCENARIOS:
            with self.subTest(name):
                try:
                    normal = self.launch()
                    for number, step in enumerate(steps):
                        with self.subTest(step=number, action=step[1], state=step[2]):
                            self.run_step(step, normal)
                finally:
                    self.stop_program()

    def run_step(self, step, normal):
        kind, what, state = step[:3]
        if kind == "command":
            self.session.probe("post", WM_SYSCOMMAND, what, 0)
        else:
            self.navigate(page_in(self.session.content_dir, what),
                          [("cancel", names("\\" + what))])
        info = self.wait_info(lambda i: self.state_of(i) == state, "window state " + state)
        # The layout pass follows every change of the client area.
        info = self.wait_info(lambda i: i["view"] == i["client"], "the view over the client area")
        self.assert_fills_client(info)
        self.assertFalse(info["style"] & WS_THICKFRAME, "the main window never gets a border")
        if state == "normal":
            self.assertEqual(info["client"], [0, 0, CONTENT_WIDTH, CONTENT_HEIGHT])
            self.assertEqual(info["window"], normal["window"], "back where it was")
        elif state == "zoomed":
            width, height = size_of(info["client"])
            self.assertGreater(width, CONTENT_WIDTH)
            self.assertGreater(height, CONTENT_HEIGHT)
        if kind != "page":
            return
        thick, frame_shown = step[3:]
        self.assertEqual(bool(info["view_style"] & WS_THICKFRAME), thick, "view WS_THICKFRAME")
        if frame_shown is not None:
            view_w, view_h = size_of(info["view"])
            client_w, client_h = size_of(info["view_client"])
            self.assertEqual((client_w < view_w and client_h < view_h), frame_shown,
                             "view frame shown: client %r in %r" % (info["view_client"],
                                                                    info["view"]))
            # The browser control follows the view's client area, spread over
            # the view's edges so that its border lies outside.
            edge_x, edge_y = info["metrics"]["cxedge"], info["metrics"]["cyedge"]
            self.assertEqual(info["pane"], [-edge_x, -edge_y, client_w + edge_x,
                                            client_h + edge_y])


class ExitConfirmationTests(NavigationTestCase):
    """"exit.html" asks the learner; No goes on, Yes ends the program with
    exit code 0. The navigation is cancelled either way."""

    # (answer, how it is given, requests while the box is open with their
    # decisions, whether the program ends)
    ANSWERS = (
        # The hook runs again for navigations that arrive while the box is open;
        # a further exit request is refused there and then, without a second box.
        ("No", ("keys", VK_N),
         (("menu2.html", "allow"), ("index.html", "cancel"), ("exit.html", "cancel")), False),
        ("Yes", ("click", IDYES), (("exit.html", "cancel"),), True),
    )

    def test_exit_confirmation(self):
        self.launch()
        exit_url = page_in(self.session.content_dir, "exit.html")
        for answer, (how, key), while_open, ends in self.ANSWERS:
            with self.subTest(answer=answer):
                number = self.request(exit_url)
                box = self.wait(lambda: (lambda b: b if b.get("box") else None)(
                    self.message_box()), "the exit confirmation")
                self.assert_exit_box(box)

                # The hook is waiting for the answer: the request has started
                # and its event is not finished.
                entries = self.log.wait_entries(self.seen + 1, "the exit request")
                self.assertEqual(entries[self.seen:], [("request", number, exit_url)])
                self.seen += 1

                for page, decision in while_open:
                    self.navigate(page_in(self.session.content_dir, page),
                                  [(decision, names("\\" + page))])
                    self.assertTrue(self.message_box().get("box"), "the box is still open")

                self.session.probe(how, key)
                entries = self.log.wait_entries(self.seen + 1, "the exit page's event")
                self.assert_events(entries[self.seen:], [("cancel", names("\\exit.html"))])
                self.seen += 1
                if ends:
                    self.assert_exits_cleanly()
                else:
                    self.wait(lambda: not self.message_box().get("box"), "the box to close")
                    info = self.wait_info(lambda i: i["enabled"], "the main window enabled")
                    self.assertIsNone(self.proc.poll(), "the program ended on No")
                    self.assertFalse(info["zoomed"] or info["iconic"])
                    self.assertEqual(info["client"], [0, 0, CONTENT_WIDTH, CONTENT_HEIGHT])

    def assert_exit_box(self, box):
        self.assertEqual(box["caption"], EXIT_CAPTION)
        texts = [c["text"] for c in box["controls"] if c["class"].lower() == "static"]
        self.assertIn(EXIT_QUESTION, texts)
        buttons = sorted(c["id"] for c in box["controls"] if c["class"].lower() == "button")
        self.assertEqual(buttons, [IDYES, IDNO], "Yes and No only")
        self.assertEqual(box.get("icon"), "question",
                         "icon pixels differing from each system icon: %r"
                         % box.get("icon_mismatch"))
        # The view is a child window: the system gives the box to the view's
        # top-level window, the main window, and disables that while it runs.
        self.assertTrue(box["owner_is_main"], "owned by the main window")
        self.assertFalse(box["main_enabled"], "the main window is disabled")


class RefusalTests(NavigationTestCase):
    """Only the start page (once) and the menu page load; everything else is
    refused without a word, and refusals touch neither the window nor the
    view."""

    # (case, URL given the content folder, decision)
    CASES = (
        ("a page the content does not have", lambda d: page_in(d, "other.html"), "cancel"),
        ("a web page", lambda d: "http://example.com/other.html", "cancel"),
        ("about:blank", lambda d: "about:blank", "cancel"),
        ("an empty URL", lambda d: "", "cancel"),
        ("the start page a second time", lambda d: page_in(d, "index.html"), "cancel"),
        ("the menu page", lambda d: page_in(d, "menu2.html"), "allow"),
        ("the menu page again", lambda d: page_in(d, "menu2.html"), "allow"),
        ("the menu page a third time", lambda d: page_in(d, "menu2.html"), "allow"),
        ("the menu page with a query", lambda d: page_in(d, "menu2.html?deck=2"), "allow"),
        # The opening rule comes before the menu rule in the table.
        ("the menu page with the start page as fragment",
         lambda d: page_in(d, "menu2.html#index.html"), "cancel"),
        ("the menu page's name in capitals", lambda d: page_in(d, "MENU2.HTML"), "cancel"),
        # A URL that begins with a page name matches no rule: no box opens and
        # the window stays as it is.
        ("a URL that is just the menu page's name", lambda d: "menu2.html", "cancel"),
        ("a URL that is just the exit page's name", lambda d: "exit.html", "cancel"),
        ("a URL that is just the flashcard page's name", lambda d: "contents.html", "cancel"),
        ("the menu page once more after all that", lambda d: page_in(d, "menu2.html"), "allow"),
    )

    def test_only_start_and_menu_pages_load(self):
        before = self.launch()
        for name, url_of, decision in self.CASES:
            with self.subTest(name):
                url = url_of(self.session.content_dir)
                # The event is logged when the hook returns, so a box left
                # open would hold it back.
                self.navigate(url, [(decision, same_page_as(url))])
                self.assertFalse(self.message_box().get("box"), "a message box is open")
                info = self.session.probe("info")
                self.assertIsNone(self.proc.poll(), "the program ended")
                for key in ("window", "client", "view", "view_style", "iconic", "zoomed"):
                    self.assertEqual(info[key], before[key], key)
