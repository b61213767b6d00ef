#!/usr/bin/env bash
# Replays the example sessions: examples/NAME.ses is typed into the shipped
# workspace (kai-workspace beside the given program) through a pipe, in a
# scratch directory of its own, and what it prints must equal
# examples/NAME.log exactly.
#   run_examples.sh PATH-TO-KAI [--update] [NAME ...]
# With no names every example runs. --update writes the actual output over
# the .log files of the named examples: read them before committing.
# KAI_EXAMPLE_TIMEOUT (seconds, default 120) bounds each session.
set -u
kai=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
update=0
if [ "${1:-}" = --update ]; then
  update=1
  shift
fi
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
program=$(dirname "$kai")/kai-workspace
if [ ! -x "$program" ]; then
  echo "run_examples: $program has not been built" >&2
  exit 77
fi
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  [ "$update" = 1 ] && { echo "run_examples: --update needs the names of the examples" >&2; exit 2; }
  for s in "$examples"/*.ses; do names+=("$(basename "$s" .ses)"); done
fi
failed=0
for name in "${names[@]}"; do
  session=$examples/$name.ses
  expected=$examples/$name.log
  if [ ! -f "$session" ]; then
    echo "run_examples: no example $session" >&2
    exit 2
  fi
  scratch=$(mktemp -d)
  actual=$scratch/.actual
  (cd "$scratch" && timeout "${KAI_EXAMPLE_TIMEOUT:-120}" "$program" <"$session" >"$actual" 2>&1)
  rc=$?
  if [ "$update" = 1 ]; then
    cp "$actual" "$expected"
    echo "updated examples/$name.log (exit $rc)"
  elif [ "$rc" != 0 ] || ! cmp -s "$expected" "$actual"; then
    failed=$((failed + 1))
    echo "FAIL example $name (exit $rc)"
    diff -u --label "examples/$name.log" --label "actual output" "$expected" "$actual" | head -60
  fi
  rm -rf "$scratch"
done
echo "$((${#names[@]} - failed))/${#names[@]} examples passed"
[ "$failed" = 0 ]
