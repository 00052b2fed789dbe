#!/usr/bin/env bash
# Cross-builds the Windows programs and their tests (build-win/) and runs the
# tests under Wine: every portable test and those of the Windows units. Wine
# runs as a German Windows (ANSI code page 1252) in a prefix of its own,
# build-win/wine-prefix. Called by test.sh; runs alone as well.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
brlform_install_missing "${BRLFORM_WINDOWS_PACKAGES[@]}" "${BRLFORM_WINE_PACKAGES[@]}"
brlform_german_locale

jobs="$(nproc 2>/dev/null || echo 2)"
win="$root/build-win"
mkdir -p "$win"
export WINEPREFIX="$win/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
# A server that stays for the whole run, and one program started before the
# tests: otherwise test discovery waits on the output handles that Wine's own
# services inherit when they start.
mkdir -p "$WINEPREFIX"
wineserver -p 2>/dev/null || true  # one may run already, from an earlier run
trap 'wineserver -k 2>/dev/null || true' EXIT
wine cmd /c exit

cmake -S "$root" -B "$win" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
cmake --build "$win" -j "$jobs"
ctest --test-dir "$win" --output-on-failure -j "$jobs"
