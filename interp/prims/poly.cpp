#include "interp/prims/poly.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "interp/prims/bignum.h"
#include "interp/prims/lists.h"
#include "interp/prims/table.h"

namespace kai {

namespace {

constexpr unsigned kMaxVars = 8;
constexpr unsigned kMaxExponent = 255;
// Coefficients read stay below 2^53 and a product has at most 2^20 term
// products, so no sum of them leaves 128 bits; results must fit in 62.
constexpr int64_t kMaxInputCoef = int64_t(1) << 53;
constexpr int64_t kMaxResultCoef = int64_t(1) << 62;
constexpr size_t kMaxProducts = size_t(1) << 20;

bool named(const Heap& h, Obj s, const char* name) {
  return h.is_symbol(s) && std::strcmp(h.print_name(s), name) == 0;
}

// An indeterminate as the polynomials have them: any symbol but FALSE, TRUE
// and #I (whose square is -1).
bool indeterminate(const Heap& h, Obj s) { return h.is_symbol(s) && s != NIL && s != T && !named(h, s, "#I"); }

// A small positive integer as an int, or 0.
unsigned small_exponent(Heap& h, Obj n) {
  int64_t v;
  if (!h.is_number(n) || !number_to_int64(h, n, &v) || v < 1 || v > kMaxExponent) return 0;
  return static_cast<unsigned>(v);
}

// (^ s k): s and k, or false.
bool power_form(Heap& h, Obj f, Obj* base, Obj* expo) {
  if (!h.is_list(f) || !named(h, h.car(f), "^")) return false;
  Obj r = h.cdr(f);
  if (!h.is_list(r)) return false;
  Obj r2 = h.cdr(r);
  if (!h.is_list(r2) || h.cdr(r2) != NIL) return false;
  *base = h.car(r);
  *expo = h.car(r2);
  return true;
}

// ---- #PMUL

struct Term {
  uint64_t key;  // eight bits of exponent per variable, variable i at bits 8i
  int64_t coef;
};

// Reads a polynomial into terms; variables are numbered as they are met.
class Reader {
 public:
  Reader(Heap& h, std::vector<Obj>& vars) : h_(h), vars_(vars) {}

  bool poly(Obj e, std::vector<Term>& out) {
    if (h_.is_list(e) && h_.car(e) == sym::PLUS) {
      for (Obj r = h_.cdr(e); h_.is_list(r); r = h_.cdr(r))
        if (!term(h_.car(r), out)) return false;
      return true;
    }
    return term(e, out);
  }

 private:
  bool term(Obj t, std::vector<Term>& out) {
    Term m{0, 1};
    if (h_.is_list(t) && h_.car(t) == sym::TIMES) {
      for (Obj r = h_.cdr(t); h_.is_list(r); r = h_.cdr(r))
        if (!item(h_.car(r), m)) return false;
    } else if (!item(t, m)) {
      return false;
    }
    if (m.coef != 0) out.push_back(m);
    return true;
  }

  bool item(Obj f, Term& m) {
    if (h_.is_number(f)) {
      int64_t v;
      if (!number_to_int64(h_, f, &v) || v <= -kMaxInputCoef || v >= kMaxInputCoef) return false;
      __int128 c = static_cast<__int128>(m.coef) * v;
      if (c <= -kMaxInputCoef || c >= kMaxInputCoef) return false;
      m.coef = static_cast<int64_t>(c);
      return true;
    }
    Obj base = f, expo = NIL;
    unsigned e = 1;
    if (!h_.is_symbol(f)) {
      if (!power_form(h_, f, &base, &expo) || (e = small_exponent(h_, expo)) == 0) return false;
    }
    if (!indeterminate(h_, base)) return false;
    int i = index(base);
    if (i < 0) return false;
    unsigned have = (m.key >> (8 * i)) & 0xFF;
    if (have + e > kMaxExponent) return false;
    m.key += static_cast<uint64_t>(e) << (8 * i);
    return true;
  }

  int index(Obj s) {
    for (size_t i = 0; i < vars_.size(); ++i)
      if (vars_[i] == s) return static_cast<int>(i);
    if (vars_.size() == kMaxVars) return -1;
    vars_.push_back(s);
    return static_cast<int>(vars_.size() - 1);
  }

  Heap& h_;
  std::vector<Obj>& vars_;
};

// Push-down slots for the objects the result is built from, kept current
// across collections; the frame is dropped at the end of its scope.
class Frame {
 public:
  Frame(Heap& h, unsigned n) : h_(h), depth_(static_cast<Word>(h.pdl_top - h.list_base())) {
    for (unsigned i = 0; i < n; ++i) h.push(NIL);
  }
  ~Frame() { h_.pdl_top = static_cast<Word>(h_.list_base() + depth_); }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  Obj get(unsigned i) const { return h_.ds[widx(h_.list_base() + depth_ + kWordBytes * i)]; }
  void set(unsigned i, Obj o) { h_.ds[widx(h_.list_base() + depth_ + kWordBytes * i)] = o; }

