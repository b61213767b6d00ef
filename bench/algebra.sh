#!/usr/bin/env bash
# The algebra library beside SymPy (and Maxima where it is installed): the
# expansion of (X+Y+Z+1)^10 and ^20, PGCD of two expanded products of small
# polynomials in X, in X and Y (total degrees 5 and 9) and in X, Y and Z
# (total degree 9), and the expansion of a product of two sums of sines and
# cosines, multiple angles expanded (EXPAND does that; the peers are asked to).
# Milliseconds per run, by the CPU time of each program (KAI: of its
# process, less a run that does everything but the task; the peers: their
# own CPU-time clocks), each task repeated for at least half a second. The inputs of
# PGCD are expanded beforehand on every side. (FCTR has no row: it takes out
# the content and regroups, where the peers' factor factors completely;
# bench/factor.sh compares FACTORS with that.) The terms column is the
# term count of each result, expanded, from KAI and from each peer: they
# must agree (a mismatch is marked with !).
#   bench/algebra.sh [PATH-TO-KAI]
#   bench/algebra.sh --one SYSTEM TASK  one figure (ms per run): SYSTEM is
#                                       kai, sympy or maxima; KAI from KAI_BUILD
# bench-rows: `bench/algebra.sh --rows` gives bench/run one row per task.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
labels=("expand|EXPAND (X+Y+Z+1)^10" "expand20|EXPAND (X+Y+Z+1)^20" "pgcd|PGCD, degrees 6 and 5"
  "pgcd2d5|PGCD in X and Y, degree 5" "pgcd2d9|PGCD in X and Y, degree 9" "pgcd3d9|PGCD in X, Y and Z, degree 9"
  "trig|EXPAND trig product")
if [ "${1:-}" = --rows ]; then
  for l in "${labels[@]}"; do
    n=${l%%|*}
    printf '%s\t' ROW "${l#*|}" ms "bench/algebra.sh --one kai $n" "SymPy=bench/algebra.sh --one sympy $n" \
      "Maxima=bench/algebra.sh --one maxima $n"; echo
  done
  exit 0
fi
one= only=
if [ "${1:-}" = --one ]; then
  one=$2 only=$3
