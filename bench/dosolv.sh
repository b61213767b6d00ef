#!/usr/bin/env bash
# The symmetry solver on each test system: DOKAI then DOSOLV, in
# milliseconds per run, with the number of operations DOSOLV applied and the
# determining equations left. KAI runs the pair 1, 4, 16 ... times inside one
# process until a batch takes a second by its own clock (TIME), so start-up
# is not counted; the operations are counted from the progress lines of one
# more run.
#   bench/dosolv.sh [PATH-TO-KAI]
set -euo pipefail
. "$(dirname "$0")/lib.sh"
[ $# -gt 0 ] && kai=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
least=${KAI_BENCH_SECONDS:-1}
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

printf '%-10s %10s %6s %6s\n' system ms ops left
for s in "${systems[@]}"; do
  IFS='|' read -r name p q de dv <<<"$s"
  {
    echo 'BELL: FALSE$ TRYINT#: FALSE$'
    echo "PUTD('BREAK, '(FUNCTION (OBJ MSG) (PRINT (' BROKE)) (NEWLINE) (THROW FALSE OBJ)))\$"
    echo "NIND#: $p\$ NDEP#: $q\$ DE#: {$de}\$ DV#: {$dv}\$"
    echo 'FUNCTION REP(N), LOOP WHEN ZERO(N) EXIT, DOKAI(), DOSOLV(), N: N - 1 ENDLOOP ENDFUN$'
    echo "FUNCTION RUNS(N, T), N: 1, LOOP TIME(TRUE), REP(N), T: TIME(), WHEN T > $least*100 EXIT, N: 4*N ENDLOOP, [N, T] ENDFUN\$"
    echo 'DOSOLV: FALSE$ WRS: FALSE$'
    echo 'R: RUNS()$'
    echo "DOSOLV: 'DOSOLV\$ DOKAI()\$ NEWLINE()\$ PRINT('OPS#BEGIN)\$ NEWLINE()\$ DOSOLV()\$ PRINT('OPS#END)\$"
    echo 'NEWLINE()$ PRINT(LIST(FIRST(REST(R)), FIRST(REST(REST(R))), LA#()))$ NEWLINE()$'
    echo 'SYSTEM();'
  } >kai.in
  "$kai" <kai.in >kai.out 2>&1 || true
  if grep -q '^BROKE' kai.out; then
    printf '%-10s %10s %6s %6s\n' "$name" broke - -
    continue
  fi
  ops=$(sed -n '/OPS#BEGIN$/,/OPS#END$/p' kai.out | grep -cE '^\(-?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+\)$' || true)
  read -r n t left < <(grep -E '^\? \(' kai.out | tail -1 | tr -d '?()' )
  ms=$(awk -v n="$n" -v t="$t" 'BEGIN { printf "%.2f", t * 10 / n }')
  printf '%-10s %10s %6s %6s\n' "$name" "$ms" "$ops" "$left"
done
