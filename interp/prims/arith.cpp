#include "interp/prims/arith.h"

#include "interp/prims/bignum.h"
#include "interp/prims/table.h"

namespace kai {

Obj apply_trap(Heap& h, Obj trap, Obj x, Obj y, Obj rest) {
  // The first cons does not receive x, so x needs its own Root until the second one.
  Root rx(h, x);
  Obj tail = h.cons(y, rest);
  Obj list = h.cons(rx, tail);
  Obj args = h.cons(list, NIL);
  return h.apply ? h.apply(h, trap, args) : trap;
}

namespace {

using Combine = Obj (*)(Heap&, Obj, Obj);

// Folds from the left while both the accumulator and the operand are numbers.
Obj fold(Heap& h, Obj acc, Obj x, Obj rest, Obj trap, Combine combine) {
  for (;;) {
    // For operands 1 2 A 4 the trap receives (3 A 4): the sum so far, the offender and the
    // untouched rest.
    if (!h.is_number(acc) || !h.is_number(x)) return apply_trap(h, trap, acc, x, rest);
    if (h.is_atom(rest)) return combine(h, acc, x);
    Root rr(h, rest);
    acc = combine(h, acc, x);
    rest = rr;
    x = h.car(rest);
    rest = h.cdr(rest);
  }
}

// Calls ZERODIVIDE with two arguments, the operation's trap symbol and the list (x y); without an
// apply hook the value is NIL.
Obj zero_divide(Heap& h, Obj trap, Obj x, Obj y) {
  Root rx(h, x);
  Obj operands = h.cons(y, NIL);
  operands = h.cons(rx, operands);
  Obj args = h.cons(operands, NIL);
  args = h.cons(trap, args);
  return h.apply ? h.apply(h, sym::ZERODIVIDE, args) : NIL;
}

enum class Part { Quotient, Remainder, Both };

Obj division(Heap& h, Obj x, Obj y, Obj rest, Obj trap, Part part) {
  if (!h.is_number(x) || !h.is_number(y)) return apply_trap(h, trap, x, y, rest);
  // Must precede divide_numbers, which divides without checking for zero.
  if (h.is_zero(y)) return zero_divide(h, trap, x, y);
  Obj q = NIL, r = NIL;
  // The remainder is never negative: -7 by 2 gives quotient -4 and remainder 1.
  divide_numbers(h, x, y, part == Part::Remainder ? nullptr : &q, part == Part::Quotient ? nullptr : &r);
  if (part == Part::Quotient) return q;
  if (part == Part::Remainder) return r;
  Root rq(h, q);
  return h.cons(rq, r);  // cons keeps r current itself
}

// Chains a comparison over adjacent pairs; the first non-number pair traps.
Obj chain(Heap& h, Obj x, Obj y, Obj rest, Obj trap, int want) {
  for (;;) {
    if (!h.is_number(x) || !h.is_number(y)) return apply_trap(h, trap, x, y, rest);
    // A failed pair ends the chain before later operands are checked: for "greater", 3 5 A gives
    // NIL, while 5 3 A traps with (3 A).
    if (compare_numbers(h, x, y) != want) return NIL;
    if (h.is_atom(rest)) return T;
    x = y;
    y = h.car(rest);
    rest = h.cdr(rest);
  }
}

// Both one-word numbers: the common case of counters and indices.
inline bool both_small(Heap& h, Obj x, Obj y) {
  return h.is_number(x) && h.is_number(y) && h.is_small_number(x) && h.is_small_number(y);
}
inline int32_t small_value(Heap& h, Obj x) {
  int32_t m = h.magnitude(x);
  return h.is_negative(x) ? -m : m;
}
inline Obj small_result(Heap& h, int32_t v) {
  uint32_t m = static_cast<uint32_t>(v < 0 ? -v : v);
  // Two 16-bit magnitudes can add up to 131070, so 65535 + 1 no longer fits one word and takes
  // make_number.
  if (m < 0x10000) return h.make_small_number(static_cast<uint16_t>(m), v < 0);
  return h.make_number(v);
}

}  // namespace

Obj prim_plus(Heap& h, Obj a1, Obj a2, Obj rest) {
  if (h.is_atom(rest) && both_small(h, a1, a2)) return small_result(h, small_value(h, a1) + small_value(h, a2));
  return fold(h, a1, a2, rest, sym::PLSTRAP, add_numbers);
}

Obj prim_minus(Heap& h, Obj a1, Obj a2, Obj rest) {
  if (h.is_atom(rest) && both_small(h, a1, a2)) return small_result(h, small_value(h, a1) - small_value(h, a2));
  // One operand means negation; this must come before fold, which would trap on the NIL.
  if (a2 == NIL && rest == NIL && h.is_number(a1)) return negate_number(h, a1);
  return fold(h, a1, a2, rest, sym::DIFTRAP, subtract_numbers);
}

Obj prim_times(Heap& h, Obj a1, Obj a2, Obj rest) {
  return fold(h, a1, a2, rest, sym::TIMTRAP, multiply_numbers);
}

Obj prim_gcd(Heap& h, Obj a1, Obj a2, Obj rest) { return fold(h, a1, a2, rest, sym::GCDTRAP, gcd_numbers); }

Obj prim_quotient(Heap& h, Obj a1, Obj a2, Obj rest) {
  return division(h, a1, a2, rest, sym::QUOTRAP, Part::Quotient);
}

Obj prim_mod(Heap& h, Obj a1, Obj a2, Obj rest) {
  return division(h, a1, a2, rest, sym::MODTRAP, Part::Remainder);
}

Obj prim_divide(Heap& h, Obj a1, Obj a2, Obj rest) {
  return division(h, a1, a2, rest, sym::DIVTRAP, Part::Both);
}

Obj prim_greater(Heap& h, Obj a1, Obj a2, Obj rest) {
  if (h.is_atom(rest) && both_small(h, a1, a2)) return small_value(h, a1) > small_value(h, a2) ? T : NIL;
  return chain(h, a1, a2, rest, sym::GRTTRAP, 1);
}

Obj prim_less(Heap& h, Obj a1, Obj a2, Obj rest) {
  if (h.is_atom(rest) && both_small(h, a1, a2)) return small_value(h, a1) < small_value(h, a2) ? T : NIL;
  return chain(h, a1, a2, rest, sym::LESTRAP, -1);
}

Obj prim_isqrt(Heap& h, Obj a1, Obj, Obj) {
  if (!h.is_number(a1) || (h.is_negative(a1) && !h.is_zero(a1))) return NIL;
  return isqrt_number(h, a1);
}

Obj prim_reclaim(Heap& h, Obj, Obj, Obj) {
  // Collect first, so that the total counts the space just recovered.
  h.collect();
  return h.make_number(h.free_total());
}

}  // namespace kai
