"""The window menu and the About box of the Linux program."""
import os
import re

from support import wait_until
from support.linux_case import ABOUT_CAPTION, LinuxProgramTestCase


class AboutBoxTest(LinuxProgramTestCase):
    def test_window_menu_ends_with_a_separator_and_the_about_entry(self):
        app = self.start(self.deck())
        self.pings.wait('index')
        self.open_window_menu(app)
        items = [l for l in app.probe_lines() if l.startswith('window-menu item')]
        self.assertEqual(items[-2], 'window-menu item command=0x0000 enabled=1 -')
        self.assertEqual(items[-1], 'window-menu item command=0x0010 enabled=1 バージョン情報 Velmora(_A)...')
        # The window's own commands come first; a window without a sizing border cannot be sized.
        commands = [re.search(r'command=(0x[0-9a-f]+) enabled=(\d)', l).groups() for l in items]
        self.assertIn(('0xf060', '1'), commands)  # close
        self.assertIn(('0xf000', '0'), commands)  # size
        app.key('Escape')
        self.close(app)

    def test_page_menus_window_items_are_greyed_to_match_the_window(self):
        app = self.start(self.deck())
        self.pings.wait('index')
        x, y, width, height = app.client_geometry()
        # Access keys of the window submenu; a greyed item ignores its key, so
        # after it only the About entry (the last key) runs.
        cases = [
            (False, 'r', None),      # restore: only for a maximized or minimized window
            (False, 's', None),      # size: the window has a fixed size
            (False, 'x', '0xf030'),  # maximize
            (True, 'x', None),
            (True, 'm', None),       # move: not while maximized
            (True, 'r', '0xf120'),
        ]
        for maximized, access_key, command in cases:
            with self.subTest(maximized=maximized, key=access_key):
                if maximized != app.maximized():
                    self.x.run('wmctrl', '-i', '-r', app.window, '-b',
                               ('add' if maximized else 'remove') + ',maximized_vert,maximized_horz')
                    app.wait_states(lambda s: ('_NET_WM_STATE_MAXIMIZED_HORZ' in s) == maximized, 'the state')
                    wait_until(lambda: (app.client_geometry()[2] > 949) == maximized, what='the size')
                x, y, width, height = app.client_geometry()
                mark = app.probe_mark()
                app.activate()
                self.x.run('xdotool', 'mousemove', str(x + width // 2), str(y + height // 2), 'click', '3')
                app.wait_probe(r'^context-menu shows', start=mark)
                app.key('w')  # ウィンドウ(W)
                app.key(access_key)
                if command is None:
                    app.key('a')  # the About entry, to know the key before it was handled
                    wait_until(lambda: app.find_windows(ABOUT_CAPTION), what='the About box')
                    app.key('Escape')
                    wait_until(lambda: not app.find_windows(ABOUT_CAPTION), what='the About box to close')
                else:
                    app.wait_probe(r'^window-menu command=' + command, start=mark)
                commands = [l for l in app.probe_lines()[mark:] if l.startswith('window-menu command=')]
                self.assertEqual(commands, ['window-menu command=' + (command or '0x0010')])
        self.close(app)

    def test_about_box_is_centred_over_the_main_window_and_every_way_out_returns_to_it(self):
        app = self.start(self.deck())
        self.pings.wait('index')
        for maximized in (False, True):
            if maximized:
                self.x.run('wmctrl', '-i', '-r', app.window, '-b', 'add,maximized_vert,maximized_horz')
                app.wait_states(lambda s: '_NET_WM_STATE_MAXIMIZED_HORZ' in s, 'maximized')
                wait_until(lambda: app.client_geometry()[2] > 949, what='the maximized size')
            main_before = app.client_geometry()
            for way in ('OK button', 'Enter', 'Escape', 'close box'):
                with self.subTest(maximized=maximized, way=way):
                    box = self.open_about_box(app)
                    bx, by, bw, bh = app.client_geometry(box)
                    mx, my, mw, mh = main_before
                    self.assertLessEqual(abs((bx + bw / 2) - (mx + mw / 2)), 20)
                    self.assertLessEqual(abs((by + bh / 2) - (my + mh / 2)), 30)
                    if way == 'OK button':
                        app.screenshot(os.path.join(self.tmp, 'about.png'), box)
                        self.x.run('xdotool', 'mousemove', str(bx + bw - 40), str(by + bh - 20), 'click', '1')
                    elif way == 'Enter':
                        app.key('Return')
                    elif way == 'Escape':
                        app.key('Escape')
                    else:
                        self.x.run('wmctrl', '-i', '-c', box)
                    wait_until(lambda: not app.find_windows(ABOUT_CAPTION), what='the About box to close')
                    self.assertTrue(app.running())
                    self.assertEqual(app.client_geometry(), main_before)
                    self.assertEqual(app.maximized(), maximized)
        self.close(app)

    def test_dialog_fonts_measured_before_the_window_is_built_give_the_window_s_own_sizes(self):
        # The template font is measured on a thread of its own while GTK's
        # settings are read, first with the text settings the display's own
        # make likely; a window built from it must come out as if it had
        # measured the font itself, whatever the screen's text settings, also
        # where GTK's settings turn out other than likely (the test build
        # can be told to guess wrong).
        def sizes(env):
            app = self.start(self.deck(), env)
            self.pings.wait('index')
            box = self.open_about_box(app)
            about = app.client_geometry(box)[2:]
            app.key('Escape')
            wait_until(lambda: not app.find_windows(ABOUT_CAPTION), what='the About box to close')
            units = [l for l in app.probe_lines() if l.startswith('dialog-units ')]
            likely = [l for l in app.probe_lines() if l.startswith('dialog-fonts likely settings ')]
            self.close(app)
            return about, units, likely

        for settings, held in (({}, True), ({'GDK_DPI_SCALE': '1.5'}, True),
                               ({'VELMORA_PROBE_GUESS_TEXT_SETTINGS_WRONG': '1'}, False)):
            with self.subTest(settings=settings):
                about, units, likely = sizes(settings)
                self.assertEqual(likely, ['dialog-fonts likely settings ' + ('held' if held else 'missed')])
                alone_about, alone_units, _ = sizes({**settings, 'VELMORA_PROBE_MEASURE_FONTS_IN_WINDOW': '1'})
                self.assertEqual(len(units), 2)  # the main window and the About box
                self.assertTrue(all(l.endswith(' measured in the window') for l in alone_units), alone_units)
                if not settings:
                    self.assertTrue(all(l.endswith(' measured beforehand') for l in units), units)
                strip = lambda lines: [l.rsplit(' measured ', 1)[0] for l in lines]
                self.assertEqual(strip(units), strip(alone_units))
                self.assertEqual(about, alone_about)
