#!/usr/bin/env bash
# READ of a large list-notation file, and READ plus PRINT of it to another
# file, through build/kai --fresh; bytes per second beside wc -c and cat on
# the same file, by the CPU time of each process. Start-up is measured on
# its own and subtracted.
# bench-rows: `bench/io.sh --rows` gives bench/run its rows (seconds per MB).
if [ "${1:-}" = --rows ]; then
  printf '%s\t' ROW "READ of a list file" s/MB "bench/io.sh | awk '/kai READ  /{print 1e6 / \$3}'"; echo
  printf '%s\t' ROW "READ+PRINT of a list file" s/MB "bench/io.sh | awk '/kai READ\\+PRINT/{print 1e6 / \$3}'"; echo
  exit 0
fi
set -euo pipefail
. "$(dirname "$0")/lib.sh"
python3 - "$work/BIG.TXT" <<'PY'
import sys
line = "(ALPHA (BETA 12345 GAMMA) -678 (DELTA EPSILON (ZETA ETA)) THETA 4294967296)\r\n"
with open(sys.argv[1], "w", newline="") as f:
    for i in range(15000):
        f.write(line)
    f.write("STOP\r\n")
PY
bytes=$(wc -c <"$work/BIG.TXT")
run() {  # CPU seconds of one kai run of the given script
  printf '%s\n' "$@" >"$work/run.in"
  (cd "$work" && cpu_run run.in run.out "$kai" --fresh)
}
base=$(run "SYSTEM ()")
# each repeated in the process for about half a second
reads=20 copies=8
read_only=$(run "PUTD (READALL (FUNCTION (X) (RDS (' BIG) (' TXT)) (LOOP (: X (READ)) ((EQ X (' STOP)) (RDS)))))" \
  "PUTD (REP (FUNCTION (N) (LOOP ((ZERO N)) (READALL) (: N (- N 1)))))" "REP ($reads)" "SYSTEM ()")
copy=$(run "PUTD (COPYALL (FUNCTION (X) (RDS (' BIG) (' TXT)) (WRS (' OUT) (' TXT)) (LOOP (: X (READ)) ((EQ X (' STOP)) (RDS) (WRS)) (PRINTLINE X))))" \
  "PUTD (REP (FUNCTION (N) (LOOP ((ZERO N)) (COPYALL) (: N (- N 1)))))" "REP ($copies)" "SYSTEM ()")
wc_s=$(cpu_run "$work/BIG.TXT" /dev/null wc -c)
cat_s=$(cpu_run "$work/BIG.TXT" /dev/null cat)
rate() { awk -v b="$bytes" -v s="$1" 'BEGIN { if (s > 0) printf "%.0f", b / s; else print "-" }'; }
r=$(echo "($read_only - $base) / $reads" | bc -l); c=$(echo "($copy - $base) / $copies" | bc -l)
printf 'file            %d bytes\n' "$bytes"
printf 'kai READ        %s bytes/s\n' "$(rate "$r")"
printf 'kai READ+PRINT  %s bytes/s\n' "$(rate "$c")"
printf 'wc -c           %s bytes/s (whole command; - when below the clock)\n' "$(rate "$wc_s")"
printf 'cat             %s bytes/s (whole command; - when below the clock)\n' "$(rate "$cat_s")"
cmp -s <(tr -d '\r' <"$work/BIG.TXT" | head -n 15000) <(tr -d '\r' <"$work/OUT.TXT") && echo "copy identical to the input"
