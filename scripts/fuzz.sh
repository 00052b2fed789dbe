#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for a while.
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
# New inputs go to fuzz/findings/<target>/ (not committed); a crash leaves its
# input there as crash-*, to be replayed with build-fuzz/<target> FILE.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
brlform_install_missing "${BRLFORM_BUILD_PACKAGES[@]}" "${BRLFORM_FUZZ_PACKAGES[@]}"

seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] &&
  targets=(line_list_fuzzer rtf_reader_fuzzer param_class_fuzzer page_formatter_fuzzer)

build="$root/build-fuzz"
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF -DBUILD_TESTING=OFF -DBRLFORM_BUILD_FUZZERS=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer" >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

for target in "${targets[@]}"; do
  findings="$root/fuzz/findings/$target"
  mkdir -p "$findings"
  echo "== $target: $seconds s"
  # The seeds are read, new inputs written to findings/; crash files land
  # there too. -timeout catches inputs that take far longer than the rest.
  (cd "$findings" && "$build/$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 "$findings" "$root/fuzz/corpus/$target" \
    2>"$findings/log.txt") || {
    tail -n 40 "$findings/log.txt"
    echo "$target failed; its input is in $findings" >&2
    exit 1
  }
  grep -E '^(Done|stat::number_of_executed_units|#[0-9]+.*DONE)' "$findings/log.txt" | tail -n 2
done
