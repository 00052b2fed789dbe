#!/usr/bin/env bash
# Cross-builds brlform.exe, rtf2text.exe, brltext.exe and brlview.exe for
# 64-bit Windows with mingw-w64 and packs them with the German user text
# LIESMICH.txt and the manual into a zip:
#   build-windows/brlform-<version>-win64.zip
# Installs what is missing first (with apt-get, only when something is).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
brlform_install_missing "${BRLFORM_WINDOWS_PACKAGES[@]}"

build="$root/build-windows"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G ZIP >/dev/null)
ls "$build"/brlform-*-win64.zip
