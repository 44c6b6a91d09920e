"""Nothing the engine keeps about the pages outlives the program: no cache,
no storage, no HSTS database under ~/.cache or ~/.local/share, and a file
input, clicked, opens no chooser that would keep its settings and recent
files under ~/.config and ~/.local/share. Nor does a run leave anything
else in the home folder or the session's runtime folder, with or without a
session bus, the web process sandboxed or not: no sandbox details, no
media registry, no D-Bus daemon started for the display. On a fresh account
the deck chosen in the folder chooser joins the recently used files, and
nothing else is left."""
import os
import signal
import sys

from support import WaitTimeout, wait_until, write_page
from support.linux_case import LinuxProgramTestCase

FLATPAK_INFO_HELPER = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'support',
                                   'simulated_flatpak_info.py')
CHOOSER_TITLE = '教材のフォルダーを選んでください'
# Everything a page can ask the engine to keep: local and session storage,
# an IndexedDB database, and a cached image over HTTP.
STORING_PAGE = r'''<input id="file" type="file" style="position: absolute; left: 20px; top: 20px">
<script>
localStorage.setItem("progress", "card 12");
sessionStorage.setItem("round", "3");
var open = indexedDB.open("deck", 1);
open.onupgradeneeded = function () { open.result.createObjectStore("cards"); };
open.onsuccess = function () {
  var t = open.result.transaction("cards", "readwrite");
  t.objectStore("cards").put("あいうえお", 1);
  t.oncomplete = function () {
    new Image().src = "http://127.0.0.1:%(port)d/ping?e=stored&t=" + Date.now();
  };
};
</script>'''


