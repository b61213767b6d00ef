#!/usr/bin/env bash
# The shipped workspace at work: a bignum loop written in the surface
# language (the factorial of 3000 by repeated multiplication, 30 times; its
# own clock, TIME, so start-up is not counted) beside the same loop in
# python3; and one collection of the shipped workspace at rest (the image
# loaded into a heap of its own, then collected again and again).
#   bench/workspace.sh             both, as text
#   bench/workspace.sh --one TASK  one figure: kai-bignum, python3-bignum, kai-collect
# bench-rows: `bench/workspace.sh --rows` gives bench/run its rows.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build=${KAI_BUILD:-$root/build}
rounds=30

kai_bignum() {  # milliseconds
  cd "$work"
  printf '%s\n' 'BELL: FALSE$' \
    'FUNCTION FACT(N), X: 1, LOOP WHEN ZERO(N) EXIT, X: X*N, N: N - 1 ENDLOOP, X ENDFUN$' \
    'FUNCTION REPF(K), LOOP WHEN ZERO(K) EXIT, FACT(3000), K: K - 1 ENDLOOP ENDFUN$' \
    "TIME(TRUE)\$ REPF($rounds)\$ TIME();" 'SYSTEM();' | "$build/kai" |
    sed -n 's/^? @: \([0-9]*\)$/\1/p' | tail -n 1 | awk '{ print $1 * 10 }'
}
python_bignum() {
  python3 - "$rounds" <<'PY'
import sys, time
def fact(n):
    x = 1
    while n != 0:
        x = x * n
        n = n - 1
    return x
start = time.perf_counter()
for _ in range(int(sys.argv[1])):
    fact(3000)
print("%.1f" % ((time.perf_counter() - start) * 1000))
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
