"""End-to-end tests of the Linux program: the real program (test build, with
its probe) on Xvfb with openbox and the real engine, on fixture folders."""
import os
import re
import struct

from support import wait_until, write_page
from support.linux_case import LinuxProgramTestCase

CLIENT_WIDTH, CLIENT_HEIGHT = 949, 712


ICON = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), 'res', 'velmora.ico')


def icon_argb(path):
    """The one image of the program's icon file: (width, height, pixels as
    ARGB values, top row first)."""
    data = open(path, 'rb').read()
    count, = struct.unpack_from('<H', data, 4)
    assert count == 1, count
    offset, = struct.unpack_from('<I', data, 18)
    _, width, doubled, _, bits = struct.unpack_from('<IiiHH', data, offset)
    assert bits == 32, bits
    height = doubled // 2
    rows = [struct.unpack_from(f'<{width}I', data, offset + 40 + 4 * width * row) for row in range(height)]
    return width, height, [value for row in reversed(rows) for value in row]


def truncate_half(n):
    """Half of n, truncated toward zero."""
    return int(n / 2)


def last_browser_bounds(app):
    lines = [l for l in app.probe_lines() if l.startswith('browser-bounds')]
    m = re.search(r'w=(\d+) h=(\d+)', lines[-1])
    return int(m.group(1)), int(m.group(2))


def wait_view_fills(app, width, height):
    wait_until(lambda: last_browser_bounds(app) == (width, height),
               what=f'the view to fill {width} x {height}')


class StartUpTest(LinuxProgramTestCase):
    def test_client_area_is_949_by_712_centred_on_the_screen(self):
        app = self.start(self.deck(start_event='placed'))
        self.pings.wait('placed')
        x, y, width, height = app.client_geometry()
        self.assertEqual((width, height), (CLIENT_WIDTH, CLIENT_HEIGHT))

        left, right, top, bottom = app.frame_extents()
        cx_frame, cy_frame, cy_caption = left, bottom, top - bottom
        outer_width = CLIENT_WIDTH + 2 * cx_frame
        outer_height = CLIENT_HEIGHT + 2 * cy_frame + cy_caption
        screen_width, screen_height = self.x.screen_size()
        self.assertEqual((x - left, y - top), (truncate_half(screen_width - outer_width),
                                               truncate_half(screen_height - outer_height)))
        # The view and the browser inside it cover the client area.
        self.assertEqual(last_browser_bounds(app), (CLIENT_WIDTH, CLIENT_HEIGHT))
        self.close(app)

    def test_window_carries_the_program_icon_once(self):
        app = self.start(self.deck(start_event='placed'))
        self.pings.wait('placed')
        listing = self.x.run('xprop', '-id', app.window, '-notype', '32c', '_NET_WM_ICON')
        values = [int(v) for v in listing.split('=', 1)[1].replace(',', ' ').split()]
        width, height, pixels = icon_argb(ICON)
        # One image (the window's big and small icon are the same), its
        # pixels in the property's byte order, transparency included.
        self.assertEqual(values[:2], [width, height])
        self.assertEqual(len(values), 2 + width * height)
        self.assertEqual(values[2:], pixels)
        self.close(app)

    def test_start_page_loads_from_folders_with_awkward_names(self):
        names = ['with space', '日本語の教材', 'a#b', 'fifty%25', 'what?now', 'semi;colon&amp',
                 os.path.join(*(['long-folder-name-' + 'x' * 40] * 6))]
        self.assertGreater(len(os.path.join(self.tmp, names[-1])), 259)
        for i, name in enumerate(names):
            with self.subTest(folder=name):
                event = f'awkward-{i}'
                app = self.start(self.deck(name, start_event=event))
                self.pings.wait(event)
                self.close(app)

    def test_unreadable_start_page_is_explained_in_japanese_and_nothing_else_loads(self):
        def missing(folder):
            os.makedirs(folder)

        def directory(folder):
            os.makedirs(os.path.join(folder, 'index.html'))
            write_page(os.path.join(folder, 'index.html'), 'menu2.html', 'listed')

        def dangling_link(folder):
            os.makedirs(folder)
            os.symlink(os.path.join(folder, 'gone.html'), os.path.join(folder, 'index.html'))

        def pipe(folder):
            os.makedirs(folder)
            os.mkfifo(os.path.join(folder, 'index.html'))

        # (what is wrong, the fixture, the reason the page gives)
        cases = [('missing', missing, 'が見つかりません'), ('a folder', directory, 'はファイルではありません'),
                 ('a dangling link', dangling_link, 'が見つかりません'),
                 ('a pipe', pipe, 'はファイルではありません')]
        for i, (what, make, reason) in enumerate(cases):
            with self.subTest(index_html=what):
                folder = os.path.join(self.tmp, f'教材 {i} #?')
                make(folder)
                if what == 'missing':
                    # Started in a folder with no start page at all, the
                    # program asks for the deck folder (as a launch from the
                    # desktop's menu does); a folder given is the deck, and
                    # its missing start page is explained.
                    app = self.x.start_program(self.program, self.tmp, args=[folder])
                    self.addCleanup(app.end)
                    app.wait_for_window()
                else:
                    app = self.start(folder)
                app.wait_probe(r'^explanation .*/index\.html$')
                text = app.wait_probe(r'^page-text (.*)$')[1].group(1)
                explanation = app.probe_lines()
                # The explanation replaces the page: the engine loaded nothing
                # else, neither its error page nor a listing of the folder.
                self.assertEqual([l for l in explanation if l.startswith(('load-failed', 'new-window'))], [])
                self.assertEqual([l for l in explanation if l.startswith('before-navigate')],
                                 [l for l in explanation if re.match(r'before-navigate cancel=0 .*/index\.html$', l)])
                self.assertIn(folder, text)
                self.assertIn('index.html ' + reason, text)
                app.screenshot(os.path.join(self.tmp, f'explanation-{i}.png'))
                self.assertTrue(app.running())
                self.close(app)

    def test_missing_browser_engine_is_explained_in_japanese_and_ends_cleanly(self):
        app = self.run_program(self.deck(), {'VELMORA_PROBE_NO_BROWSER': '1'})
        app.wait_probe(r'^messagebox-open')
        box = app.wait_for_window()  # the box carries the program's caption
        # Only the box shows: the main window never appears without its view.
        self.assertEqual(len(app.find_windows('ORVANTEL フラッシュカード')), 1)
        app.screenshot(os.path.join(self.tmp, 'no-browser.png'), box)
        app.key('Return')
        self.assertEqual(app.wait_exit(), 0)


