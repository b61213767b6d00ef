#!/usr/bin/env bash
# Builds a saved workspace: loads the libraries into a fresh interpreter and
# saves it twice, as a workspace file and as a full image (the program with
# the workspace appended).
#   build_workspace.sh PATH-TO-KAI OUTPUT-DIR [LIB-DIR] [--workspace NAME]
# The workspaces are the lines of LIB-DIR/workspaces.txt: NAME (default kai,
# the shipped workspace) names one, which says the files to load in their
# order and the names to write, OUTPUT-DIR/SAVED.SYS and OUTPUT-DIR/IMAGE
# (for kai VESKA.SYS and kai-workspace). Nothing in OUTPUT-DIR changes unless
# every file loaded cleanly and both saves worked. LIB-DIR (default: lib/ of
# this tree) holds algebra/, surface/, symmetry/ and workspaces.txt.
# Loading has no time limit of its own beyond KAI_BUILD_TIMEOUT seconds
# (default 3600), which only stops an interpreter that never ends.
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
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 PATH-TO-KAI OUTPUT-DIR [LIB-DIR] [--workspace NAME]" >&2
  exit 2
fi
kai=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$(cd "$2" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
lib=$(cd "${3:-$root/lib}" && pwd)
manifest=$lib/workspaces.txt

# The load order and the workspace's line of the manifest.
order=()
entry=()
while read -r -a fields; do
  [ ${#fields[@]} -eq 0 ] && continue
  case ${fields[0]} in
    '#'*) ;;
    order) order=("${fields[@]:1}") ;;
    "$workspace") entry=("${fields[@]}") ;;
  esac
done <"$manifest" || { echo "build_workspace: cannot read $manifest" >&2; exit 2; }
if [ ${#entry[@]} -lt 6 ]; then
  names=$(awk '$1 !~ /^#/ && $1 != "order" && NF >= 6 {printf " %s", $1}' "$manifest")
  echo "usage: $0 PATH-TO-KAI OUTPUT-DIR [LIB-DIR] [--workspace NAME]; the workspaces of $manifest are:$names" >&2
  exit 2
fi
sysname=${entry[2]}
image=${entry[3]}
files=("${entry[@]:5}")
[ "${files[*]}" = '*' ] && files=("${order[@]}")
# The files come in the load order, each once.
at=0
for f in "${files[@]}"; do
  while [ $at -lt ${#order[@]} ] && [ "${order[$at]}" != "$f" ]; do at=$((at + 1)); done
  if [ $at -ge ${#order[@]} ]; then
    echo "build_workspace: $manifest: workspace $workspace: $f is not in the load order, or out of it" >&2
    exit 2
  fi
  at=$((at + 1))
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

(cd "$scratch" && timeout "${KAI_BUILD_TIMEOUT:-3600}" "$kai" --fresh <"$input" >"$scratch/log" 2>&1)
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
