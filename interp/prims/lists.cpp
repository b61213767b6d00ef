// List, predicate and property primitives.
//
// Accessors, predicates and the destructive primitives never allocate, so they
// read their arguments freely. ADJOIN, TADJOIN, REVERSE, APPEND, OBLIST and
// PUT allocate: whatever they still need after a cons lives in a Root and is
// re-read through it.
//
// Nothing here recurses natively along user data: lists may nest as deep as
// the cell memory allows, so = and ORDERED walk with an explicit stack.
#include "interp/prims/lists.h"

#include <cstring>
#include <vector>

#include "interp/memory/collector.h"
#include "interp/memory/sizing.h"
#include "interp/prims/bignum.h"

namespace kai {

namespace {

Obj truth(bool b) { return b ? T : NIL; }

// A non-negative one-word number, as NTHNODE takes for a position.
bool is_small_index(const Heap& h, Obj n) {
  return h.is_number(n) && h.is_small_number(n) && !h.is_negative(n);
}

// The arguments (a1 a2 . rest) one by one, in order. a2 always counts as
// given (a missing one is FALSE), so there are at least two.
class ArgCursor {
 public:
  ArgCursor(Heap& h, Obj a1, Obj a2, Obj rest) : h_(h), a2_(a2), rest_(rest), next_(a1) {}
  Obj next() {
    Obj x = next_;
    if (stage_ == 0) {
      next_ = a2_;
      stage_ = 1;
    } else if (h_.is_list(rest_)) {
      next_ = h_.car(rest_);
      rest_ = h_.cdr(rest_);
    } else {
      stage_ = 2;
    }
    return x;
  }
  bool more() const { return stage_ < 2; }

 private:
  Heap& h_;
  Obj a2_, rest_, next_;
  int stage_ = 0;  // 0: a1 next, 1: a2 or a rest element next, 2: done
};

// The outcome of comparing two objects in the structural order.
enum class Order { Precedes, Equal, Other };

// Two atoms in the structural order: numbers by value, numbers before symbols,
// symbols by slot.
Order order_atoms(Heap& h, Obj x, Obj y) {
  if (x == y) return Order::Equal;
  bool xn = h.is_number(x), yn = h.is_number(y);
  if (xn && yn) {
    int c = compare_numbers(h, x, y);
    return c < 0 ? Order::Precedes : c == 0 ? Order::Equal : Order::Other;
  }
  if (xn != yn) return xn ? Order::Precedes : Order::Other;
  return x < y ? Order::Precedes : Order::Other;
}

// Pending (x, y) pairs of a structural walk. Small walks stay in the inline
// buffer; deep ones spill into a vector.
class PairStack {
 public:
  void push(Obj x, Obj y) {
    if (n_ < kInline) {
      inline_[n_] = {x, y};
    } else {
      spill_.push_back({x, y});
    }
    ++n_;
  }
  bool pop(Obj& x, Obj& y) {
    if (n_ == 0) return false;
    --n_;
    const Pair& p = n_ < kInline ? inline_[n_] : spill_.back();
    x = p.x;
    y = p.y;
    if (n_ >= kInline) spill_.pop_back();
    return true;
  }
  size_t size() const { return n_; }

