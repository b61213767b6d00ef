// The factorial of 3000 by repeated multiplication, then its quotient and
// remainder by 7^1000, through the arithmetic primitives on a fresh heap.
// Prints the CPU seconds per round (rounds repeated for at least half a
// second) and a checksum of the results.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "interp/memory/heap.h"
#include "interp/prims/table.h"
#include "interp/prims/arith.h"
#include "interp/prims/bignum.h"
#include <time.h>

using namespace kai;

namespace {

double cpu_seconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec / 1e9;
}

int64_t low_bits(Heap& h, Obj n) {
  return h.is_small_number(n) ? h.magnitude(n) : h.digits(n)[0];
}

int64_t round_once(Heap& h) {
  Root acc(h, h.make_small_number(1, false));
  for (int i = 2; i <= 3000; ++i) acc = prim_times(h, acc, h.make_small_number(static_cast<uint16_t>(i), false), NIL);
  Root p(h, h.make_small_number(1, false));
  for (int i = 0; i < 1000; ++i) p = prim_times(h, p, h.make_small_number(7, false), NIL);
  Root qr(h, prim_divide(h, acc, p, NIL));
  return h.word_count(acc) + low_bits(h, h.car(qr)) + low_bits(h, h.cdr(qr));
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
  auto heap = std::make_unique<Heap>();
  init_fresh(*heap);
  int64_t check = round_once(*heap);  // warm-up
  double start = cpu_seconds(), secs = 0;
  int done = 0;
  do {
    check += round_once(*heap);
    secs = cpu_seconds() - start;
  } while (++done < rounds || secs < 0.5);
  std::printf("%.6f %lld\n", secs / done, static_cast<long long>(check));
  return 0;
}
