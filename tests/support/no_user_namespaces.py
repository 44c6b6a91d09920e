#!/usr/bin/env python3
"""Runs a command (the rest of the command line) the way it runs on a system
that gives ordinary users no user namespaces: as user and group 1000 in a
user namespace of its own whose limit for further user namespaces is 0.
Needs root; the process keeps this script's process id (it is exec'd), so a
test that started it ends it by that id."""
import ctypes
import os
import sys

CLONE_NEWUSER = 0x10000000
USER = 1000


def main():
    if len(sys.argv) < 2:
        sys.exit(f'usage: {sys.argv[0]} COMMAND [ARG...]')
    libc = ctypes.CDLL(None, use_errno=True)
    ready_r, ready_w = os.pipe()
    helper = os.fork()
    if helper == 0:
        # Writing another user namespace's maps takes root in the parent one.
        os.close(ready_w)
        os.read(ready_r, 1)
        parent = os.getppid()
        for name in ('uid_map', 'gid_map'):
            with open(f'/proc/{parent}/{name}', 'w') as f:
                f.write('0 0 65536\n')
        os._exit(0)
    os.close(ready_r)
    if libc.unshare(CLONE_NEWUSER) != 0:
        sys.exit(f'unshare: {os.strerror(ctypes.get_errno())}')
    os.write(ready_w, b'.')
    _, status = os.waitpid(helper, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit('could not map the user namespace')
    with open('/proc/sys/user/max_user_namespaces', 'w') as f:
        f.write('0')
    os.setgroups([])
    os.setresgid(USER, USER, USER)
    os.setresuid(USER, USER, USER)
    os.execvp(sys.argv[1], sys.argv[1:])


if __name__ == '__main__':
    main()
