#!/usr/bin/env bash
# DOKAI on the classical systems (heat, Burgers, KdV, wave, free particle):
# milliseconds per run of DOKAI, which forms, prunes, normalizes and sorts
# the determining equations and writes SAVEA#.KAI, with the number of
# determining equations and their terms, by the CPU time of each program
# (KAI: of its process, less a run that does everything but DOKAI), each
# repeated for at least half a second. Beside it, SymPy forms the same
# equations from the prolongation formula and splits them by the free
# derivatives (bench/dokai.py: no pruning, no normalization), for scale.
#   bench/dokai.sh [PATH-TO-KAI]
#   bench/dokai.sh --one kai|sympy SYSTEM   one figure (ms per run)
# bench-rows: `bench/dokai.sh --rows` gives bench/run one row per system.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
names="heat burgers kdv wave particle"
if [ "${1:-}" = --rows ]; then
  for n in $names; do
    printf '%s\t' ROW "DOKAI $n" ms "bench/dokai.sh --one kai $n" "SymPy=bench/dokai.sh --one sympy $n"; echo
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

# name|NIND#|NDEP#|DE#|DV#
systems=(
  "heat|2|1|U(1,2) - U(1,1,1)|U(1,2)"
  "burgers|2|1|U(1,2) + U(1)*U(1,1) - U(1,1,1)|U(1,2)"
  "kdv|2|1|U(1,2) + U(1)*U(1,1) + U(1,1,1,1)|U(1,2)"
  "wave|2|1|U(1,2,2) - U(1,1,1)|U(1,2,2)"
  "particle|1|1|U(1,1,1)|U(1,1,1)"
)

declare -A kms keq kt pms peq
for s in "${systems[@]}"; do
  IFS='|' read -r name p q de dv <<<"$s"
  [ -n "$only" ] && [ "$name" != "$only" ] && continue
  [ -z "$one" ] || [ "$one" = kai ] || continue
  {
    kai_head
    echo 'FUNCTION REP(N), LOOP WHEN ZERO(N) EXIT, DOKAI(), N: N - 1 ENDLOOP ENDFUN$'
    kai_runs RUNS REP
    echo "NIND#: $p\$ NDEP#: $q\$ DE#: {$de}\$ DV#: {$dv}\$"
    echo "RUNS()\$ DOKAI()\$"
    echo "LIST('$name, 'DONE, LA#(), KTERM(A#))&"
    echo 'SYSTEM();'
  } >kai.in
  if ms=$(kai_ms kai.in kai.out) && ! grep -q '^BROKE' kai.out; then
    kms[$name]=$ms
    read -r keq[$name] kt[$name] < <(sed -n "s/^@: ($name DONE \(.*\))\$/\1/p" kai.out)
  fi
done

if { [ -z "$one" ] || [ "$one" = sympy ]; } && python3 -c 'import sympy' 2>/dev/null; then
  while read -r name secs e; do
    pms[$name]=$(awk -v s="$secs" 'BEGIN { printf "%.4f", s * 1000 }'); peq[$name]=$e
  done < <(python3 "$here/dokai.py" "$least" $only)
fi
if [ -n "$one" ]; then
  case $one in kai) echo "${kms[$only]:-}" ;; sympy) echo "${pms[$only]:-}" ;; esac
  exit 0
fi

printf '%-9s %9s %6s %6s %10s %7s %8s\n' system kai eqns terms sympy ratio 'eqns'
for s in "${systems[@]}"; do
  name=${s%%|*}
  k=${kms[$name]:--}; p=${pms[$name]:--}
  r=-; [ "$k" != - ] && [ "$p" != - ] && r=$(awk -v a="$k" -v b="$p" 'BEGIN { printf "%.2f", a / b }')
  printf '%-9s %9s %6s %6s %10s %7s %8s\n' "$name" "$k" "${keq[$name]:--}" "${kt[$name]:--}" "$p" "$r" "${peq[$name]:--}"
done
for name in $names; do [ -n "${kms[$name]:-}" ] || echo "kai: $name failed (an error, or no end)"; done
