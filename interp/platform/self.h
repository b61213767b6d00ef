// The program's own file: a full image is this file with a workspace image
// appended, and the program starts on the workspace it carries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "interp/platform/files.h"

namespace kai::platform {

// The bytes of the running program's file (empty when it cannot be read).
std::vector<uint8_t> read_self();
// Its size, and n bytes of it from an offset (false when they can't be read).
uint64_t self_size();
bool read_self_at(uint64_t offset, size_t n, std::vector<uint8_t>& out);
// Sets the run bits (as the system's umask allows) on a file.
bool make_runnable(const FileName& f);

}  // namespace kai::platform
