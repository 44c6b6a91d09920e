"""The test case of the Linux end-to-end tests: the real program (test build,
with its probe) on Xvfb with openbox and the real engine, on fixture
folders. One X session and one ping server per test class."""
import os

from .pages import write_page
from .pings import PingServer
from .program import ProgramTestCase
from .x_session import XSession

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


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
