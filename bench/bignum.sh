#!/usr/bin/env bash
# 3000! by repeated multiplication, then divided by 7^1000: KAI's arithmetic
# primitives beside python3's integers, run one after the other.
# bench-rows: `bench/bignum.sh --rows` gives bench/run its row.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
if [ "${1:-}" = --rows ]; then
  printf '%s\t' ROW "3000!, /7^1000, primitives" ms "\"\$KAI_BUILD/bench_bignum\" 20 | awk '{print \$1 * 1000}'" "python3=python3 bench/bignum.py 20 | awk '{print \$1 * 1000}'"; echo
  exit 0
fi
bin="$root/build/bench_bignum"
[ -x "$bin" ] || { cmake -G Ninja -S "$root" -B "$root/build" >/dev/null && cmake --build "$root/build" --target bench_bignum >/dev/null; }
rounds=${1:-20}
kai=$("$bin" "$rounds" | cut -d' ' -f1)
printf 'bignum  kai     %.3f ms/round\n' "$(echo "$kai * 1000" | bc -l)"
if command -v python3 >/dev/null; then
  py=$(python3 "$here/bignum.py" "$rounds")
  printf 'bignum  python3 %.3f ms/round\n' "$(echo "$py * 1000" | bc -l)"
  printf 'bignum  ratio kai/python3 %.2f\n' "$(echo "$kai / $py" | bc -l)"
fi
