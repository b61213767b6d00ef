#!/usr/bin/env bash
# NUMERIC beside SymPy (N) and Maxima (bfloat with fpprec): #PI to 1,000 and
# 10,000 digits, #E to 1,000 and one mixed expression to 50. Milliseconds per
# run, by the CPU time of each program (KAI: of its process, less a run that
# does everything but the task; the peers: their own CPU-time clocks), each
# task repeated for at least half a second. Two tables: "first call", where
# every system forgets the #E, #PI and LN(2) it keeps before every run (KAI
# its three constants, SymPy the constants mpmath keeps, Maxima its tables
# of %e, %pi and log(2)), and "constants kept", where all keep them from the
# first run on. The check column gives the last ten digits on each side (they
# must agree; a mismatch is marked with !).
#   bench/numeric.sh [PATH-TO-KAI]
#   bench/numeric.sh --one kai|sympy|maxima TASK   one figure (first call)
# bench-rows: `bench/numeric.sh --rows` gives bench/run one row per task
# (first call).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
labels=("pi|NUMERIC #PI, 1,000 digits" "pi10k|NUMERIC #PI, 10,000 digits" "e|NUMERIC #E, 1,000 digits"
  "mixed|NUMERIC mixed expression, 50 digits")
if [ "${1:-}" = --rows ]; then
  for l in "${labels[@]}"; do
    n=${l%%|*}
    printf '%s\t' ROW "${l#*|}" ms "bench/numeric.sh --one kai $n" "SymPy=bench/numeric.sh --one sympy $n" \
      "Maxima=bench/numeric.sh --one maxima $n"; echo
  done
  exit 0
fi
one= only= keep=${KAI_BENCH_KEEP:-}
if [ "${1:-}" = --one ]; then
  one=$2 only=$3
elif [ $# -gt 0 ]; then
  kai=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
fi
cd "$work"

# name, KAI, SymPy, Maxima (expression and digits)
tasks=(
  "pi|#PI, 1000|pi, 1000|%pi, 1000"
  "pi10k|#PI, 10000|pi, 10000|%pi, 10000"
  "e|#E, 1000|E, 1000|%e, 1000"
  "mixed|EXP(SQRT(7))*ATAN(#PI/3) + LN(5)/SIN(#E^(1/3)) - COS(2/7)^3, 50|exp(sqrt(7))*atan(pi/3) + log(5)/sin(E**(Rational(1,3))) - cos(Rational(2,7))**3, 50|exp(sqrt(7))*atan(%pi/3) + log(5)/sin(%e^(1/3)) - cos(2/7)^3, 50"
)

declare -A kms kd pms pd mms md
for t in "${tasks[@]}"; do
  IFS='|' read -r name k p m <<<"$t"
  [ -n "$only" ] && [ "$name" != "$only" ] && continue
  if [ -z "$one" ] || [ "$one" = kai ]; then
    forget='#NUMEC: #NUMPIC: #NUMLN2C: FALSE, '
    [ -n "$keep" ] && forget=
    {
      kai_head
      echo "FUNCTION REP(N), LOOP WHEN ZERO(N) EXIT, ${forget}R: NUMERIC($k), N: N - 1 ENDLOOP ENDFUN\$"
      kai_runs RUNS REP
      echo "RUNS()\$ R: NUMERIC($k)\$"
      echo "LIST('$name, NUM(R)*QUOTIENT(10^(${k##*, } + 100), DEN(R)))&"
      echo 'SYSTEM();'
    } >kai.in
    if ms=$(kai_ms kai.in kai.out); then
      kms[$name]=$ms
      kd[$name]=$(sed -n "s/^@: ($name \(.*\))\$/\1/p" kai.out | sed 's/0*$//' | tail -c 11)
    fi
  fi
  if { [ -z "$one" ] || [ "$one" = sympy ]; } && python3 -c 'import sympy' 2>/dev/null; then
    read -r secs digits < <(python3 - "$least" "$keep" <<PY
import sys, time
from sympy import N, pi, E, exp, sqrt, atan, log, sin, cos, Rational
import mpmath.libmp.libelefun as L
least = float(sys.argv[1])
keep = len(sys.argv) > 2 and sys.argv[2] != ""
memos = [c.cell_contents for k in ("pi_fixed", "e_fixed", "ln2_fixed", "ln10_fixed")
         for c in getattr(L, k).__closure__ if hasattr(c.cell_contents, "memo_prec")]
n, t0 = 0, time.process_time()
while n < 3 or time.process_time() - t0 < least:
    for f in memos if not keep else []:
        f.memo_prec, f.memo_val = -1, None
    r = N($p)
    n += 1
s = str(r).replace(".", "").rstrip("0")
print((time.process_time() - t0) / n, int(s[-10:]))
PY
)
    pms[$name]=$(awk -v s="$secs" 'BEGIN { printf "%.4f", s * 1000 }'); pd[$name]=$digits
  fi
  if { [ -z "$one" ] || [ "$one" = maxima ]; } && command -v maxima >/dev/null; then
    x=${m%, *} d=${m##*, }
    forget='?clear_fppi_table(), ?clear_fpe_table(), ?clear_fplog2_table(), '
    [ -n "$keep" ] && forget=
    {
      echo 'display2d: false$'
      echo "fpprec: $d\$"
      echo "block([t0: elapsed_run_time(), n: 0, r], while n < 3 or elapsed_run_time() - t0 < $least do (${forget}r: bfloat($x), n: n + 1), print(\"ROW\", \"$name\", float((elapsed_run_time() - t0) / n), r))\$"
    } >bench.mac
    while read -r _ _ secs r; do
      mms[$name]=$(awk -v s="$secs" 'BEGIN { printf "%.4f", s * 1000 }')
      md[$name]=$(echo "$r" | sed 's/b.*//; s/[.]//; s/0*$//' | tr -d '\\\n ' | tail -c 10)
    done < <(maxima --very-quiet --batch="$work/bench.mac" 2>/dev/null | tr -d '\n' | sed 's/ROW/\nROW/g' | awk '$1 == "ROW"')
  fi
done

if [ -n "$one" ]; then
  case $one in kai) echo "${kms[$only]:-}" ;; sympy) echo "${pms[$only]:-}" ;; maxima) echo "${mms[$only]:-}" ;; esac
  exit 0
fi
ratio() { [ -n "$1" ] && [ -n "$2" ] && awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }' || echo -; }
if [ -n "$keep" ]; then echo "constants kept (from the first run on):"; else echo "first call (constants forgotten before every run):"; fi
printf '%-6s %10s %10s %7s %10s %7s   %s\n' task kai sympy ratio maxima ratio 'last digits (kai sympy maxima)'
for t in "${tasks[@]}"; do
  name=${t%%|*}
  k=${kms[$name]:-}; p=${pms[$name]:-}; m=${mms[$name]:-}
  digits="${kd[$name]:--} ${pd[$name]:--} ${md[$name]:--}"
  for other in "${pd[$name]:-}" "${md[$name]:-}"; do
    [ -n "$other" ] && [ -n "${kd[$name]:-}" ] && [ "$other" != "${kd[$name]}" ] && digits="$digits !"
  done
  printf '%-6s %10s %10s %7s %10s %7s   %s\n' "$name" "${k:--}" "${p:--}" "$(ratio "$k" "$p")" \
    "${m:--}" "$(ratio "$k" "$m")" "$digits"
done
[ -z "$keep" ] && KAI_BENCH_KEEP=1 "$here/numeric.sh" "$@"
exit 0
