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

uint64_t round_up_to(uint64_t v, uint64_t unit) { return (v + unit - 1) / unit * unit; }

// Deeper nesting than this is refused as exhausted memory rather than risk
// the native stack in the recursive compile and compare.
constexpr unsigned kMaxNesting = 8000;
// A definition of more cells than code space can ever hold.
constexpr uint32_t kCountCap = kWide ? 0x4000000 : 0x10000;
constexpr Word kGrowthBytes = 512;      // code space gained per step (at least)
constexpr Word kListBytesGiven = 256;   // list space given up per step (at least)
// The definition segment grows by steps up to here (16 bits), or up to its
// reservation (wide).
Word highest_code_limit(const Heap& h) {
  if constexpr (kWide) return static_cast<Word>(std::min<uint64_t>(h.area_bytes, 16 * uint64_t(kMaxAreaParagraphs)) - 0x10000);
  (void)h;
  return 0xFE00;
}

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
    if (h.vs[widx(c)] & 1) {
      cycle = true;
      return;
    }
    h.vs[widx(c)] |= 1;
    ++n;
    path.push_back({c, 0});
  };
  enter(root);
  while (!path.empty() && !cycle && n < kCountCap) {
    Frame& f = path.back();
    Obj c = f.cell;
    if (f.stage == 0) {
      f.stage = 1;
      Obj a = h.vs[widx(c)] & ~1u;
      if (h.is_list(a)) enter(a);
    } else if (f.stage == 1) {
      f.stage = 2;
      Obj d = h.ps[widx(c)];
      if (h.is_list(d)) enter(d);
    } else {
      h.vs[widx(c)] &= ~1u;
      path.pop_back();
    }
  }
  for (const Frame& f : path) h.vs[widx(f.cell)] &= ~1u;
  *count = n;
  return !cycle;
}

class Compiler {
 public:
  explicit Compiler(Heap& h) : h_(h) {}

  // Compiles L with the write position at end (the word there holds 1);
  // returns the atom or the code position, and moves end past what it wrote.
  Word compile(Obj l, Word& end, unsigned depth = 0) {
    if (h_.is_atom(l)) return l;
    if (depth > kMaxNesting) h_.exhausted();
    Word found = find_run(l, end, depth);
    if (found) return found;
    std::vector<Obj> elems;
    for (Obj c = l; h_.is_list(c); c = h_.cdr(c)) elems.push_back(h_.car(c));
    Word start = end;
    for (size_t i = 1; i < elems.size(); ++i) h_.ds[widx(start) + i] = 0;
    end = static_cast<Word>(start + kWordBytes * elems.size());
    h_.ds[widx(end)] = 1;  // the run's end, and the first word of what follows
    for (size_t i = elems.size(); i-- > 0;) {
      Word r = compile(elems[i], end, depth + 1);
      h_.ds[widx(start) + i] = static_cast<Word>(h_.ds[widx(start) + i] + r);
    }
    return start;
  }

 private:
  // The lowest run in [code_base, end) equal to l, or 0.
  Word find_run(Obj l, Word end, unsigned depth) {
    Obj first = h_.car(l);
    Word cb = h_.code_base();
    if (h_.is_atom(first)) {
      Word want = first + 1;
      for (Word p = cb; p < end; p += kWordBytes)
        if (h_.ds[widx(p)] == want && run_equals(p, l, depth)) return p;
      return 0;
    }
    for (Word p = cb; p < end;) {
      if (run_equals(p, l, depth)) return p;
      do p += kWordBytes;
      while (p < end && !(h_.ds[widx(p)] & 1));
    }
    return 0;
  }

  bool run_equals(Word p, Obj l, unsigned depth) {
    if (depth > kMaxNesting) h_.exhausted();
    bool first = true;
    for (Obj c = l;; c = h_.cdr(c), p += kWordBytes, first = false) {
      Word word = h_.ds[widx(p)];
      bool ended = !first && (word & 1);
      if (ended || !h_.is_list(c)) return ended && !h_.is_list(c);
      Word elem = first ? word - 1 : word;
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

Obj unfold_element(Heap& h, Word element) {
  if (element < h.list_base()) return element;
  Root q(h, NIL);
  Word off = element - h.code_base();  // stays right if code space moves
  for (bool first = true;; first = false, off += kWordBytes) {
    Word w = h.ds[widx((h.code_base() + off))];
    if (!first && (w & 1)) break;
    Word e = first ? w - 1 : w;
    Obj v = unfold_element(h, e);
    q = tadjoin(h, q, v);
  }
  return h.car(q);
}

Obj unfold_tail(Heap& h, Word pos) {
  Root q(h, NIL);
  Word off = pos - h.code_base();
  for (;; off += kWordBytes) {
    Word w = h.ds[widx((h.code_base() + off))];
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
  const uint64_t need = uint64_t(kWordBytes) * count;  // one word per element, and the sentinel
  while (uint64_t(h.free_code()) <= need) {
    // Code space grows by taking list space, half as many bytes from each of
    // the value and property segments; the wide model takes all it needs at
    // once.
    Word step = kGrowthBytes, given = kListBytesGiven;
    if constexpr (kWide) {
      step = static_cast<Word>(std::max<uint64_t>(kGrowthBytes, round_up_to(need + kWordBytes - h.free_code(), 16)));
      given = step / 2;
    }
    if (h.free_lists() < given) {
      if constexpr (kWide) {
        // A layout with room for the definition: the sizing rule counts the
        // pending demand.
        if (collected) h.exhausted();
        h.code_demand = static_cast<Word>(std::min<uint64_t>(kWordMax, need + kWordBytes));
        h.collect();
        repartition(h);
        h.code_demand = 0;
        collected = true;
        continue;
      }
      h.collect();
      collected = true;
      if (h.free_lists() < given) h.exhausted();
      continue;
    }
    if (kWide ? uint64_t(h.code_limit()) + step > highest_code_limit(h) : h.code_limit() > highest_code_limit(h)) {
      // The segment cannot grow: lay memory out afresh with the room asked
      // for taken from the atom gap, once.
      if (collected) h.exhausted();
      h.code_demand = static_cast<Word>(std::min<uint64_t>(kWide ? kWordMax : 0xFFFF, need + kWordBytes));
      repartition(h);
      h.code_demand = 0;
      h.collect();
      collected = true;
      continue;
    }
    h.list_limit() -= given;
    h.code_limit() += step;
  }
  Word end = h.code_free();
  h.ds[widx(end)] = 1;
  Word pos = Compiler(h).compile(rd, end);
  h.code_free() = end;
  h.fcell(rn) = pos;
  return rd;
}

Obj prim_getd(Heap& h, Obj name, Obj kind, Obj) {
  if (!h.is_symbol(name)) return NIL;
  Word code = h.fcell(name);
  if (code == kUndefinedCode) return NIL;
  bool compiled = code >= h.code_base();
  if (kind == NIL) return compiled ? unfold_element(h, code) : h.make_small_number(static_cast<uint16_t>(code), false);
  if (!compiled) return code > kUndefinedCode ? sym::SUBROUTINE : sym::FUNCTION;
  Word first = run_first(h, code);
  return first < h.list_base() ? first : NIL;
}

Obj prim_movd(Heap& h, Obj from, Obj to, Obj) {
  if (!h.is_symbol(from) || !h.is_symbol(to)) return NIL;
  h.fcell(to) = h.fcell(from);
  return to;
}

}  // namespace kai
