#!/usr/bin/env bash
# Builds and runs the start benchmark: the program's start on the demo
# installation until the orders register shows its first rows, beside an
# empty Qt Widgets window, each in fresh processes on Qt's offscreen platform.
exec "$(dirname "$0")/run_bench.sh" bench_start "$@"
