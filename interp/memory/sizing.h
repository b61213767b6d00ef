// Memory layout at run time: the saved form (compact), the sizing rule
// (size_memory) and the opening of the gaps again (expand).
//
// The four areas are separate 64 KB arrays here, so "moving a segment" to
// follow another costs nothing: only the gaps inside the areas open and
// close, with every reference relocated by range. The sizes still obey the
// 256 KB budget: C + 2V + D paragraphs at most 0x4000.
#pragma once

#include <algorithm>
#include <cstdint>

#include "interp/memory/heap.h"

namespace kai {

// The largest size of one area in paragraphs. One paragraph short of 64 KB
// (or 4 GB), so that every end address (16 * size) fits a word.
constexpr Word kMaxAreaParagraphs = kWide ? 0x0FFFFFFF : 0x0FFF;
// All memory: 256 KB in the 16-bit model; in the wide model the cap decides.
constexpr Word kMemoryParagraphs = kWide ? 0xFFFFFFFF : 0x4000;
// The wide model's memory cap when none is given (1 GB), the largest cap
// (16 GB: each area stays below 4 GB), and how its layouts follow use: at
// least kWideFloor paragraphs (less in stress mode, where every collection
// writes over free space), else kWideGrowth times what the contents take.
constexpr uint32_t kDefaultMemoryCap = 0x4000000;
constexpr uint64_t kLargestMemoryCap = uint64_t(1) << 30;  // paragraphs
constexpr uint32_t kWideFloor = 0x10000;      // 1 MB
constexpr uint32_t kWideStressFloor = 0x4000;  // 256 KB
constexpr uint32_t kWideGrowth = 3;
constexpr uint32_t kWideSlack = 512;  // paragraphs a full wide heap is laid out with, over its contents

// The memory cap in paragraphs: the heap's, or the model's default.
Word memory_cap_paragraphs(const Heap& h);
// Bytes of address space each area of a wide heap reserves: every word an
// index can name (so that no reference, whatever it holds, reaches outside
// its area), or, where the system will not reserve that much, the cap.
constexpr size_t kWideAreaBytes = size_t(1) << 32;
inline size_t area_bytes_for_cap(Word cap_paragraphs) {
  uint64_t cap = 16 * uint64_t(cap_paragraphs ? cap_paragraphs : kDefaultMemoryCap);
  return static_cast<size_t>(std::min<uint64_t>(cap, 16 * uint64_t(kMaxAreaParagraphs) + 16));
}
// Parses a memory size ("64M", "1G", "512K", bytes) into paragraphs for the
// cap: 0 when the text is no size or lies outside [lowest, highest].
uint64_t parse_memory_size(const char* text);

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
Layout size_rule(const Layout& compacted, uint16_t atom_share, uint16_t name_share, Word available,
                 Word min_names, Word area_max = kMaxAreaParagraphs);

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
