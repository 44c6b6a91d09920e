"""The Wine desktop the end-to-end tests run Velmora.exe in.

One session per test run: a private X server (Xvfb, display picked with
-displayfd), a fresh 64-bit Wine prefix in the work folder with a virtual
desktop (so keys arrive at once and exit codes come back), Japanese locale, the
probe program compiled for looking inside the desktop, and a content folder
written for the tests. Every process started here is remembered and ended by
its id; the prefix's own wineserver is shut down with it. The program's probe
log (VELMORA_PROBE_LOG) is given to it by its Windows path.

WineProgramTestCase is the Wine suite's test case: each test runs its own
instance of the program in the session's desktop and looks at it through the
probe program.

The i686 program (the product) runs in the same 64-bit prefix through the
32-bit Wine loader under qemu-i386 user emulation, since this kernel runs no
32-bit programs itself. The loader cannot re-exec itself there, so it is
started through its preloader with WINELOADERNOEXEC set; and 64-bit wineboot
cannot start the 32-bit half of the prefix set-up, so the session does it:
the 32-bit system libraries go into syswow64 and the COM classes the program
needs are registered by the 32-bit regsvr32. The probe is built for the same
architecture as the program, as a Windows tool beside it would be.
"""

import json
import os
import shutil
import signal
import subprocess

from support import ProgramTestCase, RunningProgram, wait_until
from support.x_session import start_xvfb

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
# How each architecture's programs are started, and the compiler for its probe.
LOADERS = {
    "x86_64": [WINE],
    "i686": ["qemu-i386", "-L", "/", "/usr/lib/wine/wine-preloader", "/usr/lib/wine/wine"],
}
PROBE_COMPILERS = {"x86_64": "x86_64-w64-mingw32-gcc", "i686": "i686-w64-mingw32-gcc"}
WINE32_LIBRARIES = "/usr/lib/i386-linux-gnu/wine/i386-windows"
# The WebBrowser control and the document and protocol classes behind it.
WOW64_COM_LIBRARIES = ("ieframe.dll", "shdocvw.dll", "mshtml.dll", "urlmon.dll", "actxprxy.dll")
SCREEN = (1366, 768)
CONTENT_WIDTH = 949
CONTENT_HEIGHT = 712
# Time limits on x86_64; the session scales them for emulation.
STARTUP_TIMEOUT = 30
STATE_TIMEOUT = 10
EXIT_TIMEOUT = 15
LOCALE = "ja_JP.UTF-8"
PROBE_LOG_VARIABLE = "VELMORA_PROBE_LOG"
PROBE_ATTEMPTS = 2

START_PAGE = """<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><title>start</title></head>
<body><p>start page of the end-to-end tests</p></body></html>
"""


class SessionError(RuntimeError):
    pass


