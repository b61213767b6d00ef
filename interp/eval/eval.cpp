// The evaluator.
//
// Forms come in two readings: list structure (typed, built, or handed to
// EVAL) and compiled runs in code space. Both go through the same templates,
// parameterised by a cursor over a sequence of elements:
//   CodeSeq  the words of a run (element words: atoms or code positions),
//            held as an offset from code_base so that it stays right when
//            code space moves;
//   ListSeq  the cells of a list, held on the push-down stack.
// Bindings are shallow: a parameter's value cell is exchanged with its
// argument's push-down slot, and restored from it on the way out. While a
// throw is in progress (unwinding) every form yields at once.
#include "interp/eval/eval.h"

#include <vector>

#include "interp/eval/codespace.h"
#include "interp/eval/errors.h"
#include "interp/prims/bignum.h"
#include "interp/prims/lists.h"
#include "interp/prims/table.h"

namespace kai {

namespace {

// Undefined operators whose values name each other in a ring end here.
constexpr int kMaxOperatorHops = 256;

Obj eval_run(Heap& h, uint16_t pos);
Obj eval_list(Heap& h, Obj form);
Obj apply_compiled(Heap& h, uint16_t def, uint16_t args);
Obj call_prim_at(Heap& h, uint16_t code, uint16_t pos);
inline Obj run_code_body(Heap& h, uint16_t off, Obj dflt);
template <class Seq>
Obj run_body(Heap& h, Seq& seq, Obj dflt);

inline Obj eval_word(Heap& h, uint16_t w) {
  if (w < h.list_base()) return h.vs[w >> 1];
  return eval_run(h, w);
}

inline Obj eval_obj(Heap& h, Obj x) {
  if (x < h.list_base()) return h.vs[x >> 1];
  return eval_list(h, x);
}

struct DepthGuard {
  Heap& h;
  explicit DepthGuard(Heap& heap) : h(heap) {
    if (++h.eval_depth > h.max_eval_depth) {
      --h.eval_depth;
      h.exhausted();
    }
  }
  ~DepthGuard() { --h.eval_depth; }
};

inline void count_step(Heap& h) {
  uint8_t& c = h.sbb(sb::poll_countdown);
  if (--c == 0) interrupt_poll(h);
}

// ---- cursors

// The words of a run from a given position to the run's end; at_start means
// the first word is the run's own first word (its element plus 1).
class CodeSeq {
 public:
  static constexpr bool kCompiled = true;
  CodeSeq(Heap& h, uint16_t pos, bool at_start) : h_(h), off_(pos - h.code_base()), first_(at_start) {}
  uint16_t word() const { return h_.ds[(h_.code_base() + off_) >> 1]; }
  bool done() const { return !first_ && (word() & 1); }
  uint16_t elem() const { return first_ ? word() - 1 : word(); }
  void next() {
    off_ += 2;
    first_ = false;
  }
  bool last() const { return h_.ds[(h_.code_base() + off_ + 2) >> 1] & 1; }
  Obj eval() const { return eval_word(h_, elem()); }
  Obj take() const { return unfold_element(h_, elem()); }  // a fresh copy for list use
  // The rest of the sequence as a fresh list.
  Obj rest_as_list() const {
    if (first_) return unfold_element(h_, h_.code_base() + off_);
    return unfold_tail(h_, h_.code_base() + off_);
  }

 private:
  Heap& h_;
  uint16_t off_;
  bool first_;
};

class ListSeq {
 public:
  static constexpr bool kCompiled = false;
  ListSeq(Heap& h, Obj list) : h_(h), cur_(h, list) {}
  // A copy takes a push-down slot of its own (released first, as it is newer).
  ListSeq(const ListSeq& o) : h_(o.h_), cur_(o.h_, o.cur_.get()) {}
  bool done() const { return !h_.is_list(cur_.get()); }
  Obj elem() const { return h_.car(cur_.get()); }
  void next() { cur_ = h_.cdr(cur_.get()); }
  bool last() const { return !h_.is_list(h_.cdr(cur_.get())); }
  Obj eval() const { return eval_obj(h_, elem()); }
  Obj take() const { return elem(); }
  Obj rest_as_list() const { return cur_.get(); }
  Obj tail() const { return cur_.get(); }

