#!/usr/bin/python3
"""Checks of the Windows executables themselves: what Windows reads from the
file before a line of the program runs.

    python3 tests/pe/check_pe.py --i686 build-win32/Velmora.exe --x86_64 build-win64/Velmora.exe

The i686 file is the product: a PE32 GUI program for Windows XP (subsystem
5.01) that imports nothing XP lacks. Both files carry the same resources:
dialog templates, string table, icon, version block and a manifest for their
own processor. Exit status 0 when every check passes.
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

import pefile

EXES = {}  # "i686" / "x86_64" -> path of the executables given, set by main()

LANG_JAPANESE = 0x0411
RT_ICON, RT_STRING, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST, RT_DIALOG = 3, 6, 14, 16, 24, 5

CAPTION = "ORVANTEL フラッシュカード"

WS_POPUP, WS_CHILD, WS_VISIBLE = 0x80000000, 0x40000000, 0x10000000
WS_CAPTION, WS_SYSMENU, WS_THICKFRAME = 0x00C00000, 0x00080000, 0x00040000
WS_GROUP, WS_TABSTOP = 0x00020000, 0x00010000
WS_MINIMIZEBOX, WS_MAXIMIZEBOX = 0x00020000, 0x00010000
DS_SETFONT, DS_MODALFRAME, DS_FIXEDSYS = 0x40, 0x80, 0x08
WS_EX_APPWINDOW = 0x00040000
SS_LEFT, SS_ICON, SS_NOPREFIX = 0x0, 0x3, 0x80
BS_DEFPUSHBUTTON = 0x1
CLASS_BUTTON, CLASS_STATIC = 0x80, 0x82

FONT = {"point_size": 9, "weight": 0, "italic": 0, "charset": 1, "typeface": "MS UI Gothic"}

# Each control: (id, class atom, title, style, (x, y, cx, cy)); title None = any text.
DIALOGS = {
    102: {  # IDD_MAIN_DIALOG
        "style": WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX
                 | WS_MAXIMIZEBOX | DS_MODALFRAME | DS_SETFONT,
        "ex_style": WS_EX_APPWINDOW,
        "rect": (0, 0, 491, 251),
        "caption": CAPTION,
        "controls": [
            (1000, CLASS_STATIC, "", WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT, (0, 0, 490, 249)),
        ],
    },
    100: {  # IDD_ABOUTBOX
        "style": WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS,
        "ex_style": 0,
        "rect": (0, 0, 170, 62),
        "caption": "バージョン情報 Velmora",
        "controls": [
            (-1, CLASS_STATIC, 128, WS_CHILD | WS_VISIBLE | SS_ICON, (14, 14, 21, 20)),
            (-1, CLASS_STATIC, "Velmora, Version 1.0",
             WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX, (42, 14, 114, 8)),
            (-1, CLASS_STATIC, None, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT, (42, 26, 114, 8)),
            (1, CLASS_BUTTON, "OK", WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON,
             (113, 41, 50, 14)),
        ],
    },
}

STRINGS = {101: "バージョン情報 Velmora(&A)..."}

# Wide strings that only a test build (-DVELMORA_TEST_PROBE=ON) holds.
TEST_PROBE_MARKERS = ("VELMORA_PROBE_LOG", "VelmoraTestNavigationRequest")

# What the executables may import: for each Windows XP system DLL, the names
# its Windows XP SP3 version exports (tests/pe/xp_exports/, derived by
# derive_xp_exports.py). A DLL without a list there may not be imported at
# all; the program links its compiler's run-time statically.
XP_EXPORTS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "xp_exports")
XP_SYSTEM_DLLS = ("kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "ole32.dll",
                  "oleaut32.dll", "shell32.dll", "advapi32.dll", "msvcrt.dll")

MACHINES = {"i686": (0x14C, 0x10B, "x86"), "x86_64": (0x8664, 0x20B, "amd64")}


def checked_machines():
    """The machines of the executables given, with their PE constants."""
    return {arch: constants for arch, constants in MACHINES.items() if arch in EXES}


def load(arch):
    return pefile.PE(EXES[arch])


def read_xp_exports(dll):
    """{name: processors} from xp_exports/<dll>.txt; None when there is no list."""
    path = os.path.join(XP_EXPORTS_DIR, dll[:-len(".dll")] + ".txt")
    if not os.path.exists(path):
        return None
    names = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if fields and not line.startswith("#"):
                names[fields[0]] = set(fields[1:]) or set(MACHINES)
    return names


def read_not_in_xp():
    names = set()
    with open(os.path.join(XP_EXPORTS_DIR, "not_in_xp.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                dll, name = line.split("!")
                names.add((dll.lower(), name))
    return names


def imports_windows_xp_lacks(path, arch):
    """Each import of the file at path that Windows XP may not satisfy, as
    DLL!name, with why when the name alone would not say."""
    pe = pefile.PE(path)
    faults = []
    for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
        dll = entry.dll.decode().lower()
        allowed = read_xp_exports(dll) if dll in XP_SYSTEM_DLLS else None
        for imp in entry.imports:
            if imp.name is None:
                # The lists hold names; an ordinal cannot be checked against them.
                faults.append("%s!#%d (imported by ordinal)" % (dll, imp.ordinal))
            elif allowed is None:
                faults.append("%s!%s (no Windows XP list for this DLL)" % (dll, imp.name.decode()))
            elif arch not in allowed.get(imp.name.decode(), ()):
                faults.append("%s!%s" % (dll, imp.name.decode()))
    return sorted(faults)


def resource(pe, type_id, name_id, lang=LANG_JAPANESE):
    """The bytes of one resource, or None."""
    for rtype in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if rtype.id != type_id:
            continue
        for rname in rtype.directory.entries:
            if rname.id != name_id:
                continue
            for rlang in rname.directory.entries:
                if lang is not None and rlang.id != lang:
                    continue
                entry = rlang.data.struct
                return pe.get_data(entry.OffsetToData, entry.Size)
    return None


def resource_languages(pe, type_id, name_id):
    for rtype in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if rtype.id == type_id:
            for rname in rtype.directory.entries:
                if rname.id == name_id:
                    return [rlang.id for rlang in rname.directory.entries]
    return []


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, fmt):
        values = struct.unpack_from("<" + fmt, self.data, self.pos)
        self.pos += struct.calcsize("<" + fmt)
        return values if len(values) > 1 else values[0]

    def sz_or_ordinal(self):
        """None for absent, an int for an ordinal, else the text."""
        first = self.take("H")
        if first == 0:
            return ""
        if first == 0xFFFF:
            return self.take("H")
        self.pos -= 2
        return self.text()

    def text(self):
        end = self.pos
        while self.data[end:end + 2] != b"\0\0":
            end += 2
        value = self.data[self.pos:end].decode("utf-16-le")
        self.pos = end + 2
        return value

    def align(self, n=4):
        self.pos = (self.pos + n - 1) & ~(n - 1)


def parse_dialog_ex(data):
    r = Reader(data)
    version, signature = r.take("HH")
    if (version, signature) != (1, 0xFFFF):
        raise ValueError("not an extended dialog template")
    d = {}
    d["help_id"], d["ex_style"], d["style"], count = r.take("IIIH")
    d["rect"] = r.take("hhhh")
    d["menu"] = r.sz_or_ordinal()
    d["class"] = r.sz_or_ordinal()
    d["caption"] = r.text()
    if d["style"] & DS_SETFONT:
        d["font"] = {}
        d["font"]["point_size"], d["font"]["weight"], d["font"]["italic"], d["font"]["charset"] = \
            r.take("HHBB")
        d["font"]["typeface"] = r.text()
    d["controls"] = []
    for _ in range(count):
        r.align()
        c = {}
        c["help_id"], c["ex_style"], c["style"] = r.take("III")
        c["rect"] = r.take("hhhh")
        c["id"] = r.take("i")
        c["class"] = r.sz_or_ordinal()
        c["title"] = r.sz_or_ordinal()
        extra = r.take("H")
        c["creation_data"] = data[r.pos:r.pos + extra]
        r.pos += extra
        d["controls"].append(c)
    return d


def string_resource(pe, string_id):
    block = resource(pe, RT_STRING, string_id // 16 + 1)
    if block is None:
        return None
    r = Reader(block)
    for index in range(16):
        length = r.take("H")
        text = block[r.pos:r.pos + 2 * length].decode("utf-16-le")
        r.pos += 2 * length
        if index == string_id % 16:
            return text
    return None


class FileHeaderChecks(unittest.TestCase):
    def test_machine_format_and_subsystem(self):
        for arch, (machine, magic, _) in checked_machines().items():
            with self.subTest(arch):
                pe = load(arch)
                self.assertEqual(pe.FILE_HEADER.Machine, machine, "machine")
                self.assertEqual(pe.OPTIONAL_HEADER.Magic, magic, "PE32 / PE32+")
                self.assertEqual(pe.OPTIONAL_HEADER.Subsystem, 2, "Windows GUI subsystem")

    def test_executables_declare_windows_xp(self):
        # XP is NT 5.1; its 64-bit edition, the oldest 64-bit Windows, is NT 5.2.
        xp = {"i686": (5, 1), "x86_64": (5, 2)}
        for arch in checked_machines():
            with self.subTest(arch):
                oh = load(arch).OPTIONAL_HEADER
                self.assertEqual((oh.MajorSubsystemVersion, oh.MinorSubsystemVersion), xp[arch])
                self.assertEqual((oh.MajorOperatingSystemVersion, oh.MinorOperatingSystemVersion), xp[arch])


class ImportChecks(unittest.TestCase):
    @staticmethod
    def imports(arch):
        pe = load(arch)
        return {(entry.dll.decode().lower(), (imp.name or b"").decode())
                for entry in pe.DIRECTORY_ENTRY_IMPORT for imp in entry.imports}

    def test_imports_only_what_windows_xp_exports(self):
        for arch in checked_machines():
            with self.subTest(arch):
                faults = imports_windows_xp_lacks(EXES[arch], arch)
                if faults:
                    self.fail("imports Windows XP SP3 lacks:\n  " + "\n  ".join(faults))

    def test_restart_registration_is_looked_up_at_run_time(self):
        for arch in checked_machines():
            with self.subTest(arch):
                names = {name for _, name in self.imports(arch)}
                self.assertNotIn("RegisterApplicationRestart", names)
                with open(EXES[arch], "rb") as f:
                    data = f.read()
                self.assertIn(b"RegisterApplicationRestart\0", data, "name for GetProcAddress")
                self.assertIn("/RestartByRestartManager".encode("utf-16-le"), data)

    def test_product_has_no_test_probe(self):
        if "i686" not in EXES:
            self.skipTest("the product (i686) is not among the executables given")
        with open(EXES["i686"], "rb") as f:
            data = f.read()
        # The navigation log's variable and the navigation requests'
        # registered message name: the test build's hooks.
        for marker in TEST_PROBE_MARKERS:
            with self.subTest(marker):
                # Not assertNotIn: that would print the whole file.
                self.assertFalse(marker.encode("utf-16-le") in data,
                                 "%s is in the product" % marker)


class XpExportListChecks(unittest.TestCase):
    """The lists themselves, and that the import check rejects what it must."""

    def test_every_xp_system_dll_has_a_list(self):
        for dll in XP_SYSTEM_DLLS:
            with self.subTest(dll):
                names = read_xp_exports(dll)
                self.assertIsNotNone(names, "no xp_exports list")
                self.assertGreater(len(names), 50, "list looks truncated")

    def test_lists_hold_nothing_known_to_be_missing_from_xp(self):
        found = sorted("%s!%s" % (dll, name) for dll, name in read_not_in_xp()
                       if name in (read_xp_exports(dll) or {}))
        self.assertEqual(found, [])

    def test_derivation_keeps_xp_exports_only(self):
        import derive_xp_exports as derive
        table = "\n".join([
            "@ stdcall GetTickCount()",
            "@ stdcall -version=0x600+ -ret64 GetTickCount64()",
            "@ stdcall -version=0x501-0x502 CreateNlsSecurityDescriptor(ptr long long)",
            "@ stdcall -version=0x502 A_SHAFinal(ptr ptr)",
            "@ stdcall GetConsoleProcessList(ptr long) ; missing in XP SP3",
            "@ stdcall -arch=i386 InterlockedIncrement(ptr)",
            "@ stdcall -arch=x86_64,arm64 __chkstk() ntdll.__chkstk",
            "9 stdcall -noname DPA_LoadStream(ptr ptr ptr ptr)",
            "# @ stub SomethingCommentedOut",
            "@ stdcall FlsAlloc(ptr)",
        ])
        self.assertEqual(derive.xp_exports(table, {"FlsAlloc"}), {
            "GetTickCount": {"i686", "x86_64"},
            "CreateNlsSecurityDescriptor": {"i686", "x86_64"},
            "InterlockedIncrement": {"i686"},
            "__chkstk": {"x86_64"},
        })

    def test_imports_xp_lacks_are_rejected(self):
        # A tiny program built as the product is, importing names Windows XP
        # lacks beside one it has: GetTickCount64 (kernel32, Vista);
        # InterlockedCompareExchange64 (kernel32 on i686 since Vista, the
        # classic "entry point could not be located" of MinGW builds on XP;
        # the header makes it an instruction, so the import is named by
        # hand as MinGW's run-time names it); UpdateLayeredWindowIndirect
        # (user32, Vista); and DwmIsCompositionEnabled from dwmapi.dll, which
        # XP does not have at all.
        compiler = shutil.which("i686-w64-mingw32-gcc")
        if compiler is None:
            self.skipTest("i686-w64-mingw32-gcc is not installed")
        with tempfile.TemporaryDirectory() as tmp:
            source = os.path.join(tmp, "vista.c")
            exe = os.path.join(tmp, "vista.exe")
            with open(source, "w") as f:
                f.write(
                    "#include <windows.h>\n#include <dwmapi.h>\n"
                    "LONGLONG WINAPI ImportedCompareExchange64(LONGLONG volatile*, LONGLONG,"
                    " LONGLONG) __asm__(\"_InterlockedCompareExchange64@20\");\n"
                    "static LONGLONG volatile shared;\n"
                    "int main(void) { BOOL on = FALSE; DwmIsCompositionEnabled(&on);\n"
                    "  UPDATELAYEREDWINDOWINFO info = {0};\n"
                    "  return (int)(GetTickCount64() + GetTickCount()) + on\n"
                    "    + (int)ImportedCompareExchange64(&shared, 1, 0)\n"
                    "    + UpdateLayeredWindowIndirect(NULL, &info); }\n")
            subprocess.run([compiler, "-O1", "-D_WIN32_WINNT=0x0600", "-o", exe, source,
                            "-ldwmapi"], check=True, capture_output=True)
            faults = imports_windows_xp_lacks(exe, "i686")
        self.assertNotIn("kernel32.dll!GetTickCount", faults)
        self.assertEqual(sorted(faults), [
            "dwmapi.dll!DwmIsCompositionEnabled (no Windows XP list for this DLL)",
            "kernel32.dll!GetTickCount64",
            "kernel32.dll!InterlockedCompareExchange64",
            "user32.dll!UpdateLayeredWindowIndirect",
        ])


class ResourceChecks(unittest.TestCase):
    def test_dialog_templates(self):
        for arch in checked_machines():
            pe = load(arch)
            for dialog_id, expected in DIALOGS.items():
                with self.subTest(arch=arch, dialog=dialog_id):
                    self.assertEqual(resource_languages(pe, RT_DIALOG, dialog_id), [LANG_JAPANESE])
                    d = parse_dialog_ex(resource(pe, RT_DIALOG, dialog_id))
                    self.assertEqual(hex(d["style"]), hex(expected["style"]), "style")
                    self.assertFalse(d["style"] & WS_THICKFRAME)
                    self.assertEqual(d["ex_style"], expected["ex_style"], "extended style")
                    self.assertEqual(d["rect"], expected["rect"], "position and size")
                    self.assertEqual((d["menu"], d["class"]), ("", ""), "menu and class")
                    self.assertEqual(d["caption"], expected["caption"])
                    self.assertEqual(d["font"], FONT)
                    self.assertEqual(len(d["controls"]), len(expected["controls"]))
                    for number, (c, (cid, cls, title, style, rect)) in enumerate(
                            zip(d["controls"], expected["controls"])):
                        with self.subTest(control=number):
                            self.assertEqual(c["id"], cid, "id")
                            self.assertEqual(c["class"], cls, "class atom")
                            if title is None:
                                self.assertIsInstance(c["title"], str)
                                self.assertTrue(c["title"], "text")
                            else:
                                self.assertEqual(c["title"], title)
                            self.assertEqual(hex(c["style"]), hex(style), "style")
                            self.assertEqual(c["rect"], rect, "position and size")
                            self.assertEqual((c["help_id"], c["ex_style"], c["creation_data"]),
                                             (0, 0, b""))

    def test_strings(self):
        for arch in checked_machines():
            pe = load(arch)
            for string_id, text in STRINGS.items():
                with self.subTest(arch=arch, string=string_id):
                    self.assertEqual(string_resource(pe, string_id), text)

    def test_icon_is_one_128_pixel_32_bit_image(self):
        for arch in checked_machines():
            with self.subTest(arch):
                pe = load(arch)
                group = resource(pe, RT_GROUP_ICON, 128, lang=None)
                self.assertIsNotNone(group, "icon group 128")
                reserved, kind, count = struct.unpack_from("<HHH", group)
                self.assertEqual((reserved, kind, count), (0, 1, 1))
                width, height, colours, _, planes, bits, size, image_id = \
                    struct.unpack_from("<BBBBHHIH", group, 6)
                self.assertEqual((width, height, bits), (128, 128, 32))
                image = resource(pe, RT_ICON, image_id, lang=None)
                self.assertEqual(len(image), size)
                if image.startswith(b"\x89PNG"):
                    png_w, png_h = struct.unpack_from(">II", image, 16)
                    self.assertEqual((png_w, png_h), (128, 128))
                else:
                    header_size, bmp_w, bmp_h, _, bmp_bits = struct.unpack_from("<IiiHH", image)
                    self.assertEqual(header_size, 40)
                    self.assertEqual((bmp_w, bmp_h, bmp_bits), (128, 256, 32),
                                     "image and mask, 32 bits")

    def test_version_block(self):
        for arch in checked_machines():
            with self.subTest(arch):
                pe = load(arch)
                self.assertEqual(resource_languages(pe, RT_VERSION, 1), [LANG_JAPANESE])
                fixed = pe.VS_FIXEDFILEINFO[0]
                self.assertEqual((fixed.FileVersionMS, fixed.FileVersionLS), (0x00010000, 0x00000001))
                self.assertEqual((fixed.ProductVersionMS, fixed.ProductVersionLS),
                                 (0x00010000, 0x00000001))
                self.assertEqual((fixed.FileFlagsMask, fixed.FileFlags), (0x3F, 0))
                self.assertEqual(fixed.FileOS, 0x00040004, "VOS_NT_WINDOWS32")
                self.assertEqual((fixed.FileType, fixed.FileSubtype), (1, 0), "VFT_APP")
                tables, translations = {}, []
                for info in pe.FileInfo[0]:
                    if info.Key == b"StringFileInfo":
                        for table in info.StringTable:
                            tables[table.LangID.decode()] = {
                                k.decode(): v.decode() for k, v in table.entries.items()}
                    elif info.Key == b"VarFileInfo":
                        for var in info.Var:
                            translations.append(var.entry.get(b"Translation"))
                self.assertEqual(list(tables), ["041104b0"])
                strings = tables["041104b0"]
                self.assertEqual(strings.get("FileDescription"), CAPTION)
                self.assertEqual(strings.get("ProductName"), CAPTION)
                self.assertEqual(strings.get("FileVersion"), "1.0.0.1")
                self.assertEqual(strings.get("ProductVersion"), "1.0.0.1")
                for key in ("CompanyName", "LegalCopyright", "InternalName", "OriginalFilename"):
                    self.assertTrue(strings.get(key), key)
                self.assertEqual(translations, ["0x0411 0x04b0"], "Japanese, Unicode")

    def test_manifest(self):
        ns = {"v1": "urn:schemas-microsoft-com:asm.v1", "v3": "urn:schemas-microsoft-com:asm.v3",
              "ws": "http://schemas.microsoft.com/SMI/2005/WindowsSettings"}
        for arch, (_, _, processor) in checked_machines().items():
            with self.subTest(arch):
                pe = load(arch)
                data = resource(pe, RT_MANIFEST, 1, lang=None)
                self.assertIsNotNone(data, "manifest 1")
                root = ET.fromstring(data)
                identity = root.find("v1:dependency/v1:dependentAssembly/v1:assemblyIdentity", ns)
                self.assertIsNotNone(identity, "common controls dependency")
                self.assertEqual(identity.attrib, {
                    "type": "win32", "name": "Microsoft.Windows.Common-Controls",
                    "version": "6.0.0.0", "processorArchitecture": processor,
                    "publicKeyToken": "6595b64144ccf1df", "language": "*"})
                level = root.find("v3:trustInfo/v3:security/v3:requestedPrivileges/"
                                  "v3:requestedExecutionLevel", ns)
                self.assertEqual(level.attrib, {"level": "asInvoker", "uiAccess": "false"})
                dpi = root.find("v3:application/v3:windowsSettings/ws:dpiAware", ns)
                self.assertEqual(dpi.text.strip().lower(), "true")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--i686", help="the 32-bit Velmora.exe (the product)")
    parser.add_argument("--x86_64", help="the 64-bit Velmora.exe")
    args, rest = parser.parse_known_args()
    if not (args.i686 or args.x86_64):
        parser.error("give --i686, --x86_64 or both")
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    EXES.update({arch: path for arch, path in (("i686", args.i686), ("x86_64", args.x86_64)) if path})
    program = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
