#!/usr/bin/env bash
# Builds and runs the orders benchmark: the orders register on 100 000 and
# 1 000 000 orders (first screen, memory, an order at the end of the list)
# against isql-fb fetching the same select.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build/bench"
export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOKNA_BENCH=ON >/dev/null
cmake --build "$build" --target bench_orders
"$build/bench/bench_orders" "$@"