def windows_path(path):
    """The path as Wine shows it to Windows programs (drive Z: is the root)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def ensure_locale():
    """Wine takes its code page and UI language from LANG; generate it if missing."""
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if any(name.lower().replace("-", "") == "ja_jp.utf8" for name in listed):
        return
    subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8", LOCALE], check=True)


class WineSession:
    def __init__(self, exe, work_dir, probe_exe=None, arch="x86_64"):
        self.arch = arch
        self.loader = LOADERS[arch]
        self.exe = os.path.abspath(exe)
        self.work_dir = os.path.abspath(work_dir)
        self.prefix = os.path.join(self.work_dir, "prefix")
        self.content_dir = os.path.join(self.work_dir, "content")
        self.probe_exe = probe_exe
        # The i686 program and its probe run under user-mode emulation,
        # several times slower than the x86_64 ones.
        self.timeout_scale = 3 if arch == "i686" else 1
        self.display = None
        self._processes = []  # every Popen started, ended by pid in close()

    # ---- set-up and clean-up

    def start(self):
        ensure_locale()
        os.makedirs(self.work_dir, exist_ok=True)
        self._start_xvfb()
        self._create_prefix()
        if self.arch == "i686":
            self._set_up_wow64()
        self._write_content()
        if self.probe_exe is None:
            self.probe_exe = self._compile_probe()

    def close(self):
        for proc in reversed(self._processes):
            if proc.poll() is None:
                try:
                    os.kill(proc.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                try:
                    proc.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    pass
        self._processes.clear()
        # The prefix's own server (a daemon wine started, not a child of ours).
        if os.path.isdir(self.prefix) and self.display is not None:
            subprocess.run([WINESERVER, "-k"], env=self.env(), capture_output=True, timeout=30)

    def _spawn(self, args, **kwargs):
        proc = subprocess.Popen(args, **kwargs)
        self._processes.append(proc)
        return proc

    def _start_xvfb(self):
        self._xvfb, self.display = start_xvfb(*SCREEN, spawn=self._spawn)

    def env(self, extra=None):
        env = dict(os.environ)
        env.update({
            "DISPLAY": self.display,
            "WINEPREFIX": self.prefix,
            "WINEARCH": "win64",
            "WINEDEBUG": "-all",
            "LANG": LOCALE,
            "LC_ALL": LOCALE,
        })
        if self.arch == "i686":
            # The preloader has reserved the address space; the loader must
            # not exec itself again (the kernel refuses a 32-bit exec).
            env["WINELOADERNOEXEC"] = "1"
        if extra:
            env.update(extra)
        return env

    def _wine(self, args, timeout):
        proc = self._spawn([WINE] + args, env=self.env(), stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL)
        out, _ = proc.communicate(timeout=timeout)
        return proc.returncode, out

    def _wait_wineserver_idle(self, timeout):
        proc = self._spawn([WINESERVER, "-w"], env=self.env())
        proc.wait(timeout=timeout)

    def _create_prefix(self):
        shutil.rmtree(self.prefix, ignore_errors=True)
        self._wine(["wineboot", "-i"], timeout=300)
        self._wine(["reg", "add", r"HKCU\Software\Wine\Explorer", "/v", "Desktop", "/d", "Default",
                    "/f"], timeout=120)
        self._write_desktop_size(SCREEN)
        fonts = os.path.join(self.prefix, "drive_c", "windows", "Fonts")
        os.makedirs(fonts, exist_ok=True)
        shutil.copy("/usr/share/wine/fonts/marlett.ttf", fonts)
        # The desktop settings count from the next start of the server.
        self._wait_wineserver_idle(timeout=120)

    def _write_desktop_size(self, size):
        self._wine(["reg", "add", r"HKCU\Software\Wine\Explorer\Desktops", "/v", "Default",
                    "/d", "%dx%d" % size, "/f"], timeout=120)

    def resize_desktop(self, size):
        """Gives the virtual desktop another size. Call it with no program
        running: the desktop takes its size when the next program starts it."""
        self._write_desktop_size(size)
        self._wait_wineserver_idle(timeout=120)

    def _set_up_wow64(self):
        """What 64-bit wineboot leaves undone for 32-bit programs here: the
        32-bit system libraries (16-bit ones aside) and their COM classes."""
        syswow64 = os.path.join(self.prefix, "drive_c", "windows", "syswow64")
        os.makedirs(syswow64, exist_ok=True)
        for name in os.listdir(WINE32_LIBRARIES):
            if not name.endswith("16"):
                shutil.copy(os.path.join(WINE32_LIBRARIES, name), syswow64)
        regsvr32 = os.path.join(syswow64, "regsvr32.exe")
        for library in WOW64_COM_LIBRARIES:
            proc = self._spawn(self.loader + [regsvr32, "/s", library], env=self.env(),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if proc.wait(timeout=180) != 0:
                raise SessionError("32-bit regsvr32 %s failed (exit %s)" % (library, proc.returncode))
        self._wait_wineserver_idle(timeout=120)

    def _write_content(self):
        shutil.rmtree(self.content_dir, ignore_errors=True)
        os.makedirs(self.content_dir)
        with open(os.path.join(self.content_dir, "index.html"), "w", encoding="utf-8") as f:
            f.write(START_PAGE)

    def _compile_probe(self):
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "probe.c")
        output = os.path.join(self.work_dir, "probe.exe")
        subprocess.run([PROBE_COMPILERS[self.arch], "-municode", "-O1", "-Wall", "-Wextra",
                        "-o", output, source, "-luser32", "-lgdi32"], check=True)
        return output

    # ---- the program and the probe

    def windows_path(self, path):
        return windows_path(path)

    def launch(self, probe_log=None, folder=None, env=None):
        """Starts the program in folder (default: the content folder written
        here), its probe writing to probe_log (a path on this side)."""
        extra = dict(env or {})
        if probe_log is not None:
            extra[PROBE_LOG_VARIABLE] = windows_path(probe_log)
        # Wine's own messages, for a failure report.
        self.program_output = os.path.join(self.work_dir, "program-%d.log" % len(self._processes))
        with open(self.program_output, "wb") as output:
            proc = self._spawn(self.loader + [self.exe], cwd=folder or self.content_dir,
                               env=self.env(extra), stdout=output, stderr=subprocess.STDOUT)
        return proc

    def x_server_state(self):
        """For failure reports: without its X server no Wine program can make
        a window, and with WINEDEBUG=-all it ends without a word."""
        code = self._xvfb.poll()
        return "running" if code is None else "ended with %s" % code

    def program_messages(self):
        try:
            with open(self.program_output, encoding="utf-8", errors="replace") as f:
                return f.read()[-2000:]
        except (AttributeError, OSError):
            return ""

    def probe(self, *args):
        # A probe that printed nothing never reached its own code (Wine failed
        # to start it on a loaded machine): it did nothing, so it is run again.
        for attempt in range(PROBE_ATTEMPTS):
            proc = self._spawn(self.loader + [self.probe_exe] + [str(a) for a in args],
                               env=self.env(), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            out, _ = proc.communicate(timeout=30 * self.timeout_scale)
            self._processes.remove(proc)
            text = out.decode("ascii", "replace").strip()
            if text:
                return json.loads(text.splitlines()[-1])
        raise SessionError("probe %s printed nothing %d times (exit %s)" % (
            args, PROBE_ATTEMPTS, proc.returncode))

    def stop(self, proc):
        """Ends a launched program that a test left running."""
        if proc.poll() is None:
            os.kill(proc.pid, signal.SIGKILL)
            proc.wait(timeout=10)
        if proc in self._processes:
            self._processes.remove(proc)
        # Its windows are gone from the desktop once the server has noticed.
        wait_until(lambda: not self.probe("info")["found"], 15, interval=0.1, what="the window to go")

    def screenshot(self, path):
        subprocess.run(["import", "-display", self.display, "-window", "root", path],
                       capture_output=True, timeout=30)


# What the probe is asked to post and type, and what it reports of windows.
WM_CLOSE = 0x0010
WM_KEYDOWN = 0x0100
WM_SYSCOMMAND = 0x0112
SC_MINIMIZE = 0xF020
SC_MAXIMIZE = 0xF030
SC_CLOSE = 0xF060
SC_RESTORE = 0xF120
IDM_ABOUTBOX = 0x0010

VK_TAB = 0x09
VK_RETURN = 0x0D
VK_MENU = 0x12
VK_ESCAPE = 0x1B
VK_SPACE = 0x20
VK_LEFT = 0x25
VK_UP = 0x26
VK_RIGHT = 0x27
VK_DOWN = 0x28
VK_F4 = 0x73
VK_C = 0x43
VK_N = 0x4E

WS_CHILD = 0x40000000
WS_VISIBLE = 0x10000000
WS_POPUP = 0x80000000
WS_CAPTION = 0x00C00000
WS_SYSMENU = 0x00080000
WS_THICKFRAME = 0x00040000
WS_MINIMIZEBOX = 0x00020000
WS_MAXIMIZEBOX = 0x00010000
WS_CLIPCHILDREN = 0x02000000
WS_EX_APPWINDOW = 0x00040000


def size_of(rect):
    return rect[2] - rect[0], rect[3] - rect[1]


class WineProgramTestCase(ProgramTestCase):
    """A test that runs its own instance of the program in the session's
    desktop, and looks at it through the probe program."""

    session = None  # the WineSession, set by run_wine_tests.py
    interval = 0.1  # every look through the probe starts a Windows program

    @property
    def timeout(self):
        """The limit for window states and probe log entries."""
        return STATE_TIMEOUT * self.session.timeout_scale

    @property
    def startup_timeout(self):
        return STARTUP_TIMEOUT * self.session.timeout_scale

    @property
    def exit_timeout(self):
        return EXIT_TIMEOUT * self.session.timeout_scale

    def start_program(self, folder, probe_path, env):
        return RunningProgram(self.session.launch(probe_path, folder, env), probe_path, self.timeout)

    def end_program(self, app):
        self.session.stop(app.process)

    def launch(self, folder=None):
        """Starts the program (folder None: the session's content folder) and
        waits for its main window; returns what the probe sees of it."""
        self.app = self.run_program(folder)
        self.proc = self.app.process
        self.probe_log = self.app.probe
        self.info = self.wait(self._window_shown, "the main window", self.startup_timeout)
        return self.info

    def stop_program(self):
        """Ends the latest program now rather than when the test ends."""
        self.end_program(self.app)

    def _window_shown(self):
        if self.proc.poll() is not None:
            self.fail("the program ended at start-up with %s (X server %s):\n%s" % (
                self.proc.returncode, self.session.x_server_state(), self.session.program_messages()))
        info = self.session.probe("info")
        return info if info["found"] and "view" in info else None

    def wait_info(self, predicate, what):
        return self.wait(lambda: (lambda i: i if i["found"] and predicate(i) else None)(
            self.session.probe("info")), what)

    @staticmethod
    def state_of(info):
        if info["iconic"]:
            return "iconic"
        return "zoomed" if info["zoomed"] else "normal"

    def assert_exits_cleanly(self):
        self.assertEqual(self.app.wait_exit(self.exit_timeout), 0, "exit code")
        self.assertFalse(self.session.probe("info")["found"], "a window of the program remains")

    def assert_fills_client(self, info):
        client = info["client"]
        self.assertEqual(info["view"], client, "view over the client area")
        self.assertEqual(info["background"], client, "background static over the client area")
