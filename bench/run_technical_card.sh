#!/usr/bin/env bash
# Builds and runs the technical card benchmark: the order technical card of
# 50 positions of the demo products, end to end through the orders
# register's button, beside the bare calculations and the bare block fill.
exec "$(dirname "$0")/run_bench.sh" bench_technical_card "$@"
