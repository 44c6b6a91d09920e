#!/usr/bin/python3
"""Derives tests/pe/xp_exports/<dll>.txt, the names Windows XP SP3's system
DLLs export, from DLL export tables in text form.

    python3 tests/pe/derive_xp_exports.py TABLE_DIR [OUT_DIR]
    python3 tests/pe/derive_xp_exports.py --exclusions-only [OUT_DIR]

The second form takes not_in_xp.txt's names out of the lists already in
OUT_DIR, for when that file has grown and the tables are not at hand; it
gives the same lists as a full derivation would.

TABLE_DIR holds one <dll>.exports per DLL (kernel32.exports, user32.exports,
...), each a copy of that DLL's export table. The tables we read are the ReactOS project's export tables (see README in
xp_exports/ for the exact files and commits); only the names and their
annotations are used. A line of such a table is

    ORDINAL [CONVENTION] [-FLAG...] NAME[(ARGS)] [TARGET] [; or # comment]

with ORDINAL a number or "@". A name is on the list when the DLL exports it
by name on Windows XP (NT 5.1):

  * no -version annotation, or one whose ranges include 0x501
    (forms: 0x600+, 0x501-0x502, 0x502, and comma-separated lists of these);
  * not -noname (ordinal only) and not -impsym (import library only);
  * no comment on the line saying the export is missing in XP;
  * not in xp_exports/not_in_xp.txt, our own list of names these tables
    carry unannotated although XP lacks them.

-arch restrictions are kept: a name exported for only one of our two
processors is written with that processor after it ("i686" or "x86_64").
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
XP = 0x501
CONVENTIONS = {"stdcall", "cdecl", "varargs", "thiscall", "fastcall", "extern", "stub", "pascal"}
# Our processors and the -arch= words of the tables that cover them.
ARCHES = {"i686": {"i386", "win32"}, "x86_64": {"x86_64", "win64"}}
DLLS = ("kernel32", "user32", "gdi32", "comctl32", "ole32", "oleaut32", "shell32", "advapi32",
        "msvcrt")


def version_includes(versions, version):
    for part in versions.split(","):
        part = part.strip()
        if part.endswith("+"):
            if version >= int(part[:-1], 16):
                return True
        elif "-" in part:
            low, high = part.split("-")
            if int(low, 16) <= version <= int(high, 16):
                return True
        elif int(part, 16) == version:
            return True
    return False


def arches_of(arch_list):
    """Which of our processors an -arch= list covers."""
    words = arch_list.split(",")
    covered = set()
    for arch, names in ARCHES.items():
        for word in words:
            if word.startswith("!"):
                if word[1:] not in names:
                    covered.add(arch)
            elif word in names:
                covered.add(arch)
    return covered


def parse_line(line):
    """(name, flags, comment) of an export line, or None for other lines."""
    line = line.strip()
    if not line or line[0] in "#;":
        return None
    comment = ""
    for mark in (";", " #"):
        if mark in line:
            line, rest = line.split(mark, 1)
            comment += rest
    fields = line.split()
    if len(fields) < 2 or not (fields[0] == "@" or fields[0].isdigit()):
        return None
    fields = fields[1:]
    if fields[0] in CONVENTIONS:
        fields = fields[1:]
    flags = []
    while fields and fields[0].startswith("-"):
        flags.append(fields.pop(0))
    if not fields:
        return None
    name = re.split(r"[ (]", fields[0], 1)[0]
    return name, flags, comment


def xp_exports(table_text, excluded=()):
    """{name: set of our processors} for one DLL's table."""
    result = {}
    for line in table_text.splitlines():
        parsed = parse_line(line)
        if parsed is None:
            continue
        name, flags, comment = parsed
        arches = set(ARCHES)
        keep = True
        for flag in flags:
            if flag.startswith("-version="):
                keep &= version_includes(flag[len("-version="):], XP)
            elif flag.startswith("-arch="):
                arches &= arches_of(flag[len("-arch="):])
            elif flag == "-i386":
                arches &= arches_of("i386")
            elif flag in ("-noname", "-impsym"):
                keep = False
        if re.search(r"missing in XP", comment, re.I):
            keep = False
        if keep and arches and name not in excluded:
            result.setdefault(name, set()).update(arches)
    return result


def read_exclusions(path):
    excluded = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                dll, name = line.split("!")
                excluded.setdefault(dll.lower(), set()).add(name)
    return excluded


HEADER = """\
# Names {dll}.dll exports on Windows XP SP3 (32-bit); check_pe.py allows
# the executables to import only these. One name a line; a name followed by
# i686 or x86_64 is exported only on that processor.
#
# Generated by tests/pe/derive_xp_exports.py from ReactOS's export table
# of {dll} in
#   {source}
# (README in this directory gives the commit): every export with no -version
# annotation or one that includes 0x501 (XP), minus -noname (ordinal-only)
# and -impsym entries, entries commented as missing in XP, and the names in
# not_in_xp.txt. Do not edit by hand: regenerate.
"""

SOURCES = {
    "kernel32": "dll/win32/kernel32/",
    "user32": "win32ss/user/user32/",
    "gdi32": "win32ss/gdi/gdi32/",
    "comctl32": "dll/win32/comctl32/",
    "ole32": "dll/win32/ole32/",
    "oleaut32": "dll/win32/oleaut32/",
    "shell32": "dll/win32/shell32/",
    "advapi32": "dll/win32/advapi32/",
    "msvcrt": "dll/win32/msvcrt/",
}


def write_list(out_dir, dll, names):
    """names: {name: set of our processors}."""
    with open(os.path.join(out_dir, dll + ".txt"), "w", encoding="utf-8") as out:
        out.write(HEADER.format(dll=dll, source=SOURCES[dll]))
        for name in sorted(names):
            arches = names[name]
            out.write(name if arches == set(ARCHES) else "%s %s" % (name, min(arches)))
            out.write("\n")
    print("%s.dll: %d names" % (dll, len(names)))


def read_list(out_dir, dll):
    """A list written by write_list, back as {name: set of our processors}."""
    names = {}
    with open(os.path.join(out_dir, dll + ".txt"), encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if fields and not line.startswith("#"):
                names[fields[0]] = set(fields[1:]) or set(ARCHES)
    return names


def apply_exclusions(out_dir, excluded):
    for dll in DLLS:
        names = read_list(out_dir, dll)
        for name in excluded.get(dll + ".dll", set()):
            names.pop(name, None)
        write_list(out_dir, dll, names)
    return 0


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    excluded = read_exclusions(os.path.join(HERE, "xp_exports", "not_in_xp.txt"))
    if argv[1] == "--exclusions-only":
        return apply_exclusions(argv[2] if len(argv) > 2 else os.path.join(HERE, "xp_exports"),
                                excluded)
    table_dir = argv[1]
    out_dir = argv[2] if len(argv) > 2 else os.path.join(HERE, "xp_exports")
    for dll in DLLS:
        with open(os.path.join(table_dir, dll + ".exports"), encoding="utf-8") as f:
            write_list(out_dir, dll, xp_exports(f.read(), excluded.get(dll + ".dll", set())))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
