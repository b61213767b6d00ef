// Memory layout at run time: the saved form (compact), the sizing rule
// (size_memory) and the opening of the gaps again (expand).
//
// The four areas are separate 64 KB arrays here, so "moving a segment" to
// follow another costs nothing: only the gaps inside the areas open and
// close, with every reference relocated by range. The sizes still obey the
// 256 KB budget: C + 2V + D paragraphs at most 0x4000.
#pragma once

#include <cstdint>

#include "interp/memory/heap.h"

namespace kai {

// The largest size of one area in paragraphs. One paragraph short of 64 KB,
// so that every end address (16 * size) fits a 16-bit word.
constexpr uint16_t kMaxAreaParagraphs = 0x0FFF;
constexpr uint16_t kMemoryParagraphs = 0x4000;  // 256 KB

// Brings memory into the saved form and computes C, V, D and B.
void compact(Heap& h);
// Computes new C, V, D, S and A from the compacted C, V, D, B and the
// available memory. Throws InsufficientMemory when the image cannot fit.
void size_memory(Heap& h);
// Opens the stack region, the atom gap and the free name space by the sizes.
void expand(Heap& h);
// compact, size_memory, expand.
void repartition(Heap& h);

// The sizing rule on its own, for a layout in saved form.
// min_names is the minimum free name space in bytes (512, or a pending
// arithmetic step's demand); area_max the largest size of one area.
Layout size_rule(const Layout& compacted, uint16_t atom_share, uint16_t name_share, uint16_t available,
                 uint16_t min_names, uint16_t area_max = kMaxAreaParagraphs);

// The memory reserve (Heap::reserve): while it is held, size_memory lays
// memory out as if every area were that many paragraphs smaller, so that
// exhaustion is met with a spare still in hand. The abort after exhaustion
// releases half of what is held (all of it once little is left), and the
// next re-partition may use it. refill_reserve, run after a collection that
// left every minimum, holds the whole reserve back again once the areas have
// room for it (re-partitioning; true when it did).
void release_reserve(Heap& h);
bool refill_reserve(Heap& h);

// The aftermath's test: does the current layout lie outside the 3/4 .. 4/3
// band of the ideal one that the sizing rule gives for the current contents?
bool layout_out_of_balance(Heap& h);

// The C, V, D, B that compact() would compute now, without moving anything.
Layout compacted_sizes(Heap& h);

}  // namespace kai