elif [ $# -gt 0 ]; then
  kai=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
fi
cd "$work"

# name, the commands it needs, the setup statements, the timed statement
tasks=(
  "expand|EXPAND||EXPAND((X+Y+Z+1)^10)"
  "expand20|EXPAND||EXPAND((X+Y+Z+1)^20)"
  "pgcd|EXPAND PGCD|P2: EXPAND((X+1)^3*(X-2)^2*(X+3))\$ P3: EXPAND((X+1)^2*(X-2)*(X-5)^2)\$|PGCD(P2, P3, X)"
  "pgcd2d5|EXPAND PGCD|P4: EXPAND((X+Y+1)^2*(X-Y+2)*(3*X*Y+Y^2+1))\$ P5: EXPAND((X+Y+1)^2*(X+2*Y-3)*(X^2-Y+2))\$|PGCD(P4, P5, X)"
  "pgcd2d9|EXPAND PGCD|P6: EXPAND((X+Y+1)^4*(X-Y+2)^3*(X*Y+3))\$ P7: EXPAND((X+Y+1)^4*(X+2*Y-3)^2*(X^2-Y+2)*(Y+1))\$|PGCD(P6, P7, X)"
  "pgcd3d9|EXPAND PGCD|P8: EXPAND((X+Y+Z+1)^3*(X-Y+2*Z)^3*(X*Y*Z+3))\$ P9: EXPAND((X+Y+Z+1)^3*(X+Y-Z+2)^4*(X*Z-Y+1))\$|PGCD(P8, P9, X)"
  "trig|EXPAND||EXPAND((SIN(X)+COS(Y)+SIN(2*X))*(COS(X)+SIN(Y)+COS(2*Y)))"
)

declare -A kms kn pms pn mms mn
i=0
for t in "${tasks[@]}"; do
  IFS='|' read -r name needs setup stmt <<<"$t"
  i=$((i + 1))
  [ -n "$only" ] && [ "$name" != "$only" ] && continue
  [ -z "$one" ] || [ "$one" = kai ] || continue
  missing=
  for f in $needs; do missing="$missing(NOT GETD('$f)) OR "; done
  {
    kai_head
    echo 'FUNCTION NTERMS(EX), EX: EXPAND(EX), WHEN SUM(EX), LENGTH(REST(EX)) EXIT, 1 ENDFUN$'
    echo "FUNCTION REP$i(N), LOOP WHEN ZERO(N) EXIT, $stmt, N: N - 1 ENDLOOP ENDFUN\$"
    kai_runs "RUNS$i" "REP$i"
    [ -n "$setup" ] && echo "$setup"
    echo "FUNCTION TASK$i(), WHEN ${missing}FALSE, LIST('$name, 'MISSING) EXIT, RUNS$i(), LIST('$name, 'DONE, NTERMS($stmt)) ENDFUN\$"
    echo "TASK$i()&"
    echo 'SYSTEM();'
  } >kai.in
  if ms=$(kai_ms kai.in kai.out) && ! grep -q '^BROKE' kai.out; then
    kms[$name]=$ms
    kn[$name]=$(sed -n "s/^@: ($name DONE \(.*\))\$/\1/p" kai.out)
  elif grep -q "^@: ($name MISSING)" kai.out; then
    kms[$name]=missing
  fi
done

if { [ -z "$one" ] || [ "$one" = sympy ]; } && python3 -c 'import sympy' 2>/dev/null; then
  while read -r name secs n; do
    pms[$name]=$(awk -v s="$secs" 'BEGIN { printf "%.4f", s * 1000 }'); pn[$name]=$n
  done < <(python3 "$here/algebra.py" "$least" $only)
fi

if { [ -z "$one" ] || [ "$one" = maxima ]; } && command -v maxima >/dev/null; then
  cat >bench.mac <<EOF
display2d: false\$
p2: expand((x+1)^3*(x-2)^2*(x+3))\$
p3: expand((x+1)^2*(x-2)*(x-5)^2)\$
p4: expand((x+y+1)^2*(x-y+2)*(3*x*y+y^2+1))\$
p5: expand((x+y+1)^2*(x+2*y-3)*(x^2-y+2))\$
p6: expand((x+y+1)^4*(x-y+2)^3*(x*y+3))\$
p7: expand((x+y+1)^4*(x+2*y-3)^2*(x^2-y+2)*(y+1))\$
p8: expand((x+y+z+1)^3*(x-y+2*z)^3*(x*y*z+3))\$
p9: expand((x+y+z+1)^3*(x+y-z+2)^4*(x*z-y+1))\$
timed(name, task) ::= buildq([name, task],
  block([t0: elapsed_run_time(), n: 0, r],
    while n < 3 or elapsed_run_time() - t0 < $least do (r: task, n: n + 1),
    print("ROW", name, float((elapsed_run_time() - t0) / n), nterms(r))))\$
nterms(r) := block([e: expand(r)], if atom(e) or op(e) # "+" then 1 else length(e))\$
timed("expand", expand((x+y+z+1)^10))\$
timed("expand20", expand((x+y+z+1)^20))\$
timed("pgcd", gcd(p2, p3))\$
timed("pgcd2d5", gcd(p4, p5))\$
timed("pgcd2d9", gcd(p6, p7))\$
timed("pgcd3d9", gcd(p8, p9))\$
timed("trig", expand(trigexpand((sin(x)+cos(y)+sin(2*x))*(cos(x)+sin(y)+cos(2*y)))))\$
EOF
  [ -n "$only" ] && sed -i "/^timed(\"/{/^timed(\"$only\"/!d}" bench.mac
  while read -r _ name secs n; do
    mms[$name]=$(awk -v s="$secs" 'BEGIN { printf "%.4f", s * 1000 }'); mn[$name]=$n
  done < <(maxima --very-quiet --batch="$work/bench.mac" 2>/dev/null | awk '$1 == "ROW"')
fi

if [ -n "$one" ]; then
  case $one in kai) echo "${kms[$only]:-}" ;; sympy) echo "${pms[$only]:-}" ;; maxima) echo "${mms[$only]:-}" ;; esac
  exit 0
fi
ratio() { [ -n "$1" ] && [ -n "$2" ] && [ "$1" != missing ] && awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }' || echo -; }
printf '%-8s %10s %10s %7s %10s %7s   %s\n' task kai sympy ratio maxima ratio 'terms (kai sympy maxima)'
for t in "${tasks[@]}"; do
  name=${t%%|*}
  k=${kms[$name]:-}; p=${pms[$name]:-}; m=${mms[$name]:-}
  terms="${kn[$name]:--} ${pn[$name]:--} ${mn[$name]:--}"
  for other in "${pn[$name]:-}" "${mn[$name]:-}"; do
    [ -n "$other" ] && [ -n "${kn[$name]:-}" ] && [ "$other" != "${kn[$name]}" ] && terms="$terms !"
  done
  printf '%-8s %10s %10s %7s %10s %7s   %s\n' "$name" "${k:--}" "${p:--}" "$(ratio "$k" "$p")" \
    "${m:--}" "$(ratio "$k" "$m")" "$terms"
done
for t in "${tasks[@]}"; do [ -n "${kms[${t%%|*}]:-}" ] || { [ -n "$only" ] && [ "${t%%|*}" != "$only" ]; } || echo "kai: ${t%%|*} failed (an error, or no end)"; done
