// libFuzzer target: see reader_entry in fuzz/entries.h.
#include "fuzz/entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kai::fuzz::reader_entry(data, size);
  return 0;
}
