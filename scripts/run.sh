#!/usr/bin/env bash
# Sets up, builds the program optimised, assembles the demo installation in
# build/release/demo and starts the program there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build/release"
export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
demo="$build/demo"
# the demo database: made once, never overwritten
"$build/db/okna-mkdb" --keep "$demo/Data/DataBase.fdb" "$root/install/db/schema.sql" "$root/install/db/demo_data.sql"
exec "$demo/okna" "$@"
