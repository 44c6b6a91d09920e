#!/usr/bin/env python3
"""Runs a command (the rest of the command line) on a root that has an
empty /.flatpak-info, as a stray one left on a host would, without touching
the host's root: the command gets a private mount namespace whose root is a
fresh tmpfs holding the file and, bound in, every entry of the real root.
The tmpfs and the file exist only in that namespace, which ends with the
last process in it, so nothing can be left behind, however the test ends.
Needs root; the command keeps this script's process id (it is exec'd)."""
import ctypes
import os
import sys

CLONE_NEWNS = 0x00020000
MS_BIND = 0x1000
MS_REC = 0x4000
MS_PRIVATE = 0x40000
MNT_DETACH = 2
SYS_PIVOT_ROOT = 155  # x86_64
# Where the new root is put together: any folder of the real root will do,
# its own content is hidden only inside the namespace.
STAGE = '/mnt'
OLD_ROOT = '.old-root'

libc = ctypes.CDLL(None, use_errno=True)


def check(result, what):
    if result != 0:
        sys.exit(f'{what}: {os.strerror(ctypes.get_errno())}')


def mount(source, target, fstype, flags):
    check(libc.mount(source and source.encode(), target.encode(), fstype and fstype.encode(), flags, None),
          f'mount {target}')


def main():
    if len(sys.argv) < 2:
        sys.exit(f'usage: {sys.argv[0]} COMMAND [ARG...]')
    cwd = os.getcwd()
    check(libc.unshare(CLONE_NEWNS), 'unshare')
    # Nothing mounted from here on propagates back to the host.
    mount(None, '/', None, MS_REC | MS_PRIVATE)
    mount('tmpfs', STAGE, 'tmpfs', 0)
    for name in os.listdir('/'):
        source, target = '/' + name, os.path.join(STAGE, name)
        if os.path.islink(source):
            os.symlink(os.readlink(source), target)
        elif os.path.isdir(source):
            os.mkdir(target)
            if source != STAGE:
                mount(source, target, None, MS_BIND | MS_REC)
        else:
            open(target, 'w').close()
            mount(source, target, None, MS_BIND)
    open(os.path.join(STAGE, '.flatpak-info'), 'w').close()
    # pivot_root, not chroot: a chrooted process may make no user namespace.
    os.mkdir(os.path.join(STAGE, OLD_ROOT))
    os.chdir(STAGE)
    check(libc.syscall(SYS_PIVOT_ROOT, b'.', OLD_ROOT.encode()), 'pivot_root')
    check(libc.umount2(('/' + OLD_ROOT).encode(), MNT_DETACH), 'umount the old root')
    os.rmdir('/' + OLD_ROOT)
    os.chdir(cwd)
    os.execvp(sys.argv[1], sys.argv[1:])


if __name__ == '__main__':
    main()
