#!/usr/bin/env bash
# Builds and runs the product calculation benchmark on the demo range.
exec "$(dirname "$0")/run_bench.sh" bench_raschet "$@"
