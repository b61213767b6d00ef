// The collector's helpers beyond Heap::collect(): the minimum free space
// after a collection and the heap check that stress mode runs.
#pragma once

#include <algorithm>
#include <string>

#include "interp/memory/heap.h"

namespace kai {

// Free name space a collection must leave: 512 bytes, or more while an
// arithmetic step waits for room.
Word minimum_name_space(const Heap& h);
// Some area is below its minimum free space.
bool below_minimum(Heap& h);
// Walks every reference and layout invariant; an empty string when sound,
// else the first fault found.
std::string verify(Heap& h);
// Stress mode: poisons free space and aborts with a message on a damaged heap.
void check_after_collection(Heap& h);
// Stress mode (stress.cpp): after a collection every symbol above the
// permanent ones and every number moves, order kept. slide_atoms moves the
// pads and the atoms between them and says how references to atoms change;
// the collector's stress walk applies that to every reference, and
// atoms_slid brings the side tables along. The pads are kept alive by
// marking them.
struct SlotMove {  // the atom in slot `from` goes to `to`, those between one slot back
  Obj from = 0, to = 0;
  Obj operator()(Obj r) const {
    if (r == from) return to;
    if (to > from) return (r > from && r <= to) ? static_cast<Obj>(r - kWordBytes) : r;
    return (r >= to && r < from) ? static_cast<Obj>(r + kWordBytes) : r;
  }
};
struct AtomSlide {  // the moves of one collection, in order
  SlotMove at[8];
  unsigned n = 0;
  Obj lo = kWordMax, hi = 0;  // every atom that moves lies from lo to hi
  void add(SlotMove m) {
    if (m.from == m.to) return;
    at[n++] = m;
    lo = std::min({lo, m.from, m.to});
    hi = std::max({hi, m.from, m.to});
  }
  Obj operator()(Obj r) const {
    if (r < lo || r > hi) return r;  // list cells and the atoms that stay
    for (unsigned i = 0; i < n; ++i) r = at[i](r);
    return r;
  }
};
AtomSlide slide_atoms(Heap& h);
void atoms_slid(Heap& h, const AtomSlide& moves);
void mark_stress_pads(Heap& h);
// The print name of one of stress mode's pad symbols ("" or DEL).
inline bool is_stress_pad_name(const char* name) { return name[0] == 0 || (name[0] == 0x7F && name[1] == 0); }

}  // namespace kai
