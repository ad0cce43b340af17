#!/usr/bin/env bash
# Builds and runs the database benchmark: the orders list of 100 000 orders
# through the program's layer against isql-fb.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build/bench"
export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOKNA_BENCH=ON >/dev/null
cmake --build "$build" --target bench_database
"$build/bench/bench_database" "$@"