 private:
  Heap& h_;
  Root cur_;
};

// ---- element shapes (body elements, clauses)

template <bool C>
inline uint16_t first_of(Heap& h, uint16_t e) {
  return C ? static_cast<uint16_t>(h.ds[e >> 1] - 1) : h.car(e);
}
template <bool C>
inline Obj eval_elem(Heap& h, uint16_t e) {
  return C ? eval_word(h, e) : eval_obj(h, e);
}

enum class Shape { Atom, Form, When, Block, Other };

template <bool C>
Shape shape_of(Heap& h, uint16_t e) {
  if (e < h.list_base()) return Shape::Atom;
  uint16_t f = first_of<C>(h, e);
  if (f < h.list_base()) return Shape::Form;
  uint16_t g = first_of<C>(h, f);
  if (g < h.list_base()) return Shape::When;
  if (first_of<C>(h, g) < h.list_base()) return Shape::Block;
  return Shape::Other;
}

// The results of a WHEN clause or COND clause e: its elements after the test.
template <bool C>
auto results_of(Heap& h, uint16_t e) {
  if constexpr (C)
    return CodeSeq(h, e + 2, false);
  else
    return ListSeq(h, h.cdr(e));
}
// The elements of a block e, from its first.
template <bool C>
auto elements_of(Heap& h, uint16_t e) {
  if constexpr (C)
    return CodeSeq(h, e, true);
  else
    return ListSeq(h, e);
}

// ---- lists of values

// The values of the rest of a sequence, in a fresh list; list structure keeps
// a dotted final atom, unevaluated, as the final tail.
template <class Seq>
Obj values_of(Heap& h, Seq& seq) {
  Root q(h, NIL);
  for (; !seq.done(); seq.next()) {
    Obj v = seq.eval();
    if (h.unwinding) return NIL;
    q = tadjoin(h, q, v);
  }
  Obj tail = NIL;
  if constexpr (!Seq::kCompiled) tail = seq.tail();
  if (q.get() == NIL) return tail;
  if (tail != NIL) h.cdr(h.cdr(q)) = tail;
  return h.car(q);
}

Obj whole_form_values(Heap& h, uint16_t pos) {
  CodeSeq seq(h, pos, true);
  return values_of(h, seq);
}
Obj whole_form_values_list(Heap& h, Obj form) {
  ListSeq seq(h, form);
  return values_of(h, seq);
}

// ---- running a body

// Runs the elements of seq as a body with a default value. A WHEN clause
// whose test holds abandons the rest and continues with its results, so the
// loop replaces its sequence instead of recursing.
template <class Seq>
Obj run_body(Heap& h, Seq& seq, Obj dflt);

template <bool C, class Seq>
Obj run_body_from(Heap& h, Seq& seq, Obj dflt) {
  Root cur(h, dflt);
  for (; !seq.done(); seq.next()) {
    if (h.unwinding) return cur;
    uint16_t e = seq.elem();
    switch (shape_of<C>(h, e)) {
      case Shape::Atom:
        if (seq.last()) cur = h.vs[e >> 1];
        break;
      case Shape::Form:
      case Shape::Other:
        cur = eval_elem<C>(h, e);
        break;
      case Shape::When: {
        Obj test = eval_elem<C>(h, first_of<C>(h, e));
        cur = test;  // a last clause whose test fails leaves FALSE
        if (test == NIL || h.unwinding) break;
        auto results = results_of<C>(h, seq.elem());  // re-read: it may have moved
        return run_body(h, results, test);
      }
      case Shape::Block: {
        auto elements = elements_of<C>(h, e);
        cur = run_body(h, elements, NIL);
        break;
      }
    }
  }
  return cur;
}

template <class Seq>
Obj run_body(Heap& h, Seq& seq, Obj dflt) {
  DepthGuard depth(h);  // blocks nest as deep as the data
  return run_body_from<Seq::kCompiled>(h, seq, dflt);
}

// ---- applying definitions

enum class Gather { Evaluate, AsGiven };

// A definition's shape: its kind, its parameter element and where its body
// starts, for a compiled run or a lambda list.
struct Definition {
  bool compiled;
  uint16_t ref;  // code position or lambda-list cell (rooted by the caller)
};

inline uint16_t def_kind(Heap& h, const Definition& d) {
  return d.compiled ? run_first(h, d.ref) : h.car(d.ref);
}
inline uint16_t def_params(Heap& h, const Definition& d) {
  if (d.compiled) {
    uint16_t w = h.ds[(d.ref + 2) >> 1];
    return (w & 1) ? NIL : w;
  }
  Obj r = h.cdr(d.ref);
  return h.is_list(r) ? h.car(r) : NIL;
}

inline Obj& pdl_slot(Heap& h, uint16_t depth) { return h.ds[(h.list_base() + depth) >> 1]; }

// Walks the parameter symbols of a definition, in order; a non-symbol stands
// in as 0 and binds nothing. A compiled parameter run is walked by offset; a
// list is copied to a small array first, so that restoring can go right to
// left. Nothing allocates while a walk is in use.
class Params {
 public:
  Params(Heap& h, const Definition& d, uint16_t params) : h_(h), compiled_(d.compiled) {
    if (params < h.list_base()) return;
    if (compiled_) {
      pos_ = params;
      for (CodeSeq s(h, params, true); !s.done(); s.next()) ++count_;
    } else {
      for (Obj c = params; h.is_list(c); c = h.cdr(c)) {
        if (count_ == kInline) {
          more_.assign(names_, names_ + kInline);
        }
        Obj e = h.car(c);
        Obj name = h.is_symbol(e) ? e : 0;
        if (count_ < kInline)
          names_[count_] = name;
        else
          more_.push_back(name);
        ++count_;
      }
    }
  }
  uint16_t size() const { return count_; }
  Obj operator[](uint16_t i) const {
    if (compiled_) {
      uint16_t w = h_.ds[(pos_ >> 1) + i];
      if (i == 0) --w;
      return h_.is_symbol(w) ? w : 0;
    }
    return count_ <= kInline ? names_[i] : more_[i];
  }

