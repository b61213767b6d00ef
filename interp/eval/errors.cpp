// Placeholder until the console layer lands: messages go to standard output
// and BREAK is applied through the heap's apply hook.
#include "interp/eval/errors.h"

#include <cstdio>

#include "interp/memory/sizing.h"
#include "interp/prims/table.h"

namespace kai {

Obj raise_error(Heap& h, const char* message, Obj break_args) {
  std::printf("\n%s", message);
  std::fflush(stdout);
  return h.apply ? h.apply(h, sym::BREAK, break_args) : NIL;
}

void interrupt_poll(Heap& h) { h.sbb(sb::poll_countdown) = kPollInterval; }

void stack_check(Heap& h) {
  if (h.stack_gap() <= kStackCheckGap || h.stress) {
    repartition(h);
    h.collect();
    if (h.stack_gap() <= kStackCheckGap) h.exhausted();
  }
}

}  // namespace kai
