#!/usr/bin/env bash
# Speed and memory benchmark of brlform, with GNU fold (fold -s -w 32) as the
# baseline: bench/run.sh [--quick] [--shape NAME]
#   --quick       only the inputs at a tenth of their size (a smoke run), and
#                 no gigabyte row nor 150 MB document rows
#   --shape NAME  only that shape (prose oneline spaces longwords empty utf8
#                 utf8wide utf16 rtf docx odt), or braille for the output
#                 formats' rows; the gigabyte row comes with prose, the
#                 150 MB document rows with docx and odt
#   --shape translation
#                 only the translation row: brlform /T:2 on 10 MB of German
#                 prose against lou_translate --forward de-g2.ctb (liblouis's
#                 own tool, from liblouis-bin) on the same text, run once
# The document shapes (docx, odt) are measured on the size of their main XML
# part, which fold reads in their place.
# BENCH_REPEATS (default 5) sets how often each command runs; the table shows the
# least CPU time (user + sys) of those runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
data="$root/bench/data" out="$root/bench/out" build="$root/build-release"
repeats="${BENCH_REPEATS:-5}" quick=0 only=""
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=1 ;;
    --shape) only="${2:?--shape needs a name}"; shift ;;
    *) echo "usage: bench/run.sh [--quick] [--shape NAME]" >&2; exit 2 ;;
  esac
  shift
done

# shape, size in MB (10^6 bytes), file extension
shapes=(prose:100:txt oneline:20:txt spaces:20:txt longwords:20:txt empty:10:txt utf8:50:txt utf8wide:50:txt utf16:50:txt rtf:50:rtf docx:50:docx odt:50:odt)

if [ -n "$only" ] && [ "$only" != braille ] && [ "$only" != translation ] &&
   [[ " ${shapes[*]} " != *" $only:"* ]]; then
  echo "bench/run.sh: unknown shape $only" >&2
  exit 2
fi

# Tools: build packages as the project scripts install them; /usr/bin/time only when missing.
# shellcheck source=scripts/deps.sh
source "$root/scripts/deps.sh"
brlform_install_missing "${BRLFORM_BUILD_PACKAGES[@]}"
[ -x /usr/bin/time ] || brlform_install_missing time
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$build" --target brlform >/dev/null
brlform="$build/brlform" gen="$build/make_inputs"
if [ ! -x "$gen" ] || [ "$root/bench/make_inputs.cc" -nt "$gen" ]; then
  g++ -std=c++20 -O2 -Wall -Wextra -o "$gen" "$root/bench/make_inputs.cc" -lz
fi
mkdir -p "$data" "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# cpu_once SINK CMD...: runs CMD with stdout to SINK and stdin from /dev/null and
# prints its CPU time in seconds. bash's `time` counts to the millisecond and adds
# no process of its own; /usr/bin/time rounds to 10 ms and is used for the peak.
cpu_once() {
  local sink="$1" t
  shift
  t=$( { TIMEFORMAT='%3U %3S'; time "$@" >"$sink" 2>"$tmp/stderr" </dev/null; } 2>&1)
  echo "$t" | awk '{ printf "%.3f\n", $1 + $2 }'
}

min() { awk -v a="$1" -v b="$2" 'BEGIN { print (a < b ? a : b) }'; }

# brlform_ok OUT: whether the last run wrote OUT and said OK on its "Erstelle" line
brlform_ok() { grep -q 'Erstelle.*OK\.' "$tmp/brlform.log" && [ -f "$1" ]; }

# measure SHAPE TAG FILE: one run of brlform under /usr/bin/time for its peak
# memory (b_kb), then brlform and fold in turn, $repeats times each; sets b_cpu
# and f_cpu (least CPU seconds) and b_ok (0 when brlform failed).
measure() {
  local in="$3" bout="$out/$1_$2.brl" fout="$out/$1_$2.fold" i r text="$3"
  [ -f "$3.xml" ] && text="$3.xml"  # a document: fold reads its XML
  b_cpu=1e9 f_cpu=1e9 b_ok=1
  rm -f "$bout"
  /usr/bin/time -f '%M' -o "$tmp/mem" "$brlform" "$in" "$bout" >"$tmp/brlform.log" 2>&1 </dev/null
  b_kb=$(tail -n 1 "$tmp/mem")
  brlform_ok "$bout" || b_ok=0
  for ((i = 0; i < repeats; i++)); do
    rm -f "$bout"
    r=$(cpu_once "$tmp/brlform.log" "$brlform" "$in" "$bout")
    if brlform_ok "$bout"; then b_cpu=$(min "$r" "$b_cpu"); else b_ok=0; fi
    rm -f "$fout"
    f_cpu=$(min "$(cpu_once "$fout" fold -s -w 32 "$text")" "$f_cpu")
  done
}

# input_file SHAPE TAG MB EXT: generates the file when missing (delete bench/data/
# after changing the generator) and prints its path.
input_file() {
  local file="$data/$1_$2.$4" bytes=$(($3 * 1000000))
  [ "$2" = tenth ] && bytes=$((bytes / 10))
  [ -s "$file" ] || "$gen" "$1" "$bytes" "$file"
  echo "$file"
}