 private:
  Heap& h_;
  Word depth_;
};

enum Slot : unsigned { kA, kB, kCaret, kFacs, kTmp, kCodiv, kPairs, kResult, kWalk, kVar0, kSlots = kVar0 + kMaxVars };

// The product of the terms, or false when it is out of reach.
bool multiply(const std::vector<Term>& a, const std::vector<Term>& b, unsigned nvars, std::vector<Term>& out) {
  if (a.size() * b.size() > kMaxProducts) return false;
  unsigned ma[kMaxVars] = {}, mb[kMaxVars] = {};
  for (const Term& t : a)
    for (unsigned i = 0; i < nvars; ++i) ma[i] = std::max(ma[i], static_cast<unsigned>((t.key >> (8 * i)) & 0xFF));
  for (const Term& t : b)
    for (unsigned i = 0; i < nvars; ++i) mb[i] = std::max(mb[i], static_cast<unsigned>((t.key >> (8 * i)) & 0xFF));
  for (unsigned i = 0; i < nvars; ++i)
    if (ma[i] + mb[i] > kMaxExponent) return false;  // the bytes of a key sum then never carry
  std::unordered_map<uint64_t, __int128> sum;
  sum.reserve(std::min<size_t>(a.size() * b.size(), 1 << 16));
  for (const Term& x : a)
    for (const Term& y : b) sum[x.key + y.key] += static_cast<__int128>(x.coef) * y.coef;
  for (const auto& [key, c] : sum) {
    if (c == 0) continue;
    if (c <= -kMaxResultCoef || c >= kMaxResultCoef) return false;
    out.push_back({key, static_cast<int64_t>(c)});
  }
  return true;
}

Obj prim_pmul(Heap& h, Obj a1, Obj a2, Obj) {
  Frame f(h, kSlots);
  f.set(kA, a1);
  f.set(kB, a2);
  f.set(kCaret, h.intern("^"));
  std::vector<Obj> vars;
  std::vector<Term> ta, tb, prod;
  unsigned nvars;
  {
    NoCollection quiet(h);
    Reader r(h, vars);
    if (!r.poly(f.get(kA), ta) || !r.poly(f.get(kB), tb)) return NIL;
    nvars = static_cast<unsigned>(vars.size());
    // number the variables in the structural order (symbols by creation)
    std::vector<unsigned> perm(nvars);
    for (unsigned i = 0; i < nvars; ++i) perm[i] = i;
    std::sort(perm.begin(), perm.end(), [&](unsigned x, unsigned y) { return ordered(h, vars[x], vars[y]); });
    std::vector<unsigned> rank(nvars);
    for (unsigned i = 0; i < nvars; ++i) rank[perm[i]] = i;
    for (auto* terms : {&ta, &tb})
      for (Term& t : *terms) {
        uint64_t k = 0;
        for (unsigned i = 0; i < nvars; ++i) k |= ((t.key >> (8 * i)) & 0xFF) << (8 * rank[i]);
        t.key = k;
      }
    for (unsigned i = 0; i < nvars; ++i) f.set(kVar0 + i, vars[perm[i]]);
    if (!multiply(ta, tb, nvars, prod)) return NIL;
  }
  if (prod.empty()) return h.make_number(0);
  // Each term and its coefficient-free part, as pairs (term . part).
  for (const Term& t : prod) {
    f.set(kFacs, NIL);
    unsigned nf = 0;
    for (unsigned i = nvars; i-- > 0;) {
      unsigned e = (t.key >> (8 * i)) & 0xFF;
      if (e == 0) continue;
      Obj fac;
      if (e == 1) {
        fac = f.get(kVar0 + i);
      } else {
        f.set(kTmp, h.cons(h.make_number(e), NIL));
        f.set(kTmp, h.cons(f.get(kVar0 + i), f.get(kTmp)));
        fac = h.cons(f.get(kCaret), f.get(kTmp));
      }
      f.set(kFacs, h.cons(fac, f.get(kFacs)));
      ++nf;
    }
    if (nf == 0) {
      f.set(kCodiv, h.make_number(t.coef));
      f.set(kTmp, f.get(kCodiv));
    } else {
      f.set(kCodiv, nf == 1 ? h.car(f.get(kFacs)) : h.cons(sym::TIMES, f.get(kFacs)));
      if (t.coef == 1) {
        f.set(kTmp, f.get(kCodiv));
      } else {
        f.set(kTmp, h.make_number(t.coef));
        f.set(kTmp, h.cons(f.get(kTmp), f.get(kFacs)));
        f.set(kTmp, h.cons(sym::TIMES, f.get(kTmp)));
      }
    }
    Obj pair = h.cons(f.get(kTmp), f.get(kCodiv));
    f.set(kPairs, h.cons(pair, f.get(kPairs)));
  }
  {
    // Sorted last first in place, so that consing them up gives the order.
    NoCollection quiet(h);
    std::vector<Obj> pairs;
    for (Obj r = f.get(kPairs); h.is_list(r); r = h.cdr(r)) pairs.push_back(h.car(r));
    std::sort(pairs.begin(), pairs.end(), [&](Obj x, Obj y) { return ordered(h, h.cdr(y), h.cdr(x)); });
    size_t i = 0;
    for (Obj r = f.get(kPairs); h.is_list(r); r = h.cdr(r)) h.car(r) = pairs[i++];
  }
  f.set(kResult, NIL);
  for (f.set(kWalk, f.get(kPairs)); h.is_list(f.get(kWalk)); f.set(kWalk, h.cdr(f.get(kWalk))))
    f.set(kResult, h.cons(h.car(h.car(f.get(kWalk))), f.get(kResult)));
  Obj terms = f.get(kResult);
  if (h.cdr(terms) == NIL) return h.car(terms);
  return h.cons(sym::PLUS, terms);
}

// ---- #POLYFORM

// An indeterminate that evaluates to itself.
bool free_indeterminate(Heap& h, Obj s) { return indeterminate(h, s) && h.value(s) == s; }

// The base of a factor of a canonical monomial, or NIL when it is none.
Obj factor_base(Heap& h, Obj f) {
  if (h.is_symbol(f)) return free_indeterminate(h, f) ? f : NIL;
  Obj base, expo;
  if (!power_form(h, f, &base, &expo) || !free_indeterminate(h, base)) return NIL;
  int64_t v;
  if (!h.is_number(expo) || !number_to_int64(h, expo, &v) || v < 2) return NIL;
  return base;
}

// The coefficient-free part of a term: a real object (the term itself, a
// factor, or a number for a constant term) or the tail of a product's
// factors standing for (* . tail).
struct Part {
  Obj obj;
  bool tail;
};

// Checks a term of a canonical polynomial and gives its part.
bool monomial(Heap& h, Obj t, Part* part) {
  if (h.is_number(t)) {
    if (h.is_zero(t)) return false;
    *part = {t, false};
    return true;
  }
  if (!(h.is_list(t) && h.car(t) == sym::TIMES)) {
    *part = {t, false};
    return factor_base(h, t) != NIL;
  }
  Obj r = h.cdr(t);
  bool coef = h.is_list(r) && h.is_number(h.car(r));
  if (coef) {
    Obj c = h.car(r);
    int64_t v;
    if (h.is_zero(c) || (number_to_int64(h, c, &v) && v == 1)) return false;
    r = h.cdr(r);
  }
  if (!h.is_list(r) || (!coef && !h.is_list(h.cdr(r)))) return false;
  Obj last = NIL;
  for (Obj q = r; h.is_list(q); q = h.cdr(q)) {
    Obj base = factor_base(h, h.car(q));
    if (base == NIL || (last != NIL && !ordered(h, last, base))) return false;
    last = base;
  }
  if (!coef) {
    *part = {t, false};
  } else if (h.cdr(r) == NIL) {
    *part = {h.car(r), false};
  } else {
    *part = {r, true};
  }
  return true;
}

// Whether part x comes strictly before part y.
bool part_before(Heap& h, const Part& x, const Part& y) {
  if (h.is_number(x.obj) && !x.tail) return !(h.is_number(y.obj) && !y.tail);
  if (x.tail && y.tail) return ordered(h, x.obj, y.obj);
  if (x.tail) {
    if (h.is_atom(y.obj)) return false;
    Obj head = h.car(y.obj);
    return head == sym::TIMES ? ordered(h, x.obj, h.cdr(y.obj)) : ordered(h, sym::TIMES, head);
  }
  if (y.tail) {
    if (h.is_atom(x.obj)) return true;
    Obj head = h.car(x.obj);
    return head == sym::TIMES ? ordered(h, h.cdr(x.obj), y.obj) : ordered(h, head, sym::TIMES);
  }
  return ordered(h, x.obj, y.obj);
}

Obj prim_polyform(Heap& h, Obj e, Obj, Obj) {
  NoCollection quiet(h);
  Part p;
  if (!(h.is_list(e) && h.car(e) == sym::PLUS)) return monomial(h, e, &p) ? T : NIL;
  Obj r = h.cdr(e);
  if (!h.is_list(r) || !h.is_list(h.cdr(r))) return NIL;
  Part prev{NIL, false};
  bool first = true;
  for (; h.is_list(r); r = h.cdr(r)) {
    if (!monomial(h, h.car(r), &p)) return NIL;
    if (!first && !part_before(h, prev, p)) return NIL;
    prev = p;
    first = false;
  }
  return r == NIL ? T : NIL;
}

}  // namespace

void register_poly_primitives() {
  set_function_prim(kPolyMulCode, prim_pmul);
  set_function_prim(kPolyFormCode, prim_polyform);
}

}  // namespace kai
