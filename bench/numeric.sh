#!/usr/bin/env bash
# NUMERIC beside SymPy (N) and Maxima (bfloat with fpprec): #PI and #E to
# 1000 digits and one mixed expression to 50. Milliseconds per run. KAI
# runs each task 1, 4, 16 ... times inside one process (the algebra
# workspace) until a batch takes a second by its own clock, so start-up is
# not counted. Two tables: "first call", where KAI forgets the #E, #PI and
# LN(2) it keeps before every run and so does SymPy (the constants mpmath
# keeps are cleared), and "constants kept", where both keep them from the
# first run on. Maxima keeps the constants it has worked out in both. The
# check column gives the last ten digits on each side (they must agree; a
# mismatch is marked with !).
#   bench/numeric.sh [PATH-TO-KAI-ALGEBRA]
# bench-rows: `bench/numeric.sh --rows` gives bench/run one row per task
# (first call).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
kai="${KAI_BUILD:-$root/build}/kai"
labels=("pi|NUMERIC #PI, 1000 digits" "e|NUMERIC #E, 1000 digits" "mixed|NUMERIC mixed expression, 50 digits")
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
  least=${KAI_BENCH_SECONDS:-0.5}
elif [ $# -gt 0 ]; then
  kai=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
fi
least=${least:-${KAI_BENCH_SECONDS:-1}}
cd "$work"

# name, KAI, SymPy, Maxima (expression and digits)
tasks=(
  "pi|#PI, 1000|pi, 1000|%pi, 1000"
  "e|#E, 1000|E, 1000|%e, 1000"
  "mixed|EXP(SQRT(7))*ATAN(#PI/3) + LN(5)/SIN(#E^(1/3)) - COS(2/7)^3, 50|exp(sqrt(7))*atan(pi/3) + log(5)/sin(E**(Rational(1,3))) - cos(Rational(2,7))**3, 50|exp(sqrt(7))*atan(%pi/3) + log(5)/sin(%e^(1/3)) - cos(2/7)^3, 50"
)

declare -A kms kd pms pd mms md
if [ -z "$one" ] || [ "$one" = kai ]; then
  {
    echo 'BELL: FALSE$'
    echo 'LINELENGTH: FALSE$'
    i=0
    for t in "${tasks[@]}"; do
      IFS='|' read -r name k _ _ <<<"$t"
      i=$((i + 1))
      [ -n "$only" ] && [ "$name" != "$only" ] && continue
      forget='#NUMEC: #NUMPIC: #NUMLN2C: FALSE, '
      [ -n "$keep" ] && forget=
      echo "FUNCTION REP$i(N), LOOP WHEN ZERO(N) EXIT, ${forget}R: NUMERIC($k), N: N - 1 ENDLOOP ENDFUN\$"
      echo "FUNCTION RUNS$i(N, T), N: 1, LOOP TIME(TRUE), REP$i(N), T: TIME(), WHEN T > $least*100 EXIT, N: 4*N ENDLOOP, [N, T] ENDFUN\$"
      echo "LIST('$name, RUNS$i(), NUM(R)*QUOTIENT(10^1100, DEN(R)))&"
    done
    echo 'SYSTEM();'
  } >kai.in
  "$kai" <kai.in >kai.out 2>&1 || true
  while read -r name a b c; do
    kms[$name]=$(awk -v n="$a" -v t="$b" 'BEGIN { printf "%.3f", t * 10 / n }')
    kd[$name]=$(echo "$c" | sed 's/0*$//' | tail -c 11)
  done < <(sed -n 's/^@: (\([a-z]*\) \(.*\))$/\1 \2/p' kai.out | tr -d '[()')
fi

if { [ -z "$one" ] || [ "$one" = sympy ]; } && python3 -c 'import sympy' 2>/dev/null; then
  for t in "${tasks[@]}"; do
    IFS='|' read -r name _ p _ <<<"$t"
    [ -n "$only" ] && [ "$name" != "$only" ] && continue
    read -r secs digits < <(python3 - "$least" "$keep" <<PY
import sys, time
from sympy import N, pi, E, exp, sqrt, atan, log, sin, cos, Rational
import mpmath.libmp.libelefun as L
least = float(sys.argv[1])
keep = len(sys.argv) > 2 and sys.argv[2] != ""
memos = [c.cell_contents for k in ("pi_fixed", "e_fixed", "ln2_fixed", "ln10_fixed")
         for c in getattr(L, k).__closure__ if hasattr(c.cell_contents, "memo_prec")]
n, t0 = 0, time.perf_counter()
while n < 3 or time.perf_counter() - t0 < least:
    for f in memos if not keep else []:
        f.memo_prec, f.memo_val = -1, None
    r = N($p)
    n += 1
s = str(r).replace(".", "").rstrip("0")
print((time.perf_counter() - t0) / n, int(s[-10:]))
PY
)
    pms[$name]=$(awk -v s="$secs" 'BEGIN { printf "%.3f", s * 1000 }'); pd[$name]=$digits
  done
fi

if { [ -z "$one" ] || [ "$one" = maxima ]; } && command -v maxima >/dev/null; then
  {
    echo 'display2d: false$'
    for t in "${tasks[@]}"; do
      IFS='|' read -r name _ _ m <<<"$t"
      [ -n "$only" ] && [ "$name" != "$only" ] && continue
      x=${m%, *} d=${m##*, }
      echo "fpprec: $d\$"
      echo "block([t0: elapsed_run_time(), n: 0, r], while n < 3 or elapsed_run_time() - t0 < $least do (r: bfloat($x), n: n + 1), print(\"ROW\", \"$name\", float((elapsed_run_time() - t0) / n), r))\$"
    done
  } >bench.mac
  while read -r _ name secs r; do
    mms[$name]=$(awk -v s="$secs" 'BEGIN { printf "%.3f", s * 1000 }')
    md[$name]=$(echo "$r" | sed 's/b.*//; s/[.]//; s/0*$//' | tr -d '\\\n ' | tail -c 10)
  done < <(maxima --very-quiet --batch="$work/bench.mac" 2>/dev/null | tr -d '\n' | sed 's/ROW/\nROW/g' | awk '$1 == "ROW"')
fi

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
