"""The real program on a real X server with a real window manager.

XSession starts a private Xvfb (on a display it picks itself) and openbox,
and ends everything it started, by process id, when the session closes.
Program is the Linux program running in it: its probe log, and what X says
about its window.
"""
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time

from .program import RunningProgram
from .waiting import wait_until

CAPTION = 'ORVANTEL フラッシュカード'
HERE = os.path.dirname(os.path.abspath(__file__))
XVFB_START_TIMEOUT = 30


def start_xvfb(width, height, spawn=subprocess.Popen):
    """Starts Xvfb on a display it picks itself; returns (process, display).
    spawn starts the process (a session passes its own, to remember it)."""
    read_fd, write_fd = os.pipe()
    try:
        process = spawn(['Xvfb', '-displayfd', str(write_fd), '-screen', '0', f'{width}x{height}x24',
                         '-nolisten', 'tcp', '-noreset'],
                        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        write_fd = None
        # The server writes the number and the line end separately, and stops
        # with a fatal error if the pipe is closed between the two (its
        # clients then fail without a word): read the whole line.
        reply = b''
        deadline = time.monotonic() + XVFB_START_TIMEOUT
        while not reply.endswith(b'\n'):
            ready, _, _ = select.select([read_fd], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(read_fd, 64) if ready else b''
            if not chunk:
                raise RuntimeError('Xvfb did not report a display')
            reply += chunk
        number = reply.decode().strip()
        if not number.isdigit():
            raise RuntimeError(f'Xvfb reported {number!r} as its display')
        return process, ':' + number
    finally:
        if write_fd is not None:
            os.close(write_fd)
        os.close(read_fd)


class XSession:
    def __init__(self, width=1366, height=768, window_manager=True, desktop=None):
        """desktop: a support.desktops.Desktop to start instead of openbox."""
        self.width = width
        self.height = height
        self.window_manager = window_manager
        self.desktop = desktop
        self.program_env = {}  # what a program started in the desktop needs besides DISPLAY
        self.processes = []
        self.tmp = tempfile.mkdtemp(prefix='velmora-x-')
        self.display = None
        self.bus_address = None

    def spawn(self, args, **kwargs):
        """Starts a process that the session ends when it closes."""
        process = subprocess.Popen(args, **kwargs)
        self.processes.append(process)
        return process

    def __enter__(self):
        try:
            _, self.display = start_xvfb(self.width, self.height, self.spawn)
            if self.desktop is not None:
                self.program_env = self.desktop.start(self)
            elif self.window_manager:
                rc = os.path.join(self.tmp, 'openbox-rc.xml')
                shutil.copy(os.path.join(HERE, 'openbox-rc.xml'), rc)
                self.spawn(['openbox', '--sm-disable', '--config-file', rc], env=self.env(),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                wait_until(lambda: '_NET_SUPPORTING_WM_CHECK(WINDOW)' in self.run(
                    'xprop', '-root', '_NET_SUPPORTING_WM_CHECK', check=False), what='the window manager')
        except BaseException:
            self.__exit__()
            raise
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
        """Runs an X client on the display the program's windows are on."""
        on_program_display = {k: v for k, v in self.program_env.items() if k in ('DISPLAY', 'XAUTHORITY') and v}
        result = subprocess.run(cmd, env=self.env(on_program_display), stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError(f'{cmd} failed: {result.stderr.decode(errors="replace")}')
        return result.stdout if binary else result.stdout.decode(errors='replace')

    def program_display(self):
        """The X display the program's windows are on (Xwayland's, in a
        Wayland session that has one)."""
        return self.program_env.get('DISPLAY') or self.display

    def run_on_host(self, *cmd):
        """Runs an X client on the session's own X server, where a nested
        compositor's output window takes the pointer and the keyboard."""
        subprocess.run(cmd, env=self.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=30, check=True)

    def session_bus(self):
        """The address of a session bus of the session's own, as a desktop
        session has (started the first time it is asked for). Without one,
        a program's first D-Bus call starts a bus itself and records it
        under ~/.dbus."""
        if self.bus_address is None:
            bus = self.spawn(['dbus-daemon', '--session', '--nofork', '--print-address=1'],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=self.env())
            self.bus_address = bus.stdout.readline().decode().strip()
            if not self.bus_address:
                raise RuntimeError('dbus-daemon reported no address')
        return self.bus_address

    def start_program(self, program, folder, env=None, probe_path=None, args=()):
        """Starts program (with args) in folder, its probe log at probe_path
        (default: a new file in the session's folder) and its output in a file."""
        number = len(self.processes)
        probe_path = probe_path or os.path.join(self.tmp, f'probe-{number}.log')
        output_path = os.path.join(self.tmp, f'program-{number}.log')
        with open(output_path, 'wb') as output:
            process = self.spawn([program, *args], cwd=folder,
                                 env=self.env({'VELMORA_PROBE_LOG': probe_path, **self.program_env,
                                               **(env or {})}),
                                 stdout=output, stderr=subprocess.STDOUT)
        app = Program(self, process, probe_path)
        app.log_path = output_path
        return app

    def screen_size(self):
        if self.desktop is not None:
            return self.desktop.screen_size(self)
        return self.width, self.height


class Program(RunningProgram):
    """The Linux program in an XSession."""

    def __init__(self, session, process, probe_path, timeout=None):
        super().__init__(process, probe_path, timeout)
        self.x = session
        self.window = None
        self.log_path = None

    def wait_for_window(self, caption=CAPTION, timeout=None):
        def search():
            if self.process.poll() is not None:
                raise AssertionError(f'program ended with {self.process.returncode} before its window showed')
            out = self.find_windows(caption)
            return out[0] if out else None
        self.window = wait_until(search, timeout or self.timeout, what=f'window {caption!r}')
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
        return wait_until(lambda: predicate(self.wm_states()), timeout or self.timeout, what=what)

    def maximized(self):
        return {'_NET_WM_STATE_MAXIMIZED_VERT', '_NET_WM_STATE_MAXIMIZED_HORZ'} <= self.wm_states()

    def key(self, *keys):
        self.x.run('xdotool', 'key', '--clearmodifiers', *keys)

    def activate(self):
        self.x.run('xdotool', 'windowactivate', '--sync', self.window, check=False)

    def close_with_close_box(self):
        self.x.run('wmctrl', '-i', '-c', self.window, check=False)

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

    def private_memory_kib(self):
        """The program's own written memory (Private_Dirty), in KiB: where a
        leak of the program's shows. The engine's processes are left out (a
        page's script heap grows and shrinks with the engine's collector), as
        are shared pages, whose share moves with whatever else runs."""
        with open(f'/proc/{self.process.pid}/smaps_rollup') as f:
            for line in f:
                if line.startswith('Private_Dirty:'):
                    return int(line.split()[1])
        raise AssertionError('no Private_Dirty line in smaps_rollup')

    def output(self):
        with open(self.log_path, encoding='utf-8', errors='replace') as f:
            return f.read()

    def screenshot(self, path, window=None):
        self.x.run('import', '-window', window or self.window, path)
        return path
