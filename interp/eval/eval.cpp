// The evaluator.
//
// Forms come in two readings: list structure (typed, built, or handed to
// EVAL) and compiled runs in code space. Both go through the same templates,
// parameterised by a cursor over a sequence of elements:
//   CodeSeq  the words of a run (element words: atoms or code positions),
//            held as an offset from code_base so that it stays right when
//            code space moves;
//   ListSeq  the cells of a list, held on the push-down stack.
// The rules of a body (atoms, forms, WHEN clauses, blocks) and of a LOOP
// pass are written once, in run_from, over either cursor (and over a
// compiled LOOP whose element shapes are found in advance); binding and
// restoring once, in call_bound, over the parameter words of either reading.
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

Obj eval_run(Heap& h, Word pos);
Obj eval_list(Heap& h, Obj form);
Obj apply_compiled(Heap& h, Word def, Word args);
Obj call_prim_at(Heap& h, Word code, Word pos);
template <class Seq>
Obj run_body(Heap& h, Seq& seq, Obj dflt);

inline Obj eval_word(Heap& h, Word w) {
  if (w < h.list_base()) return h.vs[widx(w)];
  return eval_run(h, w);
}

inline Obj eval_obj(Heap& h, Obj x) {
  if (x < h.list_base()) return h.vs[widx(x)];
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

// Counts a call of the compiled definition at def, which the interrupt poll
// may move with code space: gives its position afterwards.
inline Word counted_call(Heap& h, Word def) {
  const Word off = def - h.code_base();
  count_step(h);
  return h.code_base() + off;
}

// What an element of a body is. A list whose first element is nested
// deeper than a block's counts as a form.
enum class Shape : uint8_t { Atom, Form, When, Block };
template <class Seq>
inline Shape shape_of(Heap& h, Word e);

// ---- cursors
//
// Besides walking, each cursor names the rules' view of its reading: the
// first element of a list element, evaluating a form, moving on to the
// results of a clause, and the elements of a block.

// The words of a run from a given position to the run's end; at_start means
// the first word is the run's own first word (its element plus 1).
class CodeSeq {
 public:
  static constexpr bool kCompiled = true;
  CodeSeq(Heap& h, Word pos, bool at_start) : h_(h), off_(pos - h.code_base()), first_(at_start) {}
  Word word() const { return h_.ds[widx((h_.code_base() + off_))]; }
  bool done() const { return !first_ && (word() & 1); }
  Word elem() const { return word() & ~1u; }  // elements are even
  void next() {
    off_ += kWordBytes;
    first_ = false;
  }
  // Steps to the next element; false at the end of the run.
  bool advance() {
    next();
    return !(word() & 1);
  }
  bool last() const { return h_.ds[widx((h_.code_base() + off_ + kWordBytes))] & 1; }
  Shape shape(Word e) const { return shape_of<CodeSeq>(h_, e); }
  Obj eval() const { return eval_word(h_, elem()); }
  Obj take() const { return unfold_element(h_, elem()); }  // a fresh copy for list use
  // The rest of the sequence as a fresh list.
  Obj rest_as_list() const {
    if (first_) return unfold_element(h_, h_.code_base() + off_);
    return unfold_tail(h_, h_.code_base() + off_);
  }

  static Word first(const Heap& h, Word e) { return run_first(h, e); }
  static Obj eval_form(Heap& h, Word e) { return eval_run(h, e); }
  static Obj eval_elem(Heap& h, Word e) { return eval_word(h, e); }
  // Goes on with the results of the clause e (its elements after the test).
  void to_results(Word e) {
    off_ = e + kWordBytes - h_.code_base();
    first_ = false;
  }
  CodeSeq results(Word e) const { return CodeSeq(h_, e + kWordBytes, false); }
  static CodeSeq block(Heap& h, Word e) { return CodeSeq(h, e, true); }
  using Plain = CodeSeq;  // the cursor of a block or of a clause's results

 private:
  Heap& h_;
  Word off_;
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
  bool advance() {
    next();
    return !done();
  }
  bool last() const { return !h_.is_list(h_.cdr(cur_.get())); }
  Shape shape(Obj e) const { return shape_of<ListSeq>(h_, e); }
  Obj eval() const { return eval_obj(h_, elem()); }
  Obj take() const { return elem(); }
  Obj rest_as_list() const { return cur_.get(); }
  Obj tail() const { return cur_.get(); }

  static Obj first(const Heap& h, Obj e) { return h.car(e); }
  static Obj eval_form(Heap& h, Obj e) { return eval_list(h, e); }
  static Obj eval_elem(Heap& h, Obj e) { return eval_obj(h, e); }
  void to_results(Obj e) { cur_ = h_.cdr(e); }
  ListSeq results(Obj e) const { return ListSeq(h_, h_.cdr(e)); }
  static ListSeq block(Heap& h, Obj e) { return ListSeq(h, e); }
  using Plain = ListSeq;

 private:
  Heap& h_;
  Root cur_;
};

// ---- element shapes (body elements, clauses)

template <class Seq>
[[gnu::always_inline]] inline Shape shape_of(Heap& h, Word e) {
  if (e < h.list_base()) return Shape::Atom;
  Word f = Seq::first(h, e);
  if (f < h.list_base()) return Shape::Form;
  Word g = Seq::first(h, f);
  if (g < h.list_base()) return Shape::When;
  if (Seq::first(h, g) < h.list_base()) return Shape::Block;
  return Shape::Form;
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

Obj whole_form_values(Heap& h, Word pos) {
  CodeSeq seq(h, pos, true);
  return values_of(h, seq);
}
Obj whole_form_values_list(Heap& h, Obj form) {
  ListSeq seq(h, form);
  return values_of(h, seq);
}

// ---- running a body

template <class Seq>
Obj run_block(Heap& h, Word e);

// The element rules, for a body and for one pass of a LOOP (Loop), in either
// reading:
//   an atom       is the body's value when it is the last element; a loop
//                 skips it;
//   a form        is evaluated;
//   a WHEN clause ((test) result...) whose test holds ends the body: its
//                 results replace the rest of the body, which goes on with
//                 them (the test's value when there are none). In a loop it
//                 ends the loop, with the value of its results run as a body;
//   a block       (((test) ...) ...) runs as a body of its own: a WHEN clause
//                 in it ends only the block.
// A body's value is that of its last element, or cur when it has none; a
// last clause whose test fails leaves FALSE. *ended tells a loop that a
// clause (or a throw) ended it. run_from starts at an element (seq is not
// done), run_elements anywhere.
template <bool Loop, class Seq>
[[gnu::always_inline]] inline Obj run_from(Heap& h, Seq& seq, Obj cur, bool* ended) {
  // A throw is looked for after each evaluation that may start one; one
  // that is in progress already makes the next evaluation yield at once.
  for (;;) {
    Word e = seq.elem();
    const Shape shape = seq.shape(e);
    if (shape == Shape::Form) {
      cur = Seq::eval_form(h, e);
      if (h.unwinding) break;
    } else if (shape == Shape::When) {
      Obj test = Seq::eval_form(h, Seq::first(h, e));
      cur = test;
      if (test != NIL) {
        if (h.unwinding) break;
        if constexpr (Loop) {
          *ended = true;
          auto results = seq.results(seq.elem());  // re-read: the clause may have moved
          return run_body(h, results, test);
        } else {
          seq.to_results(seq.elem());
          if (seq.done()) return cur;
          continue;
        }
      }
    } else if (shape == Shape::Atom) {
      if constexpr (!Loop)
        if (seq.last()) cur = h.vs[widx(e)];
    } else {
      cur = run_block<typename Seq::Plain>(h, e);
      if (h.unwinding) break;
    }
    if (!seq.advance()) return cur;
  }
  if constexpr (Loop) *ended = true;
  return cur;
}

template <bool Loop, class Seq>
[[gnu::always_inline]] inline Obj run_elements(Heap& h, Seq& seq, Obj cur, bool* ended) {
  if (seq.done()) return cur;
  return run_from<Loop>(h, seq, cur, ended);
}

template <class Seq>
Obj run_body(Heap& h, Seq& seq, Obj dflt) {
  DepthGuard depth(h);  // clause results nest as deep as the data
  return run_elements<false>(h, seq, dflt, nullptr);
}

template <class Seq>
[[gnu::noinline]] Obj run_block(Heap& h, Word e) {
  DepthGuard depth(h);  // blocks nest as deep as the data
  Seq elements = Seq::block(h, e);
  return run_elements<false>(h, elements, NIL, nullptr);
}

// LOOP: passes over body (the LOOP's elements) until a WHEN clause or a
// throw ends one; the interrupt poll counts every pass.
template <class Seq>
Obj run_loop(Heap& h, const Seq& body) {
  if (body.done()) {  // (LOOP) ends only by a throw from the interrupt poll
    for (;; count_step(h))
      if (h.unwinding) return NIL;
  }
  for (;; count_step(h)) {
    Seq pass = body;
    bool ended = false;
    Obj value = run_from<true>(h, pass, NIL, &ended);
    if (ended || h.unwinding) return value;
  }
}

// ---- binding

// The parameter words of a definition as they stand at the time: a symbol
// binds, anything else binds nothing, and bit 0 (a run's first word) is no
// part of the word. Nothing may allocate while they are in use. A count of
// kUncounted reads as many words as the binding found.
struct ParamWords {
  static constexpr Word kUncounted = kWordMax;
  const Word* at;
  Word count;
  bool empty() const { return count == 0; }
  bool ends_before(Word i) const { return i >= count; }
};
// The words of a parameter run (none when at is null): they end before the
// next word with bit 0 set.
struct ParamRun {
  const Word* at;
  bool empty() const { return !at; }
  bool ends_before(Word i) const { return at[i] & 1; }  // i > 0
};

// Binds the parameters from i on, which have no argument: each is pushed
// FALSE first. `bound` counts the parameters bound, also when a push
// exhausts memory.
template <class Words>
[[gnu::noinline]] void bind_missing(Heap& h, const Words& p, Word base, Word i, Word& bound) {
  NoCollection still(h);  // p points into the areas; a push moves nothing
  do {
    bound = i;
    h.push(NIL);
    Obj s = p.at[i] & ~1u;
    if (s < h.symbol_top()) std::swap(h.vs[widx(s)], h.ds[widx((h.list_base() + base + kWordBytes * i))]);
  } while (!p.ends_before(++i));
  bound = i;
}

// Binds left to right: parameter i exchanges its value cell with push-down
// slot base + i, which holds its argument (a missing one is pushed as
// FALSE) and then its previous value. `bound` counts the parameters bound,
// for the restore. Until a parameter lacks its argument nothing is called,
// so slot and p stay good.
template <class Words>
[[gnu::always_inline]] inline void bind(Heap& h, const Words& p, Word base, Word nargs, Word& bound) {
  if (p.empty()) return;
  const Word st = h.symbol_top();
  Word* slot = &h.ds[widx((h.list_base() + base))];
  Word i = 0;
  do {
    if (i >= nargs) return bind_missing(h, p, base, i, bound);
    Obj s = p.at[i] & ~1u;
    if (s < st) std::swap(h.vs[widx(s)], slot[i]);
  } while (!p.ends_before(++i));
  bound = i;
}

// Restores right to left, so that a parameter named twice gets back the
// value it had before the call; at most `bound` parameters.
inline void unbind(Heap& h, ParamWords p, Word base, Word bound) {
  const Word st = h.symbol_top();
  const Word* slot = &h.ds[widx((h.list_base() + base))];
  for (Word i = p.count < bound ? p.count : bound; i-- > 0;) {
    Obj s = p.at[i] & ~1u;
    if (s < st) h.vs[widx(s)] = slot[i];
  }
}

// Binds the parameters p to the nargs arguments pushed from slot base, runs
// the body and restores the parameters. An abort after memory exhaustion
// passes through the restore too, so that no binding of the abandoned
// computation outlives it. names() gives the parameter words again as they
// stand after the body (code space and a lambda list may have moved).
template <class Words, class Names, class Body>
[[gnu::always_inline]] inline Obj call_bound(Heap& h, Word base, Word nargs, const Words& p, Names names,
                                             Body body) {
  Word bound = 0;
  Obj value;
  try {
    bind(h, p, base, nargs, bound);
    if (h.stack_gap() <= kStackCheckGap || h.stress) stack_check(h);
    value = body();
  } catch (const MemoryExhausted&) {
    unbind(h, names(), base, bound);
    throw;
  }
  unbind(h, names(), base, bound);
  h.pdl_top = h.list_base() + base;
  return value;
}

// How many parameter words the compiled definition whose run has w after
// its kind binds: none (no parameter part, FALSE or another atom), one (a
// single symbol, which takes the whole argument list), or the length of its
// parameter run.
inline Word run_param_count(Heap& h, Word w) {
  if (w & 1) return 0;
  if (w >= h.list_base()) {
    Word n = 1;
    while (!(h.ds[widx(w) + n] & 1)) ++n;
    return n;
  }
  return w != NIL && h.is_symbol(w) ? 1 : 0;
}

// The parameter words of the compiled definition at def_off, read afresh.
inline ParamWords run_params(Heap& h, Word def_off, Word count) {
  const Word* w = &h.ds[widx((h.code_base() + def_off + kWordBytes))];
  if (count == 0 || *w < h.list_base()) return {w, count};  // nothing, or the single symbol itself
  return {&h.ds[widx(*w)], count};
}

// A lambda list's parameter words, copied out of the list (which has no way
// back for the right-to-left restore).
class LambdaParams {
 public:
  ParamWords read(Heap& h, Obj lambda) {
    Obj r = h.cdr(lambda);
    Obj ps = h.is_list(r) ? h.car(r) : NIL;
    count_ = 0;
    if (ps != NIL && h.is_symbol(ps)) {
      put(ps);
    } else {
      for (Obj c = ps; h.is_list(c); c = h.cdr(c)) put(h.car(c));
    }
    return {count_ <= kInline ? names_ : more_.data(), count_};
  }

 private:
  static constexpr Word kInline = 16;
  void put(Obj w) {
    if (count_ < kInline) {
      names_[count_] = w;
    } else {
      if (count_ == kInline) more_.assign(names_, names_ + kInline);
      more_.push_back(w);
    }
    ++count_;
  }
  Word count_ = 0;
  Word names_[kInline];
  std::vector<Word> more_;
};

// ---- applying definitions

enum class Gather { Evaluate, AsGiven };

// A definition's shape: its kind, its parameter element and where its body
// starts, for a compiled run or a lambda list.
struct Definition {
  bool compiled;
  Word ref;  // code position or lambda-list cell (rooted by the caller)
};

inline Word def_kind(Heap& h, const Definition& d) {
  return d.compiled ? run_first(h, d.ref) : h.car(d.ref);
}
inline Word def_params(Heap& h, const Definition& d) {
  if (d.compiled) {
    Word w = h.ds[widx((d.ref + kWordBytes))];
    return (w & 1) ? NIL : w;
  }
  Obj r = h.cdr(d.ref);
  return h.is_list(r) ? h.car(r) : NIL;
}

// The body of a compiled definition, from its offset.
[[gnu::always_inline]] inline Obj run_compiled_body(Heap& h, Word body_off) {
  CodeSeq seq(h, h.code_base() + body_off, false);
  return run_elements<false>(h, seq, NIL, nullptr);
}

// Applies a definition to the arguments in args: evaluated for a FUNCTION
// called as a form, as they are for a SUBROUTINE or through APPLY.
template <class Seq>
Obj apply_definition(Heap& h, Definition d, Seq& args, Gather gather) {
  DepthGuard depth(h);
  // A lambda list is kept on the push-down stack, a compiled definition by
  // its offset, so that either stays current while arguments are evaluated.
  Root keep(h, d.compiled ? NIL : d.ref);
  const Word def_off = d.compiled ? d.ref - h.code_base() : 0;
  bool subroutine = def_kind(h, d) == sym::SUBROUTINE;
  Word params = def_params(h, d);
  bool single = params != NIL && h.is_symbol(params);
  Word base = h.pdl_top - h.list_base();
  Word nargs = 0;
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
  if (d.compiled) {
    const Word w = h.ds[widx((h.code_base() + def_off + kWordBytes))];
    const Word count = run_param_count(h, w);
    const Word body_off = def_off + ((w & 1) ? kWordBytes : 2 * kWordBytes);  // past the parameter part, if the run has one
    return call_bound(
        h, base, nargs, run_params(h, def_off, count), [&] { return run_params(h, def_off, count); },
        [&] { return run_compiled_body(h, body_off); });
  }
  LambdaParams names;
  return call_bound(
      h, base, nargs, names.read(h, keep.get()), [&] { return names.read(h, keep.get()); },
      [&] {
        Obj r = h.cdr(keep.get());
        ListSeq seq(h, h.is_list(r) ? h.cdr(r) : NIL);
        return run_elements<false>(h, seq, NIL, nullptr);
      });
}

bool is_lambda(Heap& h, Obj x) {
  if (!h.is_list(x)) return false;
  Obj k = h.car(x);
  return k == sym::FUNCTION || k == sym::SUBROUTINE;
}

// ---- primitives by evaluation

template <class Seq>
Obj call_function_prim(Heap& h, Word code, Seq& args) {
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
Obj dispatch(Heap& h, Obj op, Word code, Seq& args, Word form, int hops = 0) {
  constexpr bool C = Seq::kCompiled;
  if (code < kUndefinedCode) return call_function_prim(h, code, args);
  if (code == kUndefinedCode) {
    Obj v = h.vs[widx(op)];
    if (v == op || hops > kMaxOperatorHops) return C ? whole_form_values(h, form) : whole_form_values_list(h, form);
    if (h.is_symbol(v)) return dispatch(h, v, h.fcell(v), args, form, hops + 1);
    if (is_lambda(h, v)) return apply_definition(h, Definition{false, v}, args, Gather::Evaluate);
    return C ? whole_form_values(h, form) : whole_form_values_list(h, form);
  }
  if (code < h.code_base()) return special_form(h, code - kSubroutineCodeBase, args);
  Word kind = run_first(h, code);
  if (kind == sym::FUNCTION || kind == sym::SUBROUTINE) {
    if constexpr (C) code = counted_call(h, code);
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
constexpr Word prim_code(Obj s) { return static_cast<Word>((s - kFirstSlot) / kWordBytes + 1); }
constexpr Word kPlusCode = prim_code(sym::PLUS), kMinusCode = prim_code(sym::MINUS);
constexpr Word kLessCode = prim_code(sym::LESS), kGreaterCode = prim_code(sym::GREATER);
constexpr Word kEqCode = prim_code(sym::EQ), kZeroCode = prim_code(sym::ZERO);
constexpr Word kNotCode = prim_code(sym::EMPTY);  // NOT shares EMPTY's code

inline Word word_at(Heap& h, Word off) { return h.ds[widx((h.code_base() + off))]; }

inline Obj eval_at(Heap& h, Word w) { return w < h.list_base() ? h.vs[widx(w)] : eval_run(h, w); }

// A compiled definition whose parameter part is one symbol (it receives the
// whole argument list), or whose kind is not FUNCTION.
[[gnu::noinline]] Obj apply_compiled_general(Heap& h, Word def, Word args) {
  CodeSeq seq(h, args, false);
  return apply_definition(h, Definition{true, def}, seq, Gather::Evaluate);
}

// The interrupt poll of a compiled call: an interrupt may run anything,
// which may move code space, so the call's two code positions come back as
// they stand afterwards (def in the high half).
using CallPositions = std::conditional_t<kWide, uint64_t, uint32_t>;
constexpr unsigned kWordBits = 8 * kWordBytes;
[[gnu::noinline]] CallPositions poll_in_call(Heap& h, Word def, Word args) {
  const Word def_off = def - h.code_base(), args_off = args - h.code_base();
  interrupt_poll(h);
  return CallPositions(Word(h.code_base() + def_off)) << kWordBits | Word(h.code_base() + args_off);
}

// Applies the compiled FUNCTION definition at def to the argument words
// from args, evaluating them; the interrupt poll counts the call first. Out
// of line, so that eval_run keeps no frame.
[[gnu::noinline]] Obj apply_compiled(Heap& h, Word def, Word args) {
  if (--h.sbb(sb::poll_countdown) == 0) [[unlikely]] {
    const CallPositions moved = poll_in_call(h, def, args);
    def = static_cast<Word>(moved >> kWordBits);
    args = static_cast<Word>(moved);
  }
  Word cb = h.code_base(), lb = h.list_base();
  {
    Word pw = h.ds[widx((def + kWordBytes))];
    if (!(pw & 1) && pw < lb && pw != NIL) return apply_compiled_general(h, def, args);
  }
  DepthGuard depth(h);
  const Word def_off = def - cb;
  const Word base = h.pdl_top - lb;
  Word n = 0;
  for (Word arg_off = args - cb;; arg_off += kWordBytes, ++n) {
    Word w = h.ds[widx((cb + arg_off))];
    if (w & 1) break;
    if (w < lb) {
      h.push(h.vs[widx(w)]);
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
  // The parameter part: none, FALSE, an atom that binds nothing, or a run.
  const Word pw = h.ds[widx((cb + def_off + kWordBytes))];
  const bool has_params = !(pw & 1);
  const ParamRun run{has_params && pw >= lb ? &h.ds[widx(pw)] : nullptr};
  return call_bound(
      h, base, n, run, [&] { return ParamWords{&h.ds[widx(word_at(h, def_off + kWordBytes))], ParamWords::kUncounted}; },
      [&] { return run_compiled_body(h, def_off + (has_params ? 2 * kWordBytes : kWordBytes)); });
}

// A primitive's third and later arguments, evaluated into a list, then the call.
// off is the offset of the form's run from code_base.
[[gnu::noinline]] Obj call_prim_rest(Heap& h, Word code, Word off, Obj a1, Obj a2) {
  h.push(a1);
  h.push(a2);
  CodeSeq more(h, h.code_base() + off + 3 * kWordBytes, false);
  Obj rest = values_of(h, more);
  a2 = h.pop();
  a1 = h.pop();
  PrimFn fn = function_prim(code);
  if (h.unwinding || !fn) return NIL;
  return fn(h, a1, a2, rest);
}

inline Obj small_sum(Heap& h, int32_t v) {
  uint32_t m = static_cast<uint32_t>(v < 0 ? -v : v);
  if (m < 0x10000) return h.make_small_number(static_cast<Word>(m), v < 0);
  return h.make_number(v);
}

// x + y or x - y for two numbers, at least one of them big: one- and
// two-word operands in 64-bit arithmetic, with a two-word result made in
// place; anything longer, or a zero operand (the other operand is then the
// answer itself), as the primitive does it.
[[gnu::noinline]] Obj word_sum(Heap& h, Obj x, Obj y, bool subtract) {
  const Word ax = h.atom_word(x), ay = h.atom_word(y);
  const Word dx = h.ds[widx(x)], dy = h.ds[widx(y)];
  if (((ax & 1) ? dx != 0 : dx == 2) && ((ay & 1) ? dy != 0 : dy == 2)) {
    auto magnitude = [&h](Word aw, Word d) -> int64_t {
      return (aw & 1) ? d : h.nsw[aw >> 1] | uint32_t(h.nsw[(aw >> 1) - 1]) << 16;
    };
    int64_t a = magnitude(ax, dx), b = magnitude(ay, dy);
    if (h.is_negative(x)) a = -a;
    if (h.is_negative(y) != subtract) b = -b;
    const int64_t v = a + b;
    const uint64_t m = v < 0 ? 0 - uint64_t(v) : uint64_t(v);
    if (m >> 32 == 0) return h.make_word_number(static_cast<uint32_t>(m), v < 0);
  }
  return subtract ? subtract_numbers(h, x, y) : add_numbers(h, x, y);
}

// Two big numbers of the same value: the same sign and the same digit words
// (a big number's top word is never zero).
inline bool same_big_number(Heap& h, Obj x, Obj y) {
  const Word n = h.word_count(x);
  if (n != h.word_count(y) || h.is_negative(x) != h.is_negative(y)) return false;
  const uint16_t *dx = h.digits(x), *dy = h.digits(y);
  for (ptrdiff_t i = 0; i < ptrdiff_t(n); ++i)
    if (dx[-i] != dy[-i]) return false;
  return true;
}

// A FUNCTION-kind primitive on its first two arguments, there being no
// more: numbers where the call is made for the arithmetic of every loop,
// anything else by the primitive itself.
[[gnu::noinline]] Obj call_prim_on(Heap& h, Word code, Obj a1, Obj a2) {
  const Word st = h.symbol_top(), lb = h.list_base();
  auto small = [&](Obj x) { return static_cast<Word>(x - st) < static_cast<Word>(lb - st) && (h.atom_word(x) & 1); };
  auto value = [&](Obj x) { return h.is_negative(x) ? -int32_t(h.magnitude(x)) : int32_t(h.magnitude(x)); };
  auto number = [&](Obj x) { return static_cast<Word>(x - st) < static_cast<Word>(lb - st); };
  // Two numbers of any size: what the primitive itself does with them.
  switch (code) {
    case kPlusCode:
      if (small(a1) && small(a2)) return small_sum(h, value(a1) + value(a2));
      if (number(a1) && number(a2)) return word_sum(h, a1, a2, false);
      break;
    case kMinusCode:
      if (small(a1) && small(a2)) return small_sum(h, value(a1) - value(a2));
      if (number(a1) && number(a2)) return word_sum(h, a1, a2, true);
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
      // A big number is never below 65536, so it equals no small one.
      if (small(a1) || small(a2)) return small(a1) && small(a2) && value(a1) == value(a2) ? T : NIL;
      return same_big_number(h, a1, a2) ? T : NIL;
    case kNotCode:
      return a1 == NIL ? T : NIL;
    case kZeroCode:
      return small(a1) && h.magnitude(a1) == 0 ? T : NIL;
  }
  PrimFn fn = function_prim(code);
  return fn ? fn(h, a1, a2, NIL) : NIL;
}

// A FUNCTION-kind primitive called from the run at pos with an argument to
// evaluate or more than two: its first two arguments travel in locals, the
// first on the push-down stack only while the second is evaluated. Code
// space and the areas are read again only after an evaluation.
[[gnu::noinline]] Obj call_prim_evaluating(Heap& h, Word code, Word pos) {
  Word lb = h.list_base();
  const Word* at = &h.ds[widx(pos)];
  Obj a1 = NIL, a2 = NIL;
  Word w = at[1];
  if (!(w & 1)) {
    if (w < lb) {
      a1 = h.vs[widx(w)];
    } else {
      const Word off = pos - h.code_base();
      a1 = eval_run(h, w);
      lb = h.list_base();
      at = &h.ds[widx((h.code_base() + off))];
    }
    w = at[2];
    if (!(w & 1)) {
      if (w < lb) {
        a2 = h.vs[widx(w)];
      } else {
        const Word off = static_cast<Word>(at - h.ds) * kWordBytes - h.code_base();
        h.push(a1);
        a2 = eval_run(h, w);
        a1 = h.pop();
        at = &h.ds[widx((h.code_base() + off))];
      }
      if (!(at[3] & 1))
        return call_prim_rest(h, code, static_cast<Word>(static_cast<Word>(at - h.ds) * kWordBytes - h.code_base()), a1,
                              a2);
    }
    if (h.unwinding) return NIL;
  }
  return call_prim_on(h, code, a1, a2);
}

// (NOT form): the form's value negated, with a frame of its own only.
[[gnu::noinline]] Obj not_of(Heap& h, Word form) {
  const Obj v = eval_run(h, form);
  if (h.unwinding) return NIL;
  return v == NIL ? T : NIL;
}

// A FUNCTION-kind primitive called from the run at pos. At most two
// arguments, each an atom (the arithmetic and tests of loops and
// recursions), are read in place with no frame of its own, and so is the
// form that NOT negates.
[[gnu::noinline]] Obj call_prim_at(Heap& h, Word code, Word pos) {
  const Word lb = h.list_base();
  const Word* at = &h.ds[widx(pos)];
  const Word w1 = at[1];
  if (w1 & 1) return call_prim_evaluating(h, code, pos);
  const Word w2 = at[2];
  if (w1 < lb) {
    if (w2 & 1) return call_prim_on(h, code, h.vs[widx(w1)], NIL);
    if (w2 < lb && (at[3] & 1)) return call_prim_on(h, code, h.vs[widx(w1)], h.vs[widx(w2)]);
  } else if (code == kNotCode && (w2 & 1)) {
    return not_of(h, w1);
  }
  return call_prim_evaluating(h, code, pos);
}

// The two special forms of every counting loop, and quotes, straight from the run.
constexpr Word kColonCode = kSubroutineCodeBase + (sym::COLON - kFirstSlot) / kWordBytes + 1;
constexpr Word kLoopCode = kSubroutineCodeBase + (sym::LOOP - kFirstSlot) / kWordBytes + 1;
constexpr Word kQuoteCode = kSubroutineCodeBase + (sym::QUOTE - kFirstSlot) / kWordBytes + 1;

// (: name e): the target word is read again after e, which may move it.
[[gnu::noinline]] Obj assign_at(Heap& h, Word pos) {
  Word off = pos - h.code_base() + kWordBytes;
  Word target = word_at(h, off);
  if (target & 1) return NIL;
  Word w = word_at(h, off + kWordBytes);
  Obj v = (w & 1) ? NIL : eval_at(h, w);
  if (h.unwinding) return NIL;
  target = word_at(h, off);
  if (h.is_symbol(target)) h.vs[widx(target)] = v;
  return v;
}

// A compiled LOOP finds the shape of each element once, before its first
// pass: code space may move, but a word that names an atom still does, a
// code position still is one, and a run does not change.
struct LoopShapes {
  static constexpr unsigned kMax = 32;  // a longer loop finds shapes as it goes
  Shape shape[kMax];
  Word count = 0;
  // False when the run from off has more than kMax elements.
  bool find(Heap& h, Word off) {
    for (;; off += kWordBytes) {
      Word e = word_at(h, off);
      if (e & 1) return true;
      if (count == kMax) return false;
      shape[count++] = shape_of<CodeSeq>(h, e);
    }
  }
};

// One pass over a compiled LOOP's elements with their shapes known.
class ShapedSeq {
 public:
  using Plain = CodeSeq;
  ShapedSeq(Heap& h, Word off, const LoopShapes& shapes) : h_(h), off_(off), shapes_(shapes) {}
  bool done() const { return shapes_.count == 0; }
  Word elem() const { return word_at(h_, off_ + kWordBytes * i_); }
  bool advance() { return ++i_ < shapes_.count; }
  Shape shape(Word) const { return shapes_.shape[i_]; }
  static Word first(const Heap& h, Word e) { return run_first(h, e); }
  static Obj eval_form(Heap& h, Word e) { return eval_run(h, e); }
  CodeSeq results(Word e) const { return CodeSeq(h_, e + kWordBytes, false); }

 private:
  Heap& h_;
  Word off_;
  Word i_ = 0;
  const LoopShapes& shapes_;
};

// (LOOP element...) from the run at pos.
[[gnu::noinline]] Obj loop_at(Heap& h, Word pos) {
  const Word first = pos + kWordBytes - h.code_base();
  LoopShapes shapes;
  if (!shapes.find(h, first)) {
    CodeSeq body(h, pos + kWordBytes, false);
    return run_loop(h, body);
  }
  ShapedSeq body(h, first, shapes);
  return run_loop(h, body);
}

// Everything but a primitive, a FUNCTION definition, : and LOOP: other
// special forms, undefined operators, sublist operators.
[[gnu::noinline]] Obj eval_run_other(Heap& h, Word pos) {
  Word op = run_first(h, pos);
  CodeSeq args(h, pos + kWordBytes, false);
  if (op < h.symbol_top()) {
    Word code = h.fcell(op);
    // The form's position is used only by the whole-form cases, which read
    // it before anything can allocate.
    if (code > kUndefinedCode && code < h.code_base()) return special_form(h, code - kSubroutineCodeBase, args);
    return dispatch(h, op, code, args, pos);
  }
  if (op >= h.list_base()) {  // a sublist operator: a lambda written in place
    Word kind = run_first(h, op);
    if (kind == sym::FUNCTION || kind == sym::SUBROUTINE)
      return apply_definition(h, Definition{true, counted_call(h, op)}, args, Gather::Evaluate);
  }
  return whole_form_values(h, pos);
}

Obj eval_run(Heap& h, Word pos) {
  if (h.unwinding) return NIL;
  Word op = run_first(h, pos);
  if (op < h.symbol_top()) {
    Word code = h.fcell(op);
    if (code < kUndefinedCode) return call_prim_at(h, code, pos);
    if (code >= h.code_base()) {
      if (run_first(h, code) == sym::FUNCTION) return apply_compiled(h, code, pos + kWordBytes);
    } else if (code == kColonCode) {
      return assign_at(h, pos);
    } else if (code == kLoopCode) {
      return loop_at(h, pos);
    } else if (code == kQuoteCode) {
      Word w = h.ds[widx(pos) + 1];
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
  for (; !args.done(); args.next()) {
    Word clause = args.elem();
    if (clause < h.list_base()) continue;
    Obj test = Seq::eval_elem(h, Seq::first(h, clause));
    if (h.unwinding) return NIL;
    if (test != NIL) {
      auto results = args.results(args.elem());
      return run_body(h, results, test);
    }
  }
  return NIL;
}

template <class Seq>
Obj form_loop(Heap& h, Seq& args) {
  return run_loop(h, args);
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
  if (name) h.vs[widx(name)] = v;
  return v;
}

template <class Seq>
Obj form_pop(Heap& h, Seq& args) {
  Obj name = name_at(h, args);
  if (!name) return NIL;
  Obj l = h.vs[widx(name)];
  if (!h.is_list(l)) return NIL;
  h.vs[widx(name)] = h.cdr(l);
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
  Obj cell = h.cons(v, h.vs[widx(name_at(h, args))]);
  Obj name = name_at(h, args);
  h.vs[widx(name)] = cell;
  return cell;
}

template <class Seq>
Obj form_catch(Heap& h, Seq& args) {
  if (args.done()) return NIL;
  Root label(h, args.eval());
  args.next();
  Obj v = run_body(h, args, NIL);
  if (!h.unwinding) return v;
  Word tag = h.sbw(sb::throw_tag);
  if (label.get() != NIL && label.get() != tag) return v;
  h.unwinding = false;
  h.sbw(sb::throw_tag) = 0;
  return h.vs[widx(sym::THROW)];
}

template <class Seq>
Obj special_form(Heap& h, unsigned slot, Seq& args) {
  Obj s = kFirstSlot + kWordBytes * (slot - 1);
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
      Word code = h.fcell(f);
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
        Obj v = h.vs[widx(f)];
        if (v == f) return f;
        rf = v;  // the value is applied to the same arguments
        continue;
      }
      ListSeq seq(h, ra);
      if (code < h.code_base()) return special_form(h, code - kSubroutineCodeBase, seq);
      Word kind = run_first(h, code);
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
  h.vs[widx(sym::THROW)] = value;
  h.unwinding = true;
  return value;
}

void install_evaluator(Heap& h) {
  h.apply = apply_hook;
  auto code_of = [](Obj s) { return kPrimitives[(s - kFirstSlot) / kWordBytes].code; };
  set_function_prim(code_of(sym::EVAL), prim_eval);
  set_function_prim(code_of(sym::APPLY), prim_apply);
  set_function_prim(code_of(sym::THROW), prim_throw);
  set_function_prim(code_of(sym::PUTD), prim_putd);
  set_function_prim(code_of(sym::GETD), prim_getd);
  set_function_prim(code_of(sym::MOVD), prim_movd);
}

}  // namespace kai
