#!/usr/bin/env bash
# Builds the Debian package (scripts/build-deb.sh, in build-deb/) and checks
# it: its fields and dependencies (dpkg-deb -f), its files (dpkg-deb -c: every
# installed program in /usr/bin with its compressed manual page, copyright and
# changelog, all owned by root), the unpacked programs (stripped, brlform laying
# out the example and showing the package's version), and lintian without
# errors. Exits 1 when a check fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
brlform_install_missing "${BRLFORM_DEB_TEST_PACKAGES[@]}"

"$root/scripts/build-deb.sh" >/dev/null
version="$(sed -n 's/^project(brlform VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
arch="$(dpkg --print-architecture)"
deb="$root/build-deb/brlform_${version}_${arch}.deb"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
check() {  # check DESCRIPTION COMMAND...
  local what="$1"
  shift
  "$@" || fail "$what"
}
[ -f "$deb" ] || { echo "FAIL: no package $deb" >&2; exit 1; }

# Fields. A relation field's package names, one a line, versions and
# alternatives' bars dropped.
field() { dpkg-deb -f "$deb" "$1"; }
names() { field "$1" | tr ',|' '\n\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | grep -v '^$'; }
check "Package is brlform" [ "$(field Package)" = brlform ]
check "Version is $version" [ "$(field Version)" = "$version" ]
check "Architecture is $arch" [ "$(field Architecture)" = "$arch" ]
check "Section is text" [ "$(field Section)" = text ]
check "Maintainer has an address" grep -q '^[^<]\+ <[^@>]\+@[^>]\+>$' <<<"$(field Maintainer)"
check "Description has a synopsis and more" [ "$(field Description | wc -l)" -gt 2 ]
for pkg in libc6 libexpat1 zlib1g; do
  check "Depends names $pkg" grep -qx "$pkg" <<<"$(names Depends)"
done
for pkg in libcanberra0 liblouis20 liblouis-data; do
  check "Recommends names $pkg" grep -qx "$pkg" <<<"$(names Recommends)"
  check "Depends does not name $pkg" test -z "$(names Depends | grep -x "$pkg")"
done

# Files: root's, and every program with its manual page.
contents="$(dpkg-deb -c "$deb")"
check "every file is owned by root" test -z "$(awk '$2 != "root/root"' <<<"$contents")"
paths="$(awk '{print $6}' <<<"$contents" | sed 's|^\./|/|')"
programs="$(grep '^/usr/bin/.' <<<"$paths" | sed 's|^/usr/bin/||' || true)"
for program in brlform brltext rtf2text; do
  check "/usr/bin/$program is in the package" grep -qx "$program" <<<"$programs"
done
for program in $programs; do
  check "$program has its manual page" grep -qx "/usr/share/man/man1/$program.1.gz" <<<"$paths"
done
for path in /usr/share/doc/brlform/copyright /usr/share/doc/brlform/changelog.gz; do
  check "$path is in the package" grep -qx "$path" <<<"$paths"
done
check "nothing outside /usr" test -z "$(grep -v '^/usr/' <<<"$paths" | grep -vx '/')"

# The unpacked files.
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
for program in $programs; do
  check "$program is stripped" grep -q ', stripped' <<<"$(file -b "$unpacked/usr/bin/$program")"
done
for page in "$unpacked"/usr/share/man/man1/*.gz "$unpacked"/usr/share/doc/brlform/changelog.gz; do
  name="${page#"$unpacked"}"
  check "$name is whole gzip" gzip -t "$page"
  # gzip -9n: no time stamp (bytes 4-7) and the best compression (byte 8).
  check "$name is packed by gzip -9n" \
    [ "$(od -A n -t x1 -j 4 -N 5 "$page" | tr -d ' ')" = 0000000002 ]
done
check "the manual page of brlform is German" \
  grep -q '^\.SH BESCHREIBUNG' <<<"$(zcat "$unpacked/usr/share/man/man1/brlform.1.gz")"
check "changelog's entry is version $version" \
  grep -q "^brlform ($version) " <<<"$(zcat "$unpacked/usr/share/doc/brlform/changelog.gz" | head -1)"
check "copyright is machine-readable" \
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  <<<"$(head -1 "$unpacked/usr/share/doc/brlform/copyright")"
banner="$("$unpacked/usr/bin/brlform" </dev/null 2>&1 || true)"
check "brlform's banner shows V$version" grep -q "^brlform V$version (" <<<"$banner"
"$unpacked/usr/bin/brlform" "$root/examples/beispiel.txt" "$unpacked/beispiel.brl" \
  </dev/null >/dev/null 2>&1 || true
check "brlform lays out the example" grep -q $'#a\f' "$unpacked/beispiel.brl"

# Debian's checker: errors fail, warnings are shown.
if ! lintian --fail-on error "$deb"; then
  fail "lintian reports an error"
fi

if [ "$failures" -ne 0 ]; then
  echo "Debian package: $failures checks failed" >&2
  exit 1
fi
echo "Debian package $(basename "$deb"): all checks passed"
