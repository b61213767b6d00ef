// Compiling definitions into code space (PUTD), unfolding runs back into
// lists (GETD, quoted constants), and moving function cells (MOVD).
#include "interp/eval/codespace.h"

#include <algorithm>
#include <vector>

#include "interp/memory/sizing.h"

#include "interp/prims/lists.h"
#include "interp/prims/table.h"

namespace kai {

namespace {

// Deeper nesting than this is refused as exhausted memory rather than risk
// the native stack in the recursive compile and compare.
constexpr unsigned kMaxNesting = 8000;
// A definition of more cells than code space can ever hold.
constexpr uint32_t kCountCap = 0x10000;
constexpr uint16_t kGrowthBytes = 512;      // code space gained per step
constexpr uint16_t kListBytesGiven = 256;   // list space given up per step
constexpr uint16_t kHighestCodeLimit = 0xFE00;

// Counts the cells of a definition, a cell reached twice counting twice;
// false when the structure reaches one of its own cells again (a cycle).
// The path is marked with bit 0 of each cell's first word; no allocation
// happens here, so no collection can see the marks.
bool count_cells(Heap& h, Obj root, uint32_t* count) {
  NoCollection marks_in_cells(h);
  struct Frame {
    Obj cell;
    uint8_t stage;
  };
  std::vector<Frame> path;
  uint32_t n = 0;
  bool cycle = false;
  auto enter = [&](Obj c) {
    if (h.vs[c >> 1] & 1) {
      cycle = true;
      return;
    }
    h.vs[c >> 1] |= 1;
    ++n;
    path.push_back({c, 0});
  };
  enter(root);
  while (!path.empty() && !cycle && n < kCountCap) {
    Frame& f = path.back();
    Obj c = f.cell;
    if (f.stage == 0) {
      f.stage = 1;
      Obj a = h.vs[c >> 1] & ~1u;
      if (h.is_list(a)) enter(a);
    } else if (f.stage == 1) {
      f.stage = 2;
      Obj d = h.ps[c >> 1];
      if (h.is_list(d)) enter(d);
    } else {
      h.vs[c >> 1] &= ~1u;
      path.pop_back();
    }
  }
  for (const Frame& f : path) h.vs[f.cell >> 1] &= ~1u;
  *count = n;
  return !cycle;
}

class Compiler {
 public:
  explicit Compiler(Heap& h) : h_(h) {}

  // Compiles L with the write position at end (the word there holds 1);
  // returns the atom or the code position, and moves end past what it wrote.
  uint16_t compile(Obj l, uint16_t& end, unsigned depth = 0) {
    if (h_.is_atom(l)) return l;
    if (depth > kMaxNesting) h_.exhausted();
    uint16_t found = find_run(l, end, depth);
    if (found) return found;
    std::vector<Obj> elems;
    for (Obj c = l; h_.is_list(c); c = h_.cdr(c)) elems.push_back(h_.car(c));
    uint16_t start = end;
    for (size_t i = 1; i < elems.size(); ++i) h_.ds[(start >> 1) + i] = 0;
    end = static_cast<uint16_t>(start + 2 * elems.size());
    h_.ds[end >> 1] = 1;  // the run's end, and the first word of what follows
    for (size_t i = elems.size(); i-- > 0;) {
      uint16_t r = compile(elems[i], end, depth + 1);
      h_.ds[(start >> 1) + i] = static_cast<uint16_t>(h_.ds[(start >> 1) + i] + r);
    }
    return start;
  }

 private:
  // The lowest run in [code_base, end) equal to l, or 0.
  uint16_t find_run(Obj l, uint16_t end, unsigned depth) {
    Obj first = h_.car(l);
    uint16_t cb = h_.code_base();
    if (h_.is_atom(first)) {
      uint16_t want = first + 1;
      for (uint16_t p = cb; p < end; p += 2)
        if (h_.ds[p >> 1] == want && run_equals(p, l, depth)) return p;
      return 0;
    }
    for (uint16_t p = cb; p < end;) {
      if (run_equals(p, l, depth)) return p;
      do p += 2;
      while (p < end && !(h_.ds[p >> 1] & 1));
    }
    return 0;
  }

