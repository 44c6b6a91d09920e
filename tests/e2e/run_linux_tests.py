#!/usr/bin/env python3
"""Runs the Linux end-to-end tests (every test_*.py here) on a test build of
the program: --program PATH, or else VELMORA_PROGRAM, or else
build-probe/velmora. -k PATTERN runs only the tests whose name holds it.
--suite openbox runs every test but the window checks on the other desktops
(test_desktops.py), --suite desktops only those."""
import argparse
import os
import sys
import unittest

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(here))  # tests/, for the support package

from support.linux_case import LinuxProgramTestCase  # noqa: E402

parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
parser.add_argument('--program', help='the program to test (a build with -DVELMORA_TEST_PROBE=ON)')
parser.add_argument('-k', dest='patterns', action='append', help='only tests whose name contains this')
parser.add_argument('--suite', choices=('all', 'openbox', 'desktops'), default='all',
                    help='openbox: every test but the desktops table; desktops: only that table')
args = parser.parse_args()
if args.program:
    LinuxProgramTestCase.program = os.path.abspath(args.program)
loader = unittest.TestLoader()
if args.patterns:
    loader.testNamePatterns = [f'*{p}*' for p in args.patterns]
DESKTOPS_MODULE = 'test_desktops.'


def flatten(suite):
    for test in suite:
        if isinstance(test, unittest.TestSuite):
            yield from flatten(test)
        else:
            yield test


def wanted(test):
    on_desktops = test.id().startswith(DESKTOPS_MODULE)
    return args.suite == 'all' or on_desktops == (args.suite == 'desktops')


suite = unittest.TestSuite(t for t in flatten(loader.discover(here, pattern='test_*.py', top_level_dir=here))
                           if wanted(t))
result = unittest.TextTestRunner(verbosity=2).run(suite)
sys.exit(0 if result.wasSuccessful() else 1)
