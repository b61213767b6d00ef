// The printer: objects as text to the console, the printer device or the
// current output file, with a column per destination, line breaking at the
// line length, numbers in the current radix and the quoted form of names.
//
// Settings are the values of switch symbols: WRS (FALSE: the console; the
// symbol PRINTLINE: the printer device; anything else: the current output
// file, or the console when there is none), PRINT (FALSE: quote names that
// need it), PRINTLINE (FALSE: write A..Z as a..z), LINELENGTH (FALSE: no
// line breaking), ECHO (not FALSE: file output also goes to the console).
//
// A file write that fails closes the output file as WRS FALSE does and
// raises "Disk Full"; what BREAK returns becomes the value of the output
// primitive. Nothing is written while a throw unwinds.
#pragma once

#include <cstdint>

#include "interp/memory/heap.h"

namespace kai {

// Character output as every printed character takes it. False when writing
// stopped: a failed file write (already raised) or unwinding.
bool put_char(Heap& h, uint8_t c);
// The same, except that a failed file write is left to the caller, which
// closes the output file (close_output) and raises "Disk Full" itself: the
// reader protects its token text first, since releasing the record moves
// the print-name area.
bool put_char_unraised(Heap& h, uint8_t c, bool* write_failed);
// CR LF through character output.
bool put_line_end(Heap& h);
// The column of the current destination.
uint16_t output_column(Heap& h);
// Writes an object (PRINT without the result).
bool write_object(Heap& h, Obj obj);
// The value an output primitive gives after writing stopped: BREAK's value
// after a failed file write.
Obj output_failure_value();

Obj prim_print(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_printline(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_newline(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_spaces(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_linelength(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_radix(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_wrs(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_writeptr(Heap& h, Obj a1, Obj a2, Obj rest);

}  // namespace kai