echo "brlform vs. fold -s -w 32: CPU time (user+sys), least of $repeats runs; $(date -u '+%Y-%m-%d %H:%M UTC')"
fmt='%-10s %8s %12s %9s %14s %10s %11s %8s\n'
printf "$fmt" shape "size MB" "brlform MB/s" "fold MB/s" "brlform/fold" "peak MiB" linearity "out MB"
for entry in "${shapes[@]}"; do
  IFS=: read -r shape mb ext <<<"$entry"
  [ -n "$only" ] && [ "$only" != "$shape" ] && continue
  tags=(full tenth)
  [ "$quick" = 1 ] && tags=(tenth)
  declare -A cpu=() size=()
  ok=1
  for tag in "${tags[@]}"; do
    in=$(input_file "$shape" "$tag" "$mb" "$ext")
    measure "$shape" "$tag" "$in"
    size[$tag]=$(stat -c %s "$in")
    [ -f "$in.xml" ] && size[$tag]=$(stat -c %s "$in.xml")
    cpu[$tag]=$b_cpu
    if [ "$tag" = "${tags[0]}" ]; then  # the row shows the first (largest) size
      row_kb=$b_kb row_f=$f_cpu row_ok=$b_ok row_out=$(stat -c %s "$out/${shape}_$tag.brl" 2>/dev/null || echo 0)
    fi
    [ "$b_ok" = 1 ] || ok=0
  done
  t0=${tags[0]}
  read -r mbytes fold_rate <<<"$(awk -v s="${size[$t0]}" -v f="$row_f" 'BEGIN { printf "%.1f %.0f", s / 1e6, s / 1e6 / (f > 0.001 ? f : 0.001) }')"
  if [ "$row_ok" != 1 ]; then
    printf "$fmt" "$shape" "$mbytes" "n/a (load failed)" "$fold_rate" - - - -
    continue
  fi
  lin=-
  if [ "$quick" = 0 ] && [ "$ok" = 1 ]; then
    lin=$(awk -v cf="${cpu[full]}" -v sf="${size[full]}" -v ct="${cpu[tenth]}" -v st="${size[tenth]}" \
      'BEGIN { ct = ct > 0.001 ? ct : 0.001; printf "%.2f", (cf / sf) / (ct / st) }')
  fi
  awk -v s="${size[$t0]}" -v b="${cpu[$t0]}" -v f="$row_f" -v kb="$row_kb" -v o="$row_out" \
    -v name="$shape" -v lin="$lin" -v fmt="$fmt" 'BEGIN {
      b = b > 0.001 ? b : 0.001; f = f > 0.001 ? f : 0.001
      printf fmt, name, sprintf("%.1f", s / 1e6), sprintf("%.0f", s / 1e6 / b),
        sprintf("%.0f", s / 1e6 / f), sprintf("%.2f", b / f), sprintf("%.1f", kb / 1024), lin,
        sprintf("%.1f", o / 1e6) }'
done
# A gigabyte of prose, run once: the peak memory must not grow with the input.
if [ "$quick" = 0 ] && { [ -z "$only" ] || [ "$only" = prose ]; }; then
  in=$(input_file prose giga 1000 txt)
  rm -f "$out/prose_giga.brl"
  /usr/bin/time -f '%M %U %S' -o "$tmp/mem" "$brlform" "$in" "$out/prose_giga.brl" >"$tmp/brlform.log" 2>&1 </dev/null
  if brlform_ok "$out/prose_giga.brl"; then
    read -r kb user sys <<<"$(tail -n 1 "$tmp/mem")"
    awk -v s="$(stat -c %s "$in")" -v kb="$kb" -v c="$(awk -v u="$user" -v y="$sys" 'BEGIN { print u + y }')" \
      -v o="$(stat -c %s "$out/prose_giga.brl")" -v fmt="$fmt" 'BEGIN {
        printf fmt, "prose 1 GB", sprintf("%.1f", s / 1e6), sprintf("%.0f", s / 1e6 / c), "-", "-",
          sprintf("%.1f", kb / 1024), "-", sprintf("%.1f", o / 1e6) }'
  else
    printf "$fmt" "prose 1 GB" 1000 "n/a (failed)" - - - - -
  fi
  rm -f "$out/prose_giga.brl"
