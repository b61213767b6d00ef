#!/usr/bin/env bash
# Calculus beside SymPy and Maxima: the sixth derivative of SIN(X^2)*#E^X,
# and a batch of 20 integrals from the classes the integrator covers
# (polynomials, rational functions with linear and quadratic denominators,
# f'(x)*g(f(x)), x^n times SIN, COS, #E^, LN or ATAN, #E^(kx) times SIN or
# COS, powers of SIN and COS). Milliseconds per run (for the batch: all 20
# integrals, each integrand read and simplified once beforehand, on every
# side), by the CPU time of each program (KAI: of its process, less a run
# that does everything but the task; the peers: their own CPU-time clocks),
# each task repeated for at least half a second.
# The check column is, for the derivative, the term count of the expanded
# result on each side (they must agree; a mismatch is marked with !), and
# for the batch, how many integrals each system finished (no integral
# left in its answer). Maxima and SymPy are installed from the Debian
# packages when they are missing and the script runs as root.
#   bench/calculus.sh [PATH-TO-KAI]
#   bench/calculus.sh --one kai|sympy|maxima TASK   one figure (ms per run)
# bench-rows: `bench/calculus.sh --rows` gives bench/run one row per task.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
if [ "${1:-}" = --rows ]; then
  for l in "dif6|DIF 6th of SIN(X^2)*#E^X" "int20|INT batch of 20"; do
    n=${l%%|*}
    printf '%s\t' ROW "${l#*|}" ms "bench/calculus.sh --one kai $n" "SymPy=bench/calculus.sh --one sympy $n" \
      "Maxima=bench/calculus.sh --one maxima $n"; echo
  done
  exit 0
fi
one= only=
if [ "${1:-}" = --one ]; then
  one=$2 only=$3
