#!/usr/bin/env bash
# Builds and runs the product calculation benchmark on the demo range.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build/bench"
export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOKNA_BENCH=ON >/dev/null
cmake --build "$build" --target bench_raschet
"$build/bench/bench_raschet" "$@"
