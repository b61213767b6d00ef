#!/usr/bin/env bash
# Runs many symmetry sessions at once, each in a directory of its own (the
# application's scratch files, SAVEA#.KAI and AUTOSAVE.KAI, belong to one
# session per directory):
#   examples/many.sh [-j N] SESSION.ses ...
# Each SESSION runs as a batch run (kai -b) in runs/SESSION/, N at a time
# (4 by default); its output goes to runs/SESSION/output.log and its exit
# status is reported. KAI names the program (build/kai by default).
set -u
jobs=4
if [ "${1:-}" = -j ]; then
  jobs=$2
  shift 2
fi
[ $# -gt 0 ] || { echo "usage: $0 [-j N] SESSION.ses ..." >&2; exit 2; }
here=$(cd "$(dirname "$0")/.." && pwd)
export KAI=${KAI:-$here/build/kai}
mkdir -p runs
printf '%s\0' "$@" | xargs -0 -P "$jobs" -I{} bash -c '
  session=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  dir=runs/$(basename "$1" .ses)
  mkdir -p "$dir"
  (cd "$dir" && "$KAI" -b "$session" > output.log 2>&1)
  echo "$(basename "$1" .ses): exit $?"
' _ {}
