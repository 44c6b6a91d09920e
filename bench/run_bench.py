#!/usr/bin/env python3
"""Velmora's benchmarks, side by side in one run; prints a table.

    python3 bench/run_bench.py            # 7 runs of each program
    python3 bench/run_bench.py --runs 11 --json results.json

What it measures:
  start-up  exec -> the start page's load event, for the Linux program on a
            fixture deck, the floor loader (GTK + WebKitGTK, bench/floor_loader.c)
            on the same page three times, set up as the program sets up its
            engine (its web process in the bubblewrap sandbox), the same with
            the web process unconfined, and with the engine's defaults, and
            Debian's chromium in app mode
            on the same page (if installed). The one signal for all: the page's
            load handler requests an image from a loopback HTTP server run here.
  phases    the same start-up broken down by milestone (GTK up, view created,
            resources read, dialog created, first navigation asked, web
            process started, first paint, load finished), from the program's
            probe build (-DVELMORA_TEST_PROBE=ON; the release build logs
            nothing) beside the floor loader with the same settings.
  memory    at that moment, RSS and PSS (/proc/PID/smaps_rollup) summed over
            each program's whole process tree (UI process and every child),
            and "PSS alone": PSS with the pages the tree shares with programs
            outside it counted as the tree's (from /proc/PID/pagemap, as
            root). PSS drops whenever another program maps the same libraries
            (on a shared machine: other people's engine tests); a run measured
            while another program's engine was alive is repeated (--retries).
            PSS alone does not move with what else runs. Per process and per
            mapping breakdowns show where the memory is.
  rules     one navigation-rule decision for URLs of 20 to 4,000 characters
            (bench/rule_bench.cpp, Google Benchmark) and how it grows.
  size      the stripped i686 Velmora.exe, in KiB.
  website data  start-up and memory of the Linux program beside a build of it
            that keeps the engine's website data on disk
            (-DVELMORA_PERSISTENT_WEBSITE_DATA=ON) instead of in memory: what
            the ephemeral session costs. Each of the two gets a cache and data
            directory of its own under build-bench/, kept between runs, so the
            on-disk build starts with its data already there, as a learner's
            second start would.

Each program gets one discarded warm-up run, then N runs in rotating order on
a private Xvfb with openbox. Medians are quoted, with the range, and every
ratio is a ratio of medians. Every process started is ended by its id.

It builds what it needs under build-bench/, or under VELMORA_BENCH_BUILD if
set (the Linux program, the benchmark tools, the i686 Windows program; a
Windows program that does not build is
reported, and the rest still measured). --variant LABEL=PROGRAM[,NAME=VALUE...]
adds another build of the Linux program (with environment variables) to the
same comparison, for trying engine settings in a scratch copy of the tree;
--subjects picks which of the three programs run beside it.

Not part of the test suite: it asserts nothing, it reports.
"""
import argparse
import array
import datetime
import json
import math
import os
import platform
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, 'tests'))
# The end-to-end tests' Xvfb with openbox, ping server, waiting and probe log reader.
from support import PingServer, ProbeLog, WaitTimeout, XSession, wait_until  # noqa: E402

# VELMORA_BENCH_BUILD puts the builds elsewhere (several checkouts' benchmarks side by side).
BUILD = os.environ.get('VELMORA_BENCH_BUILD', os.path.join(ROOT, 'build-bench'))
CONTENT = os.path.join(ROOT, 'content')
CHROMIUM = '/usr/bin/chromium'
WIDTH, HEIGHT = 949, 712
LOAD_TIMEOUT = 60.0
EXIT_TIMEOUT = 5.0

# The subjects: the product, its probe build (for the start-up breakdown),
# the floor loader set up as the product sets up its engine, the floor loader
# with the engine's defaults, and Chromium.
PRODUCT, PROBE, SAME, DEFAULTS, CHROMIUM_LABEL = (
    'Velmora', 'Velmora probe', 'floor same settings', 'floor defaults', 'Chromium')
# The floor set up as the program is, but with its web process outside the
# sandbox: what the sandbox costs an engine that does nothing else.
SAME_UNCONFINED = 'floor unconfined'
# The floor set up as the program is, serving the page under a scheme of its
# own from its UI process, as the program serves its deck: what that way of
# serving costs an engine that does nothing else (not run by default).
SAME_OWN_SCHEME = 'floor own scheme'

# The targets, as ratios of medians (product / reference), and the size limit.
# Against the floor with the program's settings, its web process sandboxed
# as the program runs it: the program's own work on the start path (the
# deck's handler, the web process extension, the sandbox check) may cost
# at most these.
START_UP_VS_SAME = 1.03
MEMORY_VS_SAME = 1.02
# Ahead of Chromium: below 1.0 in both.
START_UP_VS_CHROMIUM = 1.0
MEMORY_VS_CHROMIUM = 1.0

# The start-up milestones, in the order they happen; the program logs them in
# probe builds, the floor loader those it has (it reads no resources and
# builds no dialog), the benchmark adds the web process's start (from /proc)
# and the page's load event (its ping).
PHASES = ['exec', 'gtk-initialised', 'view-created', 'resources-read', 'dialog-created',
          'navigation-asked', 'web-process-spawned', 'first-paint', 'load-finished', 'load-event']
