#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each of them (all of
# fuzz/targets.txt unless named). FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
# lowers the limits on sizes there (a package's inflated parts), so that the
# fuzzer parses instead of filling memory; nothing else is built with it.
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
#     fuzzes for a while; new inputs go to fuzz/findings/<target>/ (not
#     committed) and are read again by the next run.
#   scripts/fuzz.sh --runs N [target ...]
#     the same N inputs on every machine and every time: seed 1, only the
#     committed seeds read, the address layout fixed (scripts/test.sh does
#     this); new inputs are thrown away.
# Either way a crash leaves its input in fuzz/findings/<target>/ as crash-*,
# to be replayed with build-fuzz/<target> FILE.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
brlform_install_missing "${BRLFORM_BUILD_PACKAGES[@]}" "${BRLFORM_FUZZ_PACKAGES[@]}"

runs=""
seconds=60
if [ "${1:-}" = "--runs" ]; then
  runs="${2:?--runs needs a number}"
  shift 2
elif [ $# -gt 0 ]; then
  seconds="$1"
  shift
fi
targets=("$@")
# Every target by default: the list that fuzz/CMakeLists.txt builds.
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(grep -E '^[a-z0-9_]+$' "$root/fuzz/targets.txt")
fi

build="$root/build-fuzz"
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF -DBUILD_TESTING=OFF -DBRLFORM_BUILD_FUZZERS=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer -DFUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION" >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

# Where the addresses of a run change, so do the values that libFuzzer sees
# compared, and with them the inputs it makes: a fixed layout keeps a fixed
# run the same.
fixed_layout=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
  fixed_layout=(setarch "$(uname -m)" -R)
fi

for target in "${targets[@]}"; do
  findings="$root/fuzz/findings/$target"
  mkdir -p "$findings"
  # -timeout catches inputs that take far longer than the rest.
  common=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/")
  # The names of a format, offered to the fuzzer as words to put in.
  [ -f "$root/fuzz/$target.dict" ] && common+=(-dict="$root/fuzz/$target.dict")
  if [ -n "$runs" ]; then
    echo "== $target: $runs runs, seed 1"
    scratch="$(mktemp -d)"
    status=0
    "${fixed_layout[@]}" "$build/$target" -seed=1 -runs="$runs" "${common[@]}" \
      "$scratch" "$root/fuzz/corpus/$target" 2>"$findings/log.txt" || status=$?
    rm -rf "$scratch"
  else
    echo "== $target: $seconds s"
    # The seeds are read, new inputs written to findings/.
    status=0
    "$build/$target" -max_total_time="$seconds" "${common[@]}" \
      "$findings" "$root/fuzz/corpus/$target" 2>"$findings/log.txt" || status=$?
  fi
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$findings/log.txt"
    echo "$target failed; its input is in $findings" >&2
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|#[0-9]+.*DONE)' "$findings/log.txt" | tail -n 2
done
