#!/usr/bin/env bash
# Builds and runs the order documents benchmark: the invoice and the order
# calculation of an order of 200 positions, end to end through the orders
# register's buttons, beside the fill alone of the same data.
exec "$(dirname "$0")/run_bench.sh" bench_order_documents "$@"
