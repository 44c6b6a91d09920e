"""The engine's own ways around the navigation rules stay shut: the page's
context menu offers only Copy, Select All and the window menu, nothing it
offers writes a file or reloads a page, and the engine's keyboard and mouse
shortcuts neither navigate, zoom nor print."""
import os
import re

from support import wait_until, write_page
from support.linux_case import LinuxProgramTestCase

# The engine's menu labels (and so their access keys) are English in this locale.
ENGLISH = {'LC_ALL': 'C.UTF-8', 'LANGUAGE': 'en'}

# Everything sits at a known place; keys are reported to the ping server.
DOOR_PAGE = r'''
<style>body { margin: 0 } div { position: absolute; left: 20px }</style>
<div style="top: 20px"><a id="link" href="notes.txt">LINKLINKLINK</a></div>
<div style="top: 100px"><img src="card.bmp" width="60" height="60"></div>
<div style="top: 200px">plain text plain text</div>
<div style="top: 300px"><input value="answer"></div>
<div style="top: 400px"><input id="file" type="file"></div>
<div style="top: 450px"><button id="full">FULL SCREEN</button></div>
<script>
var PORT = %(port)d, presses = 0, studying = false;
function ping(e) { new Image().src = "http://127.0.0.1:" + PORT + "/ping?e=" + encodeURIComponent(e) + "&t=" + Date.now(); }
ping("menu-loaded");
document.onkeydown = function (e) {
  if (e.ctrlKey || e.altKey || e.metaKey) { ping("key:" + (++presses)); return; }
  if (e.key == "q") ping("selection:" + String(window.getSelection()).length);
  // Like a deck: study starts from the menu and ends from the cards.
  if (e.key == "s" && !studying) { studying = true; location.href = "contents.html"; }
  if (e.key == "e" && studying) { studying = false; location.href = "settings.html"; }
  if (e.key == "m") location.href = "menu2.html";
  if (e.key == "p") window.print();
  ping("key:" + (++presses));
};
document.getElementById("file").onchange = function () { ping("file:" + this.files.length); };
document.getElementById("full").onclick = function () {
  var asked = document.documentElement.requestFullscreen;
  if (!asked) { ping("fullscreen:missing"); return; }
  asked.call(document.documentElement).then(function () { ping("fullscreen:entered"); },
                                            function (e) { ping("fullscreen:refused:" + e.name); });
};
</script>'''

SPOTS = {'link': (40, 28), 'image': (40, 120), 'text': (40, 205), 'field': (40, 308), 'file': (40, 410),
         'fullscreen': (50, 460), 'empty': (600, 500)}
# A tiny bitmap the engine shows as an image.
BMP_2X2 = (b'BM' + (70).to_bytes(4, 'little') + b'\0\0\0\0' + (54).to_bytes(4, 'little') +
           (40).to_bytes(4, 'little') + (2).to_bytes(4, 'little') + (2).to_bytes(4, 'little') +
           b'\x01\0\x18\0' + b'\0' * 24 + b'\xff\0\0\xff\0\0\0\0' * 2)


