#!/usr/bin/env bash
# Builds and runs the database benchmark: the orders list of 100 000 orders
# through the program's layer against a raw fetch on Firebird's interface
# and isql-fb, first fetch and warm fetches apart.
exec "$(dirname "$0")/run_bench.sh" bench_database "$@"