EXE_LIMIT_KIB = 256
# Doubling the URL length may at most double the time, with room for noise.
LINEAR_DOUBLING = 2.3

# The fixture start page: the sample deck's start page (its style sheet, its
# script, its Japanese text), reporting its load event instead of moving on.
START_PAGE = '''<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<meta http-equiv="X-UA-Compatible" content="IE=edge">
<title>ORVANTEL フラッシュカード</title>
<link rel="stylesheet" type="text/css" href="style.css">
<script type="text/javascript" src="common.js" charset="utf-8"></script>
</head>
<body>
<div id="stage">
  <div class="brand"><span class="mark"></span>ORVANTEL フラッシュカード</div>
  <div class="panel loading">
    <h1>くらしの漢字ことば</h1>
    <p id="status">読み込んでいます…</p>
  </div>
</div>
<script type="text/javascript">
layoutStage();
window.onload = function () {
  layoutStage();
  new Image().src = "http://127.0.0.1:%(port)d/loaded?e=%(run)s";
};
</script>
</body>
</html>
'''


def log(message):
    print(message, file=sys.stderr, flush=True)


# ---- building ---------------------------------------------------------------------

def cmake_build(source, build_dir, configure_args, targets=None):
    """Configures and builds; returns None on success, else the tail of the log."""
    configure = ['cmake', '-S', source, '-B', build_dir, '-G', 'Ninja'] + configure_args
    result = subprocess.run(configure, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if result.returncode == 0:
        build = ['cmake', '--build', build_dir]
        for t in targets or []:
            build += ['--target', t]
        result = subprocess.run(build, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if result.returncode == 0:
        return None
    return '\n'.join(result.stdout.decode(errors='replace').splitlines()[-15:])


def build_linux_program(folder, what, options):
    """Builds the Linux program in build-bench/FOLDER; returns its path."""
    log(f'building {what} (build-bench/{folder})')
    err = cmake_build(ROOT, os.path.join(BUILD, folder), ['-DVELMORA_TESTS=OFF'] + options, ['velmora'])
    if err:
        sys.exit(f'{what} did not build:\n' + err)
    return os.path.join(BUILD, folder, 'velmora')


def build_all(args):
    if not args.program:
        args.program = build_linux_program('linux', 'the Linux program', [])
    if not args.probe_program and not args.skip_breakdown:
        args.probe_program = build_linux_program(
            'linux-probe', 'the Linux program with its test probe', ['-DVELMORA_TEST_PROBE=ON'])
    if not args.on_disk_program and not args.skip_website_data:
        args.on_disk_program = build_linux_program(
            'linux-on-disk', 'the Linux program with website data on disk',
            ['-DVELMORA_PERSISTENT_WEBSITE_DATA=ON'])
    log('building the benchmark tools (build-bench/tools)')
    err = cmake_build(ROOT, os.path.join(BUILD, 'tools'),
                      ['-DCMAKE_BUILD_TYPE=Release', '-DVELMORA_TESTS=OFF', '-DVELMORA_BENCH=ON'],
                      ['velmora_bench_tools'])
    if err:
        sys.exit('the benchmark tools did not build:\n' + err)
    args.floor = os.path.join(BUILD, 'tools', 'floor_loader')
    args.rule_bench = os.path.join(BUILD, 'tools', 'rule_bench')
    args.exe_error = None
    if not args.exe and not args.skip_size:
        log('building the i686 Windows program (build-bench/win32)')
        err = cmake_build(ROOT, os.path.join(BUILD, 'win32'), [
            '-DCMAKE_TOOLCHAIN_FILE=' + os.path.join(ROOT, 'cmake', 'toolchain-mingw-i686.cmake')])
        if err:
            args.exe_error = err
        else:
            args.exe = os.path.join(BUILD, 'win32', 'Velmora.exe')


# ---- processes and their memory -------------------------------------------------

def read_stat(pid):
    with open(f'/proc/{pid}/stat') as f:
        text = f.read()
    fields = text[text.rindex(')') + 2:].split()
    return fields[0], int(fields[1]), int(fields[3])  # state, ppid, session


def process_tree(root):
    """The root and every process descended from it or in its session (the
    program is started as a session leader), zombies excluded."""
    procs = {}
    for name in os.listdir('/proc'):
        if name.isdigit():
            try:
                procs[int(name)] = read_stat(name)
            except (OSError, ValueError, IndexError):
                pass
    tree = {root} if root in procs else set()
    grew = True
    while grew:
        grew = False
        for pid, (_, ppid, session) in procs.items():
            if pid not in tree and (ppid in tree or session == root):
                tree.add(pid)
                grew = True
    return sorted(pid for pid in tree if procs[pid][0] != 'Z')


def role(pid):
    """A short name for what the process does in its program."""
    try:
        with open(f'/proc/{pid}/cmdline', 'rb') as f:
            # Chromium rewrites its children's command lines into one string.
            argv = f.read().replace(b'\0', b' ').split()
        with open(f'/proc/{pid}/comm') as f:
            comm = f.read().strip()
    except OSError:
        return '?'
    for arg in argv:
        if arg.startswith(b'--type='):
            kind = arg[7:].decode()
            for sub in argv:
                if sub.startswith(b'--utility-sub-type='):
                    return f'{kind}:{sub.split(b"=", 1)[1].decode().split(".")[-1]}'
            return kind
    if comm.startswith('WebKitWebProces'):
        return 'web process'
    if comm.startswith('WebKitNetworkPr'):
        return 'network process'
    if comm.startswith('WebKitGPUProces'):
        return 'GPU process'
    if 'chrom' in comm:
        return 'browser'
    return comm


ROLLUP_FIELDS = {'Rss': 'rss', 'Pss': 'pss', 'Pss_Anon': 'pss_anon', 'Pss_File': 'pss_file',
                 'Pss_Shmem': 'pss_shmem'}


def memory_kib(pid):
    """Rss, Pss and Pss split by kind, in KiB, or None when the process is gone."""
    values = {}
    try:
        with open(f'/proc/{pid}/smaps_rollup') as f:
            for line in f:
                key, _, rest = line.partition(':')
                if key in ROLLUP_FIELDS:
                    values[ROLLUP_FIELDS[key]] = int(rest.split()[0])
    except OSError:
        return None
    return values if 'rss' in values else None


def read_smaps(pid):
    """The process's mappings: (start, end, path, Rss KiB, Pss KiB) each."""
    vmas = []
    try:
        with open(f'/proc/{pid}/smaps') as f:
            for line in f:
                head = line.split(None, 5)
                if len(head) >= 5 and '-' in head[0] and ':' not in head[0]:
                    start, end = (int(v, 16) for v in head[0].split('-'))
                    vmas.append([start, end, head[5].strip() if len(head) == 6 else '', 0, 0])
                elif head[0] == 'Rss:' and vmas:
                    vmas[-1][3] = int(head[1])
                elif head[0] == 'Pss:' and vmas:
                    vmas[-1][4] = int(head[1])
    except OSError:
        return []
    return vmas


def is_anonymous(path):
    return not path or (path.startswith('[') and path not in ('[vdso]', '[vvar]'))


def mapping_name(path):
    if is_anonymous(path):
        return '[anon]' if not path or path.startswith('[anon') else path
    if path.startswith('/memfd:'):
        return '[memfd]'
    return os.path.basename(path.replace(' (deleted)', ''))


PAGE = os.sysconf('SC_PAGE_SIZE')
PFN_MASK = (1 << 55) - 1
PRESENT = 1 << 63


def file_pages(pid, vmas):
    """The physical pages behind each of the process's file and shared-memory
    mappings, by mapping index (from /proc/PID/pagemap, which shows page frame
    numbers to root only)."""
    pages = {}
    try:
        with open(f'/proc/{pid}/pagemap', 'rb') as f:
            for i, (start, end, path, rss, _) in enumerate(vmas):
                if rss == 0 or is_anonymous(path):
                    continue
                f.seek(start // PAGE * 8)
                entries = array.array('Q', f.read((end - start) // PAGE * 8))
                pages[i] = [e & PFN_MASK for e in entries if e & PRESENT]
    except OSError:
        return None
    return pages


def add_alone_pss(processes, smaps):
    """PSS as if no program outside the tree shared its pages: anonymous memory
    as the kernel counts it (only the tree's own processes can share it), and
    every file or shared-memory page the tree maps shared among the tree's
    mappings of it only. Unlike PSS it does not drop when another program
    using the same libraries happens to run. Also per mapping, in smaps order."""
    pages = {p['pid']: file_pages(p['pid'], smaps[p['pid']]) for p in processes}
    if any(v is None for v in pages.values()):
        return
    frames = [pfn for v in pages.values() for vma in v.values() for pfn in vma]
    if frames and not any(frames):
        return  # no page frame numbers: not root
    count = {}
    for pfn in frames:
        count[pfn] = count.get(pfn, 0) + 1
    for p in processes:
        per_vma = []
        for i, vma in enumerate(smaps[p['pid']]):
            if i in pages[p['pid']]:
                per_vma.append(sum(1.0 / count[pfn] for pfn in pages[p['pid']][i]) * PAGE / 1024)
            else:
                per_vma.append(vma[4] if is_anonymous(vma[2]) else 0)
        p['pss_alone'] = round(sum(per_vma))
        p['alone_by_vma'] = per_vma


CLOCK_TICKS = os.sysconf('SC_CLK_TCK')


def stat_ticks(pid):
    """(start time since boot, CPU time used so far), in clock ticks."""
    try:
        with open(f'/proc/{pid}/stat') as f:
            text = f.read()
        fields = text[text.rindex(')') + 2:].split()
        return int(fields[19]), int(fields[11]) + int(fields[12])
    except (OSError, ValueError, IndexError):
        return None


def tree_memory(root, with_mappings=False):
    processes = []
    root_ticks = stat_ticks(root)
    for pid in process_tree(root):
        mem = memory_kib(pid)
        if mem:
            processes.append({'pid': pid, 'role': role(pid), **mem})
    # When each process started after the program did (how long the program
    # took before the engine's processes existed), and the processor time
    # each has used: less sensitive to a busy machine than the wall clock.
    for p in processes:
        ticks = stat_ticks(p['pid'])
        if ticks is not None and root_ticks is not None:
            p['started'] = (ticks[0] - root_ticks[0]) / CLOCK_TICKS
            p['cpu'] = ticks[1] / CLOCK_TICKS
    # Then, with the totals read, what takes longer.
    smaps = {p['pid']: read_smaps(p['pid']) for p in processes}
    add_alone_pss(processes, smaps)
    if with_mappings:
        for p in processes:
            by_name = {}
            alone = p.get('alone_by_vma', [0] * len(smaps[p['pid']]))
            for vma, kib in zip(smaps[p['pid']], alone):
                name = mapping_name(vma[2])
                by_name[name] = by_name.get(name, 0) + kib
            p['mappings'] = by_name
    for p in processes:
        p.pop('alone_by_vma', None)
    return processes


# Files that hold most of each engine's shared pages. Another program's process
# mapping them while a run is measured takes a share of those pages, and the
# run's PSS comes out lower than the program alone would have.
ENGINE_FILES = ('libwebkit2gtk-4.1.so', 'libjavascriptcoregtk-4.1.so', '/usr/lib/chromium/chromium')


def foreign_engine_processes(ours):
    """Processes outside ours that map an engine file."""
    found = []
    for name in os.listdir('/proc'):
        if not name.isdigit() or int(name) in ours:
            continue
        try:
            with open(f'/proc/{name}/maps') as f:
                maps = f.read()
        except OSError:
            continue
        if any(e in maps for e in ENGINE_FILES):
            found.append(int(name))
    return found


def end_tree(process):
    """Ends the program and every process of its tree, by id: the program
    first (its children follow it), then whatever is left."""
    pids = process_tree(process.pid)
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=EXIT_TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    for sig in (signal.SIGTERM, signal.SIGKILL):
        left = [p for p in pids if alive(p)]
        for pid in left:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        try:
            wait_until(lambda: not any(alive(p) for p in left), EXIT_TIMEOUT,
                       what='the program\'s processes to end')
            return
        except WaitTimeout:
            pass  # the next signal is stronger


def alive(pid):
    try:
        return read_stat(pid)[0] != 'Z'
    except (OSError, ValueError, IndexError):
        return False


class SessionBus:
    """A D-Bus session bus of our own, as a desktop session has one: without it
    GLib and Chromium would each start one that outlives them."""

    def __init__(self, x):
        self.x = x
        self.process = None
        self.env = {}

    def __enter__(self):
        self.process = subprocess.Popen(
            ['dbus-daemon', '--session', '--nofork', '--nopidfile', '--print-address=1'],
            env=self.x.env(), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        address = self.process.stdout.readline().decode().strip()
        if not address:
            raise RuntimeError('dbus-daemon did not start')
        self.env = {'DBUS_SESSION_BUS_ADDRESS': address}
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        try:
            self.process.wait(timeout=EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.process.stdout.close()


# ---- one program, one run ---------------------------------------------------------

class Subject:
    """A program under measurement and how to start it on the fixture deck."""

    def __init__(self, label, argv, cwd=None, env=None, profile=False, phase_log=None):
        self.label = label
        self.argv = argv
        self.cwd = cwd
        self.env = env or {}
        self.profile = profile  # a fresh --user-data-dir per run
        # The environment variable naming a file the program logs its start-up
        # milestones to ("SECONDS startup NAME" lines), or None.
        self.phase_log = phase_log
        self.runs = []
        self.discarded = 0  # runs repeated because other engine processes were alive


def run_once(subject, x, bus, deck, signal_server, run_id, settle, with_mappings=False):
    with open(os.path.join(deck, 'index.html'), 'w', encoding='utf-8') as f:
        f.write(START_PAGE % {'port': signal_server.port, 'run': run_id})
    argv = list(subject.argv)
    profile = None
    if subject.profile:
        profile = tempfile.mkdtemp(prefix='bench-profile-')
        argv.append('--user-data-dir=' + profile)
    log = tempfile.TemporaryFile()
    env = dict(subject.env)
    phase_path = None
    if subject.phase_log:
        fd, phase_path = tempfile.mkstemp(prefix='bench-phases-')
        os.close(fd)
        env[subject.phase_log] = phase_path
    started = time.monotonic()
    process = subprocess.Popen(argv, cwd=subject.cwd or deck, env=x.env({**bus.env, **env}),
                               stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    try:
        loaded = signal_server.arrival(run_id, LOAD_TIMEOUT)
        if loaded is None:
            log.seek(0)
            tail = log.read().decode(errors='replace')[-2000:]
            raise RuntimeError(f'{subject.label}: the start page did not report its load '
                               f'within {LOAD_TIMEOUT:.0f} s\n{tail}')
        if settle:
            time.sleep(settle)
        processes = tree_memory(process.pid, with_mappings)
        foreign = foreign_engine_processes({p['pid'] for p in processes})
    finally:
        end_tree(process)
        log.close()
        if profile:
            shutil.rmtree(profile, ignore_errors=True)
    phases = read_phases(phase_path, started) if phase_path else {}
    if phase_path:
        os.unlink(phase_path)
    web = [p['started'] for p in processes if p['role'] == 'web process' and 'started' in p]
    if web:
        phases['web-process-spawned'] = min(web)
    phases['load-event'] = loaded - started
    return {
        'phases': phases,
        'startup': loaded - started,
        'rss': sum(p['rss'] for p in processes),
        'pss': sum(p['pss'] for p in processes),
        'pss_alone': sum(p.get('pss_alone', 0) for p in processes),
        'processes': processes,
        'foreign': len(foreign),
        'load': os.getloadavg()[0],
    }


def read_phases(path, started):
    """Seconds from the bench's exec of the program to each milestone it
    logged; "exec" is the program's own start time from /proc as it read it."""
    phases = {}
    for entry in ProbeLog(path).events('startup'):
        name, _, exec_time = entry.rest.partition(' ')
        if name not in phases:
            at = float(exec_time) if name == 'exec' and exec_time else entry.time
            phases[name] = at - started
    return phases


def measure(subjects, runs, settle, mappings, retries):
    """Runs every subject once to warm up, then runs rounds in rotating order.
    A run measured while another program's engine processes were alive is
    repeated, up to retries times, then kept and counted as shared."""
    deck = tempfile.mkdtemp(prefix='bench-deck-')
    try:
        for name in os.listdir(CONTENT):
            if name != 'index.html':
                shutil.copy(os.path.join(CONTENT, name), deck)
        url = 'file://' + urllib.parse.quote(os.path.join(deck, 'index.html'))
        for s in subjects:
            s.argv = [a.replace('{url}', url) for a in s.argv]
        signal_server = PingServer().__enter__()
        try:
            with XSession() as x, SessionBus(x) as bus:
                for s in subjects:
                    log(f'warm-up: {s.label}')
                    run_once(s, x, bus, deck, signal_server, f'warm-{id(s)}', settle)
                for i in range(runs):
                    order = subjects[i % len(subjects):] + subjects[:i % len(subjects)]
                    for s in order:
                        for attempt in range(retries + 1):
                            r = run_once(s, x, bus, deck, signal_server, f'{i}-{attempt}-{id(s)}',
                                         settle, mappings and i == runs - 1)
                            if not r['foreign']:
                                break
                            s.discarded += 1
                            time.sleep(1.0)
                        s.runs.append(r)
                    log(f'round {i + 1}/{runs}: ' + ', '.join(
                        f'{s.label} {s.runs[-1]["startup"]:.2f} s {s.runs[-1]["pss"] / 1024:.0f} MiB'
                        for s in subjects) + f' (load {os.getloadavg()[0]:.1f})')
        finally:
            signal_server.__exit__(None, None, None)
    finally:
        shutil.rmtree(deck, ignore_errors=True)


# ---- the rule benchmark --------------------------------------------------------------

def rule_benchmark(binary, min_time):
    out = subprocess.run([binary, '--benchmark_format=json', f'--benchmark_min_time={min_time}'],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
    data = json.loads(out.stdout)
    families = {}
    for b in data['benchmarks']:
        name = b['name'].split('/')
        family = name[1]
        if family.endswith('_BigO'):
            families.setdefault(family[:-5], {})['bigo'] = b['cpu_coefficient']
        elif family.endswith('_RMS'):
            families.setdefault(family[:-4], {})['rms'] = b['rms']
        elif b.get('error_occurred'):
            families.setdefault(family, {})['error'] = b.get('error_message', 'error')
        else:
            unit = {'ns': 1, 'us': 1e3, 'ms': 1e6, 's': 1e9}[b['time_unit']]
            families.setdefault(family, {}).setdefault('times', {})[int(name[2])] = b['cpu_time'] * unit
    return families


# ---- reporting -------------------------------------------------------------------------

def median(values):
    return statistics.median(values) if values else float('nan')


def span(values, scale=1.0, fmt='{:.2f}'):
    m = median(values) * scale
    return f'{fmt.format(m)} ({fmt.format(min(values) * scale)}–{fmt.format(max(values) * scale)})'


def machine():
    cpu = '?'
    with open('/proc/cpuinfo') as f:
        for line in f:
            if line.startswith('model name'):
                cpu = line.split(':', 1)[1].strip()
                break
    with open('/proc/meminfo') as f:
        total = int(f.readline().split()[1])
    webkit = subprocess.run(['pkg-config', '--modversion', 'webkit2gtk-4.1'], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL).stdout.decode().strip()
    # Only named in the report: a run without Chromium among its subjects needs none.
    chromium = (subprocess.run([CHROMIUM, '--version'], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL).stdout.decode().strip()
                if os.path.exists(CHROMIUM) else 'Chromium not installed')
    return {
        'date': datetime.datetime.now().strftime('%Y-%m-%d %H:%M'),
        'nproc': os.cpu_count(),
        'ram_gib': round(total / 1024 / 1024, 1),
        'cpu': cpu,
        'kernel': platform.release(),
        'webkitgtk': webkit,
        'chromium': chromium,
    }


def verdict(value, limit):
    return 'met' if value <= limit else 'MISSED'


def report(args, subjects, rules, exe_kib, info):
    by_label = {s.label: s for s in subjects}
    product = by_label.get(PRODUCT, subjects[0])
    lines = []
    p = lines.append
    p(f'Date {info["date"]}; {info["nproc"]} CPUs, {info["ram_gib"]} GiB RAM, {info["cpu"]}; '
      f'kernel {info["kernel"]}; WebKitGTK {info["webkitgtk"]}; {info["chromium"]}')
    p(f'{args.runs} runs each after one discarded warm-up; median (min–max); ratios are ratios of medians, '
      f'with the median of the per-round ratios beside them; targets are judged on the ratio of medians.')
    loads = [r['load'] for s in subjects for r in s.runs]
    p(f'Load average during the runs: median {median(loads):.1f}, max {max(loads):.1f}. Runs repeated '
      f'because another program\'s engine was running: ' +
      ', '.join(f'{s.label} {s.discarded}' for s in subjects) + '; kept anyway: ' +
      ', '.join(f'{s.label} {sum(1 for r in s.runs if r["foreign"])}' for s in subjects) + '.')
    p('')
    refs = [by_label[r] for r in (SAME, SAME_UNCONFINED, DEFAULTS, CHROMIUM_LABEL) if r in by_label]
    p('| measure | ' + ' | '.join([s.label for s in subjects] + [f'vs {r.label}' for r in refs]) +
      ' | targets |')
    p('|---|' + '---|' * (len(subjects) + len(refs)) + '---|')

    def med(subject, key):
        return median([r[key] for r in subject.runs])

    def row(title, key, scale, fmt, limits):
        cells = [span([r[key] for r in s.runs], scale, fmt) for s in subjects]
        ratios, targets = [], []
        for ref in refs:
            ratio = med(product, key) / med(ref, key)
            # Each round ran both programs back to back: the median of the
            # rounds' own ratios cancels what the machine did between rounds.
            paired = median([a[key] / b[key] for a, b in zip(product.runs, ref.runs) if b[key]])
            ratios.append(f'{ratio:.2f} (paired {paired:.2f})')
            if limits.get(ref.label) is not None:
                targets.append(f'≤ {limits[ref.label]} × {ref.label}: {verdict(ratio, limits[ref.label])}')
        p(f'| {title} | ' + ' | '.join(cells + ratios) + f' | {"; ".join(targets) or "—"} |')

    row('start-up to load event, s', 'startup', 1.0, '{:.3f}',
        {SAME: START_UP_VS_SAME, CHROMIUM_LABEL: START_UP_VS_CHROMIUM})
    row('PSS, whole tree, MiB', 'pss', 1 / 1024, '{:.0f}',
        {SAME: MEMORY_VS_SAME, CHROMIUM_LABEL: MEMORY_VS_CHROMIUM})
    row('PSS alone, whole tree, MiB', 'pss_alone', 1 / 1024, '{:.0f}',
        {SAME: MEMORY_VS_SAME, CHROMIUM_LABEL: MEMORY_VS_CHROMIUM})
    row('RSS, whole tree, MiB', 'rss', 1 / 1024, '{:.0f}', {})
    counts = [str(round(median([len(r['processes']) for r in s.runs]))) for s in subjects]
    p('| processes | ' + ' | '.join(counts) + ' |' + ' |' * len(refs) + ' |')
    p('')
    p('PSS alone counts the pages a tree shares with programs outside it as its own: what the '
      'program costs when it runs by itself; PSS gives those pages away to whatever else maps them.')
    order = [PROBE, SAME, SAME_UNCONFINED, DEFAULTS]
    with_phases = sorted((s for s in subjects if any(len(r['phases']) > 2 for r in s.runs)),
                         key=lambda s: order.index(s.label) if s.label in order else len(order))
    if with_phases:
        p('')
        p('Start-up by phase: seconds from exec to each milestone, median (the web process\'s start '
          'from /proc, in clock ticks; "load-event" is the page\'s ping)')
        p('')
        p('| phase | ' + ' | '.join(s.label for s in with_phases) +
          (f' | {with_phases[0].label} − {with_phases[1].label}' if len(with_phases) > 1 else '') + ' |')
        p('|---|' + '---|' * (len(with_phases) + (1 if len(with_phases) > 1 else 0)))
        for phase in PHASES:
            values = [[r['phases'][phase] for r in s.runs if phase in r['phases']] for s in with_phases]
            if not any(values):
                continue
            cells = [f'{median(v):+.3f}' if v else '—' for v in values]
            if len(with_phases) > 1:
                # Paired: the same round's two runs, where both logged the phase.
                diffs = [a['phases'][phase] - b['phases'][phase]
                         for a, b in zip(with_phases[0].runs, with_phases[1].runs)
                         if phase in a['phases'] and phase in b['phases']]
                cells.append(f'{median(diffs):+.3f} (paired)' if diffs else '—')
            p(f'| {phase} | ' + ' | '.join(cells) + ' |')
    for extra in subjects:
        if extra.label in (PRODUCT, SAME, DEFAULTS, CHROMIUM_LABEL):
            continue
        t = med(extra, 'startup') / med(product, 'startup')
        t_paired = median([a['startup'] / b['startup'] for a, b in zip(extra.runs, product.runs)])
        m = med(extra, 'pss') / med(product, 'pss')
        a = med(extra, 'pss_alone') / med(product, 'pss_alone')
        env = ' '.join(f'{k}={v}' for k, v in extra.env.items())
        p(f'\n{extra.label}: start-up {t:.2f} × (paired {t_paired:.2f}), PSS {m:.2f} ×, PSS alone {a:.2f} × Velmora '
          f'({extra.argv[0]}{" with " + env if env else ""})')
    p('')
    p('PSS by process, MiB (median over runs; processes of one role added up): '
      'PSS (anonymous + file-backed + shared memory; PSS alone)')
    p('')
    for s in subjects:
        roles = {}
        for r in s.runs:
            per_run = {}
            for proc in r['processes']:
                acc = per_run.setdefault(proc['role'], [0, 0, 0, 0, 0, 0])
                acc[0] += proc['pss']
                acc[1] += 1
                acc[2] += proc.get('pss_anon', 0)
                acc[3] += proc.get('pss_file', 0)
                acc[4] += proc.get('pss_shmem', 0)
                acc[5] += proc.get('pss_alone', 0)
            for name, acc in per_run.items():
                roles.setdefault(name, []).append(acc)
        parts = []
        for name, values in sorted(roles.items(), key=lambda kv: -median([v[0] for v in kv[1]])):
            def mid(i):
                return median([v[i] for v in values]) / 1024
            count = round(mid(1) * 1024)
            parts.append(f'{name}{" ×" + str(count) if count > 1 else ""} {mid(0):.0f} '
                         f'({mid(2):.0f} + {mid(3):.0f} + {mid(4):.0f}; alone {mid(5):.0f})')
        p(f'- {s.label}: ' + ', '.join(parts))
    p('')
    p(f'When each process started, seconds after the program, and the processor time it had used '
      f'by the load event (median; clock ticks of 1/{CLOCK_TICKS} s):')
    p('')
    for s in subjects:
        starts, cpu = {}, {}
        for r in s.runs:
            first, used = {}, {}
            for proc in r['processes']:
                if 'started' in proc:
                    first[proc['role']] = min(first.get(proc['role'], proc['started']), proc['started'])
                    used[proc['role']] = used.get(proc['role'], 0) + proc['cpu']
            for name, t in first.items():
                starts.setdefault(name, []).append(t)
                cpu.setdefault(name, []).append(used[name])
        order = sorted(starts, key=lambda name: median(starts[name]))
        total = median([sum(proc.get('cpu', 0) for proc in r['processes']) for r in s.runs])
        p(f'- {s.label}: ' + ', '.join(f'{name} +{median(starts[name]):.2f} ({median(cpu[name]):.2f} CPU s)'
                                       for name in order) +
          f'; load event +{med(s, "startup"):.2f}, {total:.2f} CPU s in all')
    if args.mappings:
        p('')
        p(f'Where the memory is: PSS alone by mapping, added up over the process tree, MiB '
          f'(last run; the {args.mappings} largest):')
        p('')
        for s in subjects:
            by_name = {}
            for proc in s.runs[-1]['processes']:
                for name, kib in proc.get('mappings', {}).items():
                    by_name[name] = by_name.get(name, 0) + kib
            top = sorted(by_name.items(), key=lambda kv: -kv[1])[:args.mappings]
            p(f'- {s.label}: ' + ', '.join(f'{n} {v / 1024:.1f}' for n, v in top))

    if rules is not None:
        p('')
        p('One rule decision (FindNavigationRule), CPU time in ns by URL length; '
          'the last doubling (2,000 → 4,000 characters) is ≤ 2 for linear growth:')
        p('')
        lengths = sorted({n for f in rules.values() for n in f.get('times', {})})
        p('| URLs | ' + ' | '.join(str(n) for n in lengths) + ' | ns/char at 4,000 | last doubling | fit O(N) (RMS) | growth |')
        p('|---|' + '---|' * len(lengths) + '---|---|---|---|')
        for family, f in rules.items():
            if 'error' in f:
                p(f'| {family} | {f["error"]} |')
                continue
            t = f['times']
            last, prev = lengths[-1], lengths[-2]
            # The time ratio scaled to a doubling of the length (the last step is one).
            doubling = (t[last] / t[prev]) ** (1 / math.log2(last / prev))
            p(f'| {family} | ' + ' | '.join(f'{t[n]:.0f}' for n in lengths) +
              f' | {t[last] / last:.2f} | {doubling:.2f} | {f.get("bigo", float("nan")):.2f} N '
              f'({f.get("rms", float("nan")) * 100:.0f} %) | '
              f'{"linear or better" if doubling <= LINEAR_DOUBLING else "WORSE THAN LINEAR"} |')

    p('')
    if exe_kib is not None:
        p(f'Size: stripped i686 Velmora.exe {exe_kib:.0f} KiB (target ≤ {EXE_LIMIT_KIB} KiB: '
          f'{verdict(exe_kib, EXE_LIMIT_KIB)})')
    elif args.skip_size:
        p('Size: not measured (--skip-size)')
    else:
        p('Size: the i686 Velmora.exe did not build:\n' + (args.exe_error or ''))
    return '\n'.join(lines)


def stripped_kib(exe):
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, 'Velmora.exe')
        shutil.copy(exe, copy)
        subprocess.run(['i686-w64-mingw32-strip', copy], check=True)
        return os.path.getsize(copy) / 1024


ON_DISK = 'data on disk'


def website_data_dirs(name):
    """Cache and data directories of a subject's own, kept between runs, so that
    neither build measures the other's files and neither writes into the home
    directory of whoever runs the benchmark."""
    base = os.path.join(BUILD, 'website-data', name)
    dirs = {'XDG_CACHE_HOME': os.path.join(base, 'cache'), 'XDG_DATA_HOME': os.path.join(base, 'data')}
    for d in dirs.values():
        os.makedirs(d, exist_ok=True)
    return dirs


def parse_variant(text):
    label, _, rest = text.partition('=')
    parts = rest.split(',')
    env = dict(p.split('=', 1) for p in parts[1:])
    return label, os.path.abspath(parts[0]), env


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--runs', type=int, default=7, help='measured runs of each program (default 7)')
    parser.add_argument('--program', help='a Linux program already built (default: build it)')
    parser.add_argument('--exe', help='an i686 Velmora.exe already built (default: build it)')
    parser.add_argument('--variant', action='append', default=[], metavar='LABEL=PROGRAM[,NAME=VALUE...]',
                        help='another build of the Linux program to measure beside it')
    parser.add_argument('--settle', type=float, default=0.0,
                        help='seconds to wait after the load event before reading memory (default 0)')
    parser.add_argument('--mappings', type=int, default=12, metavar='N',
                        help='show the N largest mappings of each program, from its last run (default 12; 0: none)')
    parser.add_argument('--retries', type=int, default=3,
                        help='times a run is repeated while other programs run the same engine (default 5)')
    parser.add_argument('--subjects', default=','.join([PRODUCT, PROBE, SAME, SAME_UNCONFINED, DEFAULTS,
                                                         CHROMIUM_LABEL]),
                        help='which of these to measure (default all; Chromium only if installed); '
                        f'"{SAME_OWN_SCHEME}" is measured only when named')
    parser.add_argument('--probe-program', help='the Linux program built with -DVELMORA_TEST_PROBE=ON '
                        '(default: build it)')
    parser.add_argument('--skip-breakdown', action='store_true',
                        help='do not run the probe build for the start-up breakdown')
    parser.add_argument('--on-disk-program',
                        help='the Linux program built with -DVELMORA_PERSISTENT_WEBSITE_DATA=ON (default: build it)')
    parser.add_argument('--skip-website-data', action='store_true',
                        help='do not measure the build with website data on disk')
    parser.add_argument('--rule-min-time', type=float, default=0.2, help='seconds per rule benchmark')
    parser.add_argument('--skip-rules', action='store_true')
    parser.add_argument('--skip-size', action='store_true')
    parser.add_argument('--json', help='also write every measurement to this file')
    args = parser.parse_args()

    build_all(args)
    chromium_argv = [CHROMIUM, '--app={url}', '--no-first-run', '--disable-background-networking',
                     '--disable-component-update', '--disable-sync', f'--window-size={WIDTH},{HEIGHT}',
                     '--password-store=basic']
    if os.geteuid() == 0:
        chromium_argv.append('--no-sandbox')
    wanted = args.subjects.split(',')
    if args.skip_breakdown and PROBE in wanted:
        wanted.remove(PROBE)
    if not os.path.exists(CHROMIUM) and CHROMIUM_LABEL in wanted:
        log('Chromium is not installed (scripts/deps.sh bench): measured without it')
        wanted.remove(CHROMIUM_LABEL)
    subjects = [s for s in (
        Subject(PRODUCT, [os.path.abspath(args.program)], env=website_data_dirs('ephemeral')),
        Subject(SAME, [args.floor, '--same-settings', '{url}'], phase_log='FLOOR_PHASE_LOG'),
        Subject(PROBE, [os.path.abspath(args.probe_program or '')], env=website_data_dirs('ephemeral'),
                phase_log='VELMORA_PROBE_LOG'),
        Subject(DEFAULTS, [args.floor, '{url}'], phase_log='FLOOR_PHASE_LOG'),
        Subject(SAME_UNCONFINED, [args.floor, '--same-settings', '{url}'], env={'FLOOR_SANDBOX': 'off'},
                phase_log='FLOOR_PHASE_LOG'),
        Subject(SAME_OWN_SCHEME, [args.floor, '--same-settings', '{url}'], env={'FLOOR_SCHEME': '1'},
                phase_log='FLOOR_PHASE_LOG'),
        Subject(CHROMIUM_LABEL, chromium_argv, profile=True),
    ) if s.label in wanted]
    if not args.skip_website_data:
        subjects.append(Subject(ON_DISK, [os.path.abspath(args.on_disk_program)],
                                env=website_data_dirs('on-disk')))
    for v in args.variant:
        label, program, env = parse_variant(v)
        subjects.append(Subject(label, [program], env=env))

    info = machine()
    measure(subjects, args.runs, args.settle, args.mappings, args.retries)

    rules = None
    if not args.skip_rules:
        if os.path.exists(args.rule_bench):
            log('running the rule benchmark')
            rules = rule_benchmark(args.rule_bench, args.rule_min_time)
        else:
            log('rule_bench was not built (Google Benchmark missing: Debian package libbenchmark-dev)')
    exe_kib = stripped_kib(args.exe) if args.exe and not args.skip_size else None

    print(report(args, subjects, rules, exe_kib, info))
    if args.json:
        with open(args.json, 'w') as f:
            json.dump({'machine': info, 'rules': rules, 'exe_kib': exe_kib,
                       'programs': {s.label: {'argv': s.argv, 'env': s.env, 'runs': s.runs}
                                    for s in subjects}}, f, indent=1)


if __name__ == '__main__':
    main()
