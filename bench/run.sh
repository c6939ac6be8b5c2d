#!/usr/bin/env bash
# Runs every benchmark of a build folder and prints one table of figures against their goals.
#   bash bench/run.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "running $name" >&2
  ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 "$b" --benchmark_format=console \
    --benchmark_out="$out/$name.json" --benchmark_out_format=json >&2
done
"$build"/tools/bench_table bench/goals.json "$out"/*.json
