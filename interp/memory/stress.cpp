// Stress mode's sliding of the atoms.
//
// The collector slides a symbol or a number only when an older one died, so
// an atom that a C++ local holds across an allocation would usually stay
// where it was and the stale reference would still work. In stress mode
// every collection therefore moves them all, order kept, as it mirrors the
// list cells: a pad (an uninterned-looking symbol named "" and the small
// number -65535) goes from one end of its area to the other, and every
// other atom moves one slot to make room. New atoms are made past the pad's
// resting end, so the few made since the last collection wait for the next.
//
// The pads are ordinary atoms (each in its hash chain, the symbol's name in
// slot order), so every invariant holds with them in; the collector keeps
// them alive in stress mode only, and since they look unused (the symbol
// has no value, properties or definition, nothing names the number) a heap
// saved in stress mode loses them at the first ordinary collection.
#include <algorithm>
#include <cstring>

#include "interp/memory/collector.h"
#include "interp/memory/references.h"

namespace kai {

namespace {

constexpr uint16_t kPadMagnitude = 0xFFFF;
constexpr bool kPadNegative = true;

bool is_symbol_pad(const Heap& h, Obj s) { return h.print_name(s)[0] == 0; }
bool is_number_pad(const Heap& h, Obj n) {
  return (h.atom_word(n) & 1) && h.ds[n >> 1] == kPadMagnitude && h.is_negative(n) == kPadNegative;
}

// Each pad rests at an end of its area or a few slots from it (atoms made
// since): the resting end is tried first, then the area from the other end.
Obj find_symbol_pad(const Heap& h) {
  const Obj lo = kPermanentTop, hi = h.symbol_top();
  if (hi > lo && is_symbol_pad(h, lo)) return lo;
  for (Obj s = hi; s > lo;) {
    s -= 2;
    if (is_symbol_pad(h, s)) return s;
  }
  return 0;
}

Obj find_number_pad(const Heap& h) {
  const Obj lo = h.vs[sb::number_bottom >> 1], hi = h.list_base();
  if (hi > lo && is_number_pad(h, hi - 2)) return hi - 2;
  for (Obj n = lo; n < hi; n += 2)
    if (is_number_pad(h, n)) return n;
  return 0;
}

// Makes the pads that are missing, when there is room to spare; nothing is
// collected. The symbol goes on top of the symbols, the number below the
// numbers (where new atoms go).
void make_pads(Heap& h, Obj& spad, Obj& npad) {
  auto room = [&h] {
    return h.atom_gap() >= kMinAtomGap + 4 && h.free_names() >= kMinNameSpace + 4 &&
           h.free_lists() >= kMinListSpace + 4;
  };
  if (!spad && room()) {
    const uint8_t bucket = Heap::symbol_hash("");
    Obj s = h.symbol_top();
    h.vs[s >> 1] = s;
    h.ps[s >> 1] = NIL;
    h.ds[s >> 1] = kUndefinedCode;
    h.set_atom_word(s, h.name_free());
    h.ns()[h.name_free()] = 0;
    h.name_free() += 1;
    h.symbol_top() = s + 2;
    if (h.ps[bucket] == 0) {
      h.ps[bucket] = s;
    } else {
      Obj c = h.list_free();
      h.vs[c >> 1] = s;
      h.ps[c >> 1] = h.ps[bucket];
      h.ps[bucket] = c;
      h.list_free() = c + 2;
    }
    spad = s;
  }
  if (!npad && room()) {
    const uint8_t bucket = Heap::number_bucket(kPadMagnitude, kPadNegative);
    Obj n = h.number_bottom() - 2;
    h.vs[n >> 1] = n;
    h.ps[n >> 1] = kPadNegative ? T : NIL;
    h.ds[n >> 1] = kPadMagnitude;
    h.set_atom_word(n, 1);
    h.number_bottom() = n;
    if (h.ds[bucket] == 0) {
      h.ds[bucket] = n;
    } else {
      Obj last = h.ds[bucket];
      while (h.atom_word(last) != 1) last = h.atom_word(last) - 1;
      h.set_atom_word(last, n + 1);
    }
    h.small_number_moved(n);
    npad = n;
  }
}

// Moves slot `from` to `to` in the atom slots, the slots between moving one
// place toward `from`: the four words of each slot go along.
void rotate_slots(Heap& h, Obj from, Obj to) {
  uint16_t* areas[] = {h.vs, h.ps, h.ds};
  for (uint16_t* a : areas) {
    if (to > from)
      std::rotate(a + (from >> 1), a + (from >> 1) + 1, a + (to >> 1) + 1);
    else
      std::rotate(a + (to >> 1), a + (from >> 1), a + (from >> 1) + 1);
  }
  auto entry = [&h](Obj s) { return h.nsw + ((h.atom_table_base + (s - kFirstSlot)) >> 1); };
  if (to > from)
    std::rotate(entry(from), entry(from) + 1, entry(to) + 1);
  else
    std::rotate(entry(to), entry(from), entry(from) + 1);
}

// Where a reference to an atom in [lo, hi] goes when the pad moves from
// `from` to `to`.
struct PadMove {
  Obj from = 0, to = 0;
  Obj operator()(Obj r) const {
    if (from == to) return r;
    if (r == from) return to;
    if (to > from) return (r > from && r <= to) ? static_cast<Obj>(r - 2) : r;
    return (r >= to && r < from) ? static_cast<Obj>(r + 2) : r;
  }
};

// The symbol pad crosses from one end to the other, its print name with it.
PadMove move_symbol_pad(Heap& h, Obj pad) {
  const Obj bottom = kPermanentTop, top = h.symbol_top() - 2;
  PadMove m{pad, pad == bottom ? top : bottom};
  if (m.from == m.to) return m;
  const uint16_t len = 1;  // the pad's name is "" and its NUL
  if (m.to > m.from) {
    uint16_t a = h.atom_word(m.from);
    uint16_t end = static_cast<uint16_t>(h.atom_word(m.to) + std::strlen(h.print_name(m.to)) + 1);
    std::rotate(h.ns() + a, h.ns() + a + len, h.ns() + end);
    for (Obj s = m.from + 2; s <= m.to; s += 2) h.set_atom_word(s, static_cast<uint16_t>(h.atom_word(s) - len));
    h.set_atom_word(m.from, static_cast<uint16_t>(end - len));
  } else {
    uint16_t a = h.atom_word(m.to);
    uint16_t end = static_cast<uint16_t>(h.atom_word(m.from) + len);
    std::rotate(h.ns() + a, h.ns() + end - len, h.ns() + end);
    for (Obj s = m.to; s < m.from; s += 2) h.set_atom_word(s, static_cast<uint16_t>(h.atom_word(s) + len));
    h.set_atom_word(m.from, a);
  }
  rotate_slots(h, m.from, m.to);
  return m;
}

// The number pad crosses likewise; the numbers' self-words are rewritten.
PadMove move_number_pad(Heap& h, Obj pad) {
  const Obj bottom = h.number_bottom(), top = h.list_base() - 2;
  PadMove m{pad, pad == top ? bottom : top};
  if (m.from == m.to) return m;
  rotate_slots(h, m.from, m.to);
  for (Obj n = std::min(m.from, m.to); n <= std::max(m.from, m.to); n += 2) h.vs[n >> 1] = n;
  return m;
}

}  // namespace

void mark_stress_pads(Heap& h) {
  if (Obj s = find_symbol_pad(h)) h.vs[s >> 1] |= 1;
  if (Obj n = find_number_pad(h)) h.vs[n >> 1] |= 1;
}

void stir_atoms(Heap& h) {
  Obj spad = find_symbol_pad(h), npad = find_number_pad(h);
  make_pads(h, spad, npad);
  PadMove ms = spad ? move_symbol_pad(h, spad) : PadMove{};
  PadMove mn = npad ? move_number_pad(h, npad) : PadMove{};
  if (ms.from == ms.to && mn.from == mn.to) return;
  auto fwd = [ms, mn](Obj r) { return mn(ms(r)); };
  forward_references(h, RefRanges::of(h), fwd);
  CodeAtoms& ca = h.code_atoms;
  if (ca.valid) {
    for (Obj& x : ca.atoms) {
      ca.listed[x >> 1] = 0;
      x = fwd(x);
    }
    for (Obj x : ca.atoms) ca.listed[x >> 1] = 1;
  }
  if (mn.from != mn.to)
    for (Obj n = std::min(mn.from, mn.to); n <= std::max(mn.from, mn.to); n += 2)
      if (h.atom_word(n) & 1) h.small_number_moved(n);
  h.sbw(sb::gc_symbol_top) = h.symbol_top();
}

}  // namespace kai
