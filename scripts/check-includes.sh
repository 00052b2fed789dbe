#!/usr/bin/env bash
# Checks that every include in src/ points down the layers:
#   main > cmdline > layout > translation > input > documents, console
#   > system > text
# A folder includes its own files and those of lower layers only. Inside
# documents/, the readers of one format (rtf/, docx/, odt/) include the
# shared files and package/, never another format's folder. Prints every
# include that breaks the rule and exits 1 when there is one.
set -euo pipefail
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../src" && pwd)"
rank() {
  case "$1" in
    main) echo 8 ;; cmdline) echo 7 ;; layout) echo 6 ;; translation) echo 5 ;;
    input) echo 4 ;; documents | console) echo 3 ;; system) echo 2 ;;
    text) echo 1 ;;
    *) echo 0 ;;
  esac
}
status=0
while IFS= read -r line; do
  file="${line%%:*}"
  target="$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${line#*:}")"
  from="${file#"$src"/}"
  from_top="${from%%/*}"
  to_top="${target%%/*}"
  [ "$target" = "$to_top" ] && continue  # a generated header beside the file
  ok=0
  if [ "$from_top" = "$to_top" ]; then
    ok=1
    if [ "$from_top" = documents ]; then
      from_sub="$(cut -d/ -f2 <<<"$from")"
      to_sub="$(cut -d/ -f2 <<<"$target")"
      case "$from_sub" in
        rtf | docx | odt)
          [ "$to_sub" = "$from_sub" ] || [ "$to_sub" = package ] ||
            [[ "$to_sub" != */* && "$target" != documents/*/* ]] || ok=0 ;;
        package) [ "$to_sub" = package ] || ok=0 ;;
      esac
    fi
  elif [ "$(rank "$to_top")" -lt "$(rank "$from_top")" ] &&
       [ "$(rank "$to_top")" -gt 0 ]; then
    ok=1
  fi
  if [ "$ok" = 0 ]; then
    echo "src/$from includes \"$target\"" >&2
    status=1
  fi
done < <(grep -rH '^#include "' "$src" --include='*.h' --include='*.cc' --include='*.in')
exit "$status"
