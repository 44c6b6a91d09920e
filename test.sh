#!/usr/bin/env bash
# Sets up and runs every test: each configuration of CMakePresets.json is
# configured, built and tested by CTest in turn (unit tests, the Linux
# program end to end on openbox and on the other desktops, the same under the
# sanitizers, bounded fuzzing, the deck checker, the Windows executables'
# files and the Windows program under Wine, and the release packages). The
# shipped Linux configuration (`linux`) is built with CMake's default
# generator, the way a reader or a packager's tools build it, which proves
# that generator without building the program a second time; the others use
# Ninja. Ends with one summary line and each configuration's time; the exit
# status is 0 only when everything passed.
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

# The shipped configuration's folder, configured before with another
# generator (an older checkout's Ninja), cannot be configured again with the
# default one: it starts afresh.
cache="$here/build/CMakeCache.txt"
if [ -f "$cache" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Unix Makefiles$' "$cache"; then
  rm -rf "$cache" "$here/build/CMakeFiles"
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
