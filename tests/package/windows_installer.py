"""The Windows installer (.msi) for schools: its tables as msitools reads
them, and the package installed, upgraded, refused and removed by Wine's
msiexec, the way a school's administrator meets it.

Packages of other versions are made from the same build by CPack, with the
version given on its command line (cmake/MakeMsi.cmake takes it from there).
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

import pefile  # Debian's python3-pefile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SAMPLE_DECK = os.path.join(ROOT, 'content')
DECK_PAGES = ('index.html', 'menu2.html')
RESOURCE_SCRIPT = os.path.join(ROOT, 'res', 'velmora.rc')
ICON_SOURCE = os.path.join(ROOT, 'res', 'velmora.ico')
TIME_LIMIT_S = 120
MSIEXEC_TIME_LIMIT_S = TIME_LIMIT_S * 3

UPGRADE_CODE = '{6F1B0C52-3A7E-4D95-9C2E-58A0D4E7B311}'
INSTALL_DIR = ('Program Files (x86)', 'ORVANTEL', 'Velmora')
# Where the install keeps its full version, in the 32-bit view of HKLM.
VERSION_KEY = r'HKLM\Software\Wow6432Node\ORVANTEL'
# Windows puts a per-machine install's shortcuts in the common Start menu
# under ProgramData; Wine's installer in the installing user's.
START_MENUS = ('ProgramData', 'users')
UNINSTALL_KEYS = (r'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall',
                  r'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall')
# ERROR_INSTALL_FAILURE; Wine's msiexec hands it on as a Unix exit status,
# which keeps its low byte only.
INSTALL_REFUSED = {1603, 1603 & 0xFF}
ICO_MAGIC = b'\0\0\1\0'
# A version older than any release in its first three fields.
OLD_VERSION = '0.1.0.0'
ANSI_CODE_PAGE = 'cp932'  # Wine's console output in the Japanese locale

MSI = None
CPACK = None
CPACK_CONFIG = None


def configure(msi, cpack, cpack_config):
    global MSI, CPACK, CPACK_CONFIG
    MSI, CPACK, CPACK_CONFIG = msi, cpack, cpack_config


def run(*cmd, **kwargs):
    return subprocess.run(cmd, capture_output=True, timeout=TIME_LIMIT_S, **kwargs)


def has_japanese(text):
    return any('\u3040' <= ch <= '\u30ff' or '\u4e00' <= ch <= '\u9fff' for ch in text)


def version_block_string(key):
    """A string of the resource script's version block: the program's own names."""
    with open(RESOURCE_SCRIPT, encoding='utf-8') as f:
        return re.search(r'VALUE "%s", "([^"]+)"' % key, f.read()).group(1)


def table(msi, name):
    result = run('msiinfo', 'export', msi, name)
    if result.returncode != 0:
        raise AssertionError(result.stderr.decode(errors='replace'))
    lines = result.stdout.decode('utf-8').splitlines()
    return [line.split('\t') for line in lines[3:]]  # after the column names, types and key line


def properties(msi):
    return dict(row[:2] for row in table(msi, 'Property'))


def is_short_name(name):
    return re.fullmatch(r'[A-Za-z0-9_~-]{1,8}(\.[A-Za-z0-9_-]{1,3})?', name) is not None


def exe_version(path):
    info = pefile.PE(path, fast_load=False).VS_FIXEDFILEINFO[0]
    return '%d.%d.%d.%d' % (info.FileVersionMS >> 16, info.FileVersionMS & 0xFFFF,
                            info.FileVersionLS >> 16, info.FileVersionLS & 0xFFFF)


def lnk_target_and_working_dir(data):
    """The local path and the working folder a Windows shortcut (.lnk) names."""
    has_id_list, has_link_info, has_working_dir, is_unicode = 0x01, 0x02, 0x10, 0x80
    string_flags = (0x04, 0x08, 0x10, 0x20, 0x40)  # name, relative path, working dir, arguments, icon
    if struct.unpack_from('<I', data, 0)[0] != 0x4C:
        raise AssertionError('not a shell link')
    flags = struct.unpack_from('<I', data, 0x14)[0]
    offset = 0x4C
    if flags & has_id_list:
        offset += 2 + struct.unpack_from('<H', data, offset)[0]
    target = None
    if flags & has_link_info:
        size, _, info_flags, _, base_path = struct.unpack_from('<IIIII', data, offset)
        if info_flags & 1:  # a volume and a local base path
            # In the system's ANSI code page; our install path is ASCII.
            target = data[offset + base_path:data.index(b'\0', offset + base_path)].decode('latin-1')
        offset += size
    working_dir = None
    for flag in string_flags:
        if not flags & flag:
            continue
        count = struct.unpack_from('<H', data, offset)[0]
        offset += 2
        width = 2 if flags & is_unicode else 1
        # Wine counts the string's terminating null too.
        text = data[offset:offset + count * width].decode('utf-16-le' if width == 2 else 'latin-1').rstrip('\0')
        offset += count * width
        if flag == has_working_dir:
            working_dir = text
    return target, working_dir


def registry_keys(output):
    """`reg query /s` output as {key: {value name: data}}."""
    keys = {}
    current = None
    for line in output.splitlines():
        if line.startswith('HKEY_'):
            current = keys.setdefault(line.strip(), {})
        elif current is not None and line.startswith('    '):
            parts = re.split(r' {4}', line.strip(), maxsplit=2)
            if len(parts) >= 2:
                current[parts[0]] = parts[2] if len(parts) == 3 else ''
    return keys


class InstallerDatabase(unittest.TestCase):
    """The tables as Windows Installer and its validation read them."""

    def test_is_a_japanese_database_named_as_the_program_names_itself(self):
        product, company = version_block_string('ProductName'), version_block_string('CompanyName')
        # Code page 932 in the database, and the texts really stored in it.
        self.assertEqual(run('msiinfo', 'export', MSI, '_ForceCodepage').stdout.split()[0], b'932')
        with open(MSI, 'rb') as f:
            raw = f.read()
        for text in (product, company):
            self.assertIn(text.encode('cp932'), raw, text)
        self.assertEqual(re.search(rb'Template: (.*)', run('msiinfo', 'suminfo', MSI).stdout).group(1).decode(),
                         'Intel;1041')

        props = properties(MSI)
        self.assertEqual(props['ProductName'], product)
        self.assertEqual(props['Manufacturer'], company)
        self.assertEqual(props['ProductLanguage'], '1041')
        self.assertEqual(props['UpgradeCode'], UPGRADE_CODE)
        shortcut, = table(MSI, 'Shortcut')
        # Shortcut, Directory_, Name, Component_, Target, Arguments, Description, ..., WkDir
        self.assertEqual(shortcut[2].split('|')[-1], product)
        self.assertEqual(shortcut[1], 'ProgramMenuFolder')
        self.assertEqual(shortcut[11], 'INSTALLDIR')
        refusals = table(MSI, 'LaunchCondition')
        self.assertTrue(refusals)
        for condition, message in refusals:
            self.assertTrue(has_japanese(message) and product in message, message)

    def test_icon_is_the_resource_scripts_icon_file(self):
        result = run('msiinfo', 'extract', MSI, 'Icon.velmora.ico')
        self.assertEqual(result.returncode, 0, result.stderr.decode(errors='replace'))
        self.assertEqual(result.stdout[:4], ICO_MAGIC)
        with open(ICON_SOURCE, 'rb') as f:
            self.assertEqual(result.stdout, f.read())
        self.assertEqual(properties(MSI)['ARPPRODUCTICON'], 'velmora.ico')
        self.assertEqual(table(MSI, 'Shortcut')[0][8], 'velmora.ico')

    def test_every_file_has_a_short_name_and_the_program_a_version(self):
        files = table(MSI, 'File')  # File, Component_, FileName, FileSize, Version, Language, ...
        short_names = []
        for row in files:
            with self.subTest(row[2]):
                short, _, long_name = row[2].rpartition('|')
                short = short or long_name
                self.assertTrue(is_short_name(short), row[2])
                short_names.append(short.upper())
        # The deck lies flat in one folder: short names are unique there.
        self.assertEqual(len(short_names), len(set(short_names)), short_names)
        program, = [row for row in files if row[2].endswith('Velmora.exe')]
        self.assertRegex(program[4], r'^\d+\.\d+\.\d+\.\d+$')
        self.assertTrue(all(not row[4] for row in files if row is not program), 'only the program is versioned')

    def test_shortcut_has_a_component_of_its_own_keyed_on_the_machines_registry(self):
        # A shortcut that is not advertised is kept by a registry key path
        # under HKCU or, for a per-machine install, HKMU (ICE43, ICE57).
        self.assertEqual(properties(MSI)['ALLUSERS'], '1')
        component_of_shortcut = table(MSI, 'Shortcut')[0][3]
        component, = [row for row in table(MSI, 'Component') if row[0] == component_of_shortcut]
        registry_key_path = 0x4
        self.assertTrue(int(component[3]) & registry_key_path, component)
        key, = [row for row in table(MSI, 'Registry') if row[0] == component[5]]
        hkmu, hkcu = -1, 1
        self.assertIn(int(key[1]), (hkmu, hkcu), key)
        self.assertEqual(key[5], component[0])
        self.assertFalse([row for row in table(MSI, 'File') if row[1] == component[0]])


class InstallerUnderWine(unittest.TestCase):
    """Install, replace, refuse and remove, as Wine's msiexec runs them."""

    @classmethod
    def setUpClass(cls):
        sys.path.insert(0, os.path.join(ROOT, 'tests'))
        sys.path.insert(0, os.path.join(ROOT, 'tests', 'wine'))
        from wine_session import WineSession, windows_path
        cls.windows_path = staticmethod(windows_path)
        cls.work = tempfile.mkdtemp(prefix='velmora-msi-')
        # The installer is tested with Wine's own tools: no probe is built.
        cls.session = WineSession(MSI, cls.work, probe_exe='unused')
        try:
            cls.session.start()
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.session.close()
        shutil.rmtree(cls.work, ignore_errors=True)

    def package(self, version):
        """A package of this build with another installer version, made as
        CPack makes the release's."""
        name = 'Velmora-%s-win32' % version
        out = tempfile.mkdtemp(prefix=name + '-', dir=self.work)
        result = run(CPACK, '--config', CPACK_CONFIG, '-G', 'External', '-B', out,
                     '-D', 'CPACK_PACKAGE_VERSION=' + version, '-D', 'CPACK_PACKAGE_FILE_NAME=' + name)
        self.assertEqual(result.returncode, 0, result.stdout.decode(errors='replace'))
        return os.path.join(out, name + '.msi')

    def wine(self, *args):
        return subprocess.run(['/usr/lib/wine/wine64', *args], capture_output=True, timeout=MSIEXEC_TIME_LIMIT_S,
                              env=self.session.env({'WINEDLLOVERRIDES': 'winemenubuilder.exe=d'}))

    def msiexec(self, action, msi):
        return self.wine('msiexec', action, self.windows_path(msi), '/qn').returncode

    def drive_c(self, *parts):
        return os.path.join(self.session.prefix, 'drive_c', *parts)

    def files_under(self, *parts):
        top = self.drive_c(*parts)
        return sorted(os.path.relpath(os.path.join(d, f), top) for d, _, files in os.walk(top) for f in files)

    def shortcuts(self):
        return [os.path.join(top, path) for top in START_MENUS for path in self.files_under(top)
                if path.endswith('.lnk') and 'Start Menu' in path]

    def registry(self, key):
        result = self.wine('reg', 'query', key, '/s')
        return registry_keys(result.stdout.decode(ANSI_CODE_PAGE, errors='replace')) if result.returncode == 0 else {}

    def entries(self):
        """Add/Remove Programs' entries of this product, by product code."""
        found = {}
        for top in UNINSTALL_KEYS:
            for key, values in self.registry(top).items():
                # Whatever the entry's language: an English one left behind counts too.
                if 'ORVANTEL' in values.get('DisplayName', ''):
                    found[key.rsplit('\\', 1)[-1]] = values
        return found

    def assert_only_entry_is(self, msi):
        props = properties(msi)
        entries = self.entries()
        self.assertEqual(list(entries), [props['ProductCode']], entries)
        entry = entries[props['ProductCode']]
        self.assertEqual(entry['DisplayName'], version_block_string('ProductName'))
        self.assertEqual(entry['Publisher'], version_block_string('CompanyName'))
        self.assertEqual(entry['DisplayVersion'], props['ProductVersion'])
        self.assertEqual(entry['InstallLocation'].rstrip('\\').lower(), 'c:\\' + '\\'.join(INSTALL_DIR).lower())

    def assert_installed(self):
        installed = self.drive_c(*INSTALL_DIR)
        deck = set(os.listdir(SAMPLE_DECK))
        self.assertEqual(set(os.listdir(installed)), {'Velmora.exe', 'readme.txt', *deck})
        for name in deck:
            with open(os.path.join(SAMPLE_DECK, name), 'rb') as a, open(os.path.join(installed, name), 'rb') as b:
                self.assertEqual(a.read(), b.read(), name)

    def test_each_package_replaces_the_installed_one_an_older_one_is_refused_and_removal_is_clean(self):
        product = version_block_string('ProductName')
        fields = [int(n) for n in properties(MSI)['ProductVersion'].split('.')]
        fields += [0] * (4 - len(fields))
        next_version = '.'.join(map(str, fields[:3] + [fields[3] + 1]))
        self.assertLess(tuple(map(int, OLD_VERSION.split('.'))), tuple(fields))
        rebuild, newer, old = self.package(properties(MSI)['ProductVersion']), self.package(next_version), \
            self.package(OLD_VERSION)
        self.assertNotEqual(properties(rebuild)['ProductCode'], properties(MSI)['ProductCode'])

        program_files = self.files_under(INSTALL_DIR[0])
        shortcuts = self.shortcuts()
        self.assertEqual(self.entries(), {})

        self.assertEqual(self.msiexec('/i', MSI), 0)
        self.assert_only_entry_is(MSI)
        self.assert_installed()
        program = self.drive_c(*INSTALL_DIR, 'Velmora.exe')
        file_row, = [row for row in table(MSI, 'File') if row[2].endswith('Velmora.exe')]
        self.assertEqual(file_row[4], exe_version(program))

        links = [path for path in self.shortcuts() if path not in shortcuts]
        self.assertEqual([os.path.basename(path) for path in links], [product + '.lnk'])
        with open(self.drive_c(links[0]), 'rb') as f:
            target, working_dir = lnk_target_and_working_dir(f.read())
        install_dir = 'C:\\' + '\\'.join(INSTALL_DIR)
        self.assertEqual(target.lower(), (install_dir + '\\Velmora.exe').lower())
        # The program shows the pages of its working folder: the deck's.
        self.assertEqual(working_dir.rstrip('\\').lower(), install_dir.lower())

        steps = [
            ('a rebuild of the same version', rebuild, 0, rebuild),
            ('the fourth field raised', newer, 0, newer),
            ('older in the fourth field only', MSI, INSTALL_REFUSED, newer),
            ('older in the first three fields', old, INSTALL_REFUSED, newer),
        ]
        for name, msi, outcome, remaining in steps:
            with self.subTest(name):
                status = self.msiexec('/i', msi)
                if isinstance(outcome, set):
                    self.assertIn(status, outcome)
                else:
                    self.assertEqual(status, outcome)
                self.assert_only_entry_is(remaining)
                self.assert_installed()
                self.assertEqual(len([path for path in self.shortcuts() if path not in shortcuts]), 1)

        self.assertEqual(self.msiexec('/x', newer), 0)
        self.assertEqual(self.entries(), {})
        self.assertEqual(self.files_under(INSTALL_DIR[0]), program_files)
        self.assertFalse(os.path.exists(self.drive_c(*INSTALL_DIR[:2])), 'the vendor folder is removed too')
        self.assertEqual(self.shortcuts(), shortcuts)
        self.assertEqual(self.registry(VERSION_KEY), {})

    def test_installed_read_me_fits_an_installed_program(self):
        self.assertEqual(self.msiexec('/i', MSI), 0)
        try:
            with open(self.drive_c(*INSTALL_DIR, 'readme.txt'), 'rb') as f:
                readme = f.read()
        finally:
            self.assertEqual(self.msiexec('/x', MSI), 0)
        self.assertTrue(readme.startswith(b'\xef\xbb\xbf'), 'UTF-8 with a byte order mark for Notepad')
        self.assertNotRegex(readme, rb'[^\r]\n', 'Windows line ends')
        text = readme.decode('utf-8-sig')
        product = version_block_string('ProductName')
        # Started from the Start menu; other decks; uninstalled from Settings
        # or Add or Remove Programs; the folder given as it is on 64-bit Windows.
        for needed in ('スタート メニュー', product, 'Velmora.exe', 'index.html', 'アンインストール', '「設定」',
                       'プログラムの追加と削除', 'Program Files (x86)\\ORVANTEL\\Velmora', 'キャッシュ'):
            self.assertIn(needed, text)
        # The zip's steps do not belong here.
        for wrong in ('すべて展開', 'このフォルダーを削除', 'インストールは要りません'):
            self.assertNotIn(wrong, text)