class EngineDoorTest(LinuxProgramTestCase):
    def door_deck(self):
        folder = os.path.join(self.tmp, 'doors')
        write_page(folder, 'index.html', '<script>location.href = "menu.html";</script>')
        write_page(folder, 'menu2.html', DOOR_PAGE % {'port': self.pings.port})
        with open(os.path.join(folder, 'notes.txt'), 'w') as f:
            f.write('notes')
        with open(os.path.join(folder, 'card.bmp'), 'wb') as f:
            f.write(BMP_2X2)
        return folder

    def start_doors(self):
        """The door page, in a home of its own, with the page focused."""
        self.home = os.path.join(self.tmp, 'home')
        os.makedirs(self.home, exist_ok=True)
        # A desktop session has a runtime directory and a session bus;
        # without them, GTK's settings cache and a bus of the program's own
        # would land in the home directory.
        runtime = os.path.join(self.tmp, 'runtime')
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        app = self.start(self.door_deck(), dict(ENGLISH, HOME=self.home, XDG_RUNTIME_DIR=runtime,
                                                DBUS_SESSION_BUS_ADDRESS=self.x.session_bus()))
        self.pings.wait('menu-loaded')
        app.activate()
        self.origin = app.client_geometry()[:2]
        self.click(app, 'empty', 1)
        return app

    def click(self, app, spot, button):
        x, y = SPOTS[spot]
        self.x.run('xdotool', 'mousemove', str(self.origin[0] + x), str(self.origin[1] + y),
                   'click', str(button))

    def context_menu(self, app, spot):
        mark = app.probe_mark()
        self.click(app, spot, 3)
        return app.wait_probe(r'^context-menu shows (.*)$', start=mark)[1].group(1)

    def settle(self, app):
        """Closes whatever menu is open and waits until the page has seen a key
        pressed after everything before it."""
        app.key('Escape')
        app.key('Escape')
        count = sum(1 for e in self.pings.seen() if e.startswith('key:'))
        app.key('k')
        wait_until(lambda: sum(1 for e in self.pings.seen() if e.startswith('key:')) > count,
                   what='the page to see a key')

    def files_in_home(self):
        found = []
        for root, _, files in os.walk(self.home):
            found += [os.path.join(root, f) for f in files]
        return found

    def test_menu_offers_copy_select_all_and_the_window_menu_wherever_it_opens(self):
        app = self.start_doors()
        cases = [
            ('link', 'select-all - submenu'),
            ('image', 'select-all - submenu'),
            ('text', 'select-all - submenu'),
            # A text field has its own Copy.
            ('field', 'copy select-all - submenu'),
            ('empty', 'select-all - submenu'),
        ]
        for spot, expected in cases:
            with self.subTest(spot=spot):
                self.assertEqual(self.context_menu(app, spot), expected)
                self.settle(app)
        # Select All selects the page's text, and a selection is offered for copying.
        self.context_menu(app, 'text')
        app.key('a')
        self.settle(app)
        app.key('q')
        wait_until(lambda: any(re.match(r'selection:[1-9]', e) for e in self.pings.seen()),
                   what='the page text to be selected')
        self.assertEqual(self.context_menu(app, 'text'), 'copy select-all - submenu')
        self.settle(app)
        self.close(app)

    def test_no_menu_access_key_downloads_or_reloads(self):
        app = self.start_doors()
        # The engine's own items as it offers them today, by their access keys.
        doors = [('link', 'd', 'Download Linked File'), ('image', 'v', 'Save Image As'),
                 ('text', 'r', 'Reload'), ('link', 'o', 'Open Link'), ('text', 'b', 'Back')]
        for spot, access_key, item in doors:
            with self.subTest(item=item):
                mark = app.probe_mark()
                self.context_menu(app, spot)
                app.key(access_key)
                self.settle(app)
                lines = app.probe_lines()[mark:]
                self.assertEqual([l for l in lines if l.startswith(('navigate-complete', 'before-navigate',
                                                                    'download', 'new-window'))], [])
                self.assertEqual(self.files_in_home(), [])
        self.close(app)

    def test_reload_cannot_leave_flashcard_mode_stuck_maximized(self):
        app = self.start_doors()
        app.key('s')  # flashcard mode: maximized
        app.wait_states(lambda s: '_NET_WM_STATE_MAXIMIZED_HORZ' in s, 'maximized')
        wait_until(lambda: app.client_geometry()[2] > 949, what='the maximized size')
        self.origin = app.client_geometry()[:2]
        self.context_menu(app, 'text')
        app.key('r')  # what was the engine's Reload
        self.settle(app)
        app.key('s')  # ignored while studying, unless a reload showed the menu again
        app.key('e')  # flashcard mode ends: the window is as it was before it began
        app.wait_states(lambda s: '_NET_WM_STATE_MAXIMIZED_HORZ' not in s, 'restored')
        wait_until(lambda: app.client_geometry()[2:] == (949, 712), what='the normal size')
        self.close(app)

    def test_engine_shortcuts_neither_navigate_zoom_nor_print(self):
        app = self.start_doors()
        # A page to go back to: the menu page again (the rules always allow it).
        self.pings.clear()
        mark = app.probe_mark()
        app.key('m')
        app.wait_probe(r'^navigate-complete .*/menu2\.html$', start=mark)
        self.pings.wait('menu-loaded')
        self.click(app, 'empty', 1)
        keys = ['F5', 'ctrl+r', 'ctrl+shift+r', 'XF86Reload', 'XF86Refresh', 'alt+Left', 'alt+Right',
                'BackSpace', 'shift+BackSpace', 'XF86Back', 'XF86Forward', 'ctrl+plus', 'ctrl+equal',
                'ctrl+minus', 'ctrl+0', 'ctrl+p', 'ctrl+s', 'ctrl+o', 'F7', 'F11', 'F12',
                'ctrl+shift+i']
        mouse = [('back button', ['click', '8']), ('forward button', ['click', '9']),
                 ('ctrl+wheel up', ['keydown', 'ctrl', 'click', '4', 'keyup', 'ctrl']),
                 ('ctrl+wheel down', ['keydown', 'ctrl', 'click', '5', 'keyup', 'ctrl'])]
        states = app.wm_states()
        for name, action in [(k, None) for k in keys] + mouse:
            with self.subTest(shortcut=name):
                mark = app.probe_mark()
                if action is None:
                    app.key(name)
                else:
                    self.x.run('xdotool', *action)
                self.settle(app)
                lines = app.probe_lines()[mark:]
                self.assertEqual([l for l in lines if l.startswith(
                    ('navigate-complete', 'before-navigate', 'zoom-level', 'print', 'load-'))], [])
                self.assertEqual(app.wm_states(), states)
        self.assertTrue(app.running())
        self.close(app)

    def test_a_page_asking_to_print_opens_no_dialog(self):
        # Printing to a file would write one as surely as a download.
        app = self.start_doors()
        app.key('p')
        app.wait_probe(r'^print refused')
        self.settle(app)
        self.assertEqual(self.x.run('xdotool', 'search', '--onlyvisible', '--name', 'Print', check=False).split(),
                         [])
        self.close(app)

    def visible_windows(self):
        return set(self.x.run('xdotool', 'search', '--onlyvisible', '--name', '.', check=False).split())

    def test_a_file_input_opens_no_chooser_and_writes_nothing_home(self):
        app = self.start_doors()
        windows = self.visible_windows()
        for attempt in ('click', 'keyboard'):
            with self.subTest(attempt=attempt):
                mark = app.probe_mark()
                if attempt == 'click':
                    self.click(app, 'file', 1)
                else:  # the focused input opens its chooser with the space bar
                    app.key('space')
                app.wait_probe(r'^file-chooser refused', start=mark)
                self.settle(app)
                self.assertEqual(self.visible_windows(), windows)
                self.assertFalse([e for e in self.pings.seen() if e.startswith('file:')])
        self.assertEqual(self.files_in_home(), [])
        self.close(app)

    def test_a_page_asking_for_full_screen_is_refused(self):
        app = self.start_doors()
        geometry = app.client_geometry()
        self.click(app, 'fullscreen', 1)
        answer = wait_until(lambda: next((e for e in self.pings.seen() if e.startswith('fullscreen:')), None),
                            what='the page to hear back about full screen')
        # The engine offers no full screen: the call is missing, or its promise rejects.
        self.assertRegex(answer, r'^fullscreen:(missing|refused:)')
        self.settle(app)
        self.assertNotIn('_NET_WM_STATE_FULLSCREEN', app.wm_states())
        self.assertEqual(app.client_geometry(), geometry)
        self.assertGreater(app.frame_extents()[2], 0)  # the title bar, and its close box, still show
        self.close(app)