class WindowStateTest(LinuxProgramTestCase):
    def test_view_fills_the_client_area_through_maximize_minimize_and_restore(self):
        app = self.start(self.deck())
        self.pings.wait('index')

        self.x.run('wmctrl', '-i', '-r', app.window, '-b', 'add,maximized_vert,maximized_horz')
        app.wait_states(lambda s: '_NET_WM_STATE_MAXIMIZED_HORZ' in s, 'maximized')
        wait_until(lambda: app.client_geometry()[2] > CLIENT_WIDTH, what='maximized size')
        _, _, width, height = app.client_geometry()
        wait_view_fills(app, width, height)

        self.x.run('wmctrl', '-i', '-r', app.window, '-b', 'remove,maximized_vert,maximized_horz')
        wait_view_fills(app, CLIENT_WIDTH, CLIENT_HEIGHT)

        self.x.run('xdotool', 'windowminimize', app.window)
        app.wait_states(lambda s: 'ICONIC' in s, 'minimized')
        # A minimized window's client area is empty, and the view with it.
        app.wait_probe(r'^move id=0 x=0 y=0 w=0 h=0')
        self.x.run('wmctrl', '-i', '-a', app.window)
        app.wait_states(lambda s: 'ICONIC' not in s, 'restored')
        wait_view_fills(app, CLIENT_WIDTH, CLIENT_HEIGHT)
        self.assertEqual(app.client_geometry()[2:], (CLIENT_WIDTH, CLIENT_HEIGHT))
        self.close(app)

    def test_moving_the_window_leaves_the_children_alone(self):
        app = self.start(self.deck())
        self.pings.wait('index')
        mark = app.probe_mark()
        x, y, _, _ = app.client_geometry()
        self.x.run('xdotool', 'windowmove', app.window, '40', '30')
        wait_until(lambda: app.client_geometry()[:2] != (x, y), what='the window to move')
        app.wait_probe(r'^configure ', start=mark)
        moves = [l for l in app.probe_lines()[mark:] if l.startswith(('move ', 'browser-bounds'))]
        self.assertEqual(moves, [])
        self.close(app)

    def test_window_cannot_be_resized_but_takes_its_size_back(self):
        app = self.start(self.deck())
        self.pings.wait('index')
        self.x.run('xdotool', 'windowsize', app.window, '600', '400')
        app.wait_probe(r'^snap-back to 949,712')
        wait_until(lambda: app.client_geometry()[2:] == (CLIENT_WIDTH, CLIENT_HEIGHT),
                   what='the size to come back')
        self.assertNotIn('_NET_WM_ACTION_RESIZE_HANDLE', self.x.run('xprop', '-id', app.window))
        self.close(app)


class ClosingTest(LinuxProgramTestCase):
    def test_escape_and_enter_never_close_the_window(self):
        app = self.start(self.deck())
        self.pings.wait('index')
        x, y, width, height = app.client_geometry()
        for focus in ('page', 'caption'):
            with self.subTest(focus=focus):
                # A click in the page, or on the caption of the window.
                self.x.run('xdotool', 'mousemove', str(x + width // 2),
                           str(y + height // 2 if focus == 'page' else y - 8), 'click', '1')
                mark = app.probe_mark()
                for _ in range(3):
                    app.key('Escape')
                    app.key('Return')
                app.wait_probe(r'^dialog-key command=1', start=mark)
                app.wait_probe(r'^dialog-key command=2', start=mark)
                self.assertTrue(app.running())
        self.assertEqual(len(app.find_windows('ORVANTEL フラッシュカード')), 1)
        self.close(app)

    def test_close_box_and_alt_f4_end_the_program(self):
        for way in ('close box', 'Alt+F4'):
            with self.subTest(way=way):
                app = self.start(self.deck())
                self.pings.wait('index')
                if way == 'close box':
                    app.close_with_close_box()
                else:
                    app.activate()
                    app.key('alt+F4')
                self.assertEqual(app.wait_exit(), 0)
