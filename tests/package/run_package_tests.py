#!/usr/bin/env python3
"""The release packages as a user gets them: the .deb of the Linux program
unpacked and started from its own files, the Windows release zips, and the
Windows installer installed and removed again under Wine.

    run_package_tests.py [--deb build/packages/velmora_*.deb] \
                         [--zip i686=build-win32/packages/Velmora-*-win32.zip] \
                         [--zip x86_64=build-win64/packages/Velmora-*-win64.zip] \
                         [--msi build-win32/packages/Velmora-*-win32.msi \
                          --cpack-config build-win32/CPackConfig.cmake]

Each build makes its own packages, so any of them may come alone; the tests
of the packages given run, at least one must be. The installer's tests
(windows_installer.py) make packages of other versions from the build that
--cpack-config names.
"""
import argparse
import configparser
import os
import pty
import re
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

import pefile  # Debian's python3-pefile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, 'tests'))
from support import CAPTION, DEFAULT_TIMEOUT, Program, XSession, wait_until  # noqa: E402
import windows_installer  # noqa: E402
# Run by name, as the installer's tests, when --msi is given.
from windows_installer import InstallerDatabase, InstallerUnderWine  # noqa: E402,F401

SAMPLE_DECK = os.path.join(ROOT, 'content')
DECK_PAGES = ('index.html', 'menu2.html')
ICON_SOURCE = os.path.join(ROOT, 'res', 'velmora.ico')
ICON_SIZES = (16, 32, 48, 64, 128, 256)
EXIT_BAD_FOLDER = 2
EXIT_CHOOSER_CANCELLED = 0
CHOOSER_TITLE = '教材のフォルダーを選んでください'
METAINFO = 'usr/share/metainfo/example.orvantel.velmora.metainfo.xml'
# The binaries, each with the hardening checks it can pass. Control-flow
# protection is left out: Debian's own C library start-up files lack it, so
# no Debian program has it. The checker and the web process extension are
# built with the same flags as the program, but call no C library function
# whose buffer fortification could check (the checker's text goes through
# C++ streams), which hardening-check reports as "only unprotected functions
# found". (Stack clash protection is reported "unknown" whenever no frame was
# large enough to probe; that is no failure.)
HARDENED = {'usr/bin/velmora': ('--nocfprotection',),
            'usr/bin/velmora-check': ('--nocfprotection', '--nofortify'),
            'usr/lib/velmora/web-process/libvelmora-web-process.so': ('--nocfprotection', '--nofortify')}
# A learner's list of recently used files, one entry long.
RECENT_ENTRY = 'href="file:///srv/school/notes.txt"'
RECENT_FILES = f'''<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0" xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info">
  <bookmark {RECENT_ENTRY} added="2026-12-01T10:00:00Z" modified="2026-12-01T10:00:00Z"
            visited="2026-12-01T10:00:00Z">
    <info><metadata owner="http://freedesktop.org"><mime:mime-type type="text/plain"/>
      <bookmark:applications><bookmark:application name="editor" exec="&apos;editor %u&apos;"
        modified="2026-12-01T10:00:00Z" count="1"/></bookmark:applications></metadata></info>
  </bookmark>
</xbel>
'''
NOBODY = 65534
TIME_LIMIT_S = 120

DEB = None
ZIPS = {}  # architecture -> release zip
MACHINES = {'i686': 'IMAGE_FILE_MACHINE_I386', 'x86_64': 'IMAGE_FILE_MACHINE_AMD64'}


def run(*cmd, **kwargs):
    return subprocess.run(cmd, capture_output=True, timeout=TIME_LIMIT_S, **kwargs)


def png_size(path):
    with open(path, 'rb') as f:
        header = f.read(24)
    if header[:8] != b'\x89PNG\r\n\x1a\n' or header[12:16] != b'IHDR':
        return None
    return struct.unpack('>II', header[16:24])


def rgba_pixels(path):
    return run('convert', path, '-depth', '8', 'rgba:-').stdout