 private:
  struct Pair {
    Obj x, y;
  };
  static constexpr size_t kInline = 64;
  Pair inline_[kInline];
  std::vector<Pair> spill_;
  size_t n_ = 0;
};

// The most list cells the memory can hold: a walk of acyclic structure never
// has more descents open than that, so a deeper stack means a cycle through
// first fields.
constexpr size_t kMaxOpenDescents = 0x10000 / 2;

// Structural comparison, depth first: both lists compare their first elements,
// then (when those are equal) their rests. The first pair that is not equal
// decides the whole comparison, so the walk stops there.
Order compare_structures(Heap& h, Obj x, Obj y) {
  PairStack pending;
  for (;;) {
    if (x != y) {
      if (h.is_list(x) && h.is_list(y)) {
        if (pending.size() >= kMaxOpenDescents) h.exhausted();
        pending.push(h.cdr(x), h.cdr(y));
        x = h.car(x);
        y = h.car(y);
        continue;
      }
      Order o = h.is_list(x) ? Order::Other
                : h.is_list(y) ? Order::Precedes
                               : order_atoms(h, x, y);
      if (o != Order::Equal) return o;
    }
    if (!pending.pop(x, y)) return Order::Equal;
  }
}

// The rank of an object's class in the object order.
int class_rank(const Heap& h, Obj x) {
  if (h.is_number(x)) return 0;
  if (h.is_symbol(x)) return 1;
  return 2;
}

// The symbol named DEPENDS, or 0 when none has been made (looked up, never made).
Obj find_depends(const Heap& h) {
  static constexpr char kName[] = "DEPENDS";
  for (Obj b = h.ps[Heap::symbol_hash(kName)]; b != 0;) {
    Obj cand = b;
    if (h.is_list(b)) {
      cand = h.car(b);
      b = h.cdr(b);
    } else {
      b = 0;
    }
    if (std::strcmp(h.print_name(cand), kName) == 0) return cand;
  }
  return 0;
}

}  // namespace

// ---- shared helpers

bool eq(Heap& h, Obj x, Obj y) {
  return x == y || (h.is_number(x) && h.is_number(y) && numbers_equal(h, x, y));
}

bool equal(Heap& h, Obj x, Obj y) {
  if (x == y) return true;
  if (h.is_atom(x) || h.is_atom(y)) return eq(h, x, y);
  return compare_structures(h, x, y) == Order::Equal;
}

bool orderp(Heap& h, Obj x, Obj y) {
  int rx = class_rank(h, x), ry = class_rank(h, y);
  if (rx != ry) return rx < ry;
  if (rx == 0) return compare_numbers(h, x, y) < 0;
  return x < y;  // symbols by slot, lists by the address of their first cell
}

bool ordered(Heap& h, Obj x, Obj y) { return compare_structures(h, x, y) == Order::Precedes; }

bool key_matches(Heap& h, Obj key, Obj x) { return h.is_symbol(key) ? key == x : equal(h, key, x); }

Obj tadjoin(Heap& h, Obj queue, Obj x) {
  Root q(h, queue);
  Obj c = h.cons(x, NIL);
  if (h.is_atom(q)) return h.cons(c, c);
  Obj last = h.cdr(q);
  if (h.is_list(last)) {
    h.cdr(last) = c;
  } else {
    h.car(q) = c;
  }
  h.cdr(q) = c;
  return q;
}

// ---- access

Obj prim_first(Heap& h, Obj x, Obj, Obj) { return h.car(x); }
Obj prim_rest(Heap& h, Obj x, Obj, Obj) { return h.cdr(x); }
Obj prim_second(Heap& h, Obj x, Obj, Obj) { return h.car(h.cdr(x)); }
Obj prim_third(Heap& h, Obj x, Obj, Obj) { return h.car(h.cdr(h.cdr(x))); }
Obj prim_rrest(Heap& h, Obj x, Obj, Obj) { return h.cdr(h.cdr(x)); }
Obj prim_rrrest(Heap& h, Obj x, Obj, Obj) { return h.cdr(h.cdr(h.cdr(x))); }
Obj prim_ffirst(Heap& h, Obj x, Obj, Obj) { return h.car(h.car(x)); }
Obj prim_fffirst(Heap& h, Obj x, Obj, Obj) { return h.car(h.car(h.car(x))); }
Obj prim_rfirst(Heap& h, Obj x, Obj, Obj) { return h.cdr(h.car(x)); }
Obj prim_rffirst(Heap& h, Obj x, Obj, Obj) { return h.cdr(h.car(h.car(x))); }
Obj prim_frfirst(Heap& h, Obj x, Obj, Obj) { return h.car(h.cdr(h.car(x))); }
Obj prim_rrfirst(Heap& h, Obj x, Obj, Obj) { return h.cdr(h.cdr(h.car(x))); }
Obj prim_ffrest(Heap& h, Obj x, Obj, Obj) { return h.car(h.car(h.cdr(x))); }
Obj prim_rfrest(Heap& h, Obj x, Obj, Obj) { return h.cdr(h.car(h.cdr(x))); }
Obj prim_identity(Heap&, Obj x, Obj, Obj) { return x; }

Obj prim_lastnode(Heap& h, Obj x, Obj, Obj) {
  if (h.is_atom(x)) return NIL;
  while (h.is_list(h.cdr(x))) x = h.cdr(x);
  return x;
}

// (NTHNODE l n): the tail starting at element n counted from 1.
// (NTHNODE n l): the element at index n counted from 0.
// The integer is looked for as the second argument first.
Obj prim_nthnode(Heap& h, Obj a1, Obj a2, Obj) {
  if (is_small_index(h, a2)) {
    uint16_t n = h.magnitude(a2);
    if (n == 0) return NIL;
    Obj p = a1;
    for (uint16_t i = 1; i < n; ++i) {
      if (h.is_atom(p)) return NIL;
      p = h.cdr(p);
    }
    return p;
  }
  if (is_small_index(h, a1)) {
    uint16_t n = h.magnitude(a1);
    Obj p = a2;
    for (uint16_t i = 0; i < n; ++i) {
      if (h.is_atom(p)) return NIL;
      p = h.cdr(p);
    }
    return h.car(p);
  }
  return NIL;
}

Obj prim_assoc(Heap& h, Obj key, Obj alist, Obj) {
  for (; h.is_list(alist); alist = h.cdr(alist)) {
    Obj e = h.car(alist);
    if (h.is_list(e) && key_matches(h, key, h.car(e))) return e;
  }
  return NIL;
}

// ---- construction

Obj prim_adjoin(Heap& h, Obj x, Obj y, Obj) { return h.cons(x, y); }

Obj prim_tadjoin(Heap& h, Obj q, Obj x, Obj) { return tadjoin(h, q, x); }

Obj prim_reverse(Heap& h, Obj l, Obj acc_in, Obj) {
  Root rest(h, l);
  Root acc(h, acc_in);
  while (h.is_list(rest)) {
    Obj c = h.cons(h.car(rest), acc);
    acc = c;
    rest = h.cdr(rest);
  }
  return acc;
}

// Every argument but the last is copied element by element into one queue;
// the last becomes the final rest of the copy.
Obj prim_append(Heap& h, Obj a1, Obj a2, Obj rest) {
  Root later(h, rest);  // the arguments after the one now second in line
  Root next(h, a2);     // the argument after the one being copied
  Root walk(h, a1);     // the rest of the argument being copied
  Root queue(h, NIL);
  for (;;) {
    while (h.is_list(walk)) {
      Obj q = tadjoin(h, queue, h.car(walk));
      queue = q;
      walk = h.cdr(walk);
    }
    if (h.is_atom(later)) break;
    walk = next.get();
    next = h.car(later);
    later = h.cdr(later);
  }
  if (h.is_atom(queue)) return next;
  h.cdr(h.cdr(queue)) = next;
  return h.car(queue);
}

// Symbols keep their creation order through collections, and the ones already
// collected into the result are live, so the next symbol is the one after the
// current symbol wherever a collection has moved it. Stress mode's pads are
// not listed.
Obj prim_oblist(Heap& h, Obj, Obj, Obj) {
  Root acc(h, NIL);
  Root at(h, kFirstSlot);
  for (; at < h.symbol_top(); at = at + kWordBytes) {
    if (h.stress && at >= kPermanentTop && is_stress_pad_name(h.print_name(at))) continue;
    Obj c = h.cons(at, acc);
    acc = c;
  }
  return acc;
}

// ---- destructive change (a number's first field is its self-reference and
// its rest its sign, so numbers are left alone)

Obj prim_replacef(Heap& h, Obj x, Obj y, Obj) {
  if (!h.is_number(x)) h.car(x) = y;
  return x;
}

Obj prim_replacer(Heap& h, Obj x, Obj y, Obj) {
  if (!h.is_number(x)) h.cdr(x) = y;
  return x;
}

Obj prim_assign(Heap& h, Obj x, Obj y, Obj) {
  if (!h.is_number(x)) h.car(x) = y;
  return y;
}

Obj prim_concaten(Heap& h, Obj a1, Obj a2, Obj rest) {
  ArgCursor args(h, a1, a2, rest);
  Obj result = args.next();
  while (h.is_atom(result)) {
    if (!args.more()) return result;
    result = args.next();
  }
  Obj last = prim_lastnode(h, result, NIL, NIL);
  while (args.more()) {
    // Walk through what the previous step attached; an atom there stays put
    // and is overwritten.
    while (h.is_list(h.cdr(last))) last = h.cdr(last);
    h.cdr(last) = args.next();
  }
  return result;
}

// ---- predicates

Obj prim_name(Heap& h, Obj x, Obj, Obj) { return truth(h.is_symbol(x)); }
Obj prim_integer(Heap& h, Obj x, Obj, Obj) { return truth(h.is_number(x)); }
Obj prim_atom(Heap& h, Obj x, Obj, Obj) { return truth(h.is_atom(x)); }
Obj prim_empty(Heap&, Obj x, Obj, Obj) { return truth(x == NIL); }
Obj prim_zero(Heap& h, Obj x, Obj, Obj) { return truth(h.is_zero(x)); }

Obj prim_one(Heap& h, Obj x, Obj, Obj) {
  return truth(h.is_number(x) && h.is_small_number(x) && h.magnitude(x) == 1 && !h.is_negative(x));
}

Obj prim_positive(Heap& h, Obj x, Obj, Obj) {
  return truth(h.is_number(x) && !h.is_negative(x) && !h.is_zero(x));
}

Obj prim_negative(Heap& h, Obj x, Obj, Obj) { return truth(h.is_number(x) && h.is_negative(x)); }

Obj prim_even(Heap& h, Obj x, Obj, Obj) {
  if (!h.is_number(x)) return NIL;
  uint16_t low = h.is_small_number(x) ? h.magnitude(x) : h.digits(x)[0];
  return truth((low & 1) == 0);
}

Obj prim_eq(Heap& h, Obj x, Obj y, Obj) { return truth(eq(h, x, y)); }
Obj prim_equal(Heap& h, Obj x, Obj y, Obj) { return truth(equal(h, x, y)); }

Obj prim_member(Heap& h, Obj x, Obj l, Obj) {
  for (; h.is_list(l); l = h.cdr(l))
    if (key_matches(h, x, h.car(l))) return l;
  return NIL;
}

Obj prim_orderp(Heap& h, Obj x, Obj y, Obj) { return truth(orderp(h, x, y)); }
Obj prim_ordered(Heap& h, Obj x, Obj y, Obj) { return truth(ordered(h, x, y)); }

namespace {

// FREE's test of a symbol: its property under the key v (the first pair GET
// finds) is the symbol DEPENDS.
bool depends_on(Heap& h, Obj sym, Obj v, bool key_symbol) {
  for (Obj p = h.cdr(sym); h.is_list(p); p = h.cdr(p)) {
    Obj pair = h.car(p);
    if (!h.is_list(pair)) continue;
    if (key_symbol ? v != h.car(pair) : !equal(h, v, h.car(pair))) continue;
    Obj value = h.cdr(pair);
    return value != NIL && h.is_symbol(value) && value == find_depends(h);
  }
  return false;
}

}  // namespace

// (FREE x v): FALSE when x is v (by =), a symbol whose property under the key
// v is DEPENDS (as GET finds it), or a list one of whose elements, at any
// depth along first fields, is not free of v; TRUE otherwise. Tails are not
// compared with v, and an atom ending a list is not looked at. Nothing here
// allocates: the walk keeps the lists still to go through (each with the
// number of steps taken along it) on a stack of its own, and a structure with
// more open descents or longer rests than the memory has cells is circular,
// which counts as exhausted memory.
Obj prim_free(Heap& h, Obj x, Obj v, Obj) {
  NoCollection guard(h);
  const bool key_symbol = h.is_symbol(v);
  const size_t cells = (h.list_free() - h.list_base()) / kWordBytes;
  PairStack pending;  // (rest still to walk, steps taken along its list)
  Obj steps = 0;
  for (;;) {
    if (equal(h, x, v)) return NIL;
    if (h.is_list(x)) {
      if (h.is_list(h.cdr(x))) {
        if (pending.size() >= cells) h.exhausted();
        pending.push(h.cdr(x), steps + 1);
      }
      x = h.car(x);
      steps = 0;
      continue;
    }
    if (h.is_symbol(x) && depends_on(h, x, v, key_symbol)) return NIL;
    // x is free of v: on to the next element still to go through.
    Obj rest;
    if (!pending.pop(rest, steps)) return T;
    if (steps > cells) h.exhausted();
    if (h.is_list(h.cdr(rest))) pending.push(h.cdr(rest), steps + 1);
    x = h.car(rest);
    steps = 0;
  }
}

namespace {

// Room for three more push-down slots, made as the evaluator's stack check
// makes it (laying memory out anew), and a bound on the native depth; a walk
// past either counts as exhausted memory.
class SubLevel {
 public:
  explicit SubLevel(Heap& h) : h_(h) {
    if (++h.eval_depth > h.max_eval_depth) {
      --h.eval_depth;
      h.exhausted();
    }
    if (h.stack_gap() <= kStackCheckGap || h.stress_due()) {
      repartition(h);
      h.collect();
      if (h.stack_gap() <= kStackCheckGap) {
        --h.eval_depth;
        h.exhausted();
      }
    }
  }
  ~SubLevel() { --h_.eval_depth; }
  SubLevel(const SubLevel&) = delete;
  SubLevel& operator=(const SubLevel&) = delete;

