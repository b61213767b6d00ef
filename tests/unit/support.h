// Test support: a fresh interpreter per test, a small list-notation builder
// and a printer that never allocates, so tests can state cases as text.
//
//   build(h, "(A (1 2) . B)")   symbols, integers of any size, lists, dotted
//                               tails, "quoted names" (a doubled quote is one)
//   show(h, obj)                the same notation back; quoted names are shown
//                               in quotes only when they contain odd characters
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "interp/memory/heap.h"
#include "interp/prims/table.h"
#include "tests/unit/notation.h"

namespace kai::test {

// Records every call of the apply hook (trap functions, ZERODIVIDE, BREAK).
struct HookCall {
  Obj fn;
  std::string args;  // show() of the argument list at the time of the call
};
inline std::vector<HookCall>* g_hook_calls = nullptr;

inline Obj recording_apply(Heap& h, Obj fn, Obj args) {
  if (g_hook_calls) g_hook_calls->push_back({fn, show(h, args)});
  if (fn == sym::BREAK) {  // as a fresh interpreter's BREAK: its second argument
    Obj rest = h.is_list(args) ? h.cdr(args) : NIL;
    return h.is_list(rest) ? h.car(rest) : NIL;
  }
  return fn;  // as APPLY of an undefined symbol whose value is itself
}

class HeapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heap_ = std::make_unique<Heap>();
    init_fresh(*heap_);
    heap_->apply = recording_apply;
    g_hook_calls = &calls_;
  }
  void TearDown() override { g_hook_calls = nullptr; }
  Heap& h() { return *heap_; }
  std::vector<HookCall> calls_;

 private:
  std::unique_ptr<Heap> heap_;
};

// The list (a1 a2 . rest) as a primitive would see its arguments.
struct Args {
  Obj a1 = NIL, a2 = NIL, rest = NIL;
};
// Splits a built argument list by the primitive calling convention.
inline Args spread(Heap& h, Obj args) {
  Args a;
  if (h.is_list(args)) {
    a.a1 = h.car(args);
    args = h.cdr(args);
    if (h.is_list(args)) {
      a.a2 = h.car(args);
      a.rest = h.cdr(args);
    }
  }
  return a;
}

// Calls a FUNCTION-kind primitive on arguments written in list notation and
// shows the result: call(h, prim_append, "((1 2) (3))") == "(1 2 3)".
// The argument list stays on the push-down stack during the call.
inline std::string call(Heap& h, PrimFn fn, const char* args) {
  Root list(h, build(h, args));
  Args a = spread(h, list);
  return show(h, fn(h, a.a1, a.a2, a.rest));
}

}  // namespace kai::test
