#!/usr/bin/env bash
# build/bench_memory: a full collection of a nearly full fresh heap, SAVE and
# LOAD of that heap (milliseconds per run).
#   bench/memory.sh             all three, as text
#   bench/memory.sh --one TASK  one figure: collect-full-heap, save-image, load-image
# bench-rows: `bench/memory.sh --rows` gives bench/run its rows.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${KAI_BUILD:-$root/build}
case "${1:-}" in
  --rows)
    for t in "collect-full-heap|collect a full fresh heap" "save-image|SAVE image" "load-image|LOAD image, checked"; do
      printf '%s\t' ROW "${t#*|}" ms "bench/memory.sh --one ${t%%|*}"; echo
    done ;;
  --one) "$build/bench_memory" | awk -v t="$2" '$1 == t { print $2 }' ;;
  *) "$build/bench_memory" ;;
esac