 private:
  static constexpr uint16_t kInline = 16;
  Heap& h_;
  bool compiled_;
  uint16_t pos_ = 0;
  uint16_t count_ = 0;
  Obj names_[kInline];
  std::vector<Obj> more_;
};

template <class Seq>
Obj apply_definition(Heap& h, Definition d, Seq& args, Gather gather) {
  DepthGuard depth(h);
  // A lambda list is kept on the push-down stack, a compiled definition by
  // its offset, so that either stays current while arguments are evaluated.
  Root keep(h, d.compiled ? NIL : d.ref);
  uint16_t def_off = d.compiled ? d.ref - h.code_base() : 0;
  auto current = [&]() {
    return Definition{d.compiled, d.compiled ? static_cast<uint16_t>(h.code_base() + def_off) : keep.get()};
  };
  bool subroutine = def_kind(h, d) == sym::SUBROUTINE;
  uint16_t params = def_params(h, d);
  bool single = params != NIL && h.is_symbol(params);
  uint16_t base = h.pdl_top - h.list_base();
  uint16_t nargs = 0;
  if (single) {
    Obj list;
    if (gather == Gather::AsGiven || subroutine)
      list = args.rest_as_list();
    else
      list = values_of(h, args);
    h.push(list);
    nargs = 1;
  } else {
    bool evaluate = gather == Gather::Evaluate && !subroutine;
    for (; !args.done(); args.next()) {
      Obj v = evaluate ? args.eval() : args.take();
      h.push(v);
      ++nargs;
    }
  }
  if (h.unwinding) {
    h.pdl_top = h.list_base() + base;
    return NIL;
  }
  // Bind, left to right; slot i ends up holding parameter i's previous value.
  Definition now = current();
  params = def_params(h, now);
  if (single) {
    std::swap(h.vs[params >> 1], pdl_slot(h, base));
  } else {
    Params names(h, now, params);
    for (uint16_t i = 0; i < names.size(); ++i) {
      Obj p = names[i];
      if (i < nargs) {
        if (p) std::swap(h.vs[p >> 1], pdl_slot(h, base + 2 * i));
      } else {
        h.push(p ? h.vs[p >> 1] : NIL);
        if (p) h.vs[p >> 1] = NIL;
      }
    }
  }
  // Restore from the saved values; right to left, so that a parameter named
  // twice gets back the value it had before the call. An abort after memory
  // exhaustion passes through here too, so that no binding of the abandoned
  // computation outlives it.
  auto restore = [&]() {
    Definition at = current();
    uint16_t ps = def_params(h, at);
    if (single) {
      h.vs[ps >> 1] = pdl_slot(h, base);
    } else {
      Params names(h, at, ps);
      for (uint16_t i = names.size(); i-- > 0;)
        if (Obj p = names[i]) h.vs[p >> 1] = pdl_slot(h, base + 2 * i);
    }
  };
  Obj value;
  try {
    if (h.stack_gap() <= kStackCheckGap || h.stress) stack_check(h);
    now = current();
    if (now.compiled) {
      uint16_t body = now.ref + 2;
      if (!(h.ds[body >> 1] & 1)) body += 2;  // past the parameters, if the run has them
      value = run_code_body(h, body - h.code_base(), NIL);
    } else {
      Obj r = h.cdr(now.ref);
      ListSeq seq(h, h.is_list(r) ? h.cdr(r) : NIL);
      value = run_body_from<false>(h, seq, NIL);
    }
  } catch (const MemoryExhausted&) {
    restore();
    throw;
  }
  restore();
  h.pdl_top = h.list_base() + base;
  return value;
}

bool is_lambda(Heap& h, Obj x) {
  if (!h.is_list(x)) return false;
  Obj k = h.car(x);
  return k == sym::FUNCTION || k == sym::SUBROUTINE;
}

// ---- primitives by evaluation

template <class Seq>
Obj call_function_prim(Heap& h, uint16_t code, Seq& args) {
  PrimFn fn = function_prim(code);
  Obj a1 = NIL, a2 = NIL, rest = NIL;
  if (!args.done()) {
    a1 = args.eval();
    args.next();
    if (!args.done()) {
      Root r1(h, a1);
      a2 = args.eval();
      args.next();
      if (!args.done()) {
        Root r2(h, a2);
        rest = values_of(h, args);
        a2 = r2;
      }
      a1 = r1;
    }
  }
  if (h.unwinding || !fn) return NIL;
  return fn(h, a1, a2, rest);
}

template <class Seq>
Obj special_form(Heap& h, unsigned slot, Seq& args);

// Dispatch of a form whose operator is a symbol, on the function-cell code
// given (the operator's own, or that of the symbol its value names).
template <class Seq>
Obj dispatch(Heap& h, Obj op, uint16_t code, Seq& args, uint16_t form, int hops = 0) {
  constexpr bool C = Seq::kCompiled;
  if (code < kUndefinedCode) return call_function_prim(h, code, args);
  if (code == kUndefinedCode) {
    Obj v = h.vs[op >> 1];
    if (v == op || hops > kMaxOperatorHops) return C ? whole_form_values(h, form) : whole_form_values_list(h, form);
    if (h.is_symbol(v)) return dispatch(h, v, h.fcell(v), args, form, hops + 1);
    if (is_lambda(h, v)) return apply_definition(h, Definition{false, v}, args, Gather::Evaluate);
    return C ? whole_form_values(h, form) : whole_form_values_list(h, form);
  }
  if (code < h.code_base()) return special_form(h, code - kSubroutineCodeBase, args);
  uint16_t kind = run_first(h, code);
  if (kind == sym::FUNCTION || kind == sym::SUBROUTINE) {
    if constexpr (C) count_step(h);
    return apply_definition(h, Definition{true, code}, args, Gather::Evaluate);
  }
  return C ? whole_form_values(h, form) : whole_form_values_list(h, form);
}

// ---- the compiled fast path
//
// Forms in code space are run by straight-line code. Element words are read
// by offset from code_base; code_base, list_base and symbol_top are read
// into locals and read again only after something that may allocate (an
// evaluation, making a number), since a collection can move code space and
// every area. A value waits on the push-down stack only across a stretch
// that may allocate: an argument that is an atom is read in place. The
// common primitives on small numbers are done where the call is made, and a
// FUNCTION definition with a parameter list binds straight from its run.

// Function-cell codes of primitives (a FUNCTION-kind code is its slot).
constexpr uint16_t prim_code(Obj s) { return static_cast<uint16_t>((s - kFirstSlot) / 2 + 1); }
constexpr uint16_t kPlusCode = prim_code(sym::PLUS), kMinusCode = prim_code(sym::MINUS);
constexpr uint16_t kLessCode = prim_code(sym::LESS), kGreaterCode = prim_code(sym::GREATER);
constexpr uint16_t kEqCode = prim_code(sym::EQ), kZeroCode = prim_code(sym::ZERO);
constexpr uint16_t kNotCode = prim_code(sym::EMPTY);  // NOT shares EMPTY's code

inline uint16_t word_at(Heap& h, uint16_t off) { return h.ds[(h.code_base() + off) >> 1]; }

inline Obj eval_at(Heap& h, uint16_t w) { return w < h.list_base() ? h.vs[w >> 1] : eval_run(h, w); }

// Runs a compiled body from offset off (its first element, not a run start).
[[gnu::always_inline]] inline Obj run_code_body(Heap& h, uint16_t off, Obj dflt) {
  Obj cur = dflt;
  for (;; off += 2) {
    const uint16_t lb = h.list_base();
    const uint16_t* at = &h.ds[(h.code_base() + off) >> 1];
    uint16_t e = at[0];
    if (e & 1) return cur;
    if (h.unwinding) return cur;
    if (e < lb) {
      if (at[1] & 1) cur = h.vs[e >> 1];
      continue;
    }
    uint16_t f = run_first(h, e);
    if (f < lb) {  // a form
      cur = eval_run(h, e);
      continue;
    }
    uint16_t g = run_first(h, f);
    if (g < lb) {  // a WHEN clause: on success its results replace the rest
      Obj test = eval_run(h, f);
      cur = test;  // a last clause whose test fails leaves FALSE
      if (test == NIL || h.unwinding) continue;
      e = word_at(h, off);
      off = static_cast<uint16_t>(e + 2 - h.code_base() - 2);
      continue;
    }
    if (run_first(h, g) < lb) {  // a block
      CodeSeq elements(h, e, true);
      cur = run_body(h, elements, NIL);
      continue;
    }
    cur = eval_run(h, e);
  }
}

// A compiled definition whose parameter part is one symbol (it receives the
// whole argument list), or whose kind is not FUNCTION.
[[gnu::noinline]] Obj apply_compiled_general(Heap& h, uint16_t def, uint16_t args) {
  CodeSeq seq(h, args, false);
  return apply_definition(h, Definition{true, def}, seq, Gather::Evaluate);
}

// Applies the compiled definition at def to the argument words from args,
// evaluating them. Out of line, so that the primitive path keeps a small frame.
// Parameter words name symbols, which are even: the first word's bit 0 (the
// run's start) is masked off like the others'.
[[gnu::noinline]] Obj apply_compiled(Heap& h, uint16_t def, uint16_t args) {
  uint16_t cb = h.code_base(), lb = h.list_base();
  {
    uint16_t pw = h.ds[(def + 2) >> 1];
    if (!(pw & 1) && pw < lb && pw != NIL) return apply_compiled_general(h, def, args);
  }
  DepthGuard depth(h);
  const uint16_t def_off = def - cb;
  const uint16_t base = h.pdl_top - lb;
  uint16_t n = 0;
  for (uint16_t arg_off = args - cb;; arg_off += 2, ++n) {
    uint16_t w = h.ds[(cb + arg_off) >> 1];
    if (w & 1) break;
    if (w < lb) {
      h.push(h.vs[w >> 1]);
    } else {
      Obj v = eval_run(h, w);
      h.push(v);
      cb = h.code_base();
      lb = h.list_base();
    }
  }
  if (h.unwinding) {
    h.pdl_top = lb + base;
    return NIL;
  }
  // The parameter run (if any), bound left to right. Nothing allocates while
  // binding but a push for a missing argument, so the areas stay in place.
  const uint16_t st = h.symbol_top();
  const uint16_t params = h.ds[(cb + def_off + 2) >> 1];
  const bool has_params = !(params & 1);
  uint16_t m = 0;
  if (has_params && params >= lb) {
    uint16_t* slot = &h.ds[(lb + base) >> 1];
    const uint16_t* p = &h.ds[params >> 1];
    do {
      Obj sym = p[m] & ~1u;
      bool named = sym < st;
      if (m < n) {
        if (named) std::swap(h.vs[sym >> 1], slot[m]);
      } else {
        h.push(named ? h.vs[sym >> 1] : NIL);
        if (named) h.vs[sym >> 1] = NIL;
      }
      ++m;
    } while (!(p[m] & 1));
  }
  // Restore right to left, from the run as it stands now (also on the way
  // out of an abort after memory exhaustion).
  auto restore = [&]() {
    if (!m) return;
    const uint16_t* p = &h.ds[word_at(h, def_off + 2) >> 1];
    const uint16_t* slot = &h.ds[(h.list_base() + base) >> 1];
    const uint16_t top = h.symbol_top();
    for (uint16_t i = m; i-- > 0;) {
      Obj sym = p[i] & ~1u;
      if (sym < top) h.vs[sym >> 1] = slot[i];
    }
  };
  Obj value;
  try {
    if (static_cast<uint16_t>(cb - h.pdl_top) <= kStackCheckGap || h.stress) stack_check(h);
    value = run_code_body(h, def_off + (has_params ? 4 : 2), NIL);
  } catch (const MemoryExhausted&) {
    restore();
    throw;
  }
  restore();
  h.pdl_top = h.list_base() + base;
  return value;
}

// A primitive's third and later arguments, evaluated into a list, then the call.
// off is the offset of the form's run from code_base.
[[gnu::noinline]] Obj call_prim_rest(Heap& h, uint16_t code, uint16_t off, Obj a1, Obj a2) {
  h.push(a1);
  h.push(a2);
  CodeSeq more(h, h.code_base() + off + 6, false);
  Obj rest = values_of(h, more);
  a2 = h.pop();
  a1 = h.pop();
  PrimFn fn = function_prim(code);
  if (h.unwinding || !fn) return NIL;
  return fn(h, a1, a2, rest);
}

inline Obj small_sum(Heap& h, int32_t v) {
  uint32_t m = static_cast<uint32_t>(v < 0 ? -v : v);
  if (m < 0x10000) return h.make_small_number(static_cast<uint16_t>(m), v < 0);
  return h.make_number(v);
}

// A FUNCTION-kind primitive called from the run at pos: its first two
// arguments travel in locals, the first on the push-down stack only while
// the second is evaluated. Code space and the areas are read again only
// after an evaluation.
Obj call_prim_at(Heap& h, uint16_t code, uint16_t pos) {
  uint16_t lb = h.list_base();
  const uint16_t* at = &h.ds[pos >> 1];
  Obj a1 = NIL, a2 = NIL;
  uint16_t w = at[1];
  if (!(w & 1)) {
    if (w < lb) {
      a1 = h.vs[w >> 1];
    } else {
      const uint16_t off = pos - h.code_base();
      a1 = eval_run(h, w);
      lb = h.list_base();
      at = &h.ds[(h.code_base() + off) >> 1];
    }
    w = at[2];
    if (!(w & 1)) {
      if (w < lb) {
        a2 = h.vs[w >> 1];
      } else {
        const uint16_t off = static_cast<uint16_t>(at - h.ds) * 2 - h.code_base();
        h.push(a1);
        a2 = eval_run(h, w);
        a1 = h.pop();
        lb = h.list_base();
        at = &h.ds[(h.code_base() + off) >> 1];
      }
      if (!(at[3] & 1))
        return call_prim_rest(h, code, static_cast<uint16_t>(static_cast<uint16_t>(at - h.ds) * 2 - h.code_base()), a1,
                              a2);
    }
    if (h.unwinding) return NIL;
  }
  const uint16_t st = h.symbol_top();
  auto small = [&](Obj x) { return static_cast<uint16_t>(x - st) < static_cast<uint16_t>(lb - st) && (h.atom_word(x) & 1); };
  auto value = [&](Obj x) { return h.is_negative(x) ? -int32_t(h.magnitude(x)) : int32_t(h.magnitude(x)); };
  auto number = [&](Obj x) { return static_cast<uint16_t>(x - st) < static_cast<uint16_t>(lb - st); };
  // Two numbers of any size: what the primitive itself does with them.
  switch (code) {
    case kPlusCode:
      if (small(a1) && small(a2)) return small_sum(h, value(a1) + value(a2));
      if (number(a1) && number(a2)) return add_numbers(h, a1, a2);
      break;
    case kMinusCode:
      if (small(a1) && small(a2)) return small_sum(h, value(a1) - value(a2));
      if (number(a1) && number(a2)) return subtract_numbers(h, a1, a2);
      break;
    case kLessCode:
      if (small(a1) && small(a2)) return value(a1) < value(a2) ? T : NIL;
      if (number(a1) && number(a2)) return compare_numbers(h, a1, a2) < 0 ? T : NIL;
      break;
    case kGreaterCode:
      if (small(a1) && small(a2)) return value(a1) > value(a2) ? T : NIL;
      if (number(a1) && number(a2)) return compare_numbers(h, a1, a2) > 0 ? T : NIL;
      break;
    case kEqCode:
      if (a1 == a2) return T;
      if (!number(a1) || !number(a2)) return NIL;
      return compare_numbers(h, a1, a2) == 0 ? T : NIL;
    case kNotCode:
      return a1 == NIL ? T : NIL;
    case kZeroCode:
      return small(a1) && h.magnitude(a1) == 0 ? T : NIL;
  }
  PrimFn fn = function_prim(code);
  return fn ? fn(h, a1, a2, NIL) : NIL;
}

// The two special forms of every counting loop, and quotes, straight from the run.
constexpr uint16_t kColonCode = kSubroutineCodeBase + (sym::COLON - kFirstSlot) / 2 + 1;
constexpr uint16_t kLoopCode = kSubroutineCodeBase + (sym::LOOP - kFirstSlot) / 2 + 1;
constexpr uint16_t kQuoteCode = kSubroutineCodeBase + (sym::QUOTE - kFirstSlot) / 2 + 1;

// (: name e): the target word is read again after e, which may move it.
[[gnu::noinline]] Obj assign_at(Heap& h, uint16_t pos) {
  uint16_t off = pos - h.code_base() + 2;
  uint16_t target = word_at(h, off);
  if (target & 1) return NIL;
  uint16_t w = word_at(h, off + 2);
  Obj v = (w & 1) ? NIL : eval_at(h, w);
  if (h.unwinding) return NIL;
  target = word_at(h, off);
  if (h.is_symbol(target)) h.vs[target >> 1] = v;
  return v;
}

// (LOOP element...): each pass runs the elements as a body whose WHEN
// clauses end the loop; blocks end only themselves; atoms are skipped. The
// shape of each element is found once: code space may move, but a word that
// names an atom still does and a code position still is one.
enum class LoopShape : uint8_t { Skip, Form, When, Block };

template <class Seq>
Obj form_loop(Heap& h, Seq& args);

[[gnu::noinline]] Obj loop_at(Heap& h, uint16_t pos) {
  constexpr unsigned kMaxShapes = 32;  // longer loops find shapes as they go (run_body)
  const uint16_t first = pos - h.code_base() + 2;
  LoopShape shapes[kMaxShapes];
  unsigned count = 0;
  {
    const uint16_t lb = h.list_base();
    for (uint16_t off = first;; off += 2) {
      uint16_t e = word_at(h, off);
      if (e & 1) break;
      if (count == kMaxShapes) {
        CodeSeq args(h, pos + 2, false);
        return form_loop(h, args);
      }
      LoopShape shape = LoopShape::Form;
      if (e < lb) {
        shape = LoopShape::Skip;
      } else if (uint16_t f = run_first(h, e); f >= lb) {
        uint16_t g = run_first(h, f);
        if (g < lb)
          shape = LoopShape::When;
        else if (run_first(h, g) < lb)
          shape = LoopShape::Block;
      }
      shapes[count++] = shape;
    }
  }
  for (;; count_step(h)) {
    uint16_t off = first;
    for (unsigned i = 0; i < count; ++i, off += 2) {
      if (h.unwinding) return NIL;
      switch (shapes[i]) {
        case LoopShape::Skip:
          break;
        case LoopShape::Form:
          eval_run(h, word_at(h, off));
          break;
        case LoopShape::When: {
          Obj test = eval_run(h, run_first(h, word_at(h, off)));
          if (h.unwinding) return NIL;
          if (test == NIL) break;
          uint16_t e = word_at(h, off);
          return run_code_body(h, e + 2 - h.code_base(), test);
        }
        case LoopShape::Block: {
          CodeSeq elements(h, word_at(h, off), true);
          run_body(h, elements, NIL);
          break;
        }
      }
    }
    if (h.unwinding) return NIL;
  }
}

// Everything but a primitive, a FUNCTION definition, : and LOOP: other
// special forms, undefined operators, sublist operators.
[[gnu::noinline]] Obj eval_run_other(Heap& h, uint16_t pos) {
  uint16_t op = run_first(h, pos);
  CodeSeq args(h, pos + 2, false);
  if (op < h.symbol_top()) {
    uint16_t code = h.fcell(op);
    // The form's position is used only by the whole-form cases, which read
    // it before anything can allocate.
    if (code > kUndefinedCode && code < h.code_base()) return special_form(h, code - kSubroutineCodeBase, args);
    return dispatch(h, op, code, args, pos);
  }
  if (op >= h.list_base()) {  // a sublist operator: a lambda written in place
    uint16_t kind = run_first(h, op);
    if (kind == sym::FUNCTION || kind == sym::SUBROUTINE) {
      count_step(h);
      return apply_definition(h, Definition{true, op}, args, Gather::Evaluate);
    }
  }
  return whole_form_values(h, pos);
}

Obj eval_run(Heap& h, uint16_t pos) {
  if (h.unwinding) return NIL;
  uint16_t op = run_first(h, pos);
  if (op < h.symbol_top()) {
    uint16_t code = h.fcell(op);
    if (code < kUndefinedCode) return call_prim_at(h, code, pos);
    if (code >= h.code_base()) {
      if (run_first(h, code) == sym::FUNCTION) {
        count_step(h);
        return apply_compiled(h, code, pos + 2);
      }
    } else if (code == kColonCode) {
      return assign_at(h, pos);
    } else if (code == kLoopCode) {
      return loop_at(h, pos);
    } else if (code == kQuoteCode) {
      uint16_t w = h.ds[(pos >> 1) + 1];
      if (w & 1) return NIL;
      if (w < h.list_base()) return w;  // a quoted atom is itself; a list is copied out below
    }
  }
  return eval_run_other(h, pos);
}

Obj eval_list(Heap& h, Obj form) {
  if (h.unwinding) return NIL;
  DepthGuard depth(h);
  Root rf(h, form);
  Obj op = h.car(form);
  ListSeq args(h, h.cdr(form));
  if (h.is_symbol(op)) return dispatch(h, op, h.fcell(op), args, rf.get());
  if (is_lambda(h, op)) return apply_definition(h, Definition{false, op}, args, Gather::Evaluate);
  return whole_form_values_list(h, rf);
}

// ---- the special forms

template <class Seq>
Obj form_quote(Heap& h, Seq& args) {
  (void)h;
  return args.done() ? NIL : args.take();
}

template <class Seq>
Obj form_cond(Heap& h, Seq& args) {
  constexpr bool C = Seq::kCompiled;
  for (; !args.done(); args.next()) {
    uint16_t clause = args.elem();
    if (clause < h.list_base()) continue;
    Obj test = eval_elem<C>(h, first_of<C>(h, clause));
    if (h.unwinding) return NIL;
    if (test != NIL) {
      auto results = results_of<C>(h, args.elem());
      return run_body(h, results, test);
    }
  }
  return NIL;
}

// One pass over a LOOP body; true when a WHEN clause ended the loop, with
// its value in *value.
template <class Seq>
bool loop_pass(Heap& h, Seq& seq, Obj* value) {
  constexpr bool C = Seq::kCompiled;
  for (; !seq.done(); seq.next()) {
    if (h.unwinding) return true;
    uint16_t e = seq.elem();
    switch (shape_of<C>(h, e)) {
      case Shape::Atom:
        break;
      case Shape::When: {
        Obj test = eval_elem<C>(h, first_of<C>(h, e));
        if (h.unwinding) return true;
        if (test != NIL) {
          auto results = results_of<C>(h, seq.elem());
          *value = run_body(h, results, test);
          return true;
        }
        break;
      }
      case Shape::Block: {
        auto elements = elements_of<C>(h, e);
        run_body(h, elements, NIL);
        break;
      }
      default:
        eval_elem<C>(h, e);
    }
  }
  return false;
}

template <class Seq>
Obj form_loop(Heap& h, Seq& args) {
  Obj value = NIL;
  if constexpr (Seq::kCompiled) {
    for (;; count_step(h)) {
      CodeSeq seq = args;
      if (loop_pass(h, seq, &value) || h.unwinding) return value;
    }
  } else {
    Root body(h, args.rest_as_list());
    for (;; count_step(h)) {
      ListSeq seq(h, body.get());
      if (loop_pass(h, seq, &value) || h.unwinding) return value;
    }
  }
}

template <class Seq>
Obj form_and(Heap& h, Seq& args) {
  Obj v = T;
  for (; !args.done(); args.next()) {
    v = args.eval();
    if (v == NIL || h.unwinding) return NIL;
  }
  return v;
}

template <class Seq>
Obj form_or(Heap& h, Seq& args) {
  for (; !args.done(); args.next()) {
    Obj v = args.eval();
    if (h.unwinding) return NIL;
    if (v != NIL) return v;
  }
  return NIL;
}

// The target of : and POP, and the name of PUSH, are symbols or nothing.
template <class Seq>
Obj name_at(Heap& h, const Seq& args) {
  if (args.done()) return 0;
  Obj n = args.elem();
  return h.is_symbol(n) ? n : 0;
}

template <class Seq>
Obj form_assign(Heap& h, Seq& args) {
  if (args.done()) return NIL;
  Seq target = args;
  args.next();
  Obj v = args.done() ? NIL : args.eval();
  if (h.unwinding) return NIL;
  Obj name = name_at(h, target);
  if (name) h.vs[name >> 1] = v;
  return v;
}

template <class Seq>
Obj form_pop(Heap& h, Seq& args) {
  Obj name = name_at(h, args);
  if (!name) return NIL;
  Obj l = h.vs[name >> 1];
  if (!h.is_list(l)) return NIL;
  h.vs[name >> 1] = h.cdr(l);
  return h.car(l);
}

template <class Seq>
Obj form_push(Heap& h, Seq& args) {
  if (args.done()) return NIL;
  Seq expr = args;
  args.next();
  if (!name_at(h, args)) return NIL;
  Obj v = expr.eval();
  if (h.unwinding) return NIL;
  Obj cell = h.cons(v, h.vs[name_at(h, args) >> 1]);
  Obj name = name_at(h, args);
  h.vs[name >> 1] = cell;
  return cell;
}

template <class Seq>
Obj form_catch(Heap& h, Seq& args) {
  if (args.done()) return NIL;
  Root label(h, args.eval());
  args.next();
  Obj v = run_body(h, args, NIL);
  if (!h.unwinding) return v;
  uint16_t tag = h.sbw(sb::throw_tag);
  if (label.get() != NIL && label.get() != tag) return v;
  h.unwinding = false;
  h.sbw(sb::throw_tag) = 0;
  return h.vs[sym::THROW >> 1];
}

template <class Seq>
Obj special_form(Heap& h, unsigned slot, Seq& args) {
  Obj s = kFirstSlot + 2 * (slot - 1);
  switch (s) {
    case sym::QUOTE: return form_quote(h, args);
    case sym::LIST: return values_of(h, args);
    case sym::COND: return form_cond(h, args);
    case sym::LOOP: return form_loop(h, args);
    case sym::AND: return form_and(h, args);
    case sym::OR: return form_or(h, args);
    case sym::COLON: return form_assign(h, args);
    case sym::POP: return form_pop(h, args);
    case sym::PUSH: return form_push(h, args);
    case sym::CATCH: return form_catch(h, args);
    default: return NIL;
  }
}

Obj apply_hook(Heap& h, Obj f, Obj args) { return apply(h, f, args); }

}  // namespace

Obj eval(Heap& h, Obj x) { return eval_obj(h, x); }

Obj apply(Heap& h, Obj f, Obj args) {
  Root rf(h, f), ra(h, args);
  for (int hops = 0; hops <= kMaxOperatorHops; ++hops) {
    f = rf;
    if (h.is_symbol(f)) {
      uint16_t code = h.fcell(f);
      if (code < kUndefinedCode) {
        PrimFn fn = function_prim(code);
        Obj a = ra, a1 = NIL, a2 = NIL, rest = NIL;
        if (h.is_list(a)) {
          a1 = h.car(a);
          a = h.cdr(a);
          if (h.is_list(a)) {
            a2 = h.car(a);
            rest = h.cdr(a);
          }
        }
        return fn ? fn(h, a1, a2, rest) : NIL;
      }
      if (code == kUndefinedCode) {
        Obj v = h.vs[f >> 1];
        if (v == f) return f;
        rf = v;  // the value is applied to the same arguments
        continue;
      }
      ListSeq seq(h, ra);
      if (code < h.code_base()) return special_form(h, code - kSubroutineCodeBase, seq);
      uint16_t kind = run_first(h, code);
      if (kind != sym::FUNCTION && kind != sym::SUBROUTINE) return NIL;
      return apply_definition(h, Definition{true, code}, seq, Gather::AsGiven);
    }
    if (is_lambda(h, f)) {
      ListSeq seq(h, ra);
      return apply_definition(h, Definition{false, rf}, seq, Gather::AsGiven);
    }
    return NIL;
  }
  return NIL;
}

Obj prim_eval(Heap& h, Obj a1, Obj, Obj) { return eval_obj(h, a1); }

Obj prim_apply(Heap& h, Obj a1, Obj a2, Obj) { return apply(h, a1, a2); }

Obj prim_throw(Heap& h, Obj tag, Obj value, Obj) {
  h.sbw(sb::throw_tag) = tag;
  h.vs[sym::THROW >> 1] = value;
  h.unwinding = true;
  return value;
}

void install_evaluator(Heap& h) {
  h.apply = apply_hook;
  auto code_of = [](Obj s) { return kPrimitives[(s - kFirstSlot) / 2].code; };
  set_function_prim(code_of(sym::EVAL), prim_eval);
  set_function_prim(code_of(sym::APPLY), prim_apply);
  set_function_prim(code_of(sym::THROW), prim_throw);
  set_function_prim(code_of(sym::PUTD), prim_putd);
  set_function_prim(code_of(sym::GETD), prim_getd);
  set_function_prim(code_of(sym::MOVD), prim_movd);
}

}  // namespace kai
