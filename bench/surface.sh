#!/usr/bin/env bash
# The shipped workspace: start-up to the first ? prompt (and straight out),
# and a file of forty thousand statements read, evaluated and printed, in
# statements per second (start-up subtracted): typed at the console through a
# pipe, each one's value printed in infix; and read from a file with RDS,
# silently (one ? per statement). By the CPU time of the processes.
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
    for i in range(40000):
        f.write("X%d: %d*(%d+3)-%d;\r\n" % (i % 50, i, i % 97, i // 7))
PY
printf 'SYSTEM()$\n' >quit.in
startup=0
for _ in $(seq 50); do startup=$(awk -v a="$startup" -v b="$(cpu_run quit.in quit.out "$kai")" 'BEGIN { print a + b / 50 }'); done
{ tr -d '\r' <STMTS.TXT; printf 'SYSTEM()$\n'; } >typed.in
typed=$(awk -v a="$(cpu_run typed.in typed.txt "$kai")" -v s="$startup" 'BEGIN { print a - s }')
printf 'RDS(STMTS, TXT)$\nSYSTEM()$\n' >silent.in
silent=$(awk -v a="$(cpu_run silent.in silent.txt "$kai")" -v s="$startup" 'BEGIN { print a - s }')
printed=$(grep -c '^@: ' typed.txt)
printf 'start-up to the ? prompt        %.2f ms\n' "$(echo "$startup * 1000" | bc -l)"
printf 'statements typed and printed    %.0f per second (%d values printed)\n' "$(echo "40000 / $typed" | bc -l)" "$printed"
printf 'statements read from a file     %.0f per second\n' "$(echo "40000 / $silent" | bc -l)"
