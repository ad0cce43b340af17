#!/usr/bin/env bash
# Builds and runs the technical card benchmark: the order technical card of
# 50 positions of the demo products, end to end through the orders
# register's button, beside the bare calculations and the bare block fill.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build/bench"
export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOKNA_BENCH=ON >/dev/null
cmake --build "$build" --target bench_technical_card
"$build/bench/bench_technical_card" "$@"