elif [ $# -gt 0 ]; then
  kai=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
fi
if [ "$(id -u)" = 0 ]; then
  command -v maxima >/dev/null || apt-get install -y maxima >/dev/null 2>&1 || true
  python3 -c 'import sympy' 2>/dev/null || apt-get install -y python3-sympy >/dev/null 2>&1 || true
fi
cd "$work"

# The integrands, written for KAI; the peers get them translated.
integrands=(
  "X^5 - 3*X^3 + 2*X - 7"
  "(3*X^2 + 2)/(X + 1)^3"
  "(X + 3)/(X^2 + 2*X + 5)"
  "1/(X^2 - 4)"
  "(2*X + 1)/(X^2 + X + 1)^2"
  "2*X*COS(X^2)"
  "3*X^2*#E^(X^3)"
  "SIN(X)^3*COS(X)"
  "X*(X^2 + 1)^(1/2)"
  "LN(X)/X"
  "X^2*SIN(3*X)"
  "X^3*#E^(2*X)"
  "X^2*LN(X)"
  "X*ATAN(X)"
  "X*COS(2*X + 1)"
  "#E^(2*X)*SIN(3*X)"
  "#E^(-X)*COS(2*X)"
  "SIN(X)^4"
  "SIN(2*X)^2*COS(2*X)^3"
  "COS(X)^5"
)
printf '%s\n' "${integrands[@]}" >integrands.txt
dif="SIN(X^2)*#E^X"

declare -A kms kn pms pn mms mn
i=0
for stmt in "DIF($dif, X, 6)" "BATCH()"; do
  i=$((i + 1))
  name=$([ $i = 1 ] && echo dif6 || echo int20)
  [ -n "$only" ] && [ "$name" != "$only" ] && continue
  [ -z "$one" ] || [ "$one" = kai ] || continue
  {
    kai_head
    echo 'FUNCTION NTERMS(EX), EX: EXPAND(EX), WHEN SUM(EX), LENGTH(REST(EX)) EXIT, 1 ENDFUN$'
    echo 'FUNCTION DONE(EX), WHEN FREE(EX, '"'"'INT), 1 EXIT, 0 ENDFUN$'
    # the integrands are simplified once, outside the timing, as the peers
    # parse theirs once
    body="K: 0"
    j=0
    for f in "${integrands[@]}"; do
      j=$((j + 1))
      echo "I$j: $f\$"
      body="$body, K: K + DONE(INT(I$j, X))"
    done
    echo "FUNCTION BATCH(K), $body, K ENDFUN\$"
    echo "FUNCTION REP(N), LOOP WHEN ZERO(N) EXIT, $stmt, N: N - 1 ENDLOOP ENDFUN\$"
    kai_runs RUNS REP
    echo 'RUNS()$'
    [ $i = 1 ] && echo "LIST('dif6, 'DONE, NTERMS(DIF($dif, X, 6)))&" || echo "LIST('int20, 'DONE, BATCH())&"
    echo 'SYSTEM();'
  } >kai.in
  if ms=$(kai_ms kai.in kai.out) && ! grep -q '^BROKE' kai.out; then
    kms[$name]=$ms
    kn[$name]=$(sed -n "s/^@: ($name DONE \(.*\))\$/\1/p" kai.out)
  fi
done

if { [ -z "$one" ] || [ "$one" = sympy ]; } && python3 -c 'import sympy' 2>/dev/null; then
  while read -r name secs n; do
    pms[$name]=$(awk -v s="$secs" 'BEGIN { printf "%.4f", s * 1000 }'); pn[$name]=$n
  done < <(python3 "$here/calculus.py" "$least" integrands.txt $only)
fi

if { [ -z "$one" ] || [ "$one" = maxima ]; } && command -v maxima >/dev/null; then
  {
    echo 'display2d: false$'
    echo 'timed(name, task, check) ::= buildq([name, task, check],
  block([t0: elapsed_run_time(), n: 0, r],
    while n < 1 or elapsed_run_time() - t0 < '"$least"' do (r: task, n: n + 1),
    print("ROW", name, float((elapsed_run_time() - t0) / n), check(r))))$'
    echo 'nterms(r) := length(expand(r))$'
    echo 'done(r) := if freeof(nounify(integrate), r) then 1 else 0$'
    list=$(tr '[:upper:]' '[:lower:]' <integrands.txt | sed 's/#e/%e/g; s/ln(/log(/g' | paste -sd, -)
    echo "ints: [$list]\$"
    echo 'batch() := block([k: 0], for f in ints do k: k + done(integrate(f, x)), k)$'
    [ -z "$only" ] || [ "$only" = dif6 ] && echo 'timed("dif6", diff(sin(x^2)*%e^x, x, 6), nterms)$'
    [ -z "$only" ] || [ "$only" = int20 ] && echo 'timed("int20", batch(), identity)$'
  } >bench.mac
  while read -r _ name secs n; do
    mms[$name]=$(awk -v s="$secs" 'BEGIN { printf "%.4f", s * 1000 }'); mn[$name]=$n
  done < <(maxima --very-quiet --batch="$work/bench.mac" 2>/dev/null | awk '$1 == "ROW"')
fi

if [ -n "$one" ]; then
  case $one in kai) echo "${kms[$only]:-}" ;; sympy) echo "${pms[$only]:-}" ;; maxima) echo "${mms[$only]:-}" ;; esac
  exit 0
fi

ratio() { [ -n "$1" ] && [ -n "$2" ] && awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }' || echo -; }
printf '%-8s %10s %10s %7s %10s %7s   %s\n' task kai sympy ratio maxima ratio 'check (kai sympy maxima)'
for name in dif6 int20; do
  k=${kms[$name]:-}; p=${pms[$name]:-}; m=${mms[$name]:-}
  check="${kn[$name]:--} ${pn[$name]:--} ${mn[$name]:--}"
  if [ "$name" = dif6 ]; then
    for other in "${pn[$name]:-}" "${mn[$name]:-}"; do
      [ -n "$other" ] && [ -n "${kn[$name]:-}" ] && [ "$other" != "${kn[$name]}" ] && check="$check !"
    done
  fi
  printf '%-8s %10s %10s %7s %10s %7s   %s\n' "$name" "${k:--}" "${p:--}" "$(ratio "$k" "$p")" \
    "${m:--}" "$(ratio "$k" "$m")" "$check"
done
for name in dif6 int20; do [ -n "${kms[$name]:-}" ] || echo "kai: $name failed (an error, or no end)"; done
