#!/usr/bin/env bash
# Builds brlform when needed and runs it: scripts/run.sh <Indatei> <Outdatei> [Schalter]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
brlform_install_missing "${BRLFORM_BUILD_PACKAGES[@]}" "${BRLFORM_RUNTIME_PACKAGES[@]}"

build="$root/build-release"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$build" --target brlform >/dev/null
exec "$build/brlform" "$@"
