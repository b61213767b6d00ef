// Batch runs (kai -b FILE): statements come from a file or a pipe and are
// answered as at the console, but nothing waits for a key after an error.
// An error is shown and abandons its statement as Abort does, exhaustion the
// same; the exit code becomes 1 at the first failure, and with
// --stop-on-error the program leaves there. At the end of the input the
// console delivers one end of input to the reader, so that the workspace can
// tell a statement left without its terminator; the next read leaves.
#pragma once

#include "interp/memory/heap.h"

namespace kai {

struct BatchMode {
  bool on = false;
  bool stop_on_error = false;
};

void set_batch_mode(const BatchMode& mode);
bool batch_mode();

// A failure in a batch run: the exit code becomes 1; with --stop-on-error
// the program leaves (LeaveProgram). Nothing outside a batch run.
void batch_failure(Heap& h);

// The entry that the workspace binds to #BATCH: (#BATCH) is FALSE outside a
// batch run, TRUE in one, and EOF once its input has ended; (#BATCH TRUE)
// records a failure.
void register_batch_primitive();

}  // namespace kai
