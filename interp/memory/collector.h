// The collector's helpers beyond Heap::collect(): the minimum free space
// after a collection and the heap check that stress mode runs.
#pragma once

#include <string>

#include "interp/memory/heap.h"

namespace kai {

// Free name space a collection must leave: 512 bytes, or more while an
// arithmetic step waits for room.
uint16_t minimum_name_space(const Heap& h);
// Some area is below its minimum free space.
bool below_minimum(Heap& h);
// Walks every reference and layout invariant; an empty string when sound,
// else the first fault found.
std::string verify(Heap& h);
// Stress mode: poisons free space and aborts with a message on a damaged heap.
void check_after_collection(Heap& h);
// Stress mode (stress.cpp): after a collection every symbol above the
// permanent ones and every number moves one slot, order kept; the pads that
// make room are kept alive by marking them.
void stir_atoms(Heap& h);
void mark_stress_pads(Heap& h);
// The print name of one of stress mode's pad symbols ("" or DEL).
inline bool is_stress_pad_name(const char* name) { return name[0] == 0 || (name[0] == 0x7F && name[1] == 0); }

}  // namespace kai