  bool run_equals(uint16_t p, Obj l, unsigned depth) {
    if (depth > kMaxNesting) h_.exhausted();
    bool first = true;
    for (Obj c = l;; c = h_.cdr(c), p += 2, first = false) {
      uint16_t word = h_.ds[p >> 1];
      bool ended = !first && (word & 1);
      if (ended || !h_.is_list(c)) return ended && !h_.is_list(c);
      uint16_t elem = first ? word - 1 : word;
      Obj e = h_.car(c);
      if (h_.is_atom(e)) {
        if (elem != e) return false;
      } else if (elem < h_.list_base() || !run_equals(elem, e, depth + 1)) {
        return false;
      }
    }
  }

  Heap& h_;
};

bool is_small_nonnegative(Heap& h, Obj n) {
  return h.is_number(n) && h.is_small_number(n) && !h.is_negative(n);
}

}  // namespace

Obj unfold_element(Heap& h, uint16_t element) {
  if (element < h.list_base()) return element;
  Root q(h, NIL);
  uint16_t off = element - h.code_base();  // stays right if code space moves
  for (bool first = true;; first = false, off += 2) {
    uint16_t w = h.ds[(h.code_base() + off) >> 1];
    if (!first && (w & 1)) break;
    uint16_t e = first ? w - 1 : w;
    Obj v = unfold_element(h, e);
    q = tadjoin(h, q, v);
  }
  return h.car(q);
}

Obj unfold_tail(Heap& h, uint16_t pos) {
  Root q(h, NIL);
  uint16_t off = pos - h.code_base();
  for (;; off += 2) {
    uint16_t w = h.ds[(h.code_base() + off) >> 1];
    if (w & 1) break;
    Obj v = unfold_element(h, w);
    q = tadjoin(h, q, v);
  }
  return q.get() == NIL ? NIL : h.car(q);
}

Obj prim_putd(Heap& h, Obj name, Obj def, Obj) {
  if (!h.is_symbol(name) || h.is_symbol(def)) return NIL;
  if (h.is_number(def)) {
    // Codes from 0x2370 up are code positions; a number there would name
    // no run, so only primitive codes are taken.
    if (!is_small_nonnegative(h, def) || h.magnitude(def) >= kCodeFloor) return NIL;
    h.fcell(name) = h.magnitude(def);
    return def;
  }
  uint32_t count;
  if (!count_cells(h, def, &count)) return NIL;
  Root rn(h, name), rd(h, def);
  bool collected = false;
  while (uint32_t(h.free_code()) <= 2 * count) {
    if (h.free_lists() < kListBytesGiven) {
      h.collect();
      collected = true;
      if (h.free_lists() < kListBytesGiven) h.exhausted();
      continue;
    }
    if (h.code_limit() > kHighestCodeLimit) {
      // The segment cannot grow: lay memory out afresh with the room asked
      // for taken from the atom gap, once.
      if (collected) h.exhausted();
      h.code_demand = static_cast<uint16_t>(std::min<uint32_t>(0xFFFF, 2 * count + 2));
      repartition(h);
      h.code_demand = 0;
      h.collect();
      collected = true;
      continue;
    }
    h.list_limit() -= kListBytesGiven;
    h.code_limit() += kGrowthBytes;
  }
  uint16_t end = h.code_free();
  h.ds[end >> 1] = 1;
  uint16_t pos = Compiler(h).compile(rd, end);
  h.code_free() = end;
  h.fcell(rn) = pos;
  return rd;
}

Obj prim_getd(Heap& h, Obj name, Obj kind, Obj) {
  if (!h.is_symbol(name)) return NIL;
  uint16_t code = h.fcell(name);
  if (code == kUndefinedCode) return NIL;
  bool compiled = code >= h.code_base();
  if (kind == NIL) return compiled ? unfold_element(h, code) : h.make_small_number(code, false);
  if (!compiled) return code > kUndefinedCode ? sym::SUBROUTINE : sym::FUNCTION;
  uint16_t first = run_first(h, code);
  return first < h.list_base() ? first : NIL;
}

Obj prim_movd(Heap& h, Obj from, Obj to, Obj) {
  if (!h.is_symbol(from) || !h.is_symbol(to)) return NIL;
  h.fcell(to) = h.fcell(from);
  return to;
}

}  // namespace kai
