// Address space for the wide heap's areas: a reservation that costs nothing
// until its pages are written, and the return of pages no longer used.
#pragma once

#include <cstddef>

namespace kai::platform {

// Reserves `bytes` of zeroed, writable address space whose pages the system
// provides only when first touched; nullptr when it cannot.
void* reserve_pages(size_t bytes);
// Gives a reservation back.
void release_pages(void* at, size_t bytes);
// Hands the whole pages within [at, at + bytes) back to the system; they
// read as zero when touched again.
void discard_pages(void* at, size_t bytes);

}  // namespace kai::platform
