#!/usr/bin/env bash
# Builds brlform for Release in its own tree and packs it as a Debian package
# with CPack, from the project's install rules:
#   build-deb/brlform_<version>_<architecture>.deb
# Installs what is missing first (with apt-get, only when something is).
# Install it with: apt install ./build-deb/brlform_<version>_amd64.deb
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
brlform_install_missing "${BRLFORM_BUILD_PACKAGES[@]}" "${BRLFORM_DEB_PACKAGES[@]}"

# The dates in the package (changelog, copyright years, banner) are those of
# the last commit, so that a rebuild of the same sources gives the same files.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] &&
   epoch="$(git -C "$root" log -1 --format=%ct 2>/dev/null)"; then
  export SOURCE_DATE_EPOCH="$epoch"
fi

build="$root/build-deb"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build"
rm -f "$build"/brlform_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/brlform_*.deb