class WebsiteDataTest(LinuxProgramTestCase):
    def test_storage_and_cache_leave_nothing_in_the_home_directory(self):
        folder = os.path.join(self.tmp, 'storing')
        write_page(folder, 'index.html', STORING_PAGE % {'port': self.pings.port})
        home = os.path.join(self.tmp, 'home')
        runtime = os.path.join(self.tmp, 'runtime')  # as a desktop session has
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        env = {'HOME': home, 'XDG_RUNTIME_DIR': runtime, 'DBUS_SESSION_BUS_ADDRESS': self.x.session_bus()}
        for name in ('XDG_CACHE_HOME', 'XDG_DATA_HOME', 'XDG_CONFIG_HOME'):
            env[name] = os.path.join(home, {'XDG_CACHE_HOME': '.cache', 'XDG_DATA_HOME': '.local/share',
                                            'XDG_CONFIG_HOME': '.config'}[name])
        app = self.start(folder, env)
        self.pings.wait('stored')
        app.activate()
        x, y = app.client_geometry()[:2]
        mark = app.probe_mark()
        self.x.run('xdotool', 'mousemove', str(x + 30), str(y + 30), 'click', '1')
        app.wait_probe(r'^file-chooser refused', start=mark)
        self.close(app)
        left = []
        for place in ('.cache', '.local/share', '.config'):
            for root, dirs, files in os.walk(os.path.join(home, place)):
                left += [os.path.join(root, n) for n in dirs + files]
        self.assertEqual(left, [])

    def files_under(self, folder):
        found = []
        for root, dirs, files in os.walk(folder):
            found += [os.path.relpath(os.path.join(root, n), folder) for n in dirs + files]
        return sorted(found)

    def test_a_run_leaves_nothing_in_the_home_or_the_runtime_folder(self):
        # Unconfined, the web process sees the real home folder and cache: a
        # stray /.flatpak-info (in a mount namespace of the run's own) makes
        # the program run it so.
        for sandboxed in (True, False):
            for session_bus in (True, False):
                with self.subTest(sandboxed=sandboxed, session_bus=session_bus):
                    self.pings.clear()
                    place = os.path.join(self.tmp, f'sandboxed-{sandboxed}-bus-{session_bus}')
                    home, runtime = os.path.join(place, 'home'), os.path.join(place, 'runtime')
                    os.makedirs(home)
                    os.makedirs(runtime, mode=0o700)
                    folder = os.path.join(place, 'deck')
                    write_page(folder, 'index.html', self.pings.script('loaded'))
                    before = self.files_under(home)
                    # As on a learner's desktop, accessibility is on.
                    env = {'HOME': home, 'NO_AT_BRIDGE': '0', 'XDG_RUNTIME_DIR': '', 'DBUS_SESSION_BUS_ADDRESS': ''}
                    if session_bus:
                        env.update(XDG_RUNTIME_DIR=runtime, DBUS_SESSION_BUS_ADDRESS=self.x.session_bus())
                    if sandboxed:
                        app = self.start(folder, env)
                    else:
                        self.runs += 1
                        app = self.x.start_program(sys.executable, folder, env,
                                                   os.path.join(self.tmp, f'probe-{self.runs}.log'),
                                                   args=(FLATPAK_INFO_HELPER, self.program))
                        self.addCleanup(app.end)
                        app.wait_for_window()
                    self.pings.wait('loaded')
                    self.assertEqual('sandbox on' in app.probe_lines(), sandboxed, app.probe_lines())
                    self.close(app)
                    self.assertEqual(self.files_under(home), before)
                    self.assertEqual(self.files_under(runtime), [])
                    # D-Bus notes a bus it started for the display on the root window.
                    self.assertNotRegex(self.x.run('xprop', '-root', check=False), r'_DBUS_SESSION_BUS')

    def test_a_run_ended_by_a_signal_leaves_nothing_behind_either(self):
        # A logout's SIGTERM, Ctrl+C in a terminal, a closed terminal.
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=number.name):
                self.pings.clear()
                place = os.path.join(self.tmp, f'ended-by-{number.name}')
                temporary, runtime = os.path.join(place, 'tmp'), os.path.join(place, 'runtime')
                os.makedirs(temporary)
                os.makedirs(runtime, mode=0o700)
                folder = os.path.join(place, 'deck')
                write_page(folder, 'index.html', self.pings.script('loaded'))
                app = self.start(folder, {'TMPDIR': temporary, 'XDG_RUNTIME_DIR': runtime,
                                          'DBUS_SESSION_BUS_ADDRESS': self.x.session_bus()})
                self.pings.wait('loaded')
                self.assertIn('sandbox on', app.probe_lines())
                os.kill(app.process.pid, number)
                # It still ends by that signal, as its caller expects.
                self.assertEqual(app.wait_exit(), -number)
                self.assertEqual(self.files_under(temporary), [])
                self.assertEqual(self.files_under(runtime), [])

    def test_a_deck_chosen_on_a_fresh_account_joins_the_recently_used_files(self):
        home = os.path.join(self.tmp, 'fresh-home')  # no ~/.local/share yet
        runtime = os.path.join(self.tmp, 'runtime')
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        folder = self.deck('chosen', 'loaded')
        app = self.run_program(home, {'HOME': home, 'XDG_RUNTIME_DIR': runtime,
                                      'DBUS_SESSION_BUS_ADDRESS': self.x.session_bus()})
        app.wait_for_window(CHOOSER_TITLE)

        def choose():
            # The location entry takes the whole path once the chooser is ready.
            app.activate()
            app.key('ctrl+l', 'ctrl+a')
            self.x.run('xdotool', 'type', '--delay', '20', folder)
            app.key('Return')
            try:
                return app.wait_for_window(timeout=5)
            except WaitTimeout:
                return None
        wait_until(choose, what='the deck chosen')
        self.pings.wait('loaded')
        self.close(app)
        self.assertNotIn('Gtk-WARNING', app.output())
        self.assertEqual(self.files_under(home), ['.local', '.local/share', '.local/share/recently-used.xbel'])
        with open(os.path.join(home, '.local/share/recently-used.xbel'), encoding='utf-8') as f:
            self.assertIn('href="file://' + folder + '"', f.read())
