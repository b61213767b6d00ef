#!/usr/bin/env bash
# The shipped workspace at work: a bignum loop written in the surface
# language (the factorial of 3000 by repeated multiplication, 30 times) beside
# the same loop in python3, in milliseconds by the CPU time of each program
# (KAI: of its process, less a run without the loop), repeated for at least
# half a second; and one collection of the shipped workspace at rest (the
# image loaded into a heap of its own, then collected again and again).
#   bench/workspace.sh             both, as text
#   bench/workspace.sh --one TASK  one figure: kai-bignum, python3-bignum, kai-collect
# bench-rows: `bench/workspace.sh --rows` gives bench/run its rows.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build=${KAI_BUILD:-$root/build}
rounds=30

kai_bignum() {  # milliseconds
  cd "$work"
  {
    kai_head
    echo 'FUNCTION FACT(N), X: 1, LOOP WHEN ZERO(N) EXIT, X: X*N, N: N - 1 ENDLOOP, X ENDFUN$'
    echo "FUNCTION REPF(K), LOOP WHEN ZERO(K) EXIT, FACT(3000), K: K - 1 ENDLOOP ENDFUN\$"
    echo "FUNCTION REP(N), LOOP WHEN ZERO(N) EXIT, REPF($rounds), N: N - 1 ENDLOOP ENDFUN\$"
    kai_runs RUNS REP
    echo 'RUNS()$'
    echo 'SYSTEM();'
  } >kai.in
  kai_ms kai.in kai.out "$build/kai"
}
python_bignum() {
  python3 - "$rounds" "$least" <<'PY'
import sys, time
def fact(n):
    x = 1
    while n != 0:
        x = x * n
        n = n - 1
    return x
done, start = 0, time.process_time()
while done < 1 or time.process_time() - start < float(sys.argv[2]):
    for _ in range(int(sys.argv[1])):
        fact(3000)
    done += 1
print("%.4f" % ((time.process_time() - start) * 1000 / done))
PY
}
kai_collect() { "$build/bench_memory" --workspace "$build/VESKA.SYS"; }

case "${1:-}" in
  --rows)
    printf '%s\t' ROW "bignum loop in the workspace" ms "bench/workspace.sh --one kai-bignum" \
      "python3=bench/workspace.sh --one python3-bignum"; echo
    printf '%s\t' ROW "collection of the workspace at rest" us "bench/workspace.sh --one kai-collect"; echo ;;
  --one)
    case "$2" in
      kai-bignum) kai_bignum ;;
      python3-bignum) python_bignum ;;
      kai-collect) kai_collect ;;
    esac ;;
  *)
    echo "bignum loop, $rounds x 3000!: kai $(kai_bignum) ms, python3 $(python_bignum) ms"
    echo "one collection of the workspace at rest: $(kai_collect) us" ;;
esac
