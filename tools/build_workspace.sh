#!/usr/bin/env bash
# Builds a saved workspace: loads the libraries into a fresh interpreter and
# saves it twice, as a workspace file and as a full image (the program with
# the workspace appended).
#   build_workspace.sh PATH-TO-KAI OUTPUT-DIR [LIB-DIR] [--workspace NAME]
# NAME kai (the default) is the shipped workspace: OUTPUT-DIR/VESKA.SYS and
# OUTPUT-DIR/kai-workspace. NAME algebra is the algebra workspace, which has
# the equation solvers, factoring and numeric values in place of the symmetry application:
# OUTPUT-DIR/ALGEBRA.SYS and OUTPUT-DIR/kai-algebra-workspace. NAME lift is
# the algebra workspace with lib/algebra/mlift.lsp in place of SOLDE: OUTPUT-DIR/LIFT.SYS
# and OUTPUT-DIR/kai-lift-workspace. The first two no longer
# fit into one code space (at most 64 KB of compiled definitions). Nothing in
# OUTPUT-DIR changes unless every file loaded cleanly and both saves worked.
# LIB-DIR (default: lib/ of this tree) holds algebra/, surface/, symmetry/.
set -u
workspace=kai
args=()
while [ $# -gt 0 ]; do
  case $1 in
    --workspace) workspace=${2:-}; shift 2 || shift ;;
    *) args+=("$1"); shift ;;
  esac
done
set -- "${args[@]}"
if [ $# -lt 2 ] || [ $# -gt 3 ] || { [ "$workspace" != kai ] && [ "$workspace" != algebra ] && [ "$workspace" != lift ] && [ "$workspace" != all ]; }; then
  echo "usage: $0 PATH-TO-KAI OUTPUT-DIR [LIB-DIR] [--workspace kai|algebra|lift|all]" >&2
  exit 2
fi
kai=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$(cd "$2" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
lib=$(cd "${3:-$root/lib}" && pwd)

# Load order: the number forms the printer needs, the simplifier, the
# polynomial tools and the function rules, the calculus, solving, the
# symmetry application, the reader, the printer, and the top level
# (which replaces DRIVER and BREAK) last.
order=(algebra/forms algebra/simplify algebra/poly algebra/trig algebra/dif algebra/int algebra/factor algebra/mlift algebra/numeric surface/reader surface/printer surface/arrays surface/commands surface/help algebra/solve algebra/solde symmetry/run symmetry/normal symmetry/prolong symmetry/check symmetry/dosolv symmetry/intcon symmetry/present surface/toplevel)
# What each workspace leaves out of that order.
case $workspace in
  # The wide program's one workspace: every library, as VESKA.SYS and
  # kai-workspace.
  all) omit=(); sysname=VESKA; image=kai-workspace ;;
  kai) omit=(algebra/factor algebra/mlift algebra/numeric algebra/solve algebra/solde); sysname=VESKA; image=kai-workspace ;;
  algebra) omit=(algebra/mlift 'symmetry/*'); sysname=ALGEBRA; image=kai-algebra-workspace ;;
  # The algebra workspace with the Hensel lifting of several variables for
  # FACTORS in place of SOLDE: beside SOLDE its code leaves too little list
  # space for some equations and for big factorisations. Built by its test.
  lift) omit=(algebra/solde 'symmetry/*'); sysname=LIFT; image=kai-lift-workspace ;;
esac
files=()
for f in "${order[@]}"; do
  keep=1
  for pattern in ${omit[@]+"${omit[@]}"}; do
    # shellcheck disable=SC2053
    [[ $f == $pattern ]] && keep=0
  done
  [ $keep = 1 ] && files+=("$f")
done

# A library file left out of the order is named, so that it is not missing
# without a word (it may be one whose prerequisites are still to come).
for src in "$lib"/*/*.lsp; do
  [ -e "$src" ] || continue
  f=$(basename "$(dirname "$src")")/$(basename "$src" .lsp)
  [[ " ${order[*]} " == *" $f "* ]] || echo "build_workspace: note: $src is not in the load order, not loaded" >&2
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "build_workspace: $1" >&2
  [ -f "$scratch/log" ] && sed 's/^/  | /' "$scratch/log" >&2
  exit 1
}

input=$scratch/input
{
  # While loading, a PUTD that yields FALSE says so on a line of its own.
  echo 'MOVD (PUTD #PUTD)'
  echo '#PUTD (PUTD (FUNCTION (FN DEF) ((#PUTD FN DEF) FN) (PRINT (LIST (QUOTE "failed:") (QUOTE PUTD) FN)) (NEWLINE)))'
} | sed "s/(QUOTE /(' /g" >"$input"
for f in "${files[@]}"; do
  src=$lib/$f.lsp
  [ -f "$src" ] || fail "missing $src"
  disk=$(basename "$f" | tr '[:lower:]' '[:upper:]')
  # Each file ends by announcing itself; a file whose parentheses or pairs
  # are off swallows the announcement. Nothing may follow the last object:
  # the built-in loop reads on while any character is left.
  { cat "$src"; printf "\nEVAL ((PRINTLINE (' \"loaded %s\")))" "$f"; } >"$scratch/$disk.LSP"
  echo "RDS ($disk LSP)" >>"$input"
done
{
  # PUTD is the primitive again, and the spare name loses its definition
  # (RETURN never has one).
  echo 'MOVD (#PUTD PUTD)'
  echo 'MOVD (RETURN #PUTD)'
  # The reader's shared token starts as the terminator ;. Both saves must
  # answer TRUE before the marker appears.
  echo "EVAL ((COND ((AND (: SCAN (' ;)) (EQ (SAVE (' $sysname) FALSE FALSE) TRUE) (EQ (SAVE (' KAI) FALSE (' (FULL))) TRUE)) (PRINT (' \"workspace saved\")) (NEWLINE))))"
} >>"$input"

(cd "$scratch" && timeout 120 "$kai" --fresh <"$input" >"$scratch/log" 2>&1)
rc=$?
[ $rc = 0 ] || fail "the interpreter ended with exit code $rc"
for message in "Zero Divide" "End-Of-File" "Interrupt" "Memory Space Exhausted" \
  "Syntax Error!" "Directory Full" "Disk Full"; do
  grep -qF "$message" "$scratch/log" && fail "loading reported \"$message\""
done
grep -q '^(failed: PUTD' "$scratch/log" && fail "a definition was refused: $(grep '^(failed: PUTD' "$scratch/log" | head -1)"
for f in "${files[@]}"; do
  grep -qx "loaded $f" "$scratch/log" || fail "lib/$f.lsp did not load to its end"
done
grep -qx 'workspace saved' "$scratch/log" || fail "saving the workspace failed"
[ -s "$scratch/$sysname.SYS" ] && [ -s "$scratch/KAI.COM" ] || fail "the saved files are missing"

cp "$scratch/$sysname.SYS" "$out/.$sysname.SYS.new"
cp "$scratch/KAI.COM" "$out/.$image.new"
chmod +x "$out/.$image.new"
mv -f "$out/.$sysname.SYS.new" "$out/$sysname.SYS"
mv -f "$out/.$image.new" "$out/$image"
echo "build_workspace: wrote $out/$sysname.SYS and $out/$image"
