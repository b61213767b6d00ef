/*
 * Keeps the batch settings in one shared g_mode, which set_batch_mode replaces together with the
 * console's end-of-input handling; the primitive and batch_failure do nothing while it is off.
 */
#include "interp/eval/batch.h"

#include "interp/io/console.h"
#include "interp/prims/table.h"

namespace kai {

namespace {

BatchMode g_mode;

Obj prim_batch(Heap& h, Obj record_failure, Obj, Obj) {
  if (!g_mode.on) return NIL;
  if (record_failure != NIL) {
    batch_failure(h);
    return T;
  }
  return console_input_ended() ? sym::EOF_ : T;
}

}  // namespace

void set_batch_mode(const BatchMode& mode) {
  g_mode = mode;
  set_console_end_as_eof(mode.on);
}

bool batch_mode() { return g_mode.on; }

void batch_failure(Heap& h) {
  if (!g_mode.on) return;
  h.exit_code = 1;
  // The exit code is already 1 when this unwinds.
  if (g_mode.stop_on_error) throw LeaveProgram{};
}

void register_batch_primitive() { set_function_prim(kBatchCode, prim_batch); }

}  // namespace kai
