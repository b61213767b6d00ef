#!/usr/bin/env bash
# The wide model beside the 16-bit one, in instructions (callgrind): the
# evaluator tasks of bench_eval, one collection of the shipped workspace at
# rest, and the workspace's bignum loop and EXPAND of (X+Y+Z+1)^10 (start-up
# subtracted). Each row: the 16-bit count, the wide count, wide / 16-bit.
# A second build directory, when given, is a reference 16-bit build (an
# older tree, say) whose counts are shown beside this one's 16-bit ones.
#   bench/models.sh [BUILD-DIR [REFERENCE-BUILD-DIR]]   (needs valgrind)
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build=$(cd "${1:-${KAI_BUILD:-$root/build}}" && pwd)
ref=${2:+$(cd "$2" && pwd)}
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
ir() { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null | awk '/Collected/ { print $4 }'; }
mkdir -p "$work/wide" "$work/w16" "$work/ref"
cp "$build/VESKA.SYS" "$work/wide/"
cp "$build/ws16/VESKA.SYS" "$work/w16/"
# The reference interpreter runs this tree's 16-bit workspace: same image format.
[ -n "$ref" ] && cp "$build/ws16/VESKA.SYS" "$work/ref/"
printf 'FUNCTION FACT(N), X: 1, LOOP WHEN ZERO(N) EXIT, X: X*N, N: N - 1 ENDLOOP, X ENDFUN$\nFACT(3000)$\nSYSTEM();\n' >"$work/big.in"
printf 'EXPAND((X+Y+Z+1)^10)$\nSYSTEM();\n' >"$work/expand.in"
printf 'SYSTEM();\n' >"$work/empty.in"
# workspace DIR PROGRAM INPUT: a session's count less that of an empty one.
workspace() {
  local e f
  e=$(cd "$work/$1" && ir "$2" VESKA <"$work/empty.in")
  f=$(cd "$work/$1" && ir "$2" VESKA <"$3")
  echo $((f - e))
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
row() {  # name 16-bit wide [reference]
  if [ -n "$ref" ]; then
    printf '%-24s %14s %14s %7s %14s %7s\n' "$1" "$2" "$3" "$(ratio "$3" "$2")" "$4" "$(ratio "$2" "$4")"
  else
    printf '%-24s %14s %14s %7s\n' "$1" "$2" "$3" "$(ratio "$3" "$2")"
  fi
}
if [ -n "$ref" ]; then
  printf '%-24s %14s %14s %7s %14s %7s\n' task 16-bit wide wide/16 reference 16/ref
else
  printf '%-24s %14s %14s %7s\n' task 16-bit wide wide/16
fi
for t in fib30 tak loop5m list1000x2000; do
  a=$(ir "$build/bench16_eval" "$t")
  b=$(ir "$build/bench_eval" "$t")
  c=$([ -n "$ref" ] && ir "$ref/bench_eval" "$t" || echo 0)
  row "$t" "$a" "$b" "$c"
done
a=$(ir "$build/bench16_memory" --workspace "$build/ws16/VESKA.SYS")
b=$(ir "$build/bench_memory" --workspace "$build/VESKA.SYS")
c=$([ -n "$ref" ] && ir "$ref/bench_memory" --workspace "$build/ws16/VESKA.SYS" || echo 0)
row "collection at rest" "$((a / 20003))" "$((b / 20003))" "$((c / 20003))"
for s in big expand; do
  a=$(workspace w16 "$build/kai16-bare" "$work/$s.in")
  b=$(workspace wide "$build/kai-bare" "$work/$s.in")
  c=$([ -n "$ref" ] && workspace ref "$ref/kai-bare" "$work/$s.in" || echo 1)
  row "workspace $s" "$a" "$b" "$c"
done
