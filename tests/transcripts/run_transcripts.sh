#!/usr/bin/env bash
# Runs transcripts: DIR/NAME.in is typed into the program through a pipe and
# its output must equal DIR/NAME.out exactly; the directory says how the
# program starts (fresh: build/kai --fresh; surface and algebra: the
# workspace image kai-workspace beside the program, which holds every
# library, skipped while it has not been built; batch: that image as a batch
# run, kai-workspace -b, reading NAME.in from standard input). A NAME.args
# file gives more arguments in any directory: a transcript that fills the
# memory on purpose takes a small --memory, so that the wide program does not
# fill its whole default gigabyte first. A NAME.kai16 file beside a
# transcript runs it on the 16-bit program instead (build/kai16-bare, and
# for surface and batch its symmetry workspace ws16/kai-workspace, for
# algebra ws16/kai-algebra-workspace): the exhaustion points, sizes and
# answers that the 16-bit model's fixed memory decides. A
# first line "# exit N" in the .out file also checks the exit code. Each
# transcript runs in a scratch directory of its own, which is the program's
# current drive. A transcript with a NAME.nostress file beside it is skipped
# in collector stress mode, at every allocation or sampled (filling the
# whole heap collects at every allocation there: far too slow). A NAME.lib file lists library files to
# put in the scratch directory, one "repository-path 8.3-NAME" a line. Each
# run may take KAI_TRANSCRIPT_TIMEOUT seconds (default 120).
#   run_transcripts.sh PATH-TO-KAI [--update] [NAME | DIR/NAME ...]
# With no names every transcript runs. ctest runs each one as a test of its
# own (transcript:DIR/NAME, and transcript_stress:DIR/NAME). --update writes
# the actual output of the named transcripts over their .out files (keeping
# an "# exit N" line): check the new .out by hand before committing it.
set -u
kai=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
update=0
if [ "${1:-}" = --update ]; then
  update=1
  shift
fi
here=$(cd "$(dirname "$0")" && pwd)
only=("$@")
if [ "$update" = 1 ] && [ ${#only[@]} -eq 0 ]; then
  echo "run_transcripts: --update needs the names of the transcripts to rewrite" >&2
  exit 2
fi
failed=0
count=0
skipped=0
# KAI_GC_STRESS=1 (every allocation) or N:PHASE (every Nth): stress mode.
stress=0
[[ ${KAI_GC_STRESS:-} =~ ^0*[1-9] ]] && stress=1
wanted() {
  [ ${#only[@]} -eq 0 ] && return 0
  [[ " ${only[*]} " == *" $2 "* ]] || [[ " ${only[*]} " == *" $1/$2 "* ]]
}
for input in "$here"/*/*.in; do
  [ -e "$input" ] || continue
  dir=$(basename "$(dirname "$input")")
  name=$(basename "$input" .in)
  wanted "$dir" "$name" || continue
  expected="${input%.in}.out"
  if [ "$stress" = 1 ] && [ -e "${input%.in}.nostress" ]; then continue; fi
  args=()
  program=$kai
  ws16=
  if [ -e "${input%.in}.kai16" ]; then
    program=$(dirname "$kai")/kai16-bare
    ws16=/ws16
  fi
  [ "$dir" = fresh ] && args=(--fresh)
  [ "$dir" = batch ] && args=(-b)
  if [ -f "${input%.in}.args" ]; then
    read -r -a extra <"${input%.in}.args"
    args+=("${extra[@]}")
  fi
  if [ "$dir" = surface ] || [ "$dir" = batch ] || [ "$dir" = algebra ]; then
    program=$(dirname "$kai")$ws16/kai-workspace
    [ "$dir" = algebra ] && [ -n "$ws16" ] && program=$(dirname "$kai")/ws16/kai-algebra-workspace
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
  exit_line=
  body=$(mktemp)
  if [ -f "$expected" ] && head -n1 "$expected" | grep -q '^# exit '; then
    exit_line=$(head -n1 "$expected")
    want_rc=${exit_line#\# exit }
    tail -n +2 "$expected" >"$body"
  elif [ -f "$expected" ]; then
    cp "$expected" "$body"
  fi
  actual=$(mktemp)
  (cd "$scratch" && timeout "${KAI_TRANSCRIPT_TIMEOUT:-120}" "$program" "${args[@]}" <"$input" >"$actual" 2>&1)
  rc=$?
  count=$((count + 1))
  if [ "$update" = 1 ]; then
    { [ -n "$exit_line" ] && echo "# exit $rc"; cat "$actual"; } >"$expected"
    echo "updated ${expected#"$here"/} (exit $rc)"
  elif ! cmp -s "$body" "$actual" || [ "$rc" != "$want_rc" ]; then
    failed=$((failed + 1))
    echo "FAIL $dir/$name (exit $rc, expected $want_rc)"
    echo "  input:    $input"
    echo "  expected: $expected"
    diff -u --label "$expected" --label "actual output" "$body" "$actual" | head -60
  fi
  rm -rf "$scratch" "$body" "$actual"
done
if [ ${#only[@]} -gt 0 ] && [ "$count" = 0 ] && [ "$skipped" = 0 ] && [ "$stress" = 0 ]; then
  echo "run_transcripts: no transcript named ${only[*]}" >&2
  exit 2
fi
echo "$((count - failed))/$count transcripts passed"
[ "$skipped" = 0 ] || echo "$skipped skipped: $(dirname "$kai")/kai-workspace has not been built"
[ "$failed" = 0 ]
