#!/usr/bin/env bash
# The whole symmetry session of each example of examples/, and of the
# heat, wave and Laplace equations and y^(n) = 0 in growing sizes (up to the
# largest that runs), Liouville's and the Klein-Gordon equation: DOKAI, DOSOLV,
# DOCHECK, DOVEC and DONZC, in milliseconds per session, with the number of
# generators and of non-zero commutators it found and whether the check
# passed. By the CPU time of KAI's process, less a run that does everything
# but the sessions, repeated for at least half a second; everything the
# session prints is written (to a file) as at the console. There is no peer:
# no other tool at hand forms and solves the determining equations of a
# partial differential equation.
#   bench/session.sh [PATH-TO-KAI]
#   bench/session.sh --one NAME   one figure (ms per session) for an example
#                                 of examples/ or liouville or kleingordon
# bench-rows: `bench/session.sh --rows` gives bench/run one row per example
# of examples/ (the families are left to the table).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
one=
case ${1:-} in
  --rows)
    for ses in "$root"/examples/*.ses; do
      n=$(basename "$ses" .ses)
      printf '%s\t' ROW "session $n" ms "bench/session.sh --one $n"; echo
    done
    exit 0 ;;
  --one) one=$2 ;;
  ?*) kai=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") ;;
esac
cd "$work"

# row NAME SYSTEM-LINES: one session of the system the lines describe.
row() {
  local name=$1 system=$2 ms
  {
    kai_head
    echo 'TRYINT#: FALSE$'
    echo "$system"
    echo 'FUNCTION REP(N), LOOP WHEN ZERO(N) EXIT, DOKAI(), DOSOLV(), C: DOCHECK(), DOVEC(), DONZC(), N: N - 1 ENDLOOP ENDFUN$'
    kai_runs RUNS REP
    echo 'RUNS()$ DOKAI()$ DOSOLV()$ C: DOCHECK()$ DOVEC()$ DONZC()$'
    echo "NEWLINE()\$ PRINT(LIST('RESULT#, LENGTH(V#) - 1, LENGTH(NZC#) - 1, C))\$ NEWLINE()\$"
    echo 'SYSTEM();'
  } >kai.in
  ms=$(kai_ms kai.in kai.out) || ms=
  if grep -q 'Memory Space Exhausted' kai.out; then
    [ -n "$one" ] || printf '%-10s %10s %6s %6s %6s\n' "$name" memory - - -
    return 1
  fi
  if [ -z "$ms" ] || grep -q '^BROKE' kai.out || ! grep -q '(RESULT# ' kai.out; then
    [ -n "$one" ] || printf '%-10s %10s %6s %6s %6s\n' "$name" broke - - -
    return 1
  fi
  if [ -n "$one" ]; then
    echo "$ms"
    return 0
  fi
  read -r g z c < <(grep -o '(RESULT# .*' kai.out | tail -1 | sed 's/(RESULT# //; s/)$//; s/"//g')
  case "$c" in Check\ OK,*) c=ok ;; *) c=fail ;; esac
  printf '%-10s %10s %6s %6s %6s\n' "$name" "$ms" "$g" "$z" "$c"
}

# The larger systems DOSOLV solves alone, each family up to the largest
# size that runs (9 variables at most): gens counts the generators DOVEC
# makes, the infinite family included where there is one.
sum_of() {  # sum_of FORMAT FROM TO: the terms joined by " + "
  local f=$1 i out=""
  for ((i = $2; i <= $3; i++)); do out+="${out:+ + }$(printf "$f" "$i" "$i")"; done
  echo "$out"
}
family() {  # family NAME FIRST LAST SYSTEM-FUNCTION: rows until one fails
  local k
  for ((k = $2; k <= $3; k++)); do row "$1$k" "$($4 "$k")" || break; done
}
heat() { local p=$(($1 + 1)); echo "NIND#: $p\$ NDEP#: 1\$ DE#: {U(1,$p) - ($(sum_of 'U(1,%d,%d)' 1 "$1"))}\$ DV#: {U(1,$p)}\$"; }
wave() { local p=$(($1 + 1)); echo "NIND#: $p\$ NDEP#: 1\$ DE#: {U(1,$p,$p) - ($(sum_of 'U(1,%d,%d)' 1 "$1"))}\$ DV#: {U(1,$p,$p)}\$"; }
laplace() { echo "NIND#: $1\$ NDEP#: 1\$ DE#: {$(sum_of 'U(1,%d,%d)' 1 "$1")}\$ DV#: {U(1,1,1)}\$"; }
ode() { local d="U(1$(printf ',1%.0s' $(seq "$1")))"; echo "NIND#: 1\$ NDEP#: 1\$ DE#: {$d}\$ DV#: {$d}\$"; }

liouville='NIND#: 2$ NDEP#: 1$ DE#: {U(1,1,2) - #E^U(1)}$ DV#: {U(1,1,2)}$'
kleingordon='NIND#: 2$ NDEP#: 1$ DE#: {U(1,2,2) - U(1,1,1) + U(1)}$ DV#: {U(1,2,2)}$'
if [ -n "$one" ]; then
  case $one in
    liouville) row "$one" "$liouville" ;;
    kleingordon) row "$one" "$kleingordon" ;;
    *) row "$one" "$(grep -E '^(NIND#|DE#|DV#)' "$root/examples/$one.ses")" ;;
  esac
  exit 0
fi
printf '%-10s %10s %6s %6s %6s\n' system ms gens nzc check
for ses in "$root"/examples/*.ses; do
  row "$(basename "$ses" .ses)" "$(grep -E '^(NIND#|DE#|DV#)' "$ses")" || true
done
family heat 1 8 heat
family wave 1 8 wave
family laplace 2 9 laplace
family ode 2 12 ode
row liouville "$liouville" || true
row kleingordon "$kleingordon" || true