def premultiplied(rgba):
    return [rgba[i + c] * rgba[i + 3] // 255 for i in range(0, len(rgba), 4) for c in range(3)] + \
        list(rgba[3::4])


def desktop_entry(path):
    parser = configparser.RawConfigParser(interpolation=None, delimiters=('=',))
    parser.optionxform = str  # keys are case-sensitive, Name[ja] included
    parser.read(path, encoding='utf-8')
    return parser['Desktop Entry']


def has_japanese(text):
    return any('\u3040' <= ch <= '\u30ff' or '\u4e00' <= ch <= '\u9fff' for ch in text)


class Unpacked:
    """The .deb unpacked once for every test that reads its files."""
    root = None

    @classmethod
    def get(cls):
        if cls.root is None:
            cls.root = tempfile.mkdtemp(prefix='velmora-deb-')
            # The program also runs as an unprivileged user below.
            os.chmod(cls.root, 0o755)
            result = run('dpkg-deb', '-x', DEB, cls.root)
            if result.returncode != 0:
                raise AssertionError(result.stderr.decode(errors='replace'))
        return cls.root

    @classmethod
    def path(cls, *parts):
        return os.path.join(cls.get(), *parts)

    @classmethod
    def cleanup(cls):
        if cls.root:
            shutil.rmtree(cls.root, ignore_errors=True)


class DebianPackage(unittest.TestCase):
    def test_holds_both_programs_the_desktop_entry_manual_pages_and_debian_docs(self):
        for relative in ('usr/bin/velmora', 'usr/bin/velmora-check'):
            mode = os.stat(Unpacked.path(relative)).st_mode
            self.assertTrue(stat.S_ISREG(mode) and mode & 0o111, relative)
        for relative in ('usr/lib/velmora/web-process/libvelmora-web-process.so',
                         'usr/share/applications/velmora.desktop', 'usr/share/doc/velmora/copyright',
                         'usr/share/doc/velmora/changelog.gz', 'usr/share/man/man1/velmora.1.gz',
                         'usr/share/man/man1/velmora-check.1.gz'):
            self.assertTrue(os.path.isfile(Unpacked.path(relative)), relative)

    def test_icons_are_the_resource_scripts_icon_in_every_desktop_size(self):
        source = rgba_pixels(ICON_SOURCE)
        for size in ICON_SIZES:
            with self.subTest(size=size):
                path = Unpacked.path(f'usr/share/icons/hicolor/{size}x{size}/apps/velmora.png')
                self.assertEqual(png_size(path), (size, size))
                if size * size * 4 == len(source):
                    # The icon's own size: the same pixels (colours compared
                    # where they show, weighted by their opacity).
                    ours = premultiplied(rgba_pixels(path))
                    theirs = premultiplied(source)
                    self.assertLessEqual(max(abs(a - b) for a, b in zip(ours, theirs)), 2)
                else:
                    # Other sizes are the same picture scaled: compared with
                    # ImageMagick's own scaling of the resource script's icon.
                    reference = os.path.join(Unpacked.get(), f'reference-{size}.png')
                    run('convert', ICON_SOURCE + '[0]', '-resize', f'{size}x{size}', reference)
                    result = run('compare', '-metric', 'RMSE', path, reference, 'null:')
                    normalized = float(re.search(r'\(([\d.e+-]+)\)', result.stderr.decode()).group(1))
                    self.assertLess(normalized, 0.08, f'{size} px icon differs from the source icon')

    def test_desktop_entry_takes_a_dropped_folder_leaves_folders_alone_and_is_named_in_both_languages(self):
        path = Unpacked.path('usr/share/applications/velmora.desktop')
        result = run('desktop-file-validate', path)
        self.assertEqual(result.returncode, 0, result.stdout.decode() + result.stderr.decode())
        entry = desktop_entry(path)
        self.assertEqual(entry['Type'], 'Application')
        self.assertEqual(entry['Exec'], 'velmora %f')
        # Registering for inode/directory would make the program the handler
        # of every folder on desktops without a default file manager.
        self.assertNotIn('MimeType', entry)
        self.assertTrue(os.path.isfile(Unpacked.path('usr/share/icons/hicolor/48x48/apps',
                                                     entry['Icon'] + '.png')))
        for key in ('Name', 'Comment'):
            with self.subTest(key=key):
                self.assertTrue(entry[key].isascii() and entry[key].strip(), entry[key])
                self.assertTrue(has_japanese(entry[key + '[ja]']), entry[key + '[ja]'])

    def test_metainfo_is_valid_and_names_the_desktop_entry_in_both_languages(self):
        path = Unpacked.path(METAINFO)
        result = run('appstreamcli', 'validate', '--no-net', '--pedantic', path)
        self.assertEqual(result.returncode, 0, result.stdout.decode() + result.stderr.decode())
        import xml.etree.ElementTree as ElementTree
        component = ElementTree.parse(path).getroot()
        lang = '{http://www.w3.org/XML/1998/namespace}lang'
        self.assertEqual(component.findtext('launchable[@type="desktop-id"]'), 'velmora.desktop')
        self.assertTrue(os.path.isfile(Unpacked.path('usr/share/applications', 'velmora.desktop')))
        summaries = {e.get(lang): e.text for e in component.findall('summary')}
        self.assertTrue(summaries[None].isascii(), summaries)
        self.assertTrue(has_japanese(summaries['ja']), summaries)
        self.assertTrue(component.findtext('screenshots/screenshot/image'))
        self.assertEqual(component.find('releases/release').get('version'),
                         run('dpkg-deb', '-f', DEB, 'Version').stdout.decode().strip())

    def test_binaries_are_hardened(self):
        for relative, not_checked in HARDENED.items():
            with self.subTest(relative):
                result = run('hardening-check', *not_checked, Unpacked.path(relative))
                output = result.stdout.decode() + result.stderr.decode()
                self.assertEqual(result.returncode, 0, output)
                wanted = ['Stack protected: yes', 'Read-only relocations: yes', 'Immediate binding: yes']
                if relative.startswith('usr/bin/'):
                    wanted.append('Position Independent Executable: yes')
                if '--nofortify' not in not_checked:
                    wanted.append('Fortify Source functions: yes')
                for line in wanted:
                    self.assertIn(line, output)

    def test_dependencies_are_computed_and_would_install(self):
        depends = run('dpkg-deb', '-f', DEB, 'Depends').stdout.decode().strip()
        names = {re.match(r'\s*([a-z0-9.+-]+)', d).group(1) for d in depends.split(',')}
        # dpkg-shlibdeps found the libraries the binaries really link.
        self.assertTrue({'libc6', 'libgtk-3-0', 'libwebkit2gtk-4.1-0', 'libxml2'} <= names, depends)
        # The web process's sandbox, which no library link shows.
        self.assertTrue({'bubblewrap', 'xdg-dbus-proxy'} <= names, depends)
        # apt resolves the package file's Depends, versions included, against
        # what this system has and can get.
        result = run('apt-get', 'install', '--simulate', '--no-install-recommends', os.path.abspath(DEB))
        output = result.stdout.decode(errors='replace')
        self.assertEqual(result.returncode, 0, output + result.stderr.decode(errors='replace'))
        self.assertRegex(output, r'(?m)^Inst velmora ')

    def test_lintian_finds_no_errors(self):
        result = run('lintian', '--fail-on', 'error', DEB)
        output = result.stdout.decode(errors='replace')
        self.assertEqual(result.returncode, 0, output + result.stderr.decode(errors='replace'))
        self.assertNotRegex(output, r'(?m)^E: ')


class UnpackedProgram(unittest.TestCase):
    """The program from the unpacked .deb, with a folder as its argument."""

    def start(self, x, args, cwd, env=None, **popen):
        process = x.spawn([Unpacked.path('usr/bin/velmora'), *args], cwd=cwd, env=env or x.env(), **popen)
        return Program(x, process, os.path.join(x.tmp, 'no-probe'))

    def settled_screenshot(self, app, path):
        """A screenshot of the window once two in a row are the same and not blank."""
        previous = [None]

        def settled():
            app.screenshot(path)
            pixels = rgba_pixels(path)
            same = pixels == previous[0]
            previous[0] = pixels
            colours = app.x.run('identify', '-format', '%k', path).strip()
            return same and colours not in ('', '1')
        wait_until(settled, interval=0.5, what='a settled, non-blank window')
        return path

    def differing_fraction(self, a, b):
        # A little fuzz for anti-aliasing only: the deck's grey and white
        # stay apart.
        result = run('compare', '-metric', 'AE', '-fuzz', '3%', a, b, 'null:')
        width, height = png_size(a)
        return float(result.stderr.decode().split()[0]) / (width * height)

    def show(self, x, args, cwd, name, env=None):
        app = self.start(x, args, cwd, env=env)
        app.wait_for_window()
        shot = self.settled_screenshot(app, os.path.join(x.tmp, name + '.png'))
        app.close_with_close_box()
        self.assertEqual(app.wait_exit(), 0)
        return shot

    def test_shows_the_deck_named_by_its_argument(self):
        with XSession() as x:
            elsewhere = tempfile.mkdtemp(prefix='velmora-cwd-', dir=x.tmp)
            renamed = os.path.join(x.tmp, '教材 フォルダー')
            shutil.copytree(SAMPLE_DECK, renamed)
            # The way the program always worked: the deck as working directory.
            reference = self.show(x, [], SAMPLE_DECK, 'reference')
            # A folder without pages shows something else entirely, so a match
            # below is the deck and not just any page.
            empty = self.show(x, [elsewhere], elsewhere, 'empty')
            self.assertGreater(self.differing_fraction(reference, empty), 0.2)

            display_only = x.env()
            display_only.pop('DISPLAY')
            cases = [
                ('absolute path', [SAMPLE_DECK], elsewhere, None),
                ('relative path', [os.path.relpath(SAMPLE_DECK, ROOT)], ROOT, None),
                ('Japanese name with a space', [renamed], elsewhere, None),
                ("after GTK's own --display", ['--display', x.display, SAMPLE_DECK], elsewhere, display_only),
            ]
            for name, args, cwd, env in cases:
                with self.subTest(name):
                    shot = self.show(x, args, cwd, re.sub(r'\W', '-', name), env)
                    self.assertLess(self.differing_fraction(reference, shot), 0.01)

    def test_started_from_the_menu_without_a_deck_it_asks_for_the_deck_folder(self):
        """A launch from the desktop's menu: no argument, the home folder as
        working directory. The folder chooser asks; what it answers is opened
        as `velmora FOLDER` opens it. A cancelled chooser leaves HOME as it
        was; a chosen folder joins the learner's recently used files, whose
        entries all stay."""
        with XSession() as x:
            runtime = tempfile.mkdtemp(prefix='runtime-', dir=x.tmp)
            os.chmod(runtime, 0o700)
            no_pages = tempfile.mkdtemp(prefix='no-pages-', dir=x.tmp)
            reference = self.show(x, [SAMPLE_DECK], x.tmp, 'reference')
            explained = self.show(x, [no_pages], x.tmp, 'explained')

            def chooser(app):
                box = app.wait_for_window(CHOOSER_TITLE)
                self.assertEqual(app.find_windows(CAPTION), [])
                app.activate()
                return box

            def choose(folder):
                def answer(app):
                    chooser(app)
                    # The chooser's location entry, given the whole path.
                    app.key('ctrl+l')
                    time.sleep(1)
                    app.x.run('xdotool', 'type', '--delay', '50', folder.rstrip('/'))
                    time.sleep(1)
                    app.key('Return')
                return answer

            def close(app):
                chooser(app)
                app.close_with_close_box()

            empty_home = tempfile.mkdtemp(prefix='empty-home-', dir=x.tmp)
            used_home = tempfile.mkdtemp(prefix='used-home-', dir=x.tmp)
            recent = os.path.join(used_home, '.local', 'share', 'recently-used.xbel')
            os.makedirs(os.path.dirname(recent))
            with open(recent, 'w', encoding='utf-8') as f:
                f.write(RECENT_FILES)
            cases = [
                ('cancelled', empty_home, lambda app: (chooser(app), app.key('Escape')), None),
                ('closed by the window manager', empty_home, close, None),
                ('the deck chosen', used_home, choose(SAMPLE_DECK), reference),
                ('a folder without pages chosen', used_home, choose(no_pages), explained),
            ]
            for name, home, answer, expected in cases:
                with self.subTest(name):
                    # A desktop session's own bus, as a menu launch has: without
                    # one, GTK would start a bus and a settings cache under HOME.
                    env = x.env({'HOME': home, 'XDG_RUNTIME_DIR': runtime,
                                 'DBUS_SESSION_BUS_ADDRESS': x.session_bus()})
                    app = self.start(x, [], home, env=env)
                    answer(app)
                    if expected is None:
                        self.assertEqual(app.wait_exit(), EXIT_CHOOSER_CANCELLED)
                        self.assertEqual(app.find_windows(CAPTION), [])
                        continue
                    app.wait_for_window()
                    self.assertEqual(app.find_windows(CHOOSER_TITLE), [])
                    shot = self.settled_screenshot(app, os.path.join(x.tmp, re.sub(r'\W', '-', name) + '.png'))
                    app.close_with_close_box()
                    self.assertEqual(app.wait_exit(), 0)
                    self.assertLess(self.differing_fraction(expected, shot), 0.01)
            written = [os.path.relpath(os.path.join(d, name), empty_home)
                       for d, folders, files in os.walk(empty_home) for name in folders + files]
            self.assertEqual(written, [])
            with open(recent, encoding='utf-8') as f:
                self.assertIn(RECENT_ENTRY, f.read())

    def bad_folders(self, x):
        """(name, folder, reason in the message, run as an unprivileged user)"""
        locked = os.path.join(x.tmp, 'locked')
        unlistable = os.path.join(x.tmp, 'unlistable')
        a_file = os.path.join(x.tmp, 'index.html')
        os.chmod(x.tmp, 0o755)
        for folder, mode in ((locked, 0o000), (unlistable, 0o311)):
            shutil.copytree(SAMPLE_DECK, folder)
            os.chmod(folder, mode)
        shutil.copy(os.path.join(SAMPLE_DECK, 'index.html'), a_file)
        return [
            ('missing', os.path.join(x.tmp, 'no such deck'), 'フォルダーが見つかりません', False),
            ('a file', a_file, 'フォルダーではありません', False),
            # Root reads any folder: these two run as nobody.
            ('no permission', locked, '権限がありません', True),
            ('enterable but not readable', unlistable, '権限がありません', True),
        ]

    def as_nobody(self, args):
        return ['setpriv', f'--reuid={NOBODY}', f'--regid={NOBODY}', '--clear-groups', *args]

    def test_a_bad_folder_is_explained_on_a_terminal_and_nothing_opens(self):
        with XSession() as x:
            for name, folder, reason, unprivileged in self.bad_folders(x):
                with self.subTest(name):
                    command = [Unpacked.path('usr/bin/velmora'), folder]
                    if unprivileged:
                        command = self.as_nobody(command)
                    master, slave = pty.openpty()
                    try:
                        process = x.spawn(command, cwd=x.tmp, env=x.env(), stderr=slave,
                                          stdout=subprocess.DEVNULL)
                        os.close(slave)
                        status = process.wait(timeout=DEFAULT_TIMEOUT)
                        message = b''
                        while True:
                            try:
                                chunk = os.read(master, 4096)
                            except OSError:  # the terminal's other side is gone
                                break
                            if not chunk:
                                break
                            message += chunk
                    finally:
                        os.close(master)
                    message = message.decode(errors='replace')
                    self.assertEqual(status, EXIT_BAD_FOLDER, message)
                    self.assertIn(reason, message)
                    self.assertIn(os.path.basename(folder), message)
                    self.assertEqual(Program(x, process, '').find_windows(CAPTION), [])

    def test_a_bad_folder_started_from_a_desktop_is_shown_in_a_message_box_that_ends_the_program(self):
        with XSession() as x:
            name, folder, reason, _ = self.bad_folders(x)[0]
            app = self.start(x, [folder], x.tmp, stderr=subprocess.PIPE)
            box = app.wait_for_window()
            types = x.run('xprop', '-id', box, '_NET_WM_WINDOW_TYPE')
            self.assertIn('_NET_WM_WINDOW_TYPE_DIALOG', types)
            # Not the main window: a message box is far smaller.
            self.assertLess(app.client_geometry(box)[2], 949)
            self.assertTrue(app.running())
            app.activate()
            app.key('Return')
            self.assertEqual(app.wait_exit(), EXIT_BAD_FOLDER)
            with app.process.stderr as stderr:
                self.assertIn(reason, stderr.read().decode(errors='replace'))
            self.assertEqual(app.find_windows(CAPTION), [])

    def test_more_than_one_folder_is_refused(self):
        with XSession() as x:
            result = subprocess.run([Unpacked.path('usr/bin/velmora'), SAMPLE_DECK, SAMPLE_DECK],
                                    env=x.env(), capture_output=True, timeout=DEFAULT_TIMEOUT)
            self.assertEqual(result.returncode, EXIT_BAD_FOLDER)
            self.assertIn('使い方', result.stderr.decode(errors='replace'))


class WindowsZip(unittest.TestCase):
    def test_is_the_deck_folder_with_the_program_beside_its_pages_and_a_japanese_read_me(self):
        for arch, path in ZIPS.items():
            with self.subTest(arch), zipfile.ZipFile(path) as archive:
                names = [n for n in archive.namelist() if not n.endswith('/')]
                tops = {n.split('/', 1)[0] for n in names}
                self.assertEqual(len(tops), 1, tops)
                top = tops.pop() + '/'
                # Explorer starts a double-clicked program in its own folder,
                # which must therefore be the deck's.
                deck = {top + n: n for n in os.listdir(SAMPLE_DECK)}
                self.assertTrue({top + p for p in DECK_PAGES} <= set(deck))
                self.assertEqual(set(names), {top + 'Velmora.exe', top + 'readme.txt', *deck})
                for member, name in deck.items():
                    with open(os.path.join(SAMPLE_DECK, name), 'rb') as f:
                        self.assertEqual(archive.read(member), f.read(), member)

                exe = pefile.PE(data=archive.read(top + 'Velmora.exe'))
                self.assertEqual(exe.FILE_HEADER.Machine, pefile.MACHINE_TYPE[MACHINES[arch]])
                self.assertEqual(exe.OPTIONAL_HEADER.Subsystem,
                                 pefile.SUBSYSTEM_TYPE['IMAGE_SUBSYSTEM_WINDOWS_GUI'])
                sections = {s.Name.rstrip(b'\0').decode() for s in exe.sections}
                self.assertFalse({s for s in sections if s.startswith('.debug')}, 'the shipped exe is stripped')
                # Address space layout randomisation and no-execute data (XP
                # reads neither flag and runs the program as before).
                flags = exe.OPTIONAL_HEADER.DllCharacteristics
                wanted = ['IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE', 'IMAGE_DLLCHARACTERISTICS_NX_COMPAT']
                if arch == 'x86_64':
                    wanted.append('IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA')
                for flag in wanted:
                    self.assertTrue(flags & pefile.DLL_CHARACTERISTICS[flag], flag)
                # A randomised base needs the relocations the linker keeps.
                self.assertTrue(exe.OPTIONAL_HEADER.DATA_DIRECTORY[5].Size, 'base relocations')

                readme = archive.read(top + 'readme.txt')
                self.assertTrue(readme.startswith(b'\xef\xbb\xbf'), 'UTF-8 with a byte order mark for Notepad')
                self.assertNotRegex(readme, rb'[^\r]\n', 'Windows line ends')
                text = readme.decode('utf-8-sig')
                # What a learner meets first: extracting the zip, SmartScreen
                # in front of an unsigned program, and the downloaded file's
                # block; then starting it, and using it with other decks.
                for needed in ('すべて展開', 'WindowsによってPCが保護されました', '「詳細情報」', '「実行」',
                               '「プロパティ」', '「ブロックの解除」', 'Velmora.exe', 'ダブルクリック', 'index.html'):
                    self.assertIn(needed, text)
                # What the program writes, in words that stay true on Windows,
                # whose browser control keeps its own cache and history.
                self.assertIn('プログラム自身は、ファイルも設定も書き込みません', text)
                self.assertIn('キャッシュ', text)


def main():
    global DEB
    parser = argparse.ArgumentParser()
    parser.add_argument('--deb')
    parser.add_argument('--zip', action='append', default=[], metavar='ARCH=PATH')
    parser.add_argument('--msi')
    parser.add_argument('--cpack-config', help='the i686 build\'s CPackConfig.cmake, for packages of other '
                        'versions (needed with --msi)')
    parser.add_argument('--cpack', default=shutil.which('cpack'))
    args, rest = parser.parse_known_args()
    if not (args.deb or args.zip or args.msi):
        parser.error('give at least one of --deb, --zip and --msi')
    tests = []
    if args.deb:
        DEB = os.path.abspath(args.deb)
        tests += ['DebianPackage', 'UnpackedProgram']
    for given in args.zip:
        arch, _, path = given.partition('=')
        if arch not in MACHINES or not path:
            parser.error(f'--zip {given}: expected one of {sorted(MACHINES)}=PATH')
        ZIPS[arch] = os.path.abspath(path)
    if ZIPS:
        tests.append('WindowsZip')
    if args.msi:
        if not args.cpack_config:
            parser.error('--msi needs --cpack-config')
        windows_installer.configure(os.path.abspath(args.msi), args.cpack, os.path.abspath(args.cpack_config))
        tests += ['InstallerDatabase', 'InstallerUnderWine']
    try:
        program = unittest.main(argv=[sys.argv[0], '-v', *rest], defaultTest=tests, exit=False)
    finally:
        Unpacked.cleanup()
    sys.exit(0 if program.result.wasSuccessful() else 1)


if __name__ == '__main__':
    main()
