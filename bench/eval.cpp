// Evaluator benchmarks: compiled definitions run through EVAL on a fresh
// heap. Prints one line per task: name, CPU seconds per run, result.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <time.h>

#include "interp/eval/eval.h"
#include "interp/io/io.h"
#include "interp/memory/heap.h"
#include "interp/prims/table.h"
#include "tests/unit/notation.h"

static double cpu_seconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec / 1e9;
}

using namespace kai;

namespace {

struct Task {
  const char* name;
  // Each string is a list of a name and its definition; slots the initializer leaves out are null,
  // which the loop in main skips.
  const char* defs[3];
  const char* run;
};

const Task kTasks[] = {
    {"fib30", {"(FIB (FUNCTION (N) ((< N 2) N) (+ (FIB (- N 1)) (FIB (- N 2)))))"}, "(FIB 30)"},
    {"tak", {"(TAK (FUNCTION (X Y Z) ((NOT (< Y X)) Z) (TAK (TAK (- X 1) Y Z) (TAK (- Y 1) Z X) (TAK (- Z 1) X Y))))"},
     "(TAK 24 16 8)"},
    {"loop5m", {"(COUNT (FUNCTION () (: I 0) (LOOP ((EQ I 5000000) I) (: I (+ I 1)))))"}, "(COUNT)"},
    {"list1000x2000",
     {"(MAKELIST (FUNCTION (N) (: L FALSE) (LOOP ((ZERO N) L) (: L (ADJOIN N L)) (: N (- N 1)))))",
      "(REPEAT (FUNCTION () (: K 0) (LOOP ((EQ K 2000) K) (MAKELIST 1000) (: K (+ K 1)))))"},
     "(REPEAT)"},
};

}  // namespace

int main(int argc, char** argv) {
  for (const Task& t : kTasks) {
    if (argc > 1 && std::strcmp(argv[1], t.name) != 0) continue;
    auto heap = std::make_unique<Heap>();
    Heap& h = *heap;
    init_fresh(h);
    install_evaluator(h);
    register_io_primitives();  // the interrupt poll reads the keyboard, as in the program
    h.max_eval_depth = 100000;
    for (const char* d : t.defs) {
      if (!d) continue;
      Root def(h, test::build(h, d));
      Obj putd = h.intern("PUTD");
      Root form(h, h.cons(putd, NIL));
      // (PUTD 'NAME 'DEF)
      Obj quote = h.intern("'");
      Obj qd = h.cons(quote, h.cons(h.car(h.cdr(def)), NIL));
      Root rqd(h, qd);
      Obj qn = h.cons(quote, h.cons(h.car(def), NIL));
      Root rqn(h, qn);
      Obj args = h.cons(rqd, NIL);
      args = h.cons(rqn, args);
      h.cdr(form) = args;
      eval(h, form);
    }
    // The process's CPU time, the task repeated for at least half a second:
    // seconds per run.
    Root run(h, test::build(h, t.run));
    Root v(h, NIL);
    int runs = 0;
    double start = cpu_seconds(), secs = 0;
    do {
      v = eval(h, run);
      ++runs;
      secs = cpu_seconds() - start;
    } while (secs < 0.5);
    std::printf("%s %.4f %s\n", t.name, secs / runs, test::show(h, v).c_str());
  }
  return 0;
}
