// The printer: character output with line breaking and destinations, atoms
// and lists written without native recursion, and the output primitives.
#include "interp/io/printer.h"

#include <cstring>
#include <string>

#include "interp/eval/errors.h"
#include "interp/io/console.h"
#include "interp/io/files.h"
#include "interp/io/pdl.h"
#include "interp/platform/files.h"
#include "interp/prims/bignum.h"
#include "interp/prims/strings.h"
#include "interp/prims/table.h"

namespace kai {

namespace {

constexpr uint8_t kCR = 13, kLF = 10;
constexpr uint8_t kStringQuote = '"';

// BREAK's value after the last failed file write; the output primitive
// that failed returns it. Nothing allocates between the two.
Obj g_failure = NIL;

enum class Dest { console, printer, file };

Dest destination(Heap& h, Word* rec) {
  Obj w = h.value(sym::WRS);
  if (w == sym::PRINTLINE) return Dest::printer;
  if (w == NIL) return Dest::console;
  *rec = h.sbw(sb::output_record);
  return *rec ? Dest::file : Dest::console;
}

bool breaking_lines(Heap& h) { return h.value(sym::LINELENGTH) != NIL; }
uint16_t line_length(Heap& h) { return h.sbw(sb::line_length); }

uint8_t char_class(Heap& h, uint8_t c) { return c < 128 ? h.sbb(sb::char_classes + c) : 0; }

// A small non-negative integer's value.
bool small_count(Heap& h, Obj x, uint16_t* out) {
  if (!h.is_number(x) || !h.is_small_number(x) || h.is_negative(x)) return false;
  *out = h.magnitude(x);
  return true;
}

// Set while an atom's text goes out: its line break, if any, came before it.
bool g_inside_atom = false;

bool emit(Heap& h, uint8_t c, bool raise, bool* write_failed) {
  if (h.unwinding) return false;
  if (!g_inside_atom && breaking_lines(h) && next_column(output_column(h), c) > line_length(h))
    if (!emit(h, kCR, raise, write_failed) || !emit(h, kLF, raise, write_failed)) return false;
  if (h.value(sym::PRINTLINE) == NIL && c >= 'A' && c <= 'Z') c = static_cast<uint8_t>(c - 'A' + 'a');
  Word rec = 0;
  switch (destination(h, &rec)) {
    case Dest::console:
      console_char(h, c);
      return true;
    case Dest::printer:
      printer_char(h, c);
      return true;
    case Dest::file:
      break;
  }
  set_record_u16(h, rec, fr::column, next_column(record_u16(h, rec, fr::column), c));
  if (!write_file_byte(h, rec, c)) {
    if (!raise) {
      *write_failed = true;
      return false;
    }
    close_output(h);
    Obj v = raise_error(h, write_fault_message(kMsgDiskFull), NIL);
    g_failure = v;
    return false;
  }
  if (h.value(sym::ECHO) != NIL) console_char(h, c);
  return true;
}

// Step 2 of writing an object: the keyboard look-ahead is taken; an
// interrupt character in it raises "Interrupt".
bool take_keyboard_lookahead(Heap& h) {
  uint8_t key = h.sbb(sb::pending_key);
  h.sbb(sb::pending_key) = 0;
  if (char_class(h, key) & cc::interrupt) raise_error(h, kMsgInterrupt, NIL);
  return !h.unwinding;
}

// An atom's text, never split across lines; quoted when PRINT's value is
// FALSE and the name needs it. The text is copied out first: writing can
// raise an error, and BREAK can move every name.
bool write_atom(Heap& h, Obj atom) {
  std::string text;
  bool quoted = false;
  if (h.is_number(atom)) {
    size_t n = write_number_text(h, atom);
    text.assign(reinterpret_cast<const char*>(h.ns() + h.name_free()), n);
  } else if (h.is_symbol(atom)) {
    text = h.print_name(atom);
    quoted = h.value(sym::PRINT) == NIL && name_needs_quotes(h, text.c_str());
  }
  size_t len = text.size();
  if (quoted) {
    len += 2;
    for (char c : text)
      if (char_class(h, static_cast<uint8_t>(c)) & cc::string_quote) ++len;
  }
  if (breaking_lines(h)) {
    uint16_t col = output_column(h);
    if (col != 0 && col + len > line_length(h) && !put_line_end(h)) return false;
  }
  struct InsideAtom {
    bool was = g_inside_atom;
    InsideAtom() { g_inside_atom = true; }
    ~InsideAtom() { g_inside_atom = was; }
  } inside;
  if (quoted && !put_char(h, kStringQuote)) return false;
  for (char ch : text) {
    uint8_t c = static_cast<uint8_t>(ch);
    if (!put_char(h, c)) return false;
    if (quoted && (char_class(h, c) & cc::string_quote) && !put_char(h, c)) return false;
  }
  return !quoted || put_char(h, kStringQuote);
}

Obj third(Heap& h, Obj rest) { return h.is_list(rest) ? h.car(rest) : NIL; }
Obj fourth(Heap& h, Obj rest) { return h.is_list(rest) ? third(h, h.cdr(rest)) : NIL; }

// Opens the file WRS is to write: a new version under a name whose
// extension starts with $, or the file itself in place. -1 when it cannot
// be created.
int open_for_writing(const FileName& wanted, bool in_place, FileName* disk) {
  *disk = wanted;
  if (in_place) {
    int fd = platform::open_file(wanted);
    return fd >= 0 ? fd : platform::create_file(wanted);
  }
  disk->ext[0] = '$';
  if (platform::file_exists(*disk)) {
    int fd = platform::open_file(*disk);
    if (fd >= 0) return fd;
  }
  FileName bak = wanted;
  std::memcpy(bak.ext, "BAK", 3);
  platform::delete_file(bak);
  return platform::create_file(*disk);
}

}  // namespace

uint16_t output_column(Heap& h) {
  Word rec = 0;
  switch (destination(h, &rec)) {
    case Dest::console:
      return h.sbw(sb::console_column);
    case Dest::printer:
      return h.sbw(sb::printer_column);
    case Dest::file:
      break;
  }
  return record_u16(h, rec, fr::column);
}

bool put_char(Heap& h, uint8_t c) { return emit(h, c, true, nullptr); }

bool put_char_unraised(Heap& h, uint8_t c, bool* write_failed) {
  *write_failed = false;
  return emit(h, c, false, write_failed);
}

bool put_line_end(Heap& h) { return put_char(h, kCR) && put_char(h, kLF); }

Obj output_failure_value() { return g_failure; }

// Lists are written with their pending rests on the push-down stack, so
// nesting costs no native stack.
bool write_object(Heap& h, Obj obj) {
  Root cur(h, obj);
  PdlFrame rests(h);
  for (;;) {
    stack_check(h);
    if (!take_keyboard_lookahead(h)) return false;
    if (h.is_list(cur)) {
      if (!put_char(h, '(')) return false;
      rests.push(h.cdr(cur));
      cur = h.car(cur);
      continue;
    }
    if (!write_atom(h, cur)) return false;
    for (;;) {  // after an element
      if (rests.empty()) return true;
      if (rests.top() == NIL) {
        if (!put_char(h, ')')) return false;
        rests.pop();
        continue;
      }
      if (!(breaking_lines(h) && output_column(h) == line_length(h)) && !put_char(h, ' ')) return false;
      Obj rest = rests.top();
      if (h.is_list(rest)) {
        cur = h.car(rest);
        rests.set_top(h.cdr(rest));
        break;
      }
      if (!put_char(h, '.') || !put_char(h, ' ') || !write_atom(h, rests.top()) || !put_char(h, ')'))
        return false;
      rests.pop();
    }
  }
}

// (PRINT x): writes x; x.
Obj prim_print(Heap& h, Obj a1, Obj, Obj) {
  g_failure = NIL;
  Root x(h, a1);
  if (!write_object(h, x)) return g_failure;
  return x;
}

// (PRINTLINE x): writes x and a line end; x.
Obj prim_printline(Heap& h, Obj a1, Obj, Obj) {
  g_failure = NIL;
  Root x(h, a1);
  if (!write_object(h, x) || !put_line_end(h)) return g_failure;
  return x;
}

// (NEWLINE n): n line ends for an integer 0..65535, else one; FALSE.
Obj prim_newline(Heap& h, Obj a1, Obj, Obj) {
  g_failure = NIL;
  uint16_t n = 1;
  small_count(h, a1, &n);
  for (uint32_t i = 0; i < n; ++i)
    if (!put_line_end(h)) return g_failure;
  return NIL;
}

// (SPACES n): n spaces for an integer 1..65535; the column after them.
Obj prim_spaces(Heap& h, Obj a1, Obj, Obj) {
  g_failure = NIL;
  uint16_t n = 0;
  small_count(h, a1, &n);
  for (uint32_t i = 0; i < n; ++i)
    if (!put_char(h, ' ')) return g_failure;
  return h.make_small_number(output_column(h), false);
}

// (LINELENGTH n): sets the line length for an integer 1..65535; the old one.
Obj prim_linelength(Heap& h, Obj a1, Obj, Obj) {
  uint16_t old = h.sbw(sb::line_length), n;
  if (small_count(h, a1, &n) && n >= 1) h.sbw(sb::line_length) = n;
  return h.make_small_number(old, false);
}

// (RADIX r): sets the radix for an integer 2..36; the old one.
Obj prim_radix(Heap& h, Obj a1, Obj, Obj) {
  uint16_t old = h.radix(), r;
  if (small_count(h, a1, &r) && r >= 2 && r <= 36) {
    h.radix() = r;
    h.sbw(sb::radix_width) = radix_width_for(r);
  }
  return h.make_small_number(old, false);
}

namespace {

// The mode a fourth argument of WRS asks for: the symbol WHOLE or RECORD,
// else (in place or a new version) ordinary.
OutputMode output_mode(Heap& h, Obj x) {
  if (!h.is_symbol(x)) return kOrdinary;
  const char* n = h.print_name(x);
  return std::strcmp(n, "WHOLE") == 0 ? kWhole : std::strcmp(n, "RECORD") == 0 ? kRecord : kOrdinary;
}

// A whole file or a record: made fresh beside the file it goes to. A whole
// file is one of the application's scratch files, so the first one takes
// the session's lock on the directory.
Obj open_fresh(Heap& h, const FileName& wanted, OutputMode mode, int* fd) {
  if (mode == kWhole && !platform::take_directory_lock(wanted.drive))
    return raise_error(h, file_message(wanted, "another KAI session is using ", " in this directory"), NIL);
  *fd = platform::create_replacement(wanted);
  if (*fd < 0) return raise_error(h, write_fault_message(kMsgDirectoryFull), NIL);
  return T;
}

}  // namespace

// (WRS name ext drive mode): opens, resumes or (name FALSE) closes the
// output file; the name, or FALSE. The mode is WHOLE or RECORD (see
// OutputMode), or anything else true to write in place. (WRS FALSE TRUE)
// closes a whole file or a record as complete, which commits it.
Obj prim_wrs(Heap& h, Obj a1, Obj a2, Obj rest) {
  if (a1 == NIL) {
    if (!close_output(h, a2 != NIL)) return raise_error(h, write_fault_message(kMsgDiskFull), NIL);
    return NIL;
  }
  FileName wanted;
  if (!build_file_name(h, a1, a2, third(h, rest), &wanted)) {
    h.value(sym::WRS) = NIL;
    return NIL;
  }
  Root name(h, a1);
  Word rec = find_record(h, wanted);
  OutputMode mode = output_mode(h, fourth(h, rest));
  if (!rec) {
    FileName disk = wanted;
    int fd = -1;
    if (mode != kOrdinary) {
      if (open_fresh(h, wanted, mode, &fd) != T || fd < 0) {
        h.value(sym::WRS) = NIL;
        return NIL;
      }
    } else {
      fd = open_for_writing(wanted, fourth(h, rest) != NIL, &disk);
    }
    if (fd < 0) {
      h.value(sym::WRS) = NIL;
      return raise_error(h, write_fault_message(kMsgDirectoryFull), NIL);
    }
    rec = make_record(h, disk, fd, wanted.ext[0]);
    record(h, rec)[fr::mode] = mode;
  } else if (mode == kRecord && record(h, rec)[fr::mode] == kOrdinary) {
    // The file is open already (being read): the record is added at its end.
    set_record_u32(h, rec, fr::write_pos, record_u32(h, rec, fr::length));
  }
  h.sbw(sb::output_record) = rec;
  record(h, rec)[fr::writing] = kOpenMark;
  h.value(sym::WRS) = name;
  return name;
}

// (WRITEPTR p): the write position, moved to p when p is a byte offset;
// the length for EOF; FALSE without an output file.
Obj prim_writeptr(Heap& h, Obj a1, Obj, Obj) {
  Word rec = h.sbw(sb::output_record);
  if (!rec) return NIL;
  if (a1 == sym::EOF_) return h.make_number(record_u32(h, rec, fr::length));
  uint32_t old = record_u32(h, rec, fr::write_pos), pos;
  if (file_position(h, a1, &pos)) set_record_u32(h, rec, fr::write_pos, pos);
  return h.make_number(old);
}

}  // namespace kai
