// Code space: compiled definitions as runs of 16-bit words.
//
// A list is stored as a run, one word per top-level element: the first word
// has bit 0 set and holds its element plus 1, the following words have bit 0
// clear, and a run ends before the next word with bit 0 set (the next run or
// the sentinel 1 at code_free). An element below list_base is an atom; any
// other element is the code position of the run of a sublist. Equal runs are
// stored once. Positions are absolute in code space; C++ code that holds one
// across an allocation keeps it as an offset from code_base, because
// re-partitioning moves code space as a block.
#pragma once

#include "interp/memory/heap.h"

namespace kai {

// The first element of the run at pos.
inline Word run_first(const Heap& h, Word pos) { return h.ds[widx(pos)] - 1; }
// True when the word at pos starts a run (or is the sentinel).
inline bool starts_run(const Heap& h, Word pos) { return h.ds[widx(pos)] & 1; }

// A run element as fresh list structure: an atom is itself, a code position
// the list unfolded from its run.
Obj unfold_element(Heap& h, Word element);
// The words from pos to the end of their run as a fresh list (FALSE when pos
// already starts the next run).
Obj unfold_tail(Heap& h, Word pos);

// The primitives.
Obj prim_putd(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_getd(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_movd(Heap& h, Obj a1, Obj a2, Obj rest);

}  // namespace kai
