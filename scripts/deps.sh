#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when one is
# missing. Sourced by run.sh and test.sh.
brlform_install_missing() {
  local missing=()
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# zlib inflates the parts of DOCX and ODT packages; expat parses their XML.
BRLFORM_BUILD_PACKAGES=(cmake ninja-build g++ libc6-dev zlib1g-dev libexpat1-dev)
BRLFORM_TEST_PACKAGES=(libgtest-dev googletest)
# clang with libFuzzer and the sanitizer runtimes, for scripts/fuzz.sh: the
# distribution's default version, whichever that is.
BRLFORM_FUZZ_PACKAGES=(clang libclang-rt-dev)
