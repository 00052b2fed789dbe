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

# Wine brings its own services up (the mount manager among them) in the
# background after its first start; until they answer, the program's drive
# question takes longer than the two seconds it waits, and a run says "Das
# Laufwerk Z: ist nicht betriebsbereit!" (or C:). The tests start when one
# run of brlform.exe has asked both drives and written its output: the input
# on Z:, the build machine's own folders, the output on C:, the prefix's
# drive, where the tests' temporary folders lie.
probe="$win/wine-probe"
rm -rf "$probe"
mkdir -p "$probe"
printf 'Probe\r\n' >"$probe/in.txt"
probe_out='C:\windows\temp\brlform-probe.brl'
probe_file="$WINEPREFIX/drive_c/windows/temp/brlform-probe.brl"
ready=0
for try in $(seq 1 30); do
  rm -f "$probe_file"
  (cd "$probe" && wine "$win/brlform.exe" in.txt "$probe_out") \
    </dev/null >"$probe/run.log" 2>&1 || true
  if grep -q "wurde erfolgreich erstellt" "$probe/run.log" && [ -s "$probe_file" ]; then
    ready=1
    echo "Wine is ready after $try run(s) of brlform.exe"
    break
  fi
  sleep 1
done
rm -f "$probe_file"
if [ "$ready" != 1 ]; then
  echo "Wine did not get ready: brlform.exe failed 30 runs; the last said:" >&2
  cat "$probe/run.log" >&2
  exit 1
fi

ctest --test-dir "$win" --output-on-failure -j "$jobs"
