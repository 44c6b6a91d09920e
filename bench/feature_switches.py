#!/usr/bin/env python3
"""What each of the engine's feature switches costs in memory, one at a time.

    python3 bench/feature_switches.py [--runs 5]

The benchmark's floor loader, set up as the Linux program sets up its engine
with every switch below off, is run beside copies of itself with one switch
left on, each on the fixture start page of run_bench.py, in
rotating rounds on the same private X server. What a switch saves is the
difference of the medians, PSS and PSS alone over the process tree, read at
the page's load event (the page rendered and ran its script). The JavaScript
JIT has no switch in the engine's API, only the environment variable
JSC_useJIT; it is measured the same way, and the program does not set it.

Not part of the test suite: it asserts nothing, it reports.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_bench  # noqa: E402

SWITCHES = ['media', 'webaudio', 'webgl', 'media-capabilities', 'speech']


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--runs', type=int, default=5)
    parser.add_argument('--floor', default=os.path.join(run_bench.BUILD, 'tools', 'floor_loader'))
    args = parser.parse_args()
    if not os.path.exists(args.floor):
        err = run_bench.cmake_build(run_bench.HERE, os.path.join(run_bench.BUILD, 'tools'),
                                    ['-DCMAKE_BUILD_TYPE=Release'])
        if err:
            sys.exit('the floor loader did not build:\n' + err)
    argv = [args.floor, '--same-settings', '{url}']
    all_off = {'FLOOR_FEATURES_OFF': ','.join(SWITCHES)}
    subjects = [run_bench.Subject('all off', list(argv), env=all_off)]
    subjects += [run_bench.Subject(f'{name} on', list(argv),
                                   env={'FLOOR_FEATURES_OFF': ','.join(n for n in SWITCHES if n != name)})
                 for name in SWITCHES]
    subjects.append(run_bench.Subject('all on', list(argv), env={'FLOOR_FEATURES_OFF': ''}))
    subjects.append(run_bench.Subject('JIT off (JSC_useJIT=0)', list(argv), env={**all_off, 'JSC_useJIT': '0'}))
    run_bench.measure(subjects, args.runs, 0.0, 0, 3)

    def med(s, key):
        return run_bench.median([r[key] for r in s.runs]) / 1024

    base = subjects[0]
    loads = [r['load'] for s in subjects for r in s.runs]
    print(f'{args.runs} runs each; load average median {run_bench.median(loads):.1f}, max {max(loads):.1f}. '
          'MiB, medians; "saves" is what the switch off saves against it on '
          '(for the JIT: what turning it off saves).')
    print('')
    print('| subject | PSS | PSS alone | web process PSS alone | saves PSS | saves PSS alone | start-up, s |')
    print('|---|---|---|---|---|---|---|')
    for s in subjects:
        web = run_bench.median([sum(p.get('pss_alone', 0) for p in r['processes'] if p['role'] == 'web process')
                                for r in s.runs]) / 1024
        if s is base:
            saves = ('—', '—')
        elif s.label.startswith('JIT'):
            saves = (f'{med(base, "pss") - med(s, "pss"):+.1f}', f'{med(base, "pss_alone") - med(s, "pss_alone"):+.1f}')
        else:
            saves = (f'{med(s, "pss") - med(base, "pss"):+.1f}', f'{med(s, "pss_alone") - med(base, "pss_alone"):+.1f}')
        print(f'| {s.label} | {med(s, "pss"):.1f} | {med(s, "pss_alone"):.1f} | {web:.1f} | {saves[0]} | {saves[1]} | '
              f'{run_bench.median([r["startup"] for r in s.runs]):.2f} |')


if __name__ == '__main__':
    main()
