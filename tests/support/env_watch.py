"""The environment watch (env_watch.c), built for a test with the system's
C compiler: preloaded into the program, it logs each change of the
environment with the threads alive at that moment."""
import os
import subprocess

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'env_watch.c')


def build_env_watch(folder):
    """The shared library's path, built in folder."""
    library = os.path.join(folder, 'env_watch.so')
    subprocess.run(['cc', '-shared', '-fPIC', '-O2', '-o', library, SOURCE, '-ldl'], check=True)
    return library


def read_env_changes(log):
    """(call, variable, [thread names]) for each change logged."""
    changes = []
    if os.path.exists(log):
        with open(log, encoding='utf-8', errors='replace') as f:
            for line in f:
                call, name, threads = (line.rstrip('\n').split(' ', 2) + ['', ''])[:3]
                changes.append((call, name, threads.split(',') if threads else []))
    return changes
