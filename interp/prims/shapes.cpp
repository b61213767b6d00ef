// The shape tests and accessors of algebraic forms. They read fields as the
// list primitives do (FIRST of a number is the number itself), so a form cut
// short or ended by an atom gives what the library's definitions gave.
#include "interp/prims/shapes.h"

#include "interp/prims/table.h"

namespace kai {

namespace {

Obj truth(bool b) { return b ? T : NIL; }

// The symbol ^, or 0 while there is none. A symbol whose print name is "^"
// is it (names are unique), so the slot found last is checked by its name
// and looked for again only when a collection has moved it.
Obj power_symbol(const Heap& h) {
  static Obj known = 0;
  auto is_caret = [&h](Obj s) {
    const char* n = h.print_name(s);
    return n[0] == '^' && n[1] == 0;
  };
  if (known >= kFirstSlot && known < h.symbol_top() && is_caret(known)) return known;
  for (Obj b = h.ps[Heap::symbol_hash("^")]; b != 0;) {
    Obj cand = b;
    if (h.is_list(b)) {
      cand = h.car(b);
      b = h.cdr(b);
    } else {
      b = 0;
    }
    if (is_caret(cand)) return known = cand;
  }
  return 0;
}

bool headed_by(const Heap& h, Obj x, Obj head) { return h.is_list(x) && h.car(x) == head; }

bool is_power(const Heap& h, Obj x) { return h.is_list(x) && h.car(x) == power_symbol(h); }

// (^ n -1) with n an integer and nothing after the -1.
bool is_recip(const Heap& h, Obj x) {
  if (!is_power(h, x)) return false;
  Obj r = h.cdr(x);
  if (!h.is_number(h.car(r))) return false;
  Obj e = h.car(h.cdr(r));
  return h.is_number(e) && h.is_small_number(e) && h.magnitude(e) == 1 && h.is_negative(e) && h.cdr(h.cdr(r)) == NIL;
}

}  // namespace

Obj prim_sum(Heap& h, Obj x, Obj, Obj) { return truth(headed_by(h, x, sym::PLUS)); }
Obj prim_product(Heap& h, Obj x, Obj, Obj) { return truth(headed_by(h, x, sym::TIMES)); }
Obj prim_power(Heap& h, Obj x, Obj, Obj) { return truth(is_power(h, x)); }
Obj prim_recip(Heap& h, Obj x, Obj, Obj) { return truth(is_recip(h, x)); }

Obj prim_base(Heap& h, Obj x, Obj, Obj) {
  if (!is_power(h, x) || is_recip(h, x)) return x;
  return h.car(h.cdr(x));
}

Obj prim_expon(Heap& h, Obj x, Obj, Obj) {
  if (!is_power(h, x) || is_recip(h, x)) return h.make_small_number(1, false);
  return h.car(h.cdr(h.cdr(x)));
}

}  // namespace kai
