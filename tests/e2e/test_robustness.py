"""Faults and hostile input change nothing: navigation storms, awkward and
vanishing content folders, and a clean shutdown on every way out."""
import os
import re
import shutil
import time
import unittest

from support import wait_until, write_page
from support.env_watch import build_env_watch, read_env_changes
from support.linux_case import LinuxProgramTestCase

SANITIZED = os.environ.get('VELMORA_SANITIZED') == '1'
OUR_SOURCES = re.compile(r'/(app|ui|browser|framework)/[^ ]+\.(cpp|h)')

STORM_PAGE = r'''
<script>
var PORT = %(port)d;
function ping(e) { new Image().src = "http://127.0.0.1:" + PORT + "/ping?e=" + encodeURIComponent(e) + "&t=" + Date.now() + Math.random(); }
ping("menu-loaded");
var n = 0;
function refusedStorm(total) {
  // As fast as the page can, one navigation per task: within one task the
  // engine keeps only the last navigation asked for.
  location.href = "refused-" + n + ".html";
  n++;
  if (n < total) setTimeout(function () { refusedStorm(total); }, 0);
  else setTimeout(function () { ping("refused-done:" + location.pathname.split("/").pop()); }, 300);
}
function flashcardStorm(pairs) {
  var k = 0;
  function step() {
    location.href = (k %% 2 == 0) ? "contents.html" : "settings.html";
    k++;
    if (k < 2 * pairs) setTimeout(step, 2);
    else setTimeout(function () { ping("flashcards-done"); }, 300);
  }
  step();
}
document.onkeydown = function (e) {
  if (e.key == "w") { flashcardStorm(2); }
  if (e.key == "r") refusedStorm(3000);
  if (e.key == "p") flashcardStorm(200);
  if (e.key == "a") ping("alive");
  if (e.key == "x") {
    // Ask to quit, then keep navigating while the confirmation is open.
    location.href = "exit.html";
    var t = 0;
    setTimeout(function () {
      setInterval(function () { location.href = ["other.html", "contents.html", "settings.html", "index.html"][t++ %% 4]; }, 5);
    }, 300);
  }
};
</script>'''


