#!/usr/bin/env bash
# Builds and runs the orders benchmark: the orders register on 100 000 and
# 1 000 000 orders (first screen, memory, an order at the end of the list)
# against isql-fb fetching the same select.
exec "$(dirname "$0")/run_bench.sh" bench_orders "$@"
