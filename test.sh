#!/usr/bin/env bash
# Sets up and runs every test: unit tests, the Linux program end to end, and
# the Windows program's checks and end-to-end tests under Wine. Ends with one
# summary line; the exit status is 0 only when everything passed.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"

"$here/scripts/deps.sh" test || exit 1

declare -a results=()
failed=0
step() {
  local name="$1"
  shift
  echo "==> $name"
  local started=$SECONDS
  if "$@"; then
    results+=("$name: pass ($((SECONDS - started)) s)")
  else
    results+=("$name: FAIL ($((SECONDS - started)) s)")
    failed=1
  fi
}

build() {  # build <dir> <cmake args...>
  local dir="$1"
  shift
  cmake -S "$here" -B "$here/$dir" -G Ninja "$@" >/dev/null && cmake --build "$here/$dir"
}

# The Linux program as shipped, and a test build with the probe the end-to-end tests read.
step "build linux" build build -DVELMORA_TESTS=OFF
step "build linux test" build build-probe -DVELMORA_TEST_PROBE=ON
step "unit tests" ctest --test-dir "$here/build-probe" --output-on-failure
step "linux end-to-end" env VELMORA_PROGRAM="$here/build-probe/velmora" \
  python3 "$here/tests/e2e/run_linux_tests.py"

# The Windows program: the 32-bit product and the 64-bit build Wine can run here.
if [ -f "$here/framework/win32/CMakeLists.txt" ]; then
  step "build windows i686" build build-win32 -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-mingw-i686.cmake"
  step "build windows x86_64" build build-win64 -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-mingw-x86_64.cmake"
  if [ -f "$here/tests/pe/check_pe.py" ]; then
    step "windows executable checks" python3 "$here/tests/pe/check_pe.py" \
      --i686 "$here/build-win32/Velmora.exe" --x86-64 "$here/build-win64/Velmora.exe"
  fi
  if [ -f "$here/tests/wine/run_wine_tests.py" ]; then
    step "windows end-to-end (wine)" python3 "$here/tests/wine/run_wine_tests.py" --build-dir "$here/build-win64-probe"
  fi
fi

echo
printf '%s\n' "${results[@]}"
if ((failed)); then
  echo "SUMMARY: FAILED (${#results[@]} steps, see above)"
  exit 1
fi
echo "SUMMARY: all ${#results[@]} steps passed"