 private:
  Heap& h_;
};

// The copy of x in which every element and every tail that is = old is
// replaced by `replace` itself, every list cell of it new. Nested lists go
// by recursion (a level each), the cells of one list by a loop.
Obj substitute(Heap& h, Obj x, const Root& old, const Root& replace) {
  if (equal(h, x, old)) return replace;
  if (h.is_atom(x)) return x;
  Root rest(h, x);  // the part of x still to copy: a list not = old
  SubLevel level(h);
  Root head(h, NIL), last(h, NIL);
  for (;;) {
    Obj e = substitute(h, h.car(rest), old, replace);
    Obj c = h.cons(e, NIL);
    if (head == NIL)
      head = c;
    else
      h.cdr(last) = c;
    last = c;
    rest = h.cdr(rest);
    if (equal(h, rest, old)) {
      h.cdr(last) = replace;
      return head;
    }
    if (h.is_atom(rest)) {
      h.cdr(last) = rest;
      return head;
    }
  }
}

}  // namespace

// (SUB x old new): x with every element and every tail that is = old (x
// itself included) replaced by new, in new list cells throughout.
Obj prim_sub(Heap& h, Obj x, Obj old, Obj rest) {
  Root o(h, old);
  Root n(h, h.is_list(rest) ? h.car(rest) : NIL);
  return substitute(h, x, o, n);
}

// ---- properties (the rest field of a symbol or a list cell)

Obj prim_put(Heap& h, Obj obj, Obj key, Obj rest) {
  Obj value = h.is_list(rest) ? h.car(rest) : NIL;
  if (h.is_number(obj)) return value;
  if (value == NIL) {
    // Unlink the first pair for key; the pair itself is left as it was.
    for (Word* link = &h.cdr(obj); h.is_list(*link); link = &h.cdr(*link)) {
      Obj pair = h.car(*link);
      if (h.is_list(pair) && key_matches(h, key, h.car(pair))) {
        *link = h.cdr(*link);
        break;
      }
    }
    return NIL;
  }
  for (Obj p = h.cdr(obj); h.is_list(p); p = h.cdr(p)) {
    Obj pair = h.car(p);
    if (h.is_list(pair) && key_matches(h, key, h.car(pair))) {
      h.cdr(pair) = value;
      return value;
    }
  }
  Root target(h, obj);
  Root v(h, value);
  Obj pair = h.cons(key, v);
  Obj cell = h.cons(pair, h.cdr(target));
  h.cdr(target) = cell;
  return v;
}

Obj prim_get(Heap& h, Obj obj, Obj key, Obj) {
  if (h.is_number(obj)) return NIL;
  for (Obj p = h.cdr(obj); h.is_list(p); p = h.cdr(p)) {
    Obj pair = h.car(p);
    if (h.is_list(pair) && key_matches(h, key, h.car(pair))) return h.cdr(pair);
  }
  return NIL;
}

}  // namespace kai
