#!/usr/bin/env bash
# Builds and runs the order documents benchmark: the invoice and the order
# calculation of an order of 200 positions, end to end through the orders
# register's buttons, beside the fill alone of the same data.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build/bench"
export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOKNA_BENCH=ON >/dev/null
cmake --build "$build" --target bench_order_documents
"$build/bench/bench_order_documents" "$@"
