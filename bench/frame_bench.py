#!/usr/bin/env python3
"""Frames against the engine alone: a page of a thousand frames, and a page
that adds 40 frames and removes them 30 ms later, ten times, then goes on to
the menu page (a design that holds a document's response until the one
before it has been read once starved here). Each is timed from the start of
the process to the page's report, for test builds of the program and for
the floor loader with the program's settings (bench/floor_loader.c, its web
process sandboxed as the program runs it), in rounds taken in turn.
Prints the medians and the ratio program / floor (target: within 1.2 x).

    python3 bench/frame_bench.py --floor build-bench/tools/floor_loader --rounds 5 build-probe/velmora
"""
import argparse
import os
import statistics
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'tests'))
from support import PingServer, XSession, page  # noqa: E402

THOUSAND = 1000
CYCLES = 10
FRAMES_PER_CYCLE = 40
REMOVE_AFTER_MS = 30
LIMIT = 600
TARGET = 1.2


def write(folder, name, html):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'w', encoding='utf-8') as f:
        f.write(html)


def ping(port, event):
    return f'new Image().src = "http://127.0.0.1:{port}/ping?e={event}&t=" + Date.now();'


def thousand_frames(folder, port):
    frames = ''.join(f'<iframe src="f{i}-menu2.html" width="20" height="20"></iframe>' for i in range(THOUSAND))
    write(folder, 'index.html', page(frames + f'<script>onload = function () {{ {ping(port, "done")} }};</script>'))
    for i in range(THOUSAND):
        write(folder, f'f{i}-menu2.html', page(f'<p>{i}</p>'))


def frame_removal(folder, port):
    script = f'''<script>
var cycle = 0;
function next() {{
  if (cycle++ == {CYCLES}) {{ location.href = "menu2.html"; return; }}
  var added = [];
  for (var i = 0; i < {FRAMES_PER_CYCLE}; i++) {{
    var f = document.createElement("iframe");
    f.src = "f" + i + "-menu2.html?" + cycle;
    document.body.appendChild(f);
    added.push(f);
  }}
  setTimeout(function () {{ added.forEach(function (f) {{ f.remove(); }}); setTimeout(next, 0); }}, {REMOVE_AFTER_MS});
}}
onload = next;
</script>'''
    write(folder, 'index.html', page(script))
    write(folder, 'menu2.html', page(f'<script>{ping(port, "done")}</script>'))
    for i in range(FRAMES_PER_CYCLE):
        write(folder, f'f{i}-menu2.html', page(f'<p>{i}</p>'))


def one_run(x, pings, argv, folder):
    pings.clear()
    started = time.monotonic()
    app = x.start_program(argv[0], folder, None, os.path.join(folder, '..', 'probe.log'), args=argv[1:])
    try:
        arrived = pings.arrival('done', LIMIT)
    finally:
        app.end()
    return (arrived - started) if arrived else float('inf')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('programs', nargs='+')
    parser.add_argument('--floor', required=True)
    parser.add_argument('--rounds', type=int, default=5)
    args = parser.parse_args()
    tmp = tempfile.mkdtemp(prefix='velmora-frame-bench-')
    with XSession() as x, PingServer() as pings:
        print(f'{"page":16} {"subject":36} {"rounds":>6} {"median s":>9} {"× floor":>8}')
        for name, make in (('thousand frames', thousand_frames), ('frame removal', frame_removal)):
            folder = os.path.join(tmp, name.replace(' ', '-'))
            make(folder, pings.port)
            url = 'file://' + os.path.join(folder, 'index.html')
            subjects = [('floor', [os.path.abspath(args.floor), '--same-settings', url])]
            subjects += [(os.path.relpath(p, ROOT)[-36:], [os.path.abspath(p)]) for p in args.programs]
            times = {label: [] for label, _ in subjects}
            for _ in range(args.rounds):
                for label, argv in subjects:
                    times[label].append(one_run(x, pings, argv, folder))
            floor = statistics.median(times['floor'])
            for label, _ in subjects:
                m = statistics.median(times[label])
                verdict = '' if label == 'floor' else ('  ok' if m / floor <= TARGET else '  over')
                print(f'{name:16} {label:36} {len(times[label]):>6} {m:>9.2f} {m / floor:>8.2f}{verdict}',
                      flush=True)


if __name__ == '__main__':
    main()
