#include "interp/eval/errors.h"

#include "interp/memory/sizing.h"
#include "interp/prims/table.h"

namespace kai {

namespace {

MessageFn g_message = nullptr;
PollFn g_poll = nullptr;
void (*g_break_key_answer)(Heap&) = nullptr;

constexpr const char* kLineEnd = "\r\n";

}  // namespace

void set_error_console(MessageFn message, PollFn poll) {
  g_message = message;
  g_poll = poll;
}

void set_break_key_answer(void (*answer)(Heap&)) { g_break_key_answer = answer; }

Obj raise_error(Heap& h, const char* message, Obj break_args) {
  Root args(h, break_args);
  if (g_message) {
    g_message(h, kLineEnd);
    g_message(h, message);
  }
  return h.apply ? h.apply(h, sym::BREAK, args) : NIL;
}

void interrupt_poll(Heap& h) {
  // Reset before the early returns, so a poll that finds no key still starts a full interval.
  h.sbb(sb::poll_countdown) = kPollInterval;
  if (g_break_key_answer) g_break_key_answer(h);
  if (h.sbb(sb::poll_enabled) == 0 || !g_poll) return;
  int k = g_poll(h);
  if (k < 0) return;
  if (k < 128 && (h.sbb(sb::char_classes + k) & cc::interrupt)) {
    raise_error(h, kMsgInterrupt, NIL);
    return;
  }
  if (k == 255) {
    g_poll(h);  // the second code of an extended key goes too
    return;
  }
  h.sbb(sb::pending_key) = static_cast<uint8_t>(k);
}

void stack_check(Heap& h) {
  if (h.stack_gap() <= kStackCheckGap || h.stress_due()) {
    repartition(h);
    h.collect();
    if (h.stack_gap() <= kStackCheckGap) h.exhausted();
  }
}

}  // namespace kai
