#!/usr/bin/env bash
# Sets up and runs every test: each configuration of CMakePresets.json is
# configured, built and tested by CTest in turn (unit tests, the Linux
# program end to end, the same under the sanitizers, bounded fuzzing, the
# deck checker, the Windows executables' files and the Windows program under
# Wine, and the release packages). First of all, the Linux program is built
# once the way a reader or a packager's tools build it: `cmake -S . -B build`
# with CMake's default generator, which the presets (Ninja) do not use. Ends
# with one summary line; the exit status is 0 only when everything passed.
#
# One suite again, for example the Wine tests of the x86_64 build:
#   ctest --preset win64-probe -L wine
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"

"$here/scripts/deps.sh" test || exit 1

# The Linux configurations first (the quickest to fail), then the Windows ones:
# the product (i686) and the x86_64 build as shipped, then each with its probe
# under Wine (the i686 one under qemu-i386, the slowest).
presets=(linux linux-probe linux-asan fuzz win32 win64 win64-probe win32-probe)

declare -a results=()
failed=0

echo "==> default generator"
started=$SECONDS
plain="$here/build-default-generator"
rm -rf "$plain"
if cmake -S "$here" -B "$plain" -DVELMORA_TESTS=OFF && cmake --build "$plain" -j 2; then
  results+=("default generator: pass ($((SECONDS - started)) s)")
else
  results+=("default generator: FAIL ($((SECONDS - started)) s)")
  failed=1
fi

for preset in "${presets[@]}"; do
  echo "==> $preset"
  started=$SECONDS
  if cmake --workflow --preset "$preset"; then
    results+=("$preset: pass ($((SECONDS - started)) s)")
  else
    results+=("$preset: FAIL ($((SECONDS - started)) s)")
    failed=1
  fi
done

echo
printf '%s\n' "${results[@]}"
if ((failed)); then
  echo "SUMMARY: FAILED (${#results[@]} configurations, see above)"
  exit 1
fi
echo "SUMMARY: all ${#results[@]} configurations passed"
