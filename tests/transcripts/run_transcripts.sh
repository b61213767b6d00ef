#!/usr/bin/env bash
# Runs every transcript: DIR/NAME.in is typed into the program through a pipe
# and its output must equal DIR/NAME.out exactly; the directory says how the
# program starts (fresh: build/kai --fresh; surface: the workspace image
# kai-workspace beside the program, skipped while it has not been built). A
# first line "# exit N" in the .out file also checks the exit code. Each
# transcript runs in a scratch directory of its own, which is the program's
# current drive. A transcript with a NAME.nostress file beside it is skipped
# in collector stress mode (filling the whole heap collects at every
# allocation there: far too slow). A NAME.lib file lists library files to
# put in the scratch directory, one "repository-path 8.3-NAME" a line. Each
# run may take KAI_TRANSCRIPT_TIMEOUT seconds (default 120).
#   run_transcripts.sh PATH-TO-KAI [NAME...]
set -u
kai=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
here=$(cd "$(dirname "$0")" && pwd)
only=("$@")
failed=0
count=0
skipped=0
for input in "$here"/*/*.in; do
  [ -e "$input" ] || continue
  dir=$(basename "$(dirname "$input")")
  name=$(basename "$input" .in)
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " == *" $name "* ]]; then continue; fi
  expected="${input%.in}.out"
  if [ "${KAI_GC_STRESS:-}" = 1 ] && [ -e "${input%.in}.nostress" ]; then continue; fi
  args=()
  program=$kai
  [ "$dir" = fresh ] && args=(--fresh)
  if [ "$dir" = surface ]; then
    program=$(dirname "$kai")/kai-workspace
    if [ ! -x "$program" ]; then
      skipped=$((skipped + 1))
      continue
    fi
  fi
  scratch=$(mktemp -d)
  [ -d "${input%.in}.files" ] && cp -r "${input%.in}.files/." "$scratch/"
  if [ -f "${input%.in}.lib" ]; then
    while read -r src dst; do
      [ -n "$src" ] && cp "$here/../../$src" "$scratch/$dst"
    done <"${input%.in}.lib"
  fi
  want_rc=0
  body=$(mktemp)
  if head -n1 "$expected" | grep -q '^# exit '; then
    want_rc=$(head -n1 "$expected" | sed 's/^# exit //')
    tail -n +2 "$expected" >"$body"
  else
    cp "$expected" "$body"
  fi
  actual=$(mktemp)
  (cd "$scratch" && timeout "${KAI_TRANSCRIPT_TIMEOUT:-120}" "$program" "${args[@]}" <"$input" >"$actual" 2>&1)
  rc=$?
  count=$((count + 1))
  if ! cmp -s "$body" "$actual" || [ "$rc" != "$want_rc" ]; then
    failed=$((failed + 1))
    echo "FAIL $dir/$name (exit $rc, expected $want_rc)"
    diff -u "$body" "$actual" | head -40
  fi
  rm -rf "$scratch" "$body" "$actual"
done
echo "$((count - failed))/$count transcripts passed"
[ "$skipped" = 0 ] || echo "$skipped skipped: $(dirname "$kai")/kai-workspace has not been built"
[ "$failed" = 0 ]
