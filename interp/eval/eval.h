// EVAL and APPLY: the meaning of every object, for forms held as list
// structure and for forms held as compiled runs in code space, with one set
// of rules for both.
#pragma once

#include "interp/memory/heap.h"

namespace kai {

// Evaluates an object held as list structure (an atom yields its value cell).
Obj eval(Heap& h, Obj x);
// Applies f to the list args without evaluating its elements, as APPLY does.
Obj apply(Heap& h, Obj f, Obj args);

// Installs the evaluator: the heap's apply hook, and the primitives EVAL,
// APPLY, THROW, PUTD, GETD and MOVD.
void install_evaluator(Heap& h);

Obj prim_eval(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_apply(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_throw(Heap& h, Obj a1, Obj a2, Obj rest);

}  // namespace kai
