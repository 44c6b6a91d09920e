"""Framesets whose frames declare no charset, each in one of the four
Japanese encodings the program guesses, with what makes frames load
together unevenly: a busy frame (a long inline script), a large frame, many
frames. Each frame reports to the ping server what it was read as, so the
end-to-end test and the benchmark count wrong frames the same way."""
import os

from . import japanese_pages

# (the file's encoding as Python writes it, the engine's name for it)
ENCODINGS = [('utf-8', 'UTF-8'), ('cp932', 'Shift_JIS'), ('euc_jp', 'EUC-JP'), ('iso2022_jp', 'ISO-2022-JP')]
BUSY_SECONDS = 3
LARGE_BYTES = 6 * 1024 * 1024
MANY_FRAMES = 24


def _report(port, frame):
    """ASCII script that reports the frame's name, its encoding and its first paragraph."""
    return ('<script>window.onload = function () { new Image().src = '
            f'"http://127.0.0.1:{port}/ping?e=" + encodeURIComponent("{frame} " + document.characterSet + " " + '
            'document.querySelector("p").textContent); };</script>')


def _frame_page(port, frame, encoding, filler=b''):
    """An undeclared page: the text in encoding, then filler (more of the same), then its report."""
    start = b'<!DOCTYPE html><html><head><title>t</title></head><body><p>'
    return (start + japanese_pages.TEXT.encode(encoding) + b'</p>' + filler +
            _report(port, frame).encode('ascii') + b'</body></html>')


def _busy_page():
    """An ASCII page whose inline script keeps the web process busy."""
    return ('<!DOCTYPE html><html><head><title>t</title></head><body><p>busy</p><script>'
            f'var end = Date.now() + {BUSY_SECONDS * 1000}; while (Date.now() < end) {{}}'
            '</script></body></html>').encode('ascii')


def _large_filler(encoding):
    """Text to fetch and decode, hidden: the frame is large, not slow to lay out."""
    line = f'{japanese_pages.TEXT}\n'.encode(encoding)
    return b'<div style="display: none">' + line * (LARGE_BYTES // len(line)) + b'</div>'



def frame_deck(folder, port, kind):
    """Writes a deck of kind 'busy', 'large' or 'many' into folder; returns
    {frame name: what it must report}. Every page name holds menu2.html,
    which the navigation rules always allow."""
    frames = []  # (name, bytes, expected report or None)
    expected_text = japanese_pages.TEXT
    if kind == 'busy':
        frames.append(('busy', _busy_page(), None))
    if kind == 'large':
        # The large frame first, in the encoding the next frame does not have.
        encoding, label = ENCODINGS[2]
        frames.append(('large', _frame_page(port, 'large', encoding, _large_filler(encoding)),
                       f'large {label} {expected_text}'))
    count = MANY_FRAMES if kind == 'many' else len(ENCODINGS)
    for i in range(count):
        encoding, label = ENCODINGS[i % len(ENCODINGS)]
        name = f'f{i}'
        frames.append((name, _frame_page(port, name, encoding), f'{name} {label} {expected_text}'))
    columns = ','.join(['*'] * len(frames))
    frame_tags = ''.join(f'<frame name="{name}" src="{name}-menu2.html">' for name, _, _ in frames)
    index = ('<!DOCTYPE html><html><head><meta charset="utf-8"><title>frames</title></head>'
             f'<frameset cols="{columns}">{frame_tags}</frameset></html>')
    japanese_pages.write(folder, 'index.html', index.encode('ascii'))
    for name, data, _ in frames:
        japanese_pages.write(folder, f'{name}-menu2.html', data)
    return {name: report for name, _, report in frames if report is not None}


def reports_by_frame(events, frames):
    """The first report of each frame among the ping events."""
    seen = {}
    for event in events:
        name = event.split(' ')[0]
        if name in frames:
            seen.setdefault(name, event)
    return seen
