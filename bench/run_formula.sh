#!/usr/bin/env bash
# Builds and runs the formula benchmark: compile and evaluation speed of the
# formula language beside muParser on the same expressions.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
if ! dpkg-query -W -f='${Status}' libmuparser-dev 2>/dev/null | grep -q 'install ok installed'; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends libmuparser-dev
fi
exec "$root/bench/run_bench.sh" bench_formula "$@"
