#include "interp/platform/pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace kai::platform {

void* reserve_pages(size_t bytes) {
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

void release_pages(void* at, size_t bytes) {
  if (at) munmap(at, bytes);
}

void discard_pages(void* at, size_t bytes) {
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  uintptr_t from = (reinterpret_cast<uintptr_t>(at) + page - 1) & ~(page - 1);
  uintptr_t to = (reinterpret_cast<uintptr_t>(at) + bytes) & ~(page - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

}  // namespace kai::platform
