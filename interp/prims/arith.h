// The arithmetic primitives and the trap protocol: the fold runs while both
// the accumulator and the operand are numbers; at the first non-number the
// list (accumulator operand rest...) is handed to the operation's trap
// function, whose value is the value of the call.
#pragma once

#include "interp/memory/heap.h"

namespace kai {

Obj prim_plus(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_minus(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_times(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_quotient(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_mod(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_divide(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_gcd(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_greater(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_less(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_reclaim(Heap& h, Obj a1, Obj a2, Obj rest);
// (ISQRT n): the integer square root of an integer n at least 0, else FALSE.
Obj prim_isqrt(Heap& h, Obj a1, Obj a2, Obj rest);

// Applies a trap symbol to one argument, the list (x y . rest).
Obj apply_trap(Heap& h, Obj trap, Obj x, Obj y, Obj rest);

}  // namespace kai
