#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build,
# then the same tests under AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), then the Windows build under Wine (build-win/, see
# test-windows.sh), then each fuzz target built with clang and fed the same
# FUZZ_RUNS inputs every time (seed 1; default 8000 each, about 20 s in all).
#   FUZZ_RUNS=0 skips that; ctest replays the seeds in both builds anyway.
#   WINDOWS_TESTS=0 skips the Windows build.
# Longer fuzzing, different every time, is scripts/fuzz.sh SECONDS.
# Each phase prints its time, and the whole run its total at the end, so
# that a CI time limit can be watched before it is reached.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
brlform_install_missing "${BRLFORM_BUILD_PACKAGES[@]}" "${BRLFORM_TEST_PACKAGES[@]}"

# Prints how long the phase named by $1 took since $2 (seconds of $SECONDS).
phase_time() {
  local took=$((SECONDS - $2))
  printf '== %s: %d min %02d s\n' "$1" $((took / 60)) $((took % 60))
}

jobs="$(nproc 2>/dev/null || echo 2)"
start=$SECONDS
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
  -DBRLFORM_BUILD_FUZZERS=ON
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
phase_time "Release build and tests" "$start"

# -O1 keeps the gigabyte test quick; warnings are errors here.
phase_start=$SECONDS
asan="$root/build-asan"
cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON \
  -DBRLFORM_BUILD_FUZZERS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DCMAKE_CXX_FLAGS="-O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
cmake --build "$asan" -j "$jobs"
ctest --test-dir "$asan" --output-on-failure -j "$jobs"
phase_time "Sanitizer build and tests" "$phase_start"

if [ "${WINDOWS_TESTS:-1}" != 0 ]; then
  phase_start=$SECONDS
  "$root/scripts/test-windows.sh"
  phase_time "Windows build and tests under Wine" "$phase_start"
fi

# The Debian package: built in build-deb/ (Release) and checked with dpkg-deb
# and lintian, see test-deb.sh. DEB_TESTS=0 skips it.
if [ "${DEB_TESTS:-1}" != 0 ]; then
  "$root/scripts/test-deb.sh"
fi

fuzz_runs="${FUZZ_RUNS:-8000}"
if [ "$fuzz_runs" -gt 0 ]; then
  phase_start=$SECONDS
  "$root/scripts/fuzz.sh" --runs "$fuzz_runs"
  phase_time "Fuzz targets" "$phase_start"
fi
phase_time "All phases" "$start"
