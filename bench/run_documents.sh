#!/usr/bin/env bash
# Times the document engine (bench_documents) and prints one line per goal
# (bench/documents_summary.js): position blocks linear, the save close to a
# bare deflate, the peak memory of a 100 000-row fill and of the costliest
# templates the package limits accept, and the rows document against
# docxtemplater. The engine's and docxtemplater's rows runs are
# interleaved round by round, so that both see the same machine load, and
# both deflate at level 1. docxtemplater comes from npm and is installed for
# this benchmark only, under build/bench-node (Node.js from Debian's archive).
# Usage: bench/run_documents.sh [ROUNDS]   (default 5)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-5}"
"$root/scripts/setup.sh"

if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends nodejs npm
fi
node_dir="$root/build/bench-node"
mkdir -p "$node_dir"
if [ ! -d "$node_dir/node_modules/docxtemplater" ] || [ ! -d "$node_dir/node_modules/pizzip" ]; then
  (cd "$node_dir" && npm install --no-audit --no-fund --silent docxtemplater@3 pizzip@3)
fi

build="$root/build/bench"
export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOKNA_BENCH=ON >/dev/null
cmake --build "$build" --target bench_documents
bench="$build/bench/bench_documents"

work="$root/build/bench-documents"
rm -rf "$work"
mkdir -p "$work"
export OKNA_BENCH_DOCX="$work"
for round in $(seq 1 "$rounds"); do
  echo "round $round of $rounds"
  "$bench" --benchmark_filter='BM_FillRows' --benchmark_out="$work/rows-$round.json" \
    --benchmark_out_format=json >/dev/null
  for rows in 1000 10000; do
    iterations=$((rows == 1000 ? 10 : 3))
    NODE_PATH="$node_dir/node_modules" node "$root/bench/docxtemplater_rows.js" "$work" "$rows" "$iterations" \
      > "$work/docxtemplater-$rows-$round.txt"
  done
done
"$bench" --benchmark_filter='BM_FillBlocks|BM_SaveRows|BM_DeflateRows' --benchmark_repetitions=3 \
  --benchmark_out="$work/engine.json" --benchmark_out_format=json
"$bench" --memory 100000 > "$work/memory.txt"
for kind in paragraphs paragraphs-text elements-text noise names; do
  "$bench" --limits "$kind" > "$work/limits-$kind.txt"
done
echo
node "$root/bench/documents_summary.js" "$work" "$rounds"
