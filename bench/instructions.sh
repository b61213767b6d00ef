#!/usr/bin/env bash
# Instruction counts (callgrind), which a shared machine does not disturb as
# it does times: the evaluator tasks beside python3 and lua5.4 (each peer's
# start-up subtracted), one collection of the shipped workspace at rest, and
# the workspace's bignum loop and EXPAND of (X+Y+Z+1)^10 (start-up
# subtracted). Under valgrind build/kai cannot read the image carried in its
# own file, so the workspace runs as build/kai-bare with VESKA.SYS beside it.
#   bench/instructions.sh [BUILD-DIR]     (default build/; needs valgrind)
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build=$(cd "${1:-${KAI_BUILD:-$root/build}}" && pwd)
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
ir() { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null | awk '/Collected/ { print $4 }'; }
py=$(python3 -c 'import sys; print(sys.executable)' 2>/dev/null || true)
lua=$(command -v lua5.4 || true)
cp "$build/VESKA.SYS" "$work/"
printf 'FUNCTION FACT(N), X: 1, LOOP WHEN ZERO(N) EXIT, X: X*N, N: N - 1 ENDLOOP, X ENDFUN$\nFACT(3000)$\nSYSTEM();\n' >"$work/big.in"
printf 'EXPAND((X+Y+Z+1)^10)$\nSYSTEM();\n' >"$work/expand.in"
printf 'SYSTEM();\n' >"$work/empty.in"
workspace() { (cd "$work" && ir "$build/kai-bare" VESKA <"$1"); }
pybase=$([ -n "$py" ] && ir "$py" "$here/eval.py" none || echo 0)
luabase=$([ -n "$lua" ] && ir "$lua" "$here/eval.lua" none || echo 0)
printf '%-24s %14s %14s %7s %14s %7s\n' task kai python3 ratio lua5.4 ratio
for t in fib30 tak loop5m list1000x2000; do
  k=$(ir "$build/bench_eval" "$t")
  p=$([ -n "$py" ] && echo $(($(ir "$py" "$here/eval.py" "$t") - pybase)) || echo -)
  l=$([ -n "$lua" ] && echo $(($(ir "$lua" "$here/eval.lua" "$t") - luabase)) || echo -)
  r() { [ "$1" = - ] && echo - || awk -v a="$k" -v b="$1" 'BEGIN { printf "%.2f", a / b }'; }
  printf '%-24s %14s %14s %7s %14s %7s\n' "$t" "$k" "$p" "$(r "$p")" "$l" "$(r "$l")"
done
gc=$(ir "$build/bench_memory" --workspace "$build/VESKA.SYS")
printf '%-24s %14s\n' "collection at rest" "$((gc / 20003))"
empty=$(workspace "$work/empty.in")
printf '%-24s %14s\n' "workspace FACT(3000)" "$(($(workspace "$work/big.in") - empty))"
printf '%-24s %14s\n' "workspace EXPAND" "$(($(workspace "$work/expand.in") - empty))"
