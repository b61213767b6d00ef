// The reader: characters from the console or the current input file as
// single characters (READCHAR), tokens (SCAN) and objects in list notation
// (READ), with RDS, READPTR and READSTAT.
//
// Settings are the values of switch symbols: RDS (FALSE: the console; else
// the current input file), READCHAR (FALSE: console input is single unechoed
// keystrokes; else edited lines), READ (FALSE: a..z read as A..Z), ECHO (not
// FALSE: characters from a file are also written to the current output).
// The value of SCAN is the last token, character or atom read.
//
// Every source has two one-character holding slots (0 when empty): the raw
// look-ahead and the scanner push-back. A file's are in its record; the
// console's are kept here.
//
// At end of input READ, SCAN and READCHAR return what the function EOF,
// applied to no arguments, returns.
#pragma once

#include "interp/memory/heap.h"

namespace kai {

// READ, SCAN and (READCHAR flag) as the top level and other C++ code call them.
Obj read_object(Heap& h);
Obj scan_token(Heap& h);
Obj read_char(Heap& h, bool keep_for_scanner);

// Empties the console's holding slots (start-up state).
void reset_reader();

Obj prim_read(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_scan(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_readchar(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_readstat(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_rds(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_readptr(Heap& h, Obj a1, Obj a2, Obj rest);

}  // namespace kai
