// Text primitives. Symbols are the only text objects: every text operation
// returns a symbol, and a number given where an atom is expected stands for
// the symbol named by its text in the current radix.
#pragma once

#include <cstddef>

#include "interp/memory/heap.h"

namespace kai {

// Whether PRINT's quoted form applies to a symbol name (the value of PRINT is
// FALSE): an empty name, an odd first character, a digit start, a token break
// inside a longer name. Uses the class table of the system block.
bool name_needs_quotes(Heap& h, const char* name);
// Characters the printer writes for an atom, quoting included when it applies.
size_t printed_length(Heap& h, Obj atom);

Obj prim_substring(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_findstring(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_compress(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_explode(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_ascii(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_length(Heap& h, Obj a1, Obj a2, Obj rest);

}  // namespace kai
