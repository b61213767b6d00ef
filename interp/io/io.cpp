#include "interp/io/io.h"

#include "interp/eval/errors.h"
#include "interp/io/console.h"
#include "interp/io/printer.h"
#include "interp/io/reader.h"
#include "interp/prims/table.h"

namespace kai {

void register_io_primitives() {
  struct {
    Obj sym;
    PrimFn fn;
  } const entries[] = {
      {sym::READ, prim_read},         {sym::SCAN, prim_scan},         {sym::READCHAR, prim_readchar},
      {sym::READSTAT, prim_readstat}, {sym::RDS, prim_rds},           {sym::READPTR, prim_readptr},
      {sym::PRINT, prim_print},       {sym::PRINTLINE, prim_printline}, {sym::NEWLINE, prim_newline},
      {sym::SPACES, prim_spaces},     {sym::LINELENGTH, prim_linelength}, {sym::RADIX, prim_radix},
      {sym::WRS, prim_wrs},           {sym::WRITEPTR, prim_writeptr},
  };
  for (const auto& e : entries) set_function_prim(kPrimitives[slot_index(e.sym)].code, e.fn);
  set_error_console(console_message, keyboard_poll);
}

void reset_io_state() {
  reset_reader();
  reset_console();
}

}  // namespace kai
