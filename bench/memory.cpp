// Memory benchmarks: a full collection of a nearly full heap, and SAVE
// followed by LOAD of the same heap (as byte strings, no disk). Prints one
// line per task: name, milliseconds of CPU time per run, and a size figure.
//   bench_memory --workspace FILE.SYS  prints only the microseconds of one
//                                      collection of that workspace at rest
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>
#include <time.h>

#include "interp/eval/eval.h"
#include "interp/memory/heap.h"
#include "interp/prims/table.h"
#include "interp/memory/image.h"

using namespace kai;

namespace {

double cpu_seconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// Milliseconds of the process's CPU time per run of f, run at least `runs`
// times and for at least half a second.
template <class F>
double millis(int runs, F f) {
  double start = cpu_seconds(), secs = 0;
  int done = 0;
  do {
    f();
    secs = cpu_seconds() - start;
  } while (++done < runs || secs < 0.5);
  return secs * 1000 / done;
}

// Fills the heap with reachable lists, symbols and numbers until memory is
// exhausted, then lets a little go, so that collections just succeed.
void fill(Heap& h, Root& keep) {
  char name[16];
  try {
    for (int i = 0;; ++i) {
      std::snprintf(name, sizeof name, "S%d", i % 2000);
      Obj s = h.intern(name);
      Obj n = h.make_number(100000 + i);
      Root rn(h, n);
      Obj cell = h.cons(s, rn);
      keep = h.cons(cell, keep);
    }
  } catch (const MemoryExhausted&) {
  }
  for (int i = 0; i < 300 && h.is_list(keep.get()); ++i) keep = h.cdr(keep.get());
  h.collect();
}

// One collection of a loaded workspace at rest: the first collections after
// loading settle it, then every further one finds nothing to do.
int collect_workspace(const char* path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<uint8_t> image((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto heap = std::make_unique<Heap>();
  Heap& h = *heap;
  init_fresh(h);
  install_evaluator(h);
  if (!load_image(h, image.data(), image.size())) {
    std::fprintf(stderr, "bench_memory: %s is not a workspace image\n", path);
    return 1;
  }
  for (int i = 0; i < 3; ++i) h.collect();
  double ms = millis(20000, [&] { h.collect(); });
  std::printf("%.3f\n", ms * 1000);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--workspace") == 0) return collect_workspace(argv[2]);
  auto heap = std::make_unique<Heap>();
  Heap& h = *heap;
  init_fresh(h);
  install_evaluator(h);
  // The wide heap is filled up to 64 MB: at its default cap of 1 GB one run
  // of the three takes minutes.
  if constexpr (kWide) h.memory_cap = static_cast<Word>((uint64_t(64) << 20) / 16);
  Root keep(h, NIL);
  fill(h, keep);
  unsigned cells = (h.list_free() - h.list_base()) / 2;
  double gc = millis(20, [&] { h.collect(); });
  std::printf("collect-full-heap %.3f ms (%u live cells)\n", gc, cells);
  std::vector<uint8_t> image;
  double save = millis(5, [&] { image = save_image(h); });
  auto other = std::make_unique<Heap>();
  init_fresh(*other);
  double load = millis(5, [&] { load_image(*other, image.data(), image.size()); });
  std::printf("save-image %.3f ms (%zu bytes)\n", save, image.size());
  std::printf("load-image %.3f ms (checked, %zu bytes)\n", load, image.size());
  return 0;
}
