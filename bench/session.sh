#!/usr/bin/env bash
# The whole symmetry session of each example of examples/: DOKAI, DOSOLV,
# DOCHECK, DOVEC and DONZC, in milliseconds per session, with the number of
# generators and of non-zero commutators it found and whether the check
# passed. KAI runs the session 1, 4, 16 ... times inside one process until a
# batch takes a second by its own clock (TIME), so start-up is not counted;
# everything the session prints is written (to a file) as at the console.
# There is no peer: no other tool at hand forms and solves the determining
# equations of a partial differential equation.
#   bench/session.sh [PATH-TO-KAI]
set -euo pipefail
. "$(dirname "$0")/lib.sh"
[ $# -gt 0 ] && kai=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
least=${KAI_BENCH_SECONDS:-1}
cd "$work"

printf '%-10s %10s %6s %6s %6s\n' system ms gens nzc check
for ses in "$root"/examples/*.ses; do
  name=$(basename "$ses" .ses)
  {
    echo 'BELL: FALSE$ TRYINT#: FALSE$'
    echo "PUTD('BREAK, '(FUNCTION (OBJ MSG) (PRINT (' BROKE)) (NEWLINE) (THROW FALSE OBJ)))\$"
    grep -E '^(NIND#|DE#|DV#)' "$ses"
    echo 'FUNCTION REP(N), LOOP WHEN ZERO(N) EXIT, DOKAI(), DOSOLV(), C: DOCHECK(), DOVEC(), DONZC(), N: N - 1 ENDLOOP ENDFUN$'
    echo "FUNCTION RUNS(N, T), N: 1, LOOP TIME(TRUE), REP(N), T: TIME(), WHEN T > $least*100 EXIT, N: 4*N ENDLOOP, [N, T] ENDFUN\$"
    echo 'R: RUNS()$'
    echo "NEWLINE()\$ PRINT(LIST('RESULT#, FIRST(REST(R)), FIRST(REST(REST(R))), LENGTH(V#) - 1, LENGTH(NZC#) - 1, C))\$ NEWLINE()\$"
    echo 'SYSTEM();'
  } >kai.in
  "$kai" <kai.in >kai.out 2>&1 || true
  if grep -q '^BROKE' kai.out; then
    printf '%-10s %10s %6s %6s %6s\n' "$name" broke - - -
    continue
  fi
  read -r n t g z c < <(grep -o '(RESULT# .*' kai.out | tail -1 | sed 's/(RESULT# //; s/)$//; s/"//g')
  ms=$(awk -v n="$n" -v t="$t" 'BEGIN { printf "%.2f", t * 10 / n }')
  case "$c" in Check\ OK*) c=ok ;; *) c=fail ;; esac
  printf '%-10s %10s %6s %6s %6s\n' "$name" "$ms" "$g" "$z" "$c"
done
