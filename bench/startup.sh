#!/usr/bin/env bash
# Start-up to the first prompt (and straight out again): a fresh interpreter,
# and one that loads a workspace image of about 110 KB named on the command
# line. Mean CPU time (of the process) of enough runs to take half a second
# together.
# bench-rows: `bench/startup.sh --rows` gives bench/run its rows.
if [ "${1:-}" = --rows ]; then
  printf '%s\t' ROW "start-up, fresh" ms "bench/startup.sh | awk '/fresh/{print \$3}'"; echo
  printf '%s\t' ROW "start-up, 110 KB SYS named" ms "bench/startup.sh | awk '/BIG/{print \$4}'"; echo
  exit 0
fi
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$work"
printf '%s\n' "PUTD (FILL (FUNCTION (N L) (LOOP ((ZERO N) L) (: L (ADJOIN (LIST N (' X) 100000) L)) (: N (- N 1)))))" \
  "EVAL ((: BIG (FILL 4500)))" "EVAL ((SAVE (' BIG) FALSE FALSE))" "SYSTEM ()" | "$kai" --fresh >/dev/null
size=$(wc -c <BIG.SYS)
printf 'SYSTEM ()\n' >quit.in
mean() {
  local total=0 n=0 t
  while [ $n -lt 20 ] || awk -v t="$total" -v l="$least" 'BEGIN { exit !(t < l) }'; do
    t=$(cpu_run quit.in quit.out "$kai" "$@")
    total=$(awk -v a="$total" -v b="$t" 'BEGIN { print a + b }')
    n=$((n + 1))
  done
  awk -v t="$total" -v n="$n" 'BEGIN { printf "%.2f\n", t * 1000 / n }'
}
printf 'start-up fresh          %s ms\n' "$(mean --fresh)"
printf 'start-up with BIG.SYS   %s ms (%d bytes)\n' "$(mean --fresh BIG)" "$size"
