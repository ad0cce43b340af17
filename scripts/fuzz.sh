#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for the given number of seconds (default 60), or only the targets named:
#     scripts/fuzz.sh [SECONDS] [TARGET...]
# Each target's corpus grows in build/fuzz/corpus/<target>, started from its seeds
# (the demo installation's files); a crash is written to build/fuzz/crashes/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
seconds="${1:-60}"
[ $# -gt 0 ] && shift
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
fi
build="$root/build/fuzz"
export CCACHE_BASEDIR="$root"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOKNA_FUZZ=ON >/dev/null
if [ $# -gt 0 ]; then targets=("$@"); else mapfile -t targets < "$build/fuzz/targets.txt"; fi
cmake --build "$build" --target "${targets[@]}"
mkdir -p "$build/crashes"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
status=0
for t in "${targets[@]}"; do
  [ -n "$t" ] || continue
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  echo "== $t: $seconds s"
  "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$build/crashes/$t-" -print_final_stats=1 "$corpus" "$build/fuzz/seeds/$t" \
    2>"$build/$t.log" || { status=1; echo "   failed: see $build/$t.log and $build/crashes/"; }
  grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$build/$t.log" | tail -1 || true
done
exit $status
