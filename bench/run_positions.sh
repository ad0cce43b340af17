#!/usr/bin/env bash
# Builds and runs the pricing benchmark: the position dialog's OK on 50 fresh
# positions of the demo products and "Пересчитать" of the order, beside the
# bare product calculation, and OK after 200 OKs on one position.
exec "$(dirname "$0")/run_bench.sh" bench_positions "$@"
