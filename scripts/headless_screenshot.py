#!/usr/bin/env python3
"""Runs the program on a private X server with a window manager, waits until
its window shows a settled page, writes a screenshot of the window, prints the
PNG's path and closes the program through its close box."""
import argparse
import hashlib
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests'))
from support import WaitTimeout, XSession, wait_until  # noqa: E402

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
        previous = [None]

        def settled():
            x.run('import', '-frame', '-window', window, args.output)
            digest = hashlib.sha256(x.run('convert', args.output, 'rgb:-', binary=True)).hexdigest()
            unique = x.run('identify', '-format', '%k', args.output).strip()
            same = digest == previous[0]
            previous[0] = digest
            return same and unique not in ('', '1')
        try:
            wait_until(settled, SETTLE_SECONDS, interval=0.5, what='the page to settle')
        except WaitTimeout as timeout:
            # The last picture is still worth having.
            print(f'{timeout}; keeping the last screenshot', file=sys.stderr)
        print(args.output)
        app.close_with_close_box()
        app.wait_exit()


if __name__ == '__main__':
    main()
