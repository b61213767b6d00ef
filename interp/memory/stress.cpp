// Stress mode's sliding of the atoms.
//
// The collector slides a symbol or a number only when an older one died, so
// an atom that a C++ local holds across an allocation would usually stay
// where it was and the stale reference would still work. In stress mode
// every collection therefore moves them all, order kept, as it mirrors the
// list cells: pads (symbols named "" and DEL, the small numbers -65535 and
// -65534) go from one end of their area to the other, and every other atom
// moves to make room. New atoms are made past the pads' resting end, so the
// few made since the last collection wait for the next.
//
// The pads are ordinary atoms (each in its hash chain, the symbols' names in
// slot order), so every invariant holds with them in; the collector keeps
// them alive in stress mode only, and since they look unused (the symbols
// have no value, properties or definition, nothing names the numbers) a heap
// saved in stress mode loses them at the first ordinary collection.
#include <algorithm>
#include <cstring>

#include "interp/memory/collector.h"
#include "interp/memory/references.h"

namespace kai {

namespace {

// Two pads of each kind: while one crosses at a time and then both go back,
// every atom's displacement runs 0, 1, 2, 0, ... slots, so a reference held
// across one or two collections is always stale.
constexpr unsigned kPads = 2;
const char* const kPadNames[kPads] = {"", "\x7F"};
constexpr uint16_t kPadMagnitudes[kPads] = {0xFFFF, 0xFFFE};
constexpr bool kPadNegative = true;

bool is_symbol_pad(const Heap& h, Obj s, unsigned i) { return std::strcmp(h.print_name(s), kPadNames[i]) == 0; }
bool is_number_pad(const Heap& h, Obj n, unsigned i) {
  return (h.atom_word(n) & 1) && h.ds[widx(n)] == kPadMagnitudes[i] && h.is_negative(n) == kPadNegative;
}

// A pad rests at an end of its area or a few slots from it (atoms made
// since): the resting ends are tried first, then the area from the other end.
Obj find_symbol_pad(const Heap& h, unsigned i) {
  const Obj lo = kPermanentTop, hi = h.symbol_top();
  for (Obj s = lo; s < hi && s < lo + kWordBytes * kPads; s += kWordBytes)
    if (is_symbol_pad(h, s, i)) return s;
  for (Obj s = hi; s > lo;) {
    s -= kWordBytes;
    if (is_symbol_pad(h, s, i)) return s;
  }
  return 0;
}

Obj find_number_pad(const Heap& h, unsigned i) {
  const Obj lo = h.sbw(sb::number_bottom), hi = h.list_base();
  for (Obj n = hi; n > lo && n + kWordBytes * kPads > hi;) {
    n -= kWordBytes;
    if (is_number_pad(h, n, i)) return n;
  }
  for (Obj n = lo; n < hi; n += kWordBytes)
    if (is_number_pad(h, n, i)) return n;
  return 0;
}

bool room_for_pad(Heap& h) {
  return h.atom_gap() >= kMinAtomGap + 2 * kWordBytes && h.free_names() >= kMinNameSpace + 4 &&
         h.free_lists() >= kMinListSpace + 2 * kWordBytes;
}

// Makes a missing pad when there is room to spare; nothing is collected. The
// symbol goes on top of the symbols, the number below the numbers (where new
// atoms go).
Obj make_symbol_pad(Heap& h, unsigned i) {
  if (!room_for_pad(h)) return 0;
  const char* name = kPadNames[i];
  const size_t len = std::strlen(name) + 1;
  const uint8_t bucket = Heap::symbol_hash(name);
  Obj s = h.symbol_top();
  h.vs[widx(s)] = s;
  h.ps[widx(s)] = NIL;
  h.ds[widx(s)] = kUndefinedCode;
  h.set_atom_word(s, h.name_free());
  std::memcpy(h.ns() + h.name_free(), name, len);
  h.name_free() = static_cast<Word>(h.name_free() + len);
  h.symbol_top() = s + kWordBytes;
  if (h.ps[bucket] == 0) {
    h.ps[bucket] = s;
  } else {
    Obj c = h.list_free();
    h.vs[widx(c)] = s;
    h.ps[widx(c)] = h.ps[bucket];
    h.ps[bucket] = c;
    h.list_free() = c + kWordBytes;
  }
  return s;
}

Obj make_number_pad(Heap& h, unsigned i) {
  if (!room_for_pad(h)) return 0;
  const uint8_t bucket = Heap::number_bucket(kPadMagnitudes[i], kPadNegative);
  Obj n = h.number_bottom() - kWordBytes;
  h.vs[widx(n)] = n;
  h.ps[widx(n)] = kPadNegative ? T : NIL;
  h.ds[widx(n)] = kPadMagnitudes[i];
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
  return n;
}

// Moves slot `from` to `to` in the atom slots, the slots between moving one
// place toward `from`: the four words of each slot go along.
void rotate_slots(Heap& h, Obj from, Obj to) {
  Word* areas[] = {h.vs, h.ps, h.ds};
  for (Word* a : areas) {
    if (to > from)
      std::rotate(a + widx(from), a + widx(from) + 1, a + widx(to) + 1);
    else
      std::rotate(a + widx(to), a + widx(from), a + widx(from) + 1);
  }
  // The atom-table entries, as words of the name segment (word-aligned).
  auto entry = [&h](Obj s) { return reinterpret_cast<Word*>(h.ns() + h.atom_table_base + (s - kFirstSlot)); };
  if (to > from)
    std::rotate(entry(from), entry(from) + 1, entry(to) + 1);
  else
    std::rotate(entry(to), entry(from), entry(from) + 1);
}

// A symbol pad goes from one slot to another, its print name with it (the
// names stay in slot order).
void move_symbol_pad(Heap& h, SlotMove m, AtomSlide& moves) {
  if (m.from == m.to) return;
  const Word len = static_cast<Word>(std::strlen(h.print_name(m.from)) + 1);
  if (m.to > m.from) {
    Word a = h.atom_word(m.from);
    Word end = static_cast<Word>(h.atom_word(m.to) + std::strlen(h.print_name(m.to)) + 1);
    std::rotate(h.ns() + a, h.ns() + a + len, h.ns() + end);
    for (Obj s = m.from + kWordBytes; s <= m.to; s += kWordBytes)
      h.set_atom_word(s, static_cast<Word>(h.atom_word(s) - len));
    h.set_atom_word(m.from, static_cast<Word>(end - len));
  } else {
    Word a = h.atom_word(m.to);
    Word end = static_cast<Word>(h.atom_word(m.from) + len);
    std::rotate(h.ns() + a, h.ns() + end - len, h.ns() + end);
    for (Obj s = m.to; s < m.from; s += kWordBytes) h.set_atom_word(s, static_cast<Word>(h.atom_word(s) + len));
    h.set_atom_word(m.from, a);
  }
  rotate_slots(h, m.from, m.to);
  moves.add(m);
}

// A number pad likewise; the numbers' self-words are rewritten.
void move_number_pad(Heap& h, SlotMove m, AtomSlide& moves) {
  if (m.from == m.to) return;
  rotate_slots(h, m.from, m.to);
  const Obj lo = std::min(m.from, m.to), hi = std::max(m.from, m.to);
  for (Obj n = lo; n <= hi; n += kWordBytes) h.vs[widx(n)] = n;
  moves.add(m);
}

void stir_symbols(Heap& h, AtomSlide& moves) {
  Obj pad[kPads];
  for (unsigned i = 0; i < kPads; ++i)
    if (!(pad[i] = find_symbol_pad(h, i)) && !(pad[i] = make_symbol_pad(h, i))) return;
  const Obj bottom = kPermanentTop;
  auto at_bottom = [&](unsigned i) { return pad[i] < bottom + kWordBytes * kPads; };
  if (at_bottom(0) && at_bottom(1)) {  // both go to the top
    for (unsigned k = 0; k < kPads; ++k)
      move_symbol_pad(h, {bottom, static_cast<Obj>(h.symbol_top() - kWordBytes)}, moves);
    return;
  }
  unsigned i = at_bottom(0) ? 1 : 0;  // one comes down
  move_symbol_pad(h, {pad[i], bottom}, moves);
}

void stir_numbers(Heap& h, AtomSlide& moves) {
  Obj pad[kPads];
  for (unsigned i = 0; i < kPads; ++i)
    if (!(pad[i] = find_number_pad(h, i)) && !(pad[i] = make_number_pad(h, i))) return;
  const Obj top = h.list_base() - kWordBytes;
  auto at_top = [&](unsigned i) { return pad[i] + kWordBytes * kPads > top; };
  if (at_top(0) && at_top(1)) {  // both go to the bottom
    for (unsigned k = 0; k < kPads; ++k) move_number_pad(h, {top, h.number_bottom()}, moves);
    return;
  }
  unsigned i = at_top(0) ? 1 : 0;  // one goes up
  move_number_pad(h, {pad[i], top}, moves);
}

}  // namespace

void mark_stress_pads(Heap& h) {
  for (unsigned i = 0; i < kPads; ++i) {
    if (Obj s = find_symbol_pad(h, i)) h.vs[widx(s)] |= 1;
    if (Obj n = find_number_pad(h, i)) h.vs[widx(n)] |= 1;
  }
}

AtomSlide slide_atoms(Heap& h) {
  AtomSlide moves;
  stir_symbols(h, moves);
  stir_numbers(h, moves);
  return moves;
}

void atoms_slid(Heap& h, const AtomSlide& moves) {
  h.sbw(sb::gc_symbol_top) = h.symbol_top();
  if (moves.n == 0) return;
  CodeAtoms& ca = h.code_atoms;
  if (ca.valid) {
    for (Obj& x : ca.atoms) {
      ca.listed[widx(x)] = 0;
      x = moves(x);
    }
    for (Obj x : ca.atoms) ca.listed[widx(x)] = 1;
  }
  for (Obj n = h.number_bottom(); n < h.list_base(); n += kWordBytes)  // the small-number table stays exact
    if (h.atom_word(n) & 1) h.small_number_moved(n);
}

}  // namespace kai
