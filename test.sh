#!/usr/bin/env bash
# Sets up and runs every test: unit tests, the Linux program end to end, and
# the Windows program's checks and end-to-end tests under Wine. Ends with one
# summary line; the exit status is 0 only when everything passed.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"

"$here/scripts/deps.sh" test || exit 1
# Debian's Python, which has the packages the tests use (python3-pefile).
python=/usr/bin/python3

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
  "$python" "$here/tests/e2e/run_linux_tests.py"
step "deck checker" "$python" "$here/tests/checker/run_checker_tests.py" \
  --checker "$here/build/velmora-check"

# The same under AddressSanitizer and UndefinedBehaviorSanitizer: any report
# ends the program with an error, which the tests see.
step "build linux sanitized" build build-asan -DVELMORA_TEST_PROBE=ON -DVELMORA_SANITIZE=ON
step "unit tests (sanitized)" ctest --test-dir "$here/build-asan" --output-on-failure
step "linux end-to-end (sanitized)" env VELMORA_PROGRAM="$here/build-asan/velmora" VELMORA_SANITIZED=1 \
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$python" "$here/tests/e2e/run_linux_tests.py"

# A short, bounded fuzzing run of the rule decision and the resource reader
# (a longer one: see tests/fuzz/README.md). The rule fuzzer first replays the
# regression corpus kept in the repository; artifacts stay in the build folder.
fuzz() {
  CC=clang CXX=clang++ cmake -S "$here/tests/fuzz" -B "$here/build-fuzz" -G Ninja >/dev/null &&
    cmake --build "$here/build-fuzz" &&
    mkdir -p "$here/build-fuzz/corpus-rules" "$here/build-fuzz/corpus-res" &&
    cp "$here/build-probe/res/velmora.res" "$here/build-fuzz/corpus-res/" &&
    "$here/build-fuzz/navigation_rules_fuzzer" -max_total_time=60 -artifact_prefix="$here/build-fuzz/" \
      "$here/build-fuzz/corpus-rules" "$here/tests/fuzz/corpus/rules" &&
    "$here/build-fuzz/resource_data_fuzzer" -max_total_time=60 -artifact_prefix="$here/build-fuzz/" \
      "$here/build-fuzz/corpus-res"
}
step "fuzzing (bounded)" fuzz

# The Windows program: the 32-bit product and the 64-bit build, each as
# shipped and as a test build with the probe. Wine runs both test builds: the
# x86_64 one natively, the i686 product under qemu-i386.
step "build windows i686" build build-win32 -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-mingw-i686.cmake"
step "build windows x86_64" build build-win64 -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-mingw-x86_64.cmake"
step "build windows i686 test" build build-win32-probe \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-mingw-i686.cmake" -DVELMORA_TEST_PROBE=ON
step "build windows x86_64 test" build build-win64-probe \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-mingw-x86_64.cmake" -DVELMORA_TEST_PROBE=ON
step "windows executable checks" "$python" "$here/tests/pe/check_pe.py" \
  --i686 "$here/build-win32/Velmora.exe" --x86_64 "$here/build-win64/Velmora.exe"
step "windows end-to-end (wine, x86_64)" "$python" "$here/tests/wine/run_wine_tests.py" \
  --exe "$here/build-win64-probe/Velmora.exe"
step "windows end-to-end (wine, i686 under qemu)" "$python" "$here/tests/wine/run_wine_tests.py" \
  --arch i686 --exe "$here/build-win32-probe/Velmora.exe"

# The release packages: the .deb of the Linux program and the Windows zips,
# made by CPack from the builds above, unpacked and checked (the .deb's
# program runs from its own files on the sample deck).
packages() {
  local dir
  for dir in build build-win32 build-win64; do
    rm -rf "$here/$dir/packages" && cpack --config "$here/$dir/CPackConfig.cmake" >/dev/null || return 1
  done
  "$python" "$here/tests/package/run_package_tests.py" --deb "$here"/build/packages/velmora_*.deb \
    --zip i686="$(echo "$here"/build-win32/packages/Velmora-*-win32.zip)" \
    --zip x86_64="$(echo "$here"/build-win64/packages/Velmora-*-win64.zip)"
}
step "packages" packages

echo
printf '%s\n' "${results[@]}"
if ((failed)); then
  echo "SUMMARY: FAILED (${#results[@]} steps, see above)"
  exit 1
fi
echo "SUMMARY: all ${#results[@]} steps passed"
