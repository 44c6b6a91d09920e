#!/usr/bin/env python3
"""The release packages as a user gets them: the .deb of the Linux program
unpacked and started from its own files, and the Windows release zips.

    run_package_tests.py [--deb build/packages/velmora_*.deb] \
                         [--zip i686=build-win32/packages/Velmora-*-win32.zip] \
                         [--zip x86_64=build-win64/packages/Velmora-*-win64.zip]

Each build makes its own package, so any of them may come alone; the tests
of the packages given run, at least one must be.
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
import unittest
import zipfile

import pefile  # Debian's python3-pefile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, 'tests'))
from support import CAPTION, DEFAULT_TIMEOUT, Program, XSession, wait_until  # noqa: E402

SAMPLE_DECK = os.path.join(ROOT, 'content')
ICON_SOURCE = os.path.join(ROOT, 'res', 'velmora.ico')
ICON_SIZES = (16, 32, 48, 64, 128, 256)
EXIT_BAD_FOLDER = 2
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
        for relative in ('usr/share/applications/velmora.desktop', 'usr/share/doc/velmora/copyright',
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

    def test_desktop_entry_opens_folders_with_the_program_and_is_named_in_japanese_and_english(self):
        path = Unpacked.path('usr/share/applications/velmora.desktop')
        result = run('desktop-file-validate', path)
        self.assertEqual(result.returncode, 0, result.stdout.decode() + result.stderr.decode())
        entry = desktop_entry(path)
        self.assertEqual(entry['Type'], 'Application')
        self.assertEqual(entry['Exec'], 'velmora %f')
        self.assertIn('inode/directory', entry['MimeType'].split(';'))
        self.assertTrue(os.path.isfile(Unpacked.path('usr/share/icons/hicolor/48x48/apps',
                                                     entry['Icon'] + '.png')))
        for key in ('Name', 'Comment'):
            with self.subTest(key=key):
                self.assertTrue(entry[key].isascii() and entry[key].strip(), entry[key])
                self.assertTrue(has_japanese(entry[key + '[ja]']), entry[key + '[ja]'])

    def test_dependencies_are_computed_and_would_install(self):
        depends = run('dpkg-deb', '-f', DEB, 'Depends').stdout.decode().strip()
        names = {re.match(r'\s*([a-z0-9.+-]+)', d).group(1) for d in depends.split(',')}
        # dpkg-shlibdeps found the libraries the binaries really link.
        self.assertTrue({'libc6', 'libgtk-3-0', 'libwebkit2gtk-4.1-0', 'libxml2'} <= names, depends)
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
    def test_holds_the_program_the_sample_deck_beside_it_and_a_japanese_read_me(self):
        for arch, path in ZIPS.items():
            with self.subTest(arch), zipfile.ZipFile(path) as archive:
                names = [n for n in archive.namelist() if not n.endswith('/')]
                tops = {n.split('/', 1)[0] for n in names}
                self.assertEqual(len(tops), 1, tops)
                top = tops.pop() + '/'
                deck = {top + 'content/' + n: n for n in os.listdir(SAMPLE_DECK)}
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

                readme = archive.read(top + 'readme.txt')
                self.assertTrue(readme.startswith(b'\xef\xbb\xbf'), 'UTF-8 with a byte order mark for Notepad')
                self.assertNotRegex(readme, rb'[^\r]\n', 'Windows line ends')
                text = readme.decode('utf-8-sig')
                for needed in ('Velmora.exe', 'content', '作業フォルダー'):
                    self.assertIn(needed, text)


def main():
    global DEB
    parser = argparse.ArgumentParser()
    parser.add_argument('--deb')
    parser.add_argument('--zip', action='append', default=[], metavar='ARCH=PATH')
    args, rest = parser.parse_known_args()
    if not args.deb and not args.zip:
        parser.error('give --deb, --zip or both')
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
    try:
        program = unittest.main(argv=[sys.argv[0], '-v', *rest], defaultTest=tests, exit=False)
    finally:
        Unpacked.cleanup()
    sys.exit(0 if program.result.wasSuccessful() else 1)


if __name__ == '__main__':
    main()