class RobustnessTest(LinuxProgramTestCase):
    def storm_deck(self):
        folder = os.path.join(self.tmp, 'storm')
        write_page(folder, 'index.html', '<script>location.href = "menu.html";</script>')
        write_page(folder, 'menu2.html', STORM_PAGE % {'port': self.pings.port})
        return folder

    def decisions(self, app, pattern):
        regex = re.compile(r'^before-navigate cancel=1 .*/' + pattern + '$')
        return sum(1 for line in app.probe_lines() if regex.match(line))

    def test_storms_leave_the_program_responsive_in_the_state_last_asked_for(self):
        app = self.start(self.storm_deck())
        self.pings.wait('menu-loaded')
        app.activate()
        # Memory is compared from the first flashcard round on: the surfaces of
        # a maximized window are made once, on first use, and kept.
        app.key('w')
        self.pings.wait('flashcards-done', timeout=120)
        wait_until(lambda: self.decisions(app, r'(contents|settings)\.html') == 4, timeout=120,
                   what='the first flashcard round')
        self.pings.clear()
        app.activate()
        memory_before = app.private_memory_kib()

        app.key('r')  # 3000 refused navigations, one per task
        self.pings.wait('refused-done:menu2.html', timeout=300)
        # The engine drops a navigation that a newer one overtakes before its
        # decision; the rest reach the rules, and the last one always does.
        app.wait_probe(r'^before-navigate cancel=1 .*/refused-2999\.html$', timeout=300)
        self.assertGreaterEqual(self.decisions(app, r'refused-\d+\.html'), 300)

        app.key('p')  # 200 flashcard start/end pairs
        self.pings.wait('flashcards-done', timeout=300)
        wait_until(lambda: self.decisions(app, r'(contents|settings)\.html') == 404, timeout=300,
                   what='every flashcard signal to be decided')
        # The last signal ended flashcard mode: once the window manager has
        # caught up, the window is back to normal, for good.
        def normal():
            return ('_NET_WM_STATE_MAXIMIZED_HORZ' not in app.wm_states()
                    and app.client_geometry()[2:] == (949, 712))

        def stays_normal():
            for _ in range(8):
                if not normal():
                    return False
                time.sleep(0.25)
            return True
        wait_until(stays_normal, timeout=120, what='the window to settle in the normal state')

        app.activate()
        app.key('a')
        self.pings.wait('alive', timeout=60)
        memory_after = app.private_memory_kib()
        # AddressSanitizer holds on to freed memory on purpose (its quarantine),
        # so only a plain build says anything about growth.
        if not SANITIZED:
            self.assertLessEqual(memory_after, memory_before * 1.10,
                                 f'memory grew from {memory_before} KiB to {memory_after} KiB')
        self.assertEqual(len(self.menu_loads()), 0)  # the menu page never loaded again
        self.close(app)

    def menu_loads(self):
        return [e for e in self.pings.seen() if e == 'menu-loaded']

    def test_navigations_during_the_exit_confirmation_pass_and_one_answer_ends_it(self):
        app = self.start(self.storm_deck())
        self.pings.wait('menu-loaded')
        app.activate()
        app.key('x')
        app.wait_probe(r'^messagebox-open')
        box = wait_until(lambda: (app.find_windows('確認') or [None])[0], what='the confirmation box')
        # Navigations keep arriving and are decided while the box is open.
        mark = app.probe_mark()
        app.wait_probe(r'^before-navigate cancel=1 .*/other\.html', start=mark)
        self.x.run('xdotool', 'windowactivate', '--sync', box, check=False)
        app.key('Return')
        self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(sum(1 for l in app.probe_lines() if l.startswith('messagebox-answer')), 1)

    def test_hostile_folders_load_and_close_normally(self):
        long_path = os.path.join(*(['deep-' + 'y' * 60] * 17))
        self.assertGreater(len(long_path), 1000)
        names = [long_path, 'quote\'s "double"', 'back\\slash', 'tab\tand\nnewline', 'emoji 📚',
                 'עברית and عربي', 'e\u0301 combining', '-leading dash', '#?%&;=+,[]{}', '..dots..',
                 'menu.html-notes', 'exit.html folder']
        for i, name in enumerate(names):
            with self.subTest(folder=name[:40]):
                event = f'hostile-{i}'
                app = self.start(self.deck(name, start_event=event))
                self.pings.wait(event)
                self.close(app)

    def test_symlinked_folder_and_a_folder_that_vanishes_while_running(self):
        real = self.deck('real', start_event='through-link')
        link = os.path.join(self.tmp, 'link')
        os.symlink(real, link)
        app = self.start(link)
        self.pings.wait('through-link')
        self.close(app)

        folder = self.storm_deck()
        write_page(folder, 'index.html', self.pings.script('vanishing') +
                   '<script>document.onkeydown = function () { location.href = "menu.html"; };</script>')
        app = self.start(folder)
        self.pings.wait('vanishing')
        shutil.rmtree(folder)
        app.activate()
        mark = app.probe_mark()
        app.key('m')  # the browser check now redirects into a folder that is gone
        # The page is asked for, and explained, in the folder that was there.
        app.wait_probe(r'^explanation file://.*/storm/menu2\.html$', start=mark)
        self.assertTrue(app.running())
        self.close(app)

    def test_every_way_out_leaves_no_process_and_no_leak_of_ours(self):
        for way in ('close box', 'exit page'):
            with self.subTest(way=way):
                folder = self.storm_deck()
                write_page(folder, 'index.html', self.pings.script('index') +
                           '<script>location.href = "menu.html";</script>')
                env = {'ASAN_OPTIONS': 'detect_leaks=1:exitcode=23'} if SANITIZED else None
                app = self.start(folder, env)
                self.pings.wait('menu-loaded')
                helpers = app.descendants()
                self.assertTrue(helpers, 'the engine runs in processes of its own')
                if way == 'close box':
                    app.close_with_close_box()
                else:
                    app.activate()
                    app.key('x')
                    wait_until(lambda: app.find_windows('確認'), what='the confirmation box')
                    app.key('Return')
                code = app.wait_exit()
                leaks = [l for l in app.output().splitlines() if OUR_SOURCES.search(l)]
                self.assertEqual(leaks, [], 'LeakSanitizer blames our code')
                if not SANITIZED:
                    self.assertEqual(code, 0)
                wait_until(lambda: not [p for p in helpers if os.path.exists(f'/proc/{p}')],
                           what='the engine processes to end')
                self.pings.clear()

    @unittest.skipIf(SANITIZED, "the sanitizers' runtime must be the first library the program loads")
    def test_the_environment_is_final_before_the_dialog_font_thread_starts(self):
        # setenv while another thread reads the environment can crash that
        # thread. The dialog-font thread reads it (fontconfig, Pango) from its
        # first step: with a change made while it ran, a build whose timing
        # differed slightly crashed in getenv on that thread in four of about
        # ten starts after the page cache was dropped.
        log = os.path.join(self.tmp, 'env-changes.log')
        app = self.start(self.deck(), {'LD_PRELOAD': build_env_watch(self.tmp), 'ENV_WATCH_LOG': log})
        self.pings.wait('index')
        units = [l for l in app.probe_lines() if l.startswith('dialog-units ')]
        self.close(app)
        changes = read_env_changes(log)
        self.assertIn(('setenv', 'GSETTINGS_BACKEND'), [(call, name) for call, name, _ in changes])
        self.assertTrue(units and units[0].endswith(' measured beforehand'), units)
        self.assertEqual([(call, name) for call, name, threads in changes if 'dialog-fonts' in threads], [])
