#!/usr/bin/env bash
# The symmetry solver on each test system: DOKAI then DOSOLV, in
# milliseconds per run, with the number of operations DOSOLV applied and the
# determining equations left. By the CPU time of KAI's process, less a run
# that does everything but the pairs, repeated for at least half a second;
# the operations are counted from the progress lines of one more run.
#   bench/dosolv.sh [PATH-TO-KAI]
#   bench/dosolv.sh --one SYSTEM   one figure (ms per run)
# bench-rows: `bench/dosolv.sh --rows` gives bench/run one row per system.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
one=
case ${1:-} in
  --rows) ;;
  --one) one=$2 ;;
  ?*) kai=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") ;;
esac
cd "$work"

# name, NIND#, NDEP#, DE#, DV#
systems=(
  "heat|2|1|U(1,2) - U(1,1,1)|U(1,2)"
  "burgers|2|1|U(1,2) + U(1)*U(1,1) - U(1,1,1)|U(1,2)"
  "kdv|2|1|U(1,2) + U(1)*U(1,1) + U(1,1,1,1)|U(1,2)"
  "wave|2|1|U(1,2,2) - U(1,1,1)|U(1,2,2)"
  "particle|1|1|U(1,1,1)|U(1,1,1)"
  "nldiff|2|1|U(1,2) - U(1)^2*U(1,1,1) - 2*U(1)*U(1,1)^2|U(1,2)"
  "particle2|1|2|U(1,1,1), U(2,1,1)|U(1,1,1), U(2,1,1)"
  "heat2|3|1|U(1,3) - U(1,1,1) - U(1,2,2)|U(1,3)"
  "third|1|1|U(1,1,1,1)|U(1,1,1,1)"
)

if [ "${1:-}" = --rows ]; then
  for s in "${systems[@]}"; do
    printf '%s\t' ROW "DOKAI+DOSOLV ${s%%|*}" ms "bench/dosolv.sh --one ${s%%|*}"; echo
  done
  exit 0
fi
[ -n "$one" ] || printf '%-10s %10s %6s %6s\n' system ms ops left
for s in "${systems[@]}"; do
  IFS='|' read -r name p q de dv <<<"$s"
  [ -n "$one" ] && [ "$name" != "$one" ] && continue
  {
    kai_head
    echo 'TRYINT#: FALSE$'
    echo "NIND#: $p\$ NDEP#: $q\$ DE#: {$de}\$ DV#: {$dv}\$"
    echo 'FUNCTION REP(N), LOOP WHEN ZERO(N) EXIT, DOKAI(), DOSOLV(), N: N - 1 ENDLOOP ENDFUN$'
    kai_runs RUNS REP
    echo 'DOSOLV: FALSE$ WRS: FALSE$'
    echo 'RUNS()$'
    echo "DOSOLV: 'DOSOLV\$ DOKAI()\$ NEWLINE()\$ PRINT('OPS#BEGIN)\$ NEWLINE()\$ DOSOLV()\$ PRINT('OPS#END)\$"
    echo "NEWLINE()\$ PRINT(LIST('LEFT#, LA#()))\$ NEWLINE()\$"
    echo 'SYSTEM();'
  } >kai.in
  if ! ms=$(kai_ms kai.in kai.out) || grep -q '^BROKE' kai.out; then
    [ -n "$one" ] || printf '%-10s %10s %6s %6s\n' "$name" broke - -
    continue
  fi
  if [ -n "$one" ]; then
    echo "$ms"
    continue
  fi
  ops=$(sed -n '/OPS#BEGIN$/,/OPS#END$/p' kai.out | grep -cE '^\(-?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+\)$' || true)
  left=$(grep -o '(LEFT# [0-9]*)' kai.out | tail -n 1 | tr -dc '0-9')
  printf '%-10s %10s %6s %6s\n' "$name" "$ms" "$ops" "$left"
done
