"""The real program on a real X server with a real window manager.

XSession starts a private Xvfb (on a display it picks itself) and openbox,
and ends everything it started, by process id, when the session closes.
Program runs the Linux program in a folder and reads what its test probe
writes (test builds only) and what X says about its window. PingServer is a
loopback HTTP server that fixture pages report to with image requests.
Waiting is always on a condition with a time limit.
"""
import http.server
import os
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import urllib.parse

CAPTION = 'ORVANTEL フラッシュカード'
# A program built with the sanitizers runs several times slower.
DEFAULT_TIMEOUT = 60.0 if os.environ.get('VELMORA_SANITIZED') == '1' else 20.0


class TimeoutError_(AssertionError):
    pass


def wait_until(condition, timeout=None, interval=0.05, what='condition'):
    deadline = time.monotonic() + (timeout or DEFAULT_TIMEOUT)
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError_('timed out waiting for ' + what)
        time.sleep(interval)


class XSession:
    def __init__(self, width=1366, height=768, window_manager=True):
        self.width = width
        self.height = height
        self.window_manager = window_manager
        self.processes = []
        self.tmp = tempfile.mkdtemp(prefix='velmora-x-')
        self.display = None

    def __enter__(self):
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ['Xvfb', '-displayfd', str(write_fd), '-screen', '0', f'{self.width}x{self.height}x24',
             '-nolisten', 'tcp', '-noreset'],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        self.processes.append(xvfb)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError('Xvfb did not start')
        self.display = ':' + number
        if self.window_manager:
            rc = os.path.join(self.tmp, 'openbox-rc.xml')
            shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'openbox-rc.xml'), rc)
            self.processes.append(subprocess.Popen(
                ['openbox', '--sm-disable', '--config-file', rc], env=self.env(),
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            wait_until(lambda: '_NET_SUPPORTING_WM_CHECK(WINDOW)' in self.run(
                'xprop', '-root', '_NET_SUPPORTING_WM_CHECK', check=False), what='the window manager')
        return self

    def __exit__(self, *exc):
        for p in reversed(self.processes):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
        for p in reversed(self.processes):
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def env(self, extra=None):
        env = dict(os.environ)
        env['DISPLAY'] = self.display
        env['NO_AT_BRIDGE'] = '1'
        env.pop('WAYLAND_DISPLAY', None)
        if extra:
            env.update(extra)
        return env

    def run(self, *cmd, check=True, binary=False):
        result = subprocess.run(cmd, env=self.env(), stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError(f'{cmd} failed: {result.stderr.decode(errors="replace")}')
        return result.stdout if binary else result.stdout.decode(errors='replace')

    def start_program(self, program, folder, env=None):
        probe = os.path.join(self.tmp, f'probe-{len(self.processes)}.log')
        extra = {'VELMORA_PROBE_LOG': probe}
        extra.update(env or {})
        log_path = os.path.join(self.tmp, f'program-{len(self.processes)}.log')
        with open(log_path, 'wb') as log:
            process = subprocess.Popen([program], cwd=folder, env=self.env(extra), stdout=log,
                                       stderr=subprocess.STDOUT)
        self.processes.append(process)
        app = Program(self, process, probe)
        app.log_path = log_path
        return app

    def screen_size(self):
        return self.width, self.height


class Program:
    def __init__(self, session, process, probe_path):
        self.x = session
        self.process = process
        self.probe_path = probe_path
        self.window = None

    # ---- the test probe -----------------------------------------------------------
    def probe_lines(self):
        try:
            with open(self.probe_path, encoding='utf-8', errors='replace') as f:
                return [line.rstrip('\n').split(' ', 1)[1] for line in f if ' ' in line]
        except FileNotFoundError:
            return []

    def wait_probe(self, pattern, start=0, timeout=None):
        """Waits for a probe line at index >= start matching pattern; returns (index, match)."""
        regex = re.compile(pattern)

        def found():
            for i, line in enumerate(self.probe_lines()[start:], start):
                m = regex.search(line)
                if m:
                    return i, m
            return None
        return wait_until(found, timeout or DEFAULT_TIMEOUT, what=f'probe line {pattern!r}')

    def probe_mark(self):
        return len(self.probe_lines())

    # ---- the window --------------------------------------------------------------------
    def wait_for_window(self, caption=CAPTION, timeout=None):
        def search():
            if self.process.poll() is not None:
                raise AssertionError(f'program ended with {self.process.returncode} before its window showed')
            out = self.x.run('xdotool', 'search', '--onlyvisible', '--name', '^' + re.escape(caption) + '$',
                             check=False).split()
            return out[0] if out else None
        self.window = wait_until(search, timeout, what=f'window {caption!r}')
        return self.window

    def find_windows(self, caption):
        return self.x.run('xdotool', 'search', '--onlyvisible', '--name', '^' + re.escape(caption) + '$',
                          check=False).split()

    def client_geometry(self, window=None):
        info = self.x.run('xwininfo', '-id', window or self.window)
        def field(name):
            return int(re.search(name + r':\s+(-?\d+)', info).group(1))
        return (field('Absolute upper-left X'), field('Absolute upper-left Y'),
                field('Width'), field('Height'))

    def frame_extents(self):
        out = self.x.run('xprop', '-id', self.window, '_NET_FRAME_EXTENTS')
        numbers = [int(n) for n in re.findall(r'-?\d+', out.split('=', 1)[1])]
        return tuple(numbers)  # left, right, top, bottom

    def wm_states(self):
        out = self.x.run('xprop', '-id', self.window, '_NET_WM_STATE', 'WM_STATE', check=False)
        states = set(re.findall(r'_NET_WM_STATE_[A-Z_]+', out))
        if re.search(r'window state: Iconic', out):
            states.add('ICONIC')
        return states

    def wait_states(self, predicate, what, timeout=None):
        return wait_until(lambda: predicate(self.wm_states()), timeout, what=what)

    def maximized(self):
        return {'_NET_WM_STATE_MAXIMIZED_VERT', '_NET_WM_STATE_MAXIMIZED_HORZ'} <= self.wm_states()

    def key(self, *keys, window=None):
        self.x.run('xdotool', 'key', '--clearmodifiers', *keys)

    def activate(self):
        self.x.run('xdotool', 'windowactivate', '--sync', self.window, check=False)

    def close_with_close_box(self):
        self.x.run('wmctrl', '-i', '-c', self.window, check=False)

    def wait_exit(self, timeout=None):
        timeout = timeout or DEFAULT_TIMEOUT
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TimeoutError_('the program did not end')

    def descendants(self):
        """Process ids of every process below the program (web and network processes)."""
        found, queue = [], [self.process.pid]
        while queue:
            pid = queue.pop()
            try:
                with open(f'/proc/{pid}/task/{pid}/children') as f:
                    children = [int(c) for c in f.read().split()]
            except OSError:
                children = []
            found.extend(children)
            queue.extend(children)
        return found

    def memory_kib(self):
        """Resident memory (PSS) summed over the program and its descendants, in KiB."""
        total = 0
        for pid in [self.process.pid] + self.descendants():
            try:
                with open(f'/proc/{pid}/smaps_rollup') as f:
                    for line in f:
                        if line.startswith('Pss:'):
                            total += int(line.split()[1])
            except OSError:
                pass
        return total

    def output(self):
        with open(self.log_path, encoding='utf-8', errors='replace') as f:
            return f.read()

    def running(self):
        return self.process.poll() is None

    def screenshot(self, path, window=None):
        self.x.run('import', '-window', window or self.window, path)
        return path


class PingServer:
    """Records the requests fixture pages make to report what happened."""

    def __init__(self):
        self.events = []
        self.first_arrivals = {}  # event -> monotonic time its first report arrived
        self.lock = threading.Lock()
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                now = time.monotonic()
                query = urllib.parse.parse_qs(urllib.parse.urlparse(self.path).query)
                event = query.get('e', [''])[0]
                with outer.lock:
                    outer.events.append(event)
                    outer.first_arrivals.setdefault(event, now)
                self.send_response(204)
                self.end_headers()

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()

    def script(self, event):
        """A script element that reports event when the page runs it."""
        return (f'<script>new Image().src = "http://127.0.0.1:{self.port}/ping?e=" + '
                f'encodeURIComponent({event!r}) + "&t=" + Date.now();</script>')

    def clear(self):
        with self.lock:
            self.events.clear()
            self.first_arrivals.clear()

    def seen(self):
        with self.lock:
            return list(self.events)

    def arrival(self, event, timeout):
        """When event was first reported (monotonic time), or None if not within timeout."""
        try:
            wait_until(lambda: event in self.seen(), timeout, interval=0.005, what=f'ping {event!r}')
        except TimeoutError_:
            return None
        with self.lock:
            return self.first_arrivals[event]

    def wait(self, event, timeout=None):
        return wait_until(lambda: event in self.seen(), timeout, what=f'ping {event!r}')


def write_page(folder, name, body, title='page'):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'w', encoding='utf-8') as f:
        f.write(f'<!DOCTYPE html><html><head><meta charset="utf-8"><title>{title}</title></head>'
                f'<body>{body}</body></html>')
