# Shared by the bench scripts: where things are, a build when the program is
# missing, a scratch directory removed at exit, a clock in seconds, and KAI's
# cost per run of a task by the CPU time of its process.
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
kai="${KAI_BUILD:-$root/build}/kai"
[ -x "$kai" ] || { cmake -G Ninja -S "$root" -B "$root/build" >/dev/null && cmake --build "$root/build" >/dev/null; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now() { date +%s.%N; }
# Every task is repeated until its runs take at least this many seconds.
least=${KAI_BENCH_SECONDS:-0.5}

# cpu_run IN OUT CMD...: CMD reading IN, its output (and errors) in OUT;
# prints the CPU seconds (user and system) it took, its children included.
cpu_run() {
  local in=$1 out=$2
  shift 2
  { timeout "${KAI_BENCH_TIMEOUT:-900}" "$@" <"$in" >"$out" 2>&1; times; } | tail -n 1 |
    awk '{ s = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); s += p[1] * 60 + p[2] } printf "%.4f\n", s }'
}

# kai_runs NAME REP: the definition of NAME(), which calls REP(N) (N runs of
# the task) with N = 1, 2, 4 ... until the runs together take LEAST# hundredths
# of a second by KAI's own clock, and then prints (BENCH# K) for the K runs
# made. TIME is the wall clock, so it only says when to stop: the cost comes
# from the CPU time of the process (kai_ms). With BENCH# FALSE it runs nothing.
kai_runs() {
  echo "FUNCTION $1(N, T, K), N: 1, T: 0, K: 0, LOOP WHEN NOT BENCH#, [0, 0] EXIT, TIME(TRUE), $2(N), K: K + N, T: T + TIME(), WHEN T > LEAST#, NEWLINE(), PRINT(LIST('BENCH#, K)), NEWLINE(), [K, T] EXIT, N: 2*N ENDLOOP ENDFUN\$"
}

# kai_ms IN [OUT] [PROGRAM]: milliseconds per run of the task of the KAI input
# IN (run in the current directory), by CPU time: IN sets BENCH#: TRUE$ and
# LEAST#, and runs its task through a kai_runs loop. The same input with
# BENCH#: FALSE$ (start-up, setup and checks, no runs) is taken off. The
# output of the timed run is left in OUT. A run whose CPU time falls short of
# LEAST (a loaded machine gives less CPU time than the wall clock says) is
# made again with a longer LEAST#. Nothing is printed when the task fails.
kai_ms() {
  local in=$1 out=${2:-kai.out} prog=${3:-$kai} goal=$least try full base k
  for try in 1 2 3 4; do
    sed "s/^BENCH#: TRUE\\$/BENCH#: FALSE\$/; s/^LEAST#: .*/LEAST#: 0\$/" "$in" >"$in.base"
    sed "s/^LEAST#: .*/LEAST#: $(awk -v g="$goal" 'BEGIN { printf "%d", g * 100 }')\$/" "$in" >"$in.full"
    base=$(cpu_run "$in.base" "$out.base" "$prog")
    full=$(cpu_run "$in.full" "$out" "$prog")
    k=$(sed -n 's/^(BENCH# \([0-9]*\))$/\1/p' "$out" | tail -n 1)
    [ -n "$k" ] && [ "$k" -gt 0 ] || return 1
    if awk -v f="$full" -v b="$base" -v l="$least" 'BEGIN { exit !(f - b >= l) }'; then
      awk -v f="$full" -v b="$base" -v k="$k" 'BEGIN { d = f - b; printf "%.4f\n", (d > 0 ? d : 0) * 1000 / k }'
      return 0
    fi
    goal=$(awk -v g="$goal" 'BEGIN { print g * 2 }')
  done
  return 1
}

# The head of every KAI input: no bell, long lines, an error shows the word
# BROKE and abandons the statement (no menu), and the switches of kai_ms.
kai_head() {
  echo 'BELL: FALSE$'
  echo 'LINELENGTH: FALSE$'
  echo "PUTD('BREAK, '(FUNCTION (OBJ MSG) (PRINT (' BROKE)) (NEWLINE) (THROW FALSE OBJ)))\$"
  echo 'BENCH#: TRUE$'
  echo 'LEAST#: 50$'
}
