"""A running program under test, and the test case every end-to-end test
derives from, whichever platform the program runs on."""
import os
import re
import shutil
import signal
import subprocess
import tempfile
import unittest

from .probe_log import ProbeLog
from .waiting import DEFAULT_TIMEOUT, WaitTimeout, wait_until

# How long a killed process may take to be gone.
REAP_TIMEOUT = 10


class RunningProgram:
    """A started program and the probe log it writes (test builds only)."""

    def __init__(self, process, probe_path, timeout=None):
        self.process = process
        self.probe = ProbeLog(probe_path)
        self.timeout = timeout  # None: the default limit

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=None):
        """The exit status, once the program has ended on its own."""
        timeout = timeout or self.timeout or DEFAULT_TIMEOUT
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise WaitTimeout(f'the program did not end within {timeout:.1f} s') from None

    def end(self):
        """Kills the program, by its process id, if it still runs."""
        if self.process.poll() is None:
            os.kill(self.process.pid, signal.SIGKILL)
        self.process.wait(timeout=REAP_TIMEOUT)

    # ---- the probe -----------------------------------------------------------------

    def probe_lines(self):
        """Every probe entry so far as the program wrote it, without its time."""
        return self.probe.lines()

    def probe_mark(self):
        """Where the entries still to come will start, for wait_probe's start."""
        return len(self.probe_lines())

    def wait_probe(self, pattern, start=0, timeout=None):
        """Waits for an entry at index >= start whose line matches pattern;
        returns (index, match)."""
        regex = re.compile(pattern)

        def found():
            for i, line in enumerate(self.probe_lines()[start:], start):
                m = regex.search(line)
                if m:
                    return i, m
            return None
        return wait_until(found, timeout or self.timeout, what=f'probe line {pattern!r}')


class ProgramTestCase(unittest.TestCase):
    """A test that runs the program, once or more. Each run gets a fresh
    probe log in the test's own temporary folder, and whatever a test leaves
    running is ended by process id when it finishes.

    A platform's case says how to start the program (start_program) and
    may scale the time limits (timeout) and the polling (interval)."""

    timeout = DEFAULT_TIMEOUT
    interval = 0.05

    def setUp(self):
        super().setUp()
        self.tmp = tempfile.mkdtemp(prefix='velmora-test-')
        self.addCleanup(shutil.rmtree, self.tmp, True)
        self.runs = 0

    def start_program(self, folder, probe_path, env):
        """Starts the program in folder with its probe writing to probe_path;
        returns a RunningProgram."""
        raise NotImplementedError

    def run_program(self, folder=None, env=None):
        """Starts the program in folder (the Wine case has a content folder
        of its own for None) and has it ended when the test finishes."""
        self.runs += 1
        probe_path = os.path.join(self.tmp, f'probe-{self.runs}.log')
        app = self.start_program(folder, probe_path, env)
        self.addCleanup(self.end_program, app)
        return app

    def end_program(self, app):
        app.end()

    def wait(self, condition, what, timeout=None):
        """wait_until with this platform's limit and polling."""
        return wait_until(condition, timeout or self.timeout, self.interval, what)
