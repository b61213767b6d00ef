#!/usr/bin/env bash
# The workspace build refuses a library that does not load cleanly and then
# leaves the output directory as it was; a clean library gives a runnable
# image.
#   build_workspace_test.sh PATH-TO-KAI [WORKSPACE]
# WORKSPACE (default kai) is the manifest's line to build, one that lists its
# files (not *) and is of the interpreter's model.
set -u
kai=$1
ws=${2:-kai}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/tools/build_workspace.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# file to spoil | line appended to it | what the build must say
cases=(
  "reader|EVAL ((QUOTIENT 1 0))|loading reported \"Zero Divide\""
  "reader|EVAL ((LIST (READ) (READ) (READ)))|loading reported \"End-Of-File\""
  "reader|PUTD (3 (FUNCTION () 1))|a definition was refused"
  "toplevel|PUTD (FOO (FUNCTION () 1)|lib/surface/toplevel.lsp did not load to its end"
  "toplevel|MOVD (RETURN SAVE)|saving the workspace failed"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file line want <<<"$c"
  rm -rf "$work/lib" "$work/out"
  cp -r "$root/lib" "$work/lib"
  printf '\n%s\n' "$line" >>"$work/lib/surface/$file.lsp"
  mkdir "$work/out"
  echo old >"$work/out/VESKA.SYS"
  echo old >"$work/out/kai-workspace"
  said=$(bash "$build" "$kai" "$work/out" "$work/lib" --workspace "$ws" 2>&1)
  rc=$?
  if [ $rc = 0 ] || ! grep -qF "$want" <<<"$said"; then
    echo "FAIL $file + '$line': exit $rc, expected a failure saying: $want"
    echo "$said" | head -20
    failed=1
  elif [ "$(cat "$work/out/VESKA.SYS")" != old ] || [ "$(cat "$work/out/kai-workspace")" != old ]; then
    echo "FAIL $file + '$line': the output directory was changed"
    failed=1
  fi
done

# The manifest: a workspace that lists a file out of the load order, or a
# file the order lacks, is refused before anything loads.
for swap in "s|surface/reader surface/printer|surface/printer surface/reader|" "s|surface/toplevel$|surface/toplevel surface/nosuch|"; do
  rm -rf "$work/lib" "$work/out" && cp -r "$root/lib" "$work/lib" && mkdir "$work/out"
  sed -i "/^$ws /$swap" "$work/lib/workspaces.txt"
  said=$(bash "$build" "$kai" "$work/out" "$work/lib" --workspace "$ws" 2>&1)
  rc=$?
  if [ $rc = 0 ] || ! grep -qF "is not in the load order, or out of it" <<<"$said" || [ -e "$work/out/VESKA.SYS" ]; then
    echo "FAIL manifest edit '$swap': exit $rc: $said" | head -5
    failed=1
  fi
done

rm -rf "$work/out" && mkdir "$work/out"
if ! bash "$build" "$kai" "$work/out" --workspace "$ws" >/dev/null; then
  echo "FAIL the library itself does not build"
  failed=1
elif ! printf '2+3;\n' | (cd "$work" && "$work/out/kai-workspace") | grep -qx '@: 5'; then
  echo "FAIL the image does not answer 2+3; with @: 5"
  failed=1
fi
[ $failed = 0 ] && echo "workspace build checks passed"
exit $failed
