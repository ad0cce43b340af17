#!/usr/bin/env bash
# Times filling documents on the document engine (bench_documents) and fills
# the same rows template with docxtemplater, then prints how many times
# faster the engine is. docxtemplater comes from npm and is installed for
# this benchmark only, under build/bench-node (Node.js from Debian's archive).
# Extra arguments go to bench_documents.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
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

work="$root/build/bench-documents"
rm -rf "$work"
mkdir -p "$work"
OKNA_BENCH_DOCX="$work" "$build/bench/bench_documents" \
  --benchmark_out="$work/engine.json" --benchmark_out_format=json "$@"

theirs="$(NODE_PATH="$node_dir/node_modules" node "$root/bench/docxtemplater_rows.js" "$work" 20)"
node -e '
const report = require(process.argv[1]);
const theirs = Number(process.argv[2]);
const rows = report.benchmarks.find((b) => b.name === "BM_FillRows");
if (!rows) { console.log("docxtemplater: " + theirs.toFixed(1) + " ms per document (BM_FillRows not run)"); process.exit(0); }
const ours = rows.real_time;
console.log("rows document, 1 000 rows: engine " + ours.toFixed(1) + " ms, docxtemplater " + theirs.toFixed(1) +
            " ms per document; the engine is " + (theirs / ours).toFixed(2) + " times as fast (goal: 2)");
' "$work/engine.json" "$theirs"
