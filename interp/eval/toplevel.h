// The top level: the main loop that applies DRIVER for ever, the built-in
// DRIVER and BREAK of a fresh interpreter, the error primitives EOF and
// ZERODIVIDE, SYSTEM, memory exhaustion with "Abort, DOS? ", and the break
// key with "Are you sure (Y/N)? ".
#pragma once

#include "interp/memory/heap.h"

namespace kai {

// Puts DRIVER, BREAK, EOF, ZERODIVIDE and SYSTEM into the primitive
// table, and the break-key question into the interrupt poll (idempotent).
void register_toplevel_primitives();

// The main loop; returns only by LeaveProgram (thrown to the caller).
[[noreturn]] void run_top_level(Heap& h);

// Leaving the program: closes every file, compacts memory as for saving, and
// returns the exit code for the process.
int leave_program(Heap& h);

// The break key was pressed (set from a signal handler; only recorded there).
void note_break_key();
// Asks "Are you sure (Y/N)? " when the break key was pressed; Y leaves the
// program. Called from the interrupt poll and the console reads.
void answer_break_key(Heap& h);

Obj prim_driver(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_break(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_eof(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_zerodivide(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_system(Heap& h, Obj a1, Obj a2, Obj rest);

}  // namespace kai
