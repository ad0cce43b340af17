#!/usr/bin/env bash
# Builds one benchmark in Release (build tree build/bench) and runs it:
# run_bench.sh TARGET [arguments of the benchmark...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target="$1"
shift
"$root/scripts/setup.sh"
build="$root/build/bench"
export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOKNA_BENCH=ON >/dev/null
cmake --build "$build" --target "$target"
exec "$build/bench/$target" "$@"
