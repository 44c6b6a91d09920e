#!/usr/bin/python3
"""Runs the end-to-end tests of the Windows program under Wine.

    python3 tests/wine/run_wine_tests.py --exe build-win64-probe/Velmora.exe
    python3 tests/wine/run_wine_tests.py --arch i686 --exe build-win32-probe/Velmora.exe

The executable must be a test build (-DVELMORA_TEST_PROBE=ON): the tests see
what the navigation hook decided in its probe log, and start navigations
through its request channel. Exit status 0 when every test passes.
"""

import argparse
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # tests/

import test_main_window  # noqa: E402
import test_navigation_rules  # noqa: E402
from wine_session import WineProgramTestCase, WineSession  # noqa: E402

# What only a test build holds: the probe log's variable and the name of the
# navigation requests' registered message.
TEST_BUILD_MARKERS = ("VELMORA_PROBE_LOG", "VelmoraTestNavigationRequest")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", required=True, help="the Velmora.exe to test")
    parser.add_argument("--arch", choices=("x86_64", "i686"), default="x86_64",
                        help="the executable's architecture (i686 runs under qemu-i386)")
    parser.add_argument("--work-dir", help="where the prefix and fixtures go (default: a new "
                        "wine-tests-* folder beside the executable, removed afterwards)")
    parser.add_argument("--probe", help="a prebuilt probe.exe (default: compiled here)")
    parser.add_argument("--screenshot", help="save a picture of the desktop here at the end")
    parser.add_argument("-k", dest="patterns", action="append",
                        help="only tests whose name contains this")
    args = parser.parse_args()

    with open(args.exe, "rb") as f:
        data = f.read()
    if any(marker.encode("utf-16-le") not in data for marker in TEST_BUILD_MARKERS):
        print("%s is not a test build: configure it with -DVELMORA_TEST_PROBE=ON" % args.exe,
              file=sys.stderr)
        return 2

    # A folder of its own per run, so that runs side by side never share a prefix.
    own_work_dir = args.work_dir is None
    work_dir = args.work_dir or tempfile.mkdtemp(
        prefix="wine-tests-", dir=os.path.dirname(os.path.abspath(args.exe)))
    session = WineSession(args.exe, work_dir, probe_exe=args.probe, arch=args.arch)
    try:
        session.start()
        WineProgramTestCase.session = session
        loader = unittest.TestLoader()
        if args.patterns:
            loader.testNamePatterns = ["*%s*" % p for p in args.patterns]
        suite = unittest.TestSuite(loader.loadTestsFromModule(module)
                                   for module in (test_main_window, test_navigation_rules))
        result = unittest.TextTestRunner(verbosity=2).run(suite)
        if args.screenshot:
            session.screenshot(args.screenshot)
        return 0 if result.wasSuccessful() else 1
    finally:
        session.close()
        if own_work_dir:
            shutil.rmtree(work_dir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
