"""The test case of the Linux end-to-end tests: the real program (test build,
with its probe) on Xvfb with openbox and the real engine, on fixture
folders. One X session and one ping server per test class."""
import os

from .pages import write_page
from .pings import PingServer
from .program import ProgramTestCase
from .waiting import WaitTimeout, wait_until
from .x_session import XSession

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ABOUT_CAPTION = 'バージョン情報 Velmora'


class LinuxProgramTestCase(ProgramTestCase):
    # The runner may name another build.
    program = os.environ.get('VELMORA_PROGRAM', os.path.join(ROOT, 'build-probe', 'velmora'))

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.x = XSession().__enter__()
        cls.addClassCleanup(cls.x.__exit__, None, None, None)
        cls.pings = PingServer().__enter__()
        cls.addClassCleanup(cls.pings.__exit__, None, None, None)

    def setUp(self):
        super().setUp()
        self.pings.clear()

    def start_program(self, folder, probe_path, env):
        return self.x.start_program(self.program, folder, env, probe_path)

    def open_window_menu(self, app):
        # The key counts only once the main window has the focus back (after
        # a box closed, say): press it until the menu is there.
        def press():
            mark = app.probe_mark()
            app.activate()
            app.key('alt+space')
            try:
                app.wait_probe(r'^window-menu open', start=mark, timeout=3)
                return True
            except WaitTimeout:
                return False
        wait_until(press, what='the window menu')

    def open_about_box(self, app):
        """The About box, opened from the window menu; its window."""
        self.open_window_menu(app)
        app.key('Up')  # from the first entry up to the last: the About entry
        app.key('Return')
        return wait_until(lambda: (app.find_windows(ABOUT_CAPTION) or [None])[0], what='the About box')

    def deck(self, name='deck', start_event='index'):
        """A content folder whose start page reports start_event."""
        folder = os.path.join(self.tmp, name)
        write_page(folder, 'index.html', '<h1>start</h1>' + self.pings.script(start_event))
        return folder

    def start(self, folder, env=None):
        """The program running in folder, once its window shows."""
        app = self.run_program(folder, env)
        app.wait_for_window()
        return app

    def close(self, app):
        """Closes the program by its close box; it ends cleanly."""
        app.close_with_close_box()
        self.assertEqual(app.wait_exit(), 0)
        self.assertNotRegex(app.output(), r'runtime error:|ERROR: AddressSanitizer')
