// Workspace files: SAVE and LOAD over the file layer, the workspace named on
// the command line, and the full image (the program file with a workspace
// appended) that a program starts on.
//
// A full image is the program's own file, then a block of the interpreter's
// static values, then exactly a workspace image, then a trailer that says
// where the image starts:
//   trailer  "KAIFULL1"  program length (u32)  static length (u32)  image length (u32)
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "interp/memory/heap.h"

namespace kai {

Obj prim_save(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_load(Heap& h, Obj a1, Obj a2, Obj rest);
void register_workspace_primitives();

// Start-up: the workspace named by a command-line argument (its extension
// replaced by SYS). Prints "SYS file NOT found" and the bell when the file
// cannot be opened; a file that is not a sound image is ignored.
void load_command_line_workspace(Heap& h, const char* argument);

// Start-up: the workspace carried in the program's own file, if any.
// Returns true when the heap now holds it.
bool load_builtin_workspace(Heap& h);

// The full image of the running interpreter with the given workspace image.
std::vector<uint8_t> full_image(Heap& h, const std::vector<uint8_t>& workspace);

}  // namespace kai
