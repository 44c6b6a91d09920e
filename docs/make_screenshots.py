#!/usr/bin/env python3
"""Makes the README's screenshots with a headless run of the Linux program on
the sample deck: the menu page, flashcard mode (the window maximized) and the
exit confirmation. Writes small palette PNGs (pngquant, then optipng) into
docs/.

    scripts/deps.sh docs
    cmake -S . -B build && cmake --build build
    python3 docs/make_screenshots.py --program build/velmora
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, 'tests'))
from support import Program, XSession, wait_until  # noqa: E402

SAMPLE_DECK = os.path.join(ROOT, 'content')
EXIT_CAPTION = '確認'
# Where the menu page's buttons are in the 949 x 712 client area.
START_BUTTON = (390, 544)
QUIT_BUTTON = (644, 544)
SETTLE_TIMEOUT_S = 60
PNG_QUALITY = '60-85'


def settle(x, path, *import_args):
    """Screenshots until two in a row are the same and not blank."""
    previous = [None]

    def settled():
        x.run('import', *import_args, path)
        pixels = x.run('convert', path, 'rgb:-', binary=True)
        same = pixels == previous[0]
        previous[0] = pixels
        return same and x.run('identify', '-format', '%k', path).strip() not in ('', '1')
    wait_until(settled, SETTLE_TIMEOUT_S, interval=0.5, what=f'{path} to settle')


def settle_window(app, path):
    """A shot of the window with its frame, once the page inside has settled
    (the frame alone would never look blank)."""
    settle(app.x, path, '-window', app.window)
    app.x.run('import', '-frame', '-window', app.window, path)


def click(app, point):
    app.x.run('xdotool', 'mousemove', '--window', app.window, str(point[0]), str(point[1]), 'click', '1')


def compress(raw, output):
    subprocess.run(['pngquant', '--force', '--skip-if-larger', '--quality', PNG_QUALITY, '--strip',
                    '--output', output, raw], check=False)
    if not os.path.exists(output):  # pngquant would not make it smaller
        shutil.copy(raw, output)
    subprocess.run(['optipng', '-quiet', '-o5', output], check=True)
    print(f'{output}: {os.path.getsize(output)} bytes')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--program', required=True)
    parser.add_argument('--output', default=HERE)
    args = parser.parse_args()
    raw = tempfile.mkdtemp(prefix='velmora-shots-')

    try:
        with XSession() as x:
            process = subprocess.Popen([os.path.abspath(args.program), SAMPLE_DECK], cwd=raw, env=x.env())
            x.processes.append(process)
            app = Program(x, process, os.path.join(raw, 'no-probe'))
            app.wait_for_window()

            menu = os.path.join(raw, 'menu.png')
            settle_window(app, menu)

            # The exit question sits over the window: the shot is the
            # window's frame with the question in it, cut from the screen.
            click(app, QUIT_BUTTON)
            wait_until(lambda: app.find_windows(EXIT_CAPTION), what='the exit question')
            left, right, top, bottom = app.frame_extents()
            cx, cy, width, height = app.client_geometry()
            crop = f'{width + left + right}x{height + top + bottom}+{cx - left}+{cy - top}'
            question = os.path.join(raw, 'exit.png')
            settle(x, question, '-window', 'root', '-crop', crop)
            app.key('Escape')  # no: the program goes on
            wait_until(lambda: not app.find_windows(EXIT_CAPTION), what='the exit question to close')

            click(app, START_BUTTON)
            app.wait_states(lambda states: {'_NET_WM_STATE_MAXIMIZED_VERT', '_NET_WM_STATE_MAXIMIZED_HORZ'}
                            <= states, 'flashcard mode to maximize the window')
            flashcards = os.path.join(raw, 'flashcards.png')
            settle_window(app, flashcards)

            process.terminate()
            process.wait(timeout=SETTLE_TIMEOUT_S)

        for name in ('menu', 'flashcards', 'exit'):
            compress(os.path.join(raw, name + '.png'), os.path.join(args.output, f'screenshot-{name}.png'))
    finally:
        shutil.rmtree(raw, ignore_errors=True)


if __name__ == '__main__':
    main()
