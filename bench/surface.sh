#!/usr/bin/env bash
# The shipped workspace: start-up to the first ? prompt (and straight out),
# and a file of ten thousand statements read, evaluated and printed, in
# statements per second (start-up subtracted): typed at the console through a
# pipe, each one's value printed in infix; and read from a file with RDS,
# silently (one ? per statement).
# bench-rows: `bench/surface.sh --rows` gives bench/run its rows.
if [ "${1:-}" = --rows ]; then
  printf '%s\t' ROW "workspace start-up" ms "bench/surface.sh | awk '/prompt/{print \$6}'"; echo
  printf '%s\t' ROW "10000 statements typed" s "bench/surface.sh | awk '/typed/{print 10000 / \$5}'"; echo
  printf '%s\t' ROW "10000 statements from a file" s "bench/surface.sh | awk '/from a file/{print 10000 / \$6}'"; echo
  exit 0
fi
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$work"
python3 - <<'PY'
with open("STMTS.TXT", "w", newline="") as f:
    for i in range(10000):
        f.write("X%d: %d*(%d+3)-%d;\r\n" % (i % 50, i, i % 97, i // 7))
PY
t0=$(now); for _ in $(seq 20); do printf 'SYSTEM()$\n' | "$kai" >/dev/null; done; t1=$(now)
startup=$(echo "($t1 - $t0) / 20" | bc -l)
t0=$(now); { tr -d '\r' <STMTS.TXT; printf 'SYSTEM()$\n'; } | "$kai" >typed.txt; t1=$(now)
typed=$(echo "$t1 - $t0 - $startup" | bc -l)
t0=$(now); printf 'RDS(STMTS, TXT)$\nSYSTEM()$\n' | "$kai" >silent.txt; t1=$(now)
silent=$(echo "$t1 - $t0 - $startup" | bc -l)
printed=$(grep -c '^@: ' typed.txt)
printf 'start-up to the ? prompt        %.2f ms\n' "$(echo "$startup * 1000" | bc -l)"
printf 'statements typed and printed    %.0f per second (%d values printed)\n' "$(echo "10000 / $typed" | bc -l)" "$printed"
printf 'statements read from a file     %.0f per second\n' "$(echo "10000 / $silent" | bc -l)"
