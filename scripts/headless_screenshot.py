#!/usr/bin/env python3
"""Runs the program on a private X server with a window manager, waits until
its window shows a settled page, writes a screenshot of the window, prints the
PNG's path and closes the program through its close box."""
import argparse
import hashlib
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'e2e'))
from harness import XSession  # noqa: E402

SETTLE_SECONDS = 60


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--program', required=True)
    parser.add_argument('--folder', required=True)
    parser.add_argument('--output', required=True)
    args = parser.parse_args()

    with XSession() as x:
        app = x.start_program(args.program, args.folder)
        window = app.wait_for_window()
        # A page has settled when two screenshots in a row are the same and
        # the window is not blank.
        previous = None
        deadline = time.monotonic() + SETTLE_SECONDS
        while time.monotonic() < deadline:
            time.sleep(0.5)
            x.run('import', '-frame', '-window', window, args.output)
            digest = hashlib.sha256(x.run('convert', args.output, 'rgb:-', binary=True)).hexdigest()
            unique = x.run('identify', '-format', '%k', args.output).strip()
            if digest == previous and unique not in ('', '1'):
                break
            previous = digest
        print(args.output)
        app.close_with_close_box()
        app.wait_exit()


if __name__ == '__main__':
    main()
