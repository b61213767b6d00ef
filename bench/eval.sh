#!/usr/bin/env bash
# fib(30), tak(24,16,8), a LOOP counting to five million and building and
# dropping a 1000-element list 2000 times: KAI beside python3 and lua5.4
# (each peer's own timer, so start-up is not counted).
# bench-rows: `bench/eval.sh --rows` gives bench/run one row per task.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
if [ "${1:-}" = --rows ]; then
  for t in "fib30|fib(30)" "tak|tak(24,16,8)" "loop5m|counting to 5,000,000" "list1000x2000|lists: 2000 x 1000 cells"; do
    n=${t%%|*}
    printf '%s\t' ROW "${t#*|}" s "\"\$KAI_BUILD/bench_eval\" $n | awk '{print \$2}'" "python3=python3 bench/eval.py $n | awk '{print \$2}'" "lua5.4=lua5.4 bench/eval.lua $n | awk '{print \$2}'"; echo
  done
  exit 0
fi
bin="$root/build/bench_eval"
[ -x "$bin" ] || { cmake -G Ninja -S "$root" -B "$root/build" >/dev/null && cmake --build "$root/build" --target bench_eval >/dev/null; }
declare -A kai py lua
while read -r name secs _; do kai[$name]=$secs; done < <("$bin")
if command -v python3 >/dev/null; then while read -r name secs _; do py[$name]=$secs; done < <(python3 "$here/eval.py"); fi
luabin=$(command -v lua5.4 || command -v lua || true)
if [ -n "$luabin" ]; then while read -r name secs _; do lua[$name]=$secs; done < <("$luabin" "$here/eval.lua"); fi
printf '%-15s %9s %9s %9s %9s %9s\n' task kai python3 ratio lua ratio
for name in fib30 tak loop5m list1000x2000; do
  k=${kai[$name]}; p=${py[$name]:-}; l=${lua[$name]:-}
  rp=-; rl=-
  [ -n "$p" ] && rp=$(echo "scale=2; $k / $p" | bc -l)
  [ -n "$l" ] && rl=$(echo "scale=2; $k / $l" | bc -l)
  printf '%-15s %9s %9s %9s %9s %9s\n' "$name" "$k" "${p:--}" "$rp" "${l:--}" "$rl"
done