fi
# The output formats: a .pef and a .brf of prose in the characters of the
# Eurobraille code against the .brl of the same input (CPU time, peak).
if [ -z "$only" ] || [ "$only" = braille ]; then
  tag=full
  [ "$quick" = 1 ] && tag=tenth
  in=$(input_file braille "$tag" 50 txt)
  echo "Output formats on $(awk -v s="$(stat -c %s "$in")" 'BEGIN { printf "%.1f", s / 1e6 }') MB of prose in Eurobraille characters:"
  ffmt='%-7s %8s %10s %9s %8s\n'
  printf "$ffmt" output "CPU s" "vs .brl" "peak MiB" "out MB"
  base=""
  for ext in brl pef brf; do
    o="$out/braille_$tag.$ext" c=1e9
    rm -f "$o"
    /usr/bin/time -f '%M' -o "$tmp/mem" "$brlform" "$in" "$o" >"$tmp/brlform.log" 2>&1 </dev/null
    kb=$(tail -n 1 "$tmp/mem")
    if ! brlform_ok "$o"; then
      printf "$ffmt" ".$ext" "n/a (failed)" - - -
      continue
    fi
    for ((i = 0; i < repeats; i++)); do
      rm -f "$o"
      c=$(min "$(cpu_once "$tmp/brlform.log" "$brlform" "$in" "$o")" "$c")
    done
    [ "$ext" = brl ] && base=$c
    awk -v c="$c" -v b="${base:-$c}" -v kb="$kb" -v o="$(stat -c %s "$o")" -v name=".$ext" -v fmt="$ffmt" 'BEGIN {
      printf fmt, name, sprintf("%.3f", c), sprintf("%.2f", c / (b > 0.001 ? b : 0.001)),
        sprintf("%.1f", kb / 1024), sprintf("%.1f", o / 1e6) }'
    rm -f "$o"
  done
fi

# Braille translation, run once (a minute each): brlform /T:2 against liblouis's
# own lou_translate on the same German prose; its time is liblouis's.
if [ "$quick" = 0 ] && { [ -z "$only" ] || [ "$only" = translation ]; }; then
  brlform_install_missing liblouis20 liblouis-data liblouis-bin
  in=$(input_file german full 10 txt)
  tail -c +4 "$in" >"$tmp/german.txt"  # lou_translate reads no byte-order mark
  rm -f "$out/german.brl"
  /usr/bin/time -f '%M %U %S' -o "$tmp/mem" "$brlform" "$in" "$out/german.brl" /T:2 >"$tmp/brlform.log" 2>&1 </dev/null
  if brlform_ok "$out/german.brl"; then
    read -r kb user sys <<<"$(tail -n 1 "$tmp/mem")"
    l_cpu=$(cpu_once "$out/german.lou" bash -c 'exec lou_translate --forward de-g2.ctb <"$1"' _ "$tmp/german.txt")
    awk -v s="$(stat -c %s "$in")" -v kb="$kb" -v b="$(awk -v u="$user" -v y="$sys" 'BEGIN { print u + y }')" \
      -v l="$l_cpu" -v o="$(stat -c %s "$out/german.brl")" 'BEGIN {
        printf "translation: brlform /T:2 %.1f s, lou_translate de-g2.ctb %.1f s CPU on %.1f MB of German prose: %.2fx; peak %.1f MiB; out %.1f MB\n",
          b, l, s / 1e6, b / (l > 0.001 ? l : 0.001), kb / 1024, o / 1e6 }'
  else
    echo "translation: n/a (brlform /T:2 failed)"
  fi
  rm -f "$out/german.brl" "$out/german.lou"
fi

# Documents of 150 MB of XML each, run once: far more than the 64 MiB a run
# may take, so the peak shows whether the document is ever held whole.
for shape in docx odt; do
  { [ "$quick" = 0 ] && { [ -z "$only" ] || [ "$only" = "$shape" ]; }; } || continue
  in=$(input_file "$shape" large 150 "$shape")
  rm -f "$out/${shape}_large.brl"
  /usr/bin/time -f '%M %U %S' -o "$tmp/mem" "$brlform" "$in" "$out/${shape}_large.brl" >"$tmp/brlform.log" 2>&1 </dev/null
  if brlform_ok "$out/${shape}_large.brl"; then
    read -r kb user sys <<<"$(tail -n 1 "$tmp/mem")"
    awk -v s="$(stat -c %s "$in.xml")" -v kb="$kb" -v c="$(awk -v u="$user" -v y="$sys" 'BEGIN { print u + y }')" \
      -v o="$(stat -c %s "$out/${shape}_large.brl")" -v name="$shape 150 MB" -v fmt="$fmt" 'BEGIN {
        printf fmt, name, sprintf("%.1f", s / 1e6), sprintf("%.0f", s / 1e6 / c), "-", "-",
          sprintf("%.1f", kb / 1024), "-", sprintf("%.1f", o / 1e6) }'
  else
    printf "$fmt" "$shape 150 MB" 150 "n/a (failed)" - - - - -
  fi
  rm -f "$out/${shape}_large.brl"
done
# What a run costs before any text: included in every figure above, most of all at a tenth.
tiny="$root/examples/beispiel.txt" start=1e9
for ((i = 0; i < repeats; i++)); do
  rm -f "$out/startup.brl"
  start=$(min "$(cpu_once "$tmp/brlform.log" "$brlform" "$tiny" "$out/startup.brl")" "$start")
done
echo "brlform on examples/beispiel.txt ($(stat -c %s "$tiny") bytes): $(awk -v t="$start" 'BEGIN { printf "%.0f", t * 1000 }') ms CPU"
