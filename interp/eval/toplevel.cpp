#include "interp/eval/toplevel.h"

#include <atomic>
#include <cctype>

#include "interp/eval/batch.h"
#include "interp/eval/errors.h"
#include "interp/eval/eval.h"
#include "interp/io/console.h"
#include "interp/io/files.h"
#include "interp/io/reader.h"
#include "interp/memory/sizing.h"
#include "interp/prims/arith.h"
#include "interp/prims/table.h"

namespace kai {

namespace {

std::atomic<bool> g_break_key{false};

constexpr const char* kAbortPrompt = "Abort, DOS? ";
constexpr const char* kBreakPrompt = "Are you sure (Y/N)? ";
constexpr const char* kLineEnd = "\r\n";

uint16_t code_of(Obj s) { return kPrimitives[slot_index(s)].code; }

// Memory exhaustion: the one-key prompt; true for Abort, false for DOS.
bool ask_abort_or_dos(Heap& h) {
  console_message(h, kLineEnd);
  if (h.draw_gauge) h.draw_gauge(h);
  console_message(h, kMsgMemoryExhausted);
  console_message(h, kLineEnd);
  if (batch_mode()) {  // a batch run abandons the statement without asking
    batch_failure(h);
    return true;
  }
  console_message(h, kAbortPrompt);
  for (;;) {
    console_bell(h);
    int k = std::toupper(keystroke(h) & 0xFF);
    if (k == 'A' || k == 'D') {
      char echo[2] = {static_cast<char>(k), 0};
      console_message(h, echo);
      console_message(h, kLineEnd);
      return k == 'A';
    }
  }
}

void reset_evaluation(Heap& h) {
  h.pdl_top = h.list_base();
  h.eval_depth = 0;
  h.unwinding = false;
  h.sbw(sb::throw_tag) = 0;
}

}  // namespace

void note_break_key() { g_break_key.store(true); }

void answer_break_key(Heap& h) {
  if (!g_break_key.exchange(false)) return;
  console_message(h, kBreakPrompt);
  int k = std::toupper(keystroke(h) & 0xFF);
  char echo[2] = {static_cast<char>(k >= 32 && k < 127 ? k : ' '), 0};
  console_message(h, echo);
  console_message(h, kLineEnd);
  if (k == 'Y') throw LeaveProgram{};
}

Obj prim_driver(Heap& h, Obj, Obj, Obj) {
  h.value(sym::RDS) = NIL;
  h.value(sym::WRS) = NIL;
  h.value(sym::ECHO) = NIL;
  // Input switched to a file comes back to the console when the file is
  // used up, rather than meeting its end for ever.
  auto next_object = [&h]() {
    if (h.value(sym::RDS) != NIL && prim_readstat(h, NIL, NIL, NIL) == NIL) h.value(sym::RDS) = NIL;
    return read_object(h);
  };
  for (;;) {
    Root f(h, next_object());
    if (h.unwinding) return NIL;
    Obj a = next_object();
    if (h.unwinding) return NIL;
    apply(h, f, a);
    // A throw that no CATCH takes ends here: the main loop starts afresh.
    if (h.unwinding) return NIL;
  }
}

Obj prim_break(Heap& h, Obj, Obj a2, Obj) {
  if (!console_input_ended()) batch_failure(h);
  return a2;
}

Obj prim_eof(Heap& h, Obj, Obj, Obj) {
  Obj args = h.cons(sym::EOF_, NIL);
  // The end of a batch run's input is no error: BREAK sees it without a
  // message and ends the run.
  if (batch_mode() && console_input_ended()) return apply(h, sym::BREAK, args);
  return raise_error(h, kMsgEndOfFile, args);
}

Obj prim_zerodivide(Heap& h, Obj a, Obj b, Obj) {
  Obj form = h.cons(a, b);
  Obj args = h.cons(form, NIL);
  return raise_error(h, kMsgZeroDivide, args);
}

Obj prim_system(Heap& h, Obj n, Obj, Obj) {
  if (h.is_number(n) && h.is_small_number(n) && !h.is_negative(n) && h.magnitude(n) <= 255)
    h.exit_code = static_cast<uint8_t>(h.magnitude(n));
  h.collect();
  throw LeaveProgram{};
}

int leave_program(Heap& h) {
  try {
    close_all_files(h);
    compact(h);
  } catch (...) {
    // Leaving goes on whatever the files or the memory say.
  }
  return h.exit_code;
}

void run_top_level(Heap& h) {
  for (;;) {
    reset_evaluation(h);
    // A batch run goes on with the statements after the abandoned one.
    if (!batch_mode()) discard_console_line(h);
    try {
      apply(h, sym::DRIVER, NIL);
    } catch (const RestartTopLevel&) {
      // LOAD put a new heap in place: start again on it.
    } catch (const MemoryExhausted&) {
      if (!ask_abort_or_dos(h)) throw LeaveProgram{};
      reset_evaluation(h);
      // The spare held back comes into play now (the collection below lays
      // memory out with it when memory is short).
      release_reserve(h);
      // The user gets the prompt back even when live data still fills
      // memory, so that it can be let go.
      h.exhaustion_grace = true;
      h.collect();
    }
  }
}

void register_toplevel_primitives() {
  set_function_prim(code_of(sym::DRIVER), prim_driver);
  set_function_prim(code_of(sym::BREAK), prim_break);
  set_function_prim(code_of(sym::EOF_), prim_eof);
  set_function_prim(code_of(sym::ZERODIVIDE), prim_zerodivide);
  set_function_prim(code_of(sym::SYSTEM), prim_system);
  set_break_key_answer(answer_break_key);
}

}  // namespace kai
