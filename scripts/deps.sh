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
# liblouis translates into Braille for /T:; the program opens it at run
# time and runs without it otherwise. The tests hold the translation to
# liblouis's own lou_translate (liblouis-bin).
BRLFORM_RUNTIME_PACKAGES=(liblouis20 liblouis-data)
# The PEF schema (inside brailleUtils-core.jar, taken out with unzip) and
# xmllint check every PEF the tests write; liblouis's display tables hold
# the cells the code tables are checked against.
BRLFORM_TEST_PACKAGES=(libgtest-dev googletest libbrailleutils-java
  libxml2-utils unzip liblouis20 liblouis-data liblouis-bin)
# The Debian package (scripts/build-deb.sh): CPack finds its dependencies
# with dpkg-shlibdeps (dpkg-dev) and file; lintian checks it
# (scripts/test-deb.sh).
BRLFORM_DEB_PACKAGES=(dpkg-dev file)
BRLFORM_DEB_TEST_PACKAGES=(lintian)
# clang with libFuzzer and the sanitizer runtimes, for scripts/fuzz.sh: the
# distribution's default version, whichever that is.
BRLFORM_FUZZ_PACKAGES=(clang libclang-rt-dev)
# The Windows build: the mingw-w64 cross compiler (POSIX threads), zlib built
# for it, and groff for the manual as text; Wine and a German locale to test
# it here.
BRLFORM_WINDOWS_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix
  libz-mingw-w64-dev groff-base)
BRLFORM_WINE_PACKAGES=(wine64 wine locales googletest python3)

# Generates the de_DE.UTF-8 locale when it is missing; Wine started under it
# is a German Windows (ANSI code page 1252, OEM code page 850).
brlform_german_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
}
