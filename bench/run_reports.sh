#!/usr/bin/env bash
# Builds and runs the period reports benchmark: the three reports of one
# month holding the same 1 000 orders, on databases of 1 000, 10 000 and
# 100 000 stored orders, the database part and the whole report.
exec "$(dirname "$0")/run_bench.sh" bench_reports "$@"
