"""The Wine desktop the end-to-end tests run Velmora.exe in.

One session per test run: a private X server (Xvfb, display picked with
-displayfd), a fresh 64-bit Wine prefix in the work folder with a virtual
desktop (so keys arrive at once and exit codes come back), Japanese locale, the
probe program compiled for looking inside the desktop, and a content folder
written for the tests. Every process started here is remembered and ended by
its id; the prefix's own wineserver is shut down with it.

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
import select
import shutil
import signal
import subprocess
import time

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
LOCALE = "ja_JP.UTF-8"
NAVIGATION_LOG_VARIABLE = "VELMORA_NAVIGATION_LOG"
KEY_LOG_VARIABLE = "VELMORA_KEY_LOG"
PROBE_ATTEMPTS = 2

START_PAGE = """<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><title>start</title></head>
<body><p>start page of the end-to-end tests</p></body></html>
"""


class SessionError(RuntimeError):
    pass


def wait_for(predicate, timeout, interval=0.1, what="condition"):
    """Polls predicate until it returns something true; that value is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise TimeoutError("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(interval)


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
        read_fd, write_fd = os.pipe()
        try:
            self._xvfb = self._spawn(
                ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                 "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
                pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_fd)
            write_fd = None
            # The server writes the number and the newline separately and
            # stops with a fatal error if the pipe is closed between the two
            # (its X clients then fail without a word): read the whole line.
            reply = b""
            deadline = time.monotonic() + 30
            while not reply.endswith(b"\n"):
                ready, _, _ = select.select([read_fd], [], [], max(0, deadline - time.monotonic()))
                chunk = os.read(read_fd, 64) if ready else b""
                if not chunk:
                    raise SessionError("Xvfb did not report a display")
                reply += chunk
            number = reply.decode().strip()
            if not number.isdigit():
                raise SessionError("Xvfb failed to start")
            self.display = ":" + number
        finally:
            if write_fd is not None:
                os.close(write_fd)
            os.close(read_fd)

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
        """The path as Wine shows it to Windows programs (drive Z: is the root)."""
        return "Z:" + os.path.abspath(path).replace("/", "\\")

    def launch(self, navigation_log=None, folder=None, key_log=None):
        """Starts the program in folder (default: the content folder written here)."""
        extra = {}
        if navigation_log is not None:
            extra[NAVIGATION_LOG_VARIABLE] = self.windows_path(navigation_log)
        if key_log is not None:
            extra[KEY_LOG_VARIABLE] = self.windows_path(key_log)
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
            out, _ = proc.communicate(timeout=30 * (3 if self.arch == "i686" else 1))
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
        wait_for(lambda: not self.probe("info")["found"], 15, what="the window to go")

    def screenshot(self, path):
        subprocess.run(["import", "-display", self.display, "-window", "root", path],
                       capture_output=True, timeout=30)
