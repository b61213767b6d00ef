// The reader, printer, console and file primitives as one unit for start-up.
#pragma once

namespace kai {

// Puts READ, SCAN, READCHAR, READSTAT, RDS, READPTR, PRINT, PRINTLINE,
// NEWLINE, SPACES, LINELENGTH, RADIX, WRS and WRITEPTR into the primitive
// table, and the console's message output and keyboard poll into the error
// path. Calling it again changes nothing.
void register_io_primitives();

// The start-up state of what input and output keep outside the cell memory:
// the console's holding slots and a half-delivered extended key.
void reset_io_state();

}  // namespace kai
