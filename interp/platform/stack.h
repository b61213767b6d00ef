// Running the interpreter on a thread with a large native stack, so that the
// evaluator's depth limit (not the system's stack size) decides how deep a
// computation may go.
#pragma once

#include <cstddef>

namespace kai::platform {

// Runs fn(arg) on a new thread with a stack of `bytes` and returns its
// result; runs it on the calling thread when no such thread can be made.
int run_with_stack(size_t bytes, int (*fn)(void*), void* arg);

}  // namespace kai::platform
