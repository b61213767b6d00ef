#!/usr/bin/env bash
# Factoring beside SymPy (factor_list) and Maxima (factor): X^20 - 1, a
# product of three degree-6 polynomials in X, a product of three
# polynomials in X and Y, and one of three in X, Y and Z none of which leads
# with a number in any variable. Milliseconds per factorisation, by the CPU
# time of each program (KAI: of its process, less a run that does everything
# but the factoring; the peers: their own CPU-time clocks), each repeated for
# at least half a second.
# bench-rows: `bench/factor.sh --rows` gives bench/run its rows.
#   bench/factor.sh            the four rows once, side by side
#   bench/factor.sh --kai|--sympy|--maxima TASK   one figure
set -euo pipefail
. "$(dirname "$0")/lib.sh"
declare -A poly=(
  [x20]="X^20 - 1"
  [deg6x3]="(X^6 + 3*X^5 - 2*X^4 + 7*X^3 - X^2 + 5*X - 4)*(2*X^6 - X^5 + 4*X^4 + X^3 - 6*X^2 + 3*X + 9)*(X^6 - 5*X^4 + 2*X^3 + 8*X^2 - X + 3)"
  [bivar]="(X^2*Y + 3*X - Y^2 + 1)*(X*Y^2 - 2*X^2 + Y + 5)*(X^3 + Y^3 - X*Y + 2)"
  [trivar]="(X*Y*Z + 2*X - Y + 3)*(X^2*Z - Y*Z + X + 1)*(X*Y^2 + Y*Z^2 - X*Z + 2)"
)
label() { case $1 in x20) echo "factor X^20 - 1" ;; deg6x3) echo "factor three degree 6" ;; bivar) echo "factor bivariate product" ;; trivar) echo "factor trivariate product" ;; esac; }

kai_factor_ms() {
  {
    kai_head
    echo "E: EXPAND(${poly[$1]})\$"
    echo 'FUNCTION REP(N), LOOP WHEN ZERO(N) EXIT, FACTORS(E), N: N - 1 ENDLOOP ENDFUN$'
    kai_runs RUNS REP
    echo 'RUNS()$'
    echo 'SYSTEM();'
  } >"$work/kai.in"
  (cd "$work" && kai_ms kai.in kai.out)
}

sympy_ms() {
  python3 - "${poly[$1]}" "$least" <<'PY'
import sys, time
import sympy
e = sympy.expand(sympy.sympify(sys.argv[1].replace("^", "**")))
least = float(sys.argv[2])
n = 1
while True:
    t0 = time.process_time()
    for _ in range(n):
        sympy.factor_list(e)
    t = time.process_time() - t0
    if t > least:
        break
    n *= 2
print("%.4f" % (t * 1000 / n))
PY
}

maxima_ms() {
  local p
  p=$(echo "${poly[$1]}" | tr '[:upper:]' '[:lower:]')
  maxima --very-quiet --batch-string="display2d: false\$ e: expand($p)\$
block([t0: elapsed_run_time(), n: 0], while n < 1 or elapsed_run_time() - t0 < $least do (factor(e), n: n + 1), print(\"ROW\", float((elapsed_run_time() - t0) * 1000 / n)))\$" 2>/dev/null |
    awk '$1 == "ROW" { printf "%.4f\n", $2 }'
}

case ${1:-} in
  --rows)
    for t in x20 deg6x3 bivar trivar; do
      printf '%s\t' ROW "$(label $t)" ms "bench/factor.sh --kai $t" "sympy=bench/factor.sh --sympy $t" "maxima=bench/factor.sh --maxima $t"; echo
    done ;;
  --kai) kai_factor_ms "$2" ;;
  --sympy) sympy_ms "$2" ;;
  --maxima) maxima_ms "$2" ;;
  *)
    printf '%-26s %10s %10s %7s %10s %7s\n' task kai sympy ratio maxima ratio
    for t in x20 deg6x3 bivar trivar; do
      k=$(kai_factor_ms $t); p=$(sympy_ms $t 2>/dev/null || true); m=$(command -v maxima >/dev/null && maxima_ms $t || true)
      r1=$([ -n "$p" ] && awk -v a="$k" -v b="$p" 'BEGIN { printf "%.2f", a / b }' || echo -)
      r2=$([ -n "$m" ] && awk -v a="$k" -v b="$m" 'BEGIN { printf "%.2f", a / b }' || echo -)
      printf '%-26s %10s %10s %7s %10s %7s\n' "$(label $t)" "$k" "${p:--}" "$r1" "${m:--}" "$r2"
    done ;;
esac
