"""The desktops learners use, each started on the session's own Xvfb: the
window manager alone on X11, or a Wayland compositor nested in the X server
(its output a window of the X server), with or without Xwayland.

A Desktop says how to start it and what the program's environment is in it
(DISPLAY, WAYLAND_DISPLAY); whether the program's window is an X11 window
the tests can inspect with xwininfo; and whether the program can centre it
(a Wayland client cannot place its window: the compositor does)."""
import glob
import os
import re
import shutil
import subprocess
import time

from .waiting import wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
# The nested compositors' output: a 1920 x 1080 screen inside the X server.
NESTED_WIDTH, NESTED_HEIGHT = 1920, 1080
START_TIMEOUT = 60


class Desktop:
    name = None
    x11_window = True  # the program's window is an X11 window (on the Xvfb or on Xwayland)
    centred_by_program = True
    wayland = False
    # The window manager lets the learner drag the program's window bigger
    # (to return to its size after the drag); fluxbox does not, as the
    # window asks.
    resizes_by_drag = True
    # The window manager tells a window's frame before it maps the window
    # (_NET_REQUEST_FRAME_EXTENTS): the program's window can be shown where it
    # stays. KWin and fluxbox tell it only once the window is managed.
    tells_frame_beforehand = True

    def start(self, session):
        """Starts the desktop in session; returns the program's extra environment."""
        raise NotImplementedError

    def screen_size(self, session):
        return session.width, session.height


def _wait_for_wm(session, extra_env=None):
    env = session.env(extra_env)

    def supporting():
        out = subprocess.run(['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30).stdout
        return b'_NET_SUPPORTING_WM_CHECK(WINDOW)' in out
    wait_until(supporting, START_TIMEOUT, what='the window manager')


class Openbox(Desktop):
    name = 'openbox'

    def start(self, session):
        rc = os.path.join(session.tmp, 'openbox-rc.xml')
        shutil.copy(os.path.join(HERE, 'openbox-rc.xml'), rc)
        session.spawn(['openbox', '--sm-disable', '--config-file', rc], env=session.env(),
                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _wait_for_wm(session)
        return {}


class X11WindowManager(Desktop):
    """A window manager on the Xvfb itself."""
    command = None
    needs_bus = False
    extra_env = {}

    def start(self, session):
        env = dict(self.extra_env)
        if self.needs_bus:
            env['DBUS_SESSION_BUS_ADDRESS'] = session.session_bus()
        log = open(os.path.join(session.tmp, f'{self.name}.log'), 'wb')
        session.spawn(self.command, env=session.env(env), stdout=log, stderr=subprocess.STDOUT)
        _wait_for_wm(session)
        return {}


class MutterX11(X11WindowManager):
    name = 'mutter-x11'
    command = ['mutter', '--replace', '--x11', '--sm-disable']
    needs_bus = True


class KWinX11(X11WindowManager):
    name = 'kwin-x11'
    command = ['kwin_x11', '--replace']
    needs_bus = True
    tells_frame_beforehand = False
    extra_env = {'QT_QPA_PLATFORM': 'xcb', 'KDE_FULL_SESSION': ''}


class Xfwm4(X11WindowManager):
    name = 'xfwm4'
    command = ['xfwm4', '--replace', '--compositor=off']
    needs_bus = True


class Fluxbox(X11WindowManager):
    name = 'fluxbox'
    resizes_by_drag = False
    tells_frame_beforehand = False
    command = ['fluxbox']


class NestedCompositor(Desktop):
    """A Wayland compositor whose output is a window of the Xvfb."""
    wayland = True
    xwayland = False

    def __init__(self):
        self.xwayland_display = None
        self.xauthority = None

    def screen_size(self, session):
        return NESTED_WIDTH, NESTED_HEIGHT

    @property
    def x11_window(self):
        return self.xwayland

    @property
    def centred_by_program(self):
        return self.xwayland

    def runtime_dir(self, session):
        path = os.path.join(session.tmp, 'runtime')
        os.makedirs(path, mode=0o700, exist_ok=True)
        return path

    def program_env(self, session):
        env = {'XDG_RUNTIME_DIR': self.runtime_dir(session), 'WAYLAND_DISPLAY': 'wayland-0'}
        if self.xwayland:
            env['DISPLAY'] = self.xwayland_display
            env['XAUTHORITY'] = self.xauthority
        else:
            # No X11 in this session: the program's only way is Wayland.
            env['DISPLAY'] = ''
        return env

    def wait_socket(self, session, log_path):
        socket = os.path.join(self.runtime_dir(session), 'wayland-0')
        wait_until(lambda: os.path.exists(socket), START_TIMEOUT, what=f'{self.name} to listen')
        if self.xwayland:
            def display():
                with open(log_path, errors='replace') as f:
                    m = re.search(self.xwayland_pattern, f.read())
                return m and m.group(1)
            self.xwayland_display = ':' + wait_until(display, START_TIMEOUT, what='Xwayland')
            # The compositor's Xwayland takes only clients that show its key.
            self.xauthority = wait_until(lambda: (glob.glob(os.path.join(
                self.runtime_dir(session), '.mutter-Xwaylandauth.*')) or [None])[0],
                START_TIMEOUT, what='the Xwayland key')
            _wait_for_wm(session, {'DISPLAY': self.xwayland_display, 'XAUTHORITY': self.xauthority})


class MutterWayland(NestedCompositor):
    """GNOME's compositor as in a GNOME Wayland session, nested."""
    xwayland_pattern = r'Using public X11 display :(\d+)'

    def __init__(self, xwayland):
        super().__init__()
        self.xwayland = xwayland
        self.name = 'mutter-wayland' + ('' if xwayland else '-no-x11')

    def start(self, session):
        log_path = os.path.join(session.tmp, f'{self.name}.log')
        command = ['mutter', '--nested', '--wayland', '--wayland-display', 'wayland-0', '--sm-disable']
        if not self.xwayland:
            command.append('--no-x11')
        env = {'XDG_RUNTIME_DIR': self.runtime_dir(session),
               'DBUS_SESSION_BUS_ADDRESS': session.session_bus(),
               'MUTTER_DEBUG_DUMMY_MODE_SPECS': f'{NESTED_WIDTH}x{NESTED_HEIGHT}'}
        with open(log_path, 'wb') as log:
            session.spawn(command, env=session.env(env), stdout=log, stderr=subprocess.STDOUT)
        self.wait_socket(session, log_path)
        return self.program_env(session)


class Weston(NestedCompositor):
    name = 'weston'

    def start(self, session):
        log_path = os.path.join(session.tmp, 'weston.log')
        command = ['weston', '--backend=x11-backend.so', '--shell=desktop-shell.so',
                   f'--width={NESTED_WIDTH}', f'--height={NESTED_HEIGHT}', '--socket=wayland-0',
                   '--idle-time=0']
        env = {'XDG_RUNTIME_DIR': self.runtime_dir(session)}
        with open(log_path, 'wb') as log:
            session.spawn(command, env=session.env(env), stdout=log, stderr=subprocess.STDOUT)
        self.wait_socket(session, log_path)
        return self.program_env(session)


def all_desktops():
    """Every desktop the window checks run under."""
    return [Openbox(), MutterX11(), MutterWayland(xwayland=True), MutterWayland(xwayland=False),
            KWinX11(), Xfwm4(), Weston(), Fluxbox()]


def by_name(name):
    for desktop in all_desktops():
        if desktop.name == name:
            return desktop
    raise KeyError(name)
