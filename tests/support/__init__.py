"""What the end-to-end suites, the package tests, the benchmarks and the
screenshot script share: waiting with a time limit, the probe log's reader,
fixture pages and the ping server, the X session with the Linux program in
it, and the test case for a running program that each platform's suite
derives its own from.

Entry points put tests/ on sys.path and import from here:

    sys.path.insert(0, os.path.join(ROOT, 'tests'))
    from support import XSession, wait_until
"""
from .pages import page, write_page
from .pings import PingServer
from .probe_log import ProbeEntry, ProbeLog, before_navigate
from .program import ProgramTestCase, RunningProgram
from .waiting import DEFAULT_TIMEOUT, WaitTimeout, wait_until
from .x_session import CAPTION, Program, XSession, start_xvfb

__all__ = ['CAPTION', 'DEFAULT_TIMEOUT', 'PingServer', 'ProbeEntry', 'ProbeLog', 'Program',
           'ProgramTestCase', 'RunningProgram', 'WaitTimeout', 'XSession', 'before_navigate', 'page',
           'start_xvfb', 'wait_until', 'write_page']
