// The shape tests and accessors of algebraic forms, which the workspace
// takes from the interpreter in place of its own definitions (the same
// answers on every argument): a sum (+ ...), a product (* ...), a power
// (^ b e), a reciprocal (^ n -1) of an integer n, and a power's base and
// exponent.
#pragma once

#include "interp/memory/heap.h"

namespace kai {

Obj prim_sum(Heap& h, Obj x, Obj, Obj);      // SUM: x is a list headed by +
Obj prim_product(Heap& h, Obj x, Obj, Obj);  // PRODUCT: headed by *
Obj prim_power(Heap& h, Obj x, Obj, Obj);    // POWER: headed by ^
Obj prim_recip(Heap& h, Obj x, Obj, Obj);    // RECIP: (^ integer -1), nothing more
Obj prim_base(Heap& h, Obj x, Obj, Obj);     // BASE: a power's base; x itself otherwise
Obj prim_expon(Heap& h, Obj x, Obj, Obj);    // EXPON: a power's exponent; 1 otherwise

}  // namespace kai
