#!/usr/bin/env bash
# Builds and runs the pricing benchmark: the position dialog's OK on 50 fresh
# positions of the demo products and "Пересчитать" of the order, beside the
# bare product calculation, and OK after 200 OKs on one position.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build/bench"
export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOKNA_BENCH=ON >/dev/null
cmake --build "$build" --target bench_positions
"$build/bench/bench_positions" "$@"
