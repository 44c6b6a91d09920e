#!/usr/bin/python3
"""Runs the end-to-end tests of the Windows program under Wine.

    python3 tests/wine/run_wine_tests.py --exe build-win64/Velmora.exe

The executable should be a test build (-DVELMORA_TEST_PROBE=ON) so that the
start navigation can be seen in the hook. Exit status 0 when every test passes.
"""

import argparse
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import test_main_window  # noqa: E402
from wine_session import WineSession  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", required=True, help="the x86_64 Velmora.exe")
    parser.add_argument("--work-dir", help="where the prefix and fixtures go (default: a new "
                        "wine-tests-* folder beside the executable, removed afterwards)")
    parser.add_argument("--probe", help="a prebuilt probe.exe (default: compiled here)")
    parser.add_argument("--screenshot", help="save a picture of the desktop here at the end")
    parser.add_argument("-k", dest="patterns", action="append",
                        help="only tests whose name contains this")
    args = parser.parse_args()

    # The start navigation is seen through the hook log of a test build.
    with open(args.exe, "rb") as f:
        if "VELMORA_NAVIGATION_LOG".encode("utf-16-le") not in f.read():
            print("%s is not a test build: configure it with -DVELMORA_TEST_PROBE=ON" % args.exe,
                  file=sys.stderr)
            return 2

    # A folder of its own per run, so that runs side by side never share a prefix.
    own_work_dir = args.work_dir is None
    work_dir = args.work_dir or tempfile.mkdtemp(
        prefix="wine-tests-", dir=os.path.dirname(os.path.abspath(args.exe)))
    session = WineSession(args.exe, work_dir, probe_exe=args.probe)
    try:
        session.start()
        test_main_window.SESSION = session
        loader = unittest.TestLoader()
        if args.patterns:
            loader.testNamePatterns = ["*%s*" % p for p in args.patterns]
        suite = loader.loadTestsFromModule(test_main_window)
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
