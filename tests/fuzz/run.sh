#!/usr/bin/env bash
# Runs each fuzz target for a while on a scratch copy of its corpus; a crash fails the run and its
# input is kept in the build folder (turn it into a regression test).
#   bash tests/fuzz/run.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
for target in FuzzSceneLoader:scene FuzzSimEvents:events FuzzContentPaths:paths; do
  name=${target%%:*}
  corpus=$(mktemp -d)
  cp "$here/corpus/${target##*:}"/* "$corpus"/
  echo "fuzz: $name for $seconds s"
  (cd "$build" && "./tests/$name" "$corpus" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$PWD/$name-" > "$name.log" 2>&1) || { tail -40 "$build/$name.log"; rm -rf "$corpus"; exit 1; }
  grep -E "stat::number_of_executed_units" "$build/$name.log" || true
  rm -rf "$corpus"
done
