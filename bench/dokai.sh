#!/usr/bin/env bash
# DOKAI on the classical systems (heat, Burgers, KdV, wave, free particle):
# milliseconds per run of DOKAI, which forms, prunes, normalizes and sorts
# the determining equations and writes SAVEA#.KAI, with the number of
# determining equations and their terms. KAI runs each system 1, 4, 16 ...
# times inside one process until a batch takes a second by its own clock
# (TIME), so start-up is not counted. Beside it, SymPy forms the same
# equations from the prolongation formula and splits them by the free
# derivatives (bench/dokai.py: no pruning, no normalization), for scale.
#   bench/dokai.sh [PATH-TO-KAI]
set -euo pipefail
. "$(dirname "$0")/lib.sh"
[ $# -gt 0 ] && kai=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
least=${KAI_BENCH_SECONDS:-1}
cd "$work"

# name|NIND#|NDEP#|DE#|DV#
systems=(
  "heat|2|1|U(1,2) - U(1,1,1)|U(1,2)"
  "burgers|2|1|U(1,2) + U(1)*U(1,1) - U(1,1,1)|U(1,2)"
  "kdv|2|1|U(1,2) + U(1)*U(1,1) + U(1,1,1,1)|U(1,2)"
  "wave|2|1|U(1,2,2) - U(1,1,1)|U(1,2,2)"
  "particle|1|1|U(1,1,1)|U(1,1,1)"
)

{
  echo 'BELL: FALSE$'
  echo "PUTD('BREAK, '(FUNCTION (OBJ MSG) (PRINT (' BROKE)) (NEWLINE) (THROW FALSE OBJ)))\$"
  echo 'FUNCTION REP(N), LOOP WHEN ZERO(N) EXIT, DOKAI(), N: N - 1 ENDLOOP ENDFUN$'
  echo "FUNCTION RUNS(N, T), N: 1, LOOP TIME(TRUE), REP(N), T: TIME(), WHEN T > $least*100 EXIT, N: 4*N ENDLOOP, [N, T] ENDFUN\$"
  for s in "${systems[@]}"; do
    IFS='|' read -r name p q de dv <<<"$s"
    echo "NIND#: $p\$ NDEP#: $q\$ DE#: {$de}\$ DV#: {$dv}\$"
    echo "LIST('$name, RUNS(), LA#(), KTERM(A#))&"
  done
  echo 'SYSTEM();'
} >kai.in
"$kai" <kai.in >kai.out 2>&1 || true

declare -A kms keq kt pms peq
while read -r name n t e k; do
  kms[$name]=$(awk -v n="$n" -v t="$t" 'BEGIN { printf "%.2f", t * 10 / n }'); keq[$name]=$e; kt[$name]=$k
done < <(sed -n 's/^@: (\([a-z]*\) \(.*\))$/\1 \2/p' kai.out | tr -d '[()')

if python3 -c 'import sympy' 2>/dev/null; then
  while read -r name secs e; do
    pms[$name]=$(awk -v s="$secs" 'BEGIN { printf "%.2f", s * 1000 }'); peq[$name]=$e
  done < <(python3 "$here/dokai.py" "$least")
fi

printf '%-9s %9s %6s %6s %10s %7s %8s\n' system kai eqns terms sympy ratio 'eqns'
for s in "${systems[@]}"; do
  name=${s%%|*}
  k=${kms[$name]:--}; p=${pms[$name]:--}
  r=-; [ "$k" != - ] && [ "$p" != - ] && r=$(awk -v a="$k" -v b="$p" 'BEGIN { printf "%.2f", a / b }')
  printf '%-9s %9s %6s %6s %10s %7s %8s\n' "$name" "$k" "${keq[$name]:--}" "${kt[$name]:--}" "$p" "$r" "${peq[$name]:--}"
done
grep -q '^BROKE' kai.out && echo "kai: a system ended in an error" || true
