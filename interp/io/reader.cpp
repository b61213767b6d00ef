// The reader: the three fetch levels, numerals, quoted sections, names,
// lists read without native recursion, and the input primitives.
//
// Token text is collected in place at name_free, where an interned name is
// stored anyway. Room is reserved before the first character; nothing may
// allocate while text stands there (a collection fills free name space with
// poison), so when the text outgrows its room, or an error is raised in the
// middle of a token, the text is copied out and back around the allocation.
#include "interp/io/reader.h"

#include <cstring>
#include <string>
#include <vector>

#include "interp/eval/errors.h"
#include "interp/io/console.h"
#include "interp/io/files.h"
#include "interp/io/pdl.h"
#include "interp/io/printer.h"
#include "interp/prims/digits.h"
#include "interp/prims/lists.h"
#include "interp/prims/table.h"

namespace kai {

namespace {

constexpr uint8_t kEnd = 0;  // every fetch reports the end of input as code 0
constexpr uint32_t kTextChunk = 64;

struct Slots {
  uint8_t lookahead = 0;
  uint8_t pushback = 0;
};
Slots g_console;  // the console's holding slots
Slots g_no_file;  // stand-ins while input is switched to a file but none is open

bool from_file(Heap& h) { return h.value(sym::RDS) != NIL; }

uint8_t& slot(Heap& h, uint16_t field) {
  Slots* s = &g_console;
  if (from_file(h)) {
    if (Word rec = h.sbw(sb::input_record)) return record(h, rec)[field];
    g_no_file = Slots{};  // every read meets the end; nothing is held
    s = &g_no_file;
  }
  return field == fr::lookahead ? s->lookahead : s->pushback;
}
uint8_t& lookahead(Heap& h) { return slot(h, fr::lookahead); }
uint8_t& pushback(Heap& h) { return slot(h, fr::pushback); }

uint8_t char_class(Heap& h, uint8_t c) { return c < 128 ? h.sbb(sb::char_classes + c) : 0; }

uint32_t current_radix(Heap& h) {
  uint32_t r = h.radix();
  return r < 2 ? 2 : r > 36 ? 36 : r;
}

int digit_value(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

bool decimal_digit(Heap& h, uint8_t c) {
  return c >= '0' && c <= '9' && static_cast<uint32_t>(c - '0') < current_radix(h);
}

bool white(uint8_t c) { return c == ' ' || c == 10 || c == 13 || c == 9; }

uint8_t fold(Heap& h, uint8_t c) {
  return (h.value(sym::READ) == NIL && c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 'a' + 'A') : c;
}

// The token text being collected at name_free.
class TokenText;
TokenText* g_token = nullptr;  // the innermost one (BREAK can read tokens of its own)

class TokenText {
 public:
  explicit TokenText(Heap& h) : h_(h), outer_(g_token) {
    reserve(0);
    g_token = this;
  }
  ~TokenText() { g_token = outer_; }
  TokenText(const TokenText&) = delete;
  TokenText& operator=(const TokenText&) = delete;

  void add(uint8_t c) {
    if (len_ + 2u > h_.free_names()) grow();  // room for c and the NUL
    h_.ns()[h_.name_free() + len_++] = c;
  }
  // Around anything that may allocate while the text stands at name_free.
  void save() { saved_.assign(reinterpret_cast<const char*>(h_.ns() + h_.name_free()), len_); }
  void restore() {
    reserve(len_);
    std::memcpy(h_.ns() + h_.name_free(), saved_.data(), len_);
  }
  Obj intern() {
    h_.ns()[h_.name_free() + len_] = 0;
    return h_.intern();
  }

 private:
  void reserve(uint32_t len) { h_.ensure_name_space(len + kTextChunk); }
  void grow() {
    save();
    restore();  // reserves more: the collection it takes poisons only free space
  }

  Heap& h_;
  TokenText* outer_;
  uint32_t len_ = 0;
  std::string saved_;
};

Obj apply_eof(Heap& h) { return h.apply ? h.apply(h, sym::EOF_, NIL) : NIL; }

// Echo of a file character to the current output. A failed file write is
// handled here, with the token text kept safe from the record's release
// (which moves the print names) and from what BREAK does.
void echo(Heap& h, uint8_t c) {
  bool failed = false;
  if (put_char_unraised(h, c, &failed) || !failed) return;
  TokenText* token = g_token;
  if (token) token->save();
  close_output(h);
  raise_error(h, kMsgDiskFull, NIL);
  if (token) token->restore();
}

// The next byte of the current input file, 7 bits, or kEnd. A byte 26 ends
// the input where it stands: it is not taken, so every later read meets it.
uint8_t file_fetch(Heap& h) {
  Word rec = h.sbw(sb::input_record);
  if (!rec) return kEnd;
  int b = read_file_byte(h, rec);
  if (b < 0) return kEnd;
  uint8_t c = static_cast<uint8_t>(b) & kInputMask;
  if (c == kPadByte) {
    set_record_u32(h, rec, fr::read_pos, record_u32(h, rec, fr::read_pos) - 1);
    return kEnd;
  }
  if (c != kEnd && h.value(sym::ECHO) != NIL) echo(h, c);
  return c;
}

uint8_t raw_fetch(Heap& h) {
  uint8_t& held = lookahead(h);
  if (held) {
    uint8_t c = held;
    held = 0;
    return c;
  }
  if (from_file(h)) return file_fetch(h);
  if (h.value(sym::READCHAR) != NIL) return console_line_char(h);
  return static_cast<uint8_t>(keystroke(h));
}

uint8_t scanner_fetch(Heap& h) {
  uint8_t& held = pushback(h);
  uint8_t c;
  if (held) {
    c = held;
    held = 0;
  } else {
    c = raw_fetch(h);
  }
  return fold(h, c);
}

// The end of a batch run's input inside a string or a comment: what was
// cut off is not read as a statement, so the run says so and fails. (A file
// read by RDS meets its end again at the next read and raises End-Of-File.)
void input_cut(Heap& h, const char* what) {
  if (from_file(h) || !console_input_ended()) return;
  console_message(h, "\r\n");
  console_message(h, what);
  console_message(h, "\r\n");
  h.exit_code = 1;
}

// A scanner character with comments removed: %...% vanishes entirely.
uint8_t significant_fetch(Heap& h) {
  for (;;) {
    uint8_t c = scanner_fetch(h);
    if (c == kEnd || !(char_class(h, c) & cc::comment)) return c;
    do {
      c = scanner_fetch(h);
      if (c == kEnd) {
        input_cut(h, "The input ends inside a comment: it is not closed");
        return kEnd;
      }
    } while (!(char_class(h, c) & cc::comment));
  }
}

uint8_t skip_white(Heap& h) {
  uint8_t c;
  do c = significant_fetch(h);
  while (white(c));
  return c;
}

// Magnitude words (least significant first) and a sign as a number.
Obj make_integer(Heap& h, const std::vector<uint16_t>& words, bool negative) {
  if (words.size() <= 1) return h.make_small_number(words.empty() ? 0 : words[0], negative);
  h.ensure_digit_space(static_cast<uint32_t>(words.size()));
  uint16_t* lsw = h.nsw + (h.digit_free() >> 1);
  for (size_t i = 0; i < words.size(); ++i) lsw[-static_cast<ptrdiff_t>(i)] = words[i];
  return h.make_number_from_digits(static_cast<Word>(words.size()), negative);
}

constexpr size_t kDigitPoll = 65536;        // digits read between keyboard polls
// The most magnitude words a number holds: one word counts them (16-bit
// model), or the name segment bounds them (wide).
constexpr uint64_t kMaxNumberWords = kWide ? 0x40000000 : 0xFFFF;

// The poll during a long literal; false once an interrupt unwinds.
bool keep_reading(void* heap) {
  Heap& h = *static_cast<Heap*>(heap);
  interrupt_poll(h);
  return !h.unwinding;
}

// A literal given up by an interrupt: its value does not matter, the read unwinds.
bool abandon_numeral(Heap&, Obj* out) {
  *out = NIL;
  return true;
}

// The numeral rules, entered with a token's first significant character.
// False (with nothing taken but what went back to the look-ahead) when the
// token is not a numeral.
bool numeral(Heap& h, uint8_t c, Obj* out) {
  bool negative = false;
  if (!decimal_digit(h, c)) {
    if (c != '-') return false;
    uint8_t d = significant_fetch(h);
    if (!decimal_digit(h, d)) {
      lookahead(h) = d;
      return false;
    }
    negative = true;
    c = d;
  }
  // The digits are taken first (nothing is allocated meanwhile), then
  // converted at once; a long literal polls the keyboard as it is read and
  // converted, so ESC and the break key are honoured.
  uint32_t radix = current_radix(h);
  std::string digits;
  for (;;) {
    digits.push_back(static_cast<char>(digit_value(c)));
    if (digits.size() % kDigitPoll == 0 && !keep_reading(&h)) return abandon_numeral(h, out);
    c = significant_fetch(h);
    if (static_cast<uint32_t>(digit_value(c)) >= radix) break;
  }
  lookahead(h) = c;
  size_t first = digits.find_first_not_of('\0');
  if (first == std::string::npos) first = digits.size();
  if (words_for_digits(digits.size() - first, radix) > kMaxNumberWords) h.exhausted();
  std::vector<uint16_t> words;
  if (!digits_to_words(digits, radix, &words, keep_reading, &h)) return abandon_numeral(h, out);
  *out = make_integer(h, words, negative);
  return true;
}

void skip_rest_of_string(Heap& h);

// After an opening string quote: characters up to the closing one, a
// doubled quote standing for one. False when input ends inside. A string
// too long for memory is passed over to its closing quote before the
// exhaustion goes on, so that its inside is never read as statements.
bool quoted_section(Heap& h, TokenText& text) {
  for (;;) {
    uint8_t c = scanner_fetch(h);
    if (c == kEnd) {
      input_cut(h, "The input ends inside a string: its closing quote is missing");
      return false;
    }
    if (char_class(h, c) & cc::string_quote) {
      uint8_t d = scanner_fetch(h);
      if (d == kEnd || !(char_class(h, d) & cc::string_quote)) {
        lookahead(h) = d;  // continues the token by its own class
        return true;
      }
    }
    try {
      text.add(c);
    } catch (const MemoryExhausted&) {
      skip_rest_of_string(h);
      throw;
    }
  }
}

void skip_rest_of_string(Heap& h) {
  for (;;) {
    uint8_t c = scanner_fetch(h);
    if (c == kEnd) return;
    if (!(char_class(h, c) & cc::string_quote)) continue;
    uint8_t d = scanner_fetch(h);
    if (d == kEnd) return;
    if (!(char_class(h, d) & cc::string_quote)) {
      lookahead(h) = d;
      return;
    }
  }
}

bool ends_read_atom(uint8_t c) { return white(c) || c == '(' || c == ')'; }

// A name starting with c. SCAN's names end at separators and delimiters,
// READ's atoms only at the four white-space characters and parentheses.
Obj collect_name(Heap& h, uint8_t c, bool read_atom) {
  TokenText text(h);
  while (c != kEnd) {
    uint8_t cls = char_class(h, c);
    bool ends = read_atom ? ends_read_atom(c) : (cls & (cc::separator | cc::delimiter)) != 0;
    if (ends) {
      lookahead(h) = c;
      break;
    }
    if (cls & cc::string_quote) {
      if (!quoted_section(h, text)) break;
    } else {
      text.add(c);
    }
    c = significant_fetch(h);
  }
  return text.intern();
}

// Every token read becomes SCAN's value; then the interrupt poll runs.
Obj finish_token(Heap& h, Obj token) {
  Root t(h, token);
  h.value(sym::SCAN) = t;
  interrupt_poll(h);
  return t;
}

Obj read_atom(Heap& h, uint8_t c) {
  Obj atom;
  if (!numeral(h, c, &atom)) atom = collect_name(h, c, true);
  return finish_token(h, atom);
}

Obj one_char_symbol(Heap& h, uint8_t c) {
  char ch = static_cast<char>(c);
  return h.intern(&ch, 1);
}

Obj third(Heap& h, Obj rest) { return h.is_list(rest) ? h.car(rest) : NIL; }

}  // namespace

void reset_reader() {
  g_console = Slots{};
  g_no_file = Slots{};
}

Obj scan_token(Heap& h) {
  for (;;) {
    uint8_t c = significant_fetch(h);
    if (c == kEnd) return apply_eof(h);
    uint8_t cls = char_class(h, c);
    if (cls & cc::separator && !(cls & cc::delimiter)) continue;
    Obj token;
    if (cls & cc::delimiter)
      token = one_char_symbol(h, c);
    else if (!numeral(h, c, &token))
      token = collect_name(h, c, false);
    return finish_token(h, token);
  }
}

// Lists are built in queues whose headers wait on the push-down stack,
// innermost on top, so nesting costs no native stack.
Obj read_object(Heap& h) {
  uint8_t c;
  for (;;) {
    c = skip_white(h);
    if (c == kEnd) return apply_eof(h);
    if (c == '(') break;
    if (c != ')') return read_atom(h, c);  // a stray ) is skipped
  }
  PdlFrame open(h);
  open.push(NIL);  // an empty queue
  bool ended = false;
  for (;;) {
    if (h.unwinding) return NIL;
    if (!ended) {
      stack_check(h);
      c = skip_white(h);
      ended = c == kEnd;  // ends every open list
    }
    if (ended || c == ')') {
      Obj queue = open.pop();
      Obj list = h.is_list(queue) ? h.car(queue) : NIL;
      if (open.empty()) return list;
      Obj outer = tadjoin(h, open.top(), list);
      open.set_top(outer);
    } else if (c == '(') {
      open.push(NIL);
    } else {
      Obj atom = read_atom(h, c);
      if (h.unwinding) return NIL;
      Obj queue = tadjoin(h, open.top(), atom);
      open.set_top(queue);
    }
  }
}

Obj read_char(Heap& h, bool keep_for_scanner) {
  uint8_t c = raw_fetch(h);
  if (c == kEnd) return apply_eof(h);
  c = fold(h, c);
  pushback(h) = keep_for_scanner ? c : 0;
  Obj r = decimal_digit(h, c) ? h.make_small_number(c - '0', false) : one_char_symbol(h, c);
  return finish_token(h, r);
}

Obj prim_read(Heap& h, Obj, Obj, Obj) { return read_object(h); }
Obj prim_scan(Heap& h, Obj, Obj, Obj) { return scan_token(h); }
Obj prim_readchar(Heap& h, Obj a1, Obj, Obj) { return read_char(h, a1 != NIL); }

// (READSTAT): TRUE when a character is waiting.
Obj prim_readstat(Heap& h, Obj, Obj, Obj) {
  if (lookahead(h)) return T;
  if (!from_file(h)) return console_status(h) ? T : NIL;
  uint8_t c = file_fetch(h);
  if (c == kEnd) return NIL;
  lookahead(h) = c;
  return T;
}

namespace {

// A whole file (written by WRS in WHOLE mode) must end with an end mark that
// fits what comes before it; reading stops at the mark's byte 26.
bool whole_file_intact(int fd) {
  uint32_t n = platform::file_size(fd);
  std::vector<uint8_t> bytes(n);
  return platform::read_at(fd, 0, bytes.data(), n) == n && end_mark_fits(bytes.data(), n);
}

}  // namespace

// (RDS name ext drive whole): opens or resumes an input file, or (name
// FALSE) closes the current one; the name, or FALSE. With `whole` true the
// file must be a whole file as written by WRS in WHOLE mode: one that is cut
// short or damaged is refused through the error path, naming it. Such a file
// is one of the application's scratch files: reading it takes the session's
// lock on the directory, as writing it does, and is refused while another
// session holds that lock.
Obj prim_rds(Heap& h, Obj a1, Obj a2, Obj rest) {
  if (a1 == NIL) {
    close_input(h);
    return NIL;
  }
  FileName f;
  if (!build_file_name(h, a1, a2, third(h, rest), &f)) {
    h.value(sym::RDS) = NIL;
    return NIL;
  }
  Root name(h, a1);
  Word rec = find_record(h, f);
  if (!rec) {
    int fd = platform::open_file(f);
    if (fd < 0) {
      h.value(sym::RDS) = NIL;
      return NIL;
    }
    Obj whole = h.is_list(rest) && h.is_list(h.cdr(rest)) ? h.car(h.cdr(rest)) : NIL;
    if (whole != NIL && !platform::take_directory_lock(f.drive)) {  // a scratch file of another session
      platform::close_file(fd);
      h.value(sym::RDS) = NIL;
      raise_error(h, file_message(f, "another KAI session is using ", " in this directory"), NIL);
      return NIL;
    }
    if (whole != NIL && !whole_file_intact(fd)) {
      platform::close_file(fd);
      h.value(sym::RDS) = NIL;
      raise_error(h, file_message(f, "", " is damaged or cut short: it is not used"), NIL);
      return NIL;
    }
    rec = make_record(h, f, fd, f.ext[0]);
  }
  h.sbw(sb::input_record) = rec;
  record(h, rec)[fr::reading] = kOpenMark;
  h.value(sym::RDS) = name;
  return name;
}

// (READPTR p): the logical read position (the held characters not yet
// counted as read), moved to p when p is a byte offset; the length for EOF;
// FALSE without an input file.
Obj prim_readptr(Heap& h, Obj a1, Obj, Obj) {
  Word rec = h.sbw(sb::input_record);
  if (!rec) return NIL;
  if (a1 == sym::EOF_) return h.make_number(record_u32(h, rec, fr::length));
  uint8_t* r = record(h, rec);
  uint32_t pos = record_u32(h, rec, fr::read_pos) - (r[fr::lookahead] != 0) - (r[fr::pushback] != 0);
  uint32_t to;
  if (file_position(h, a1, &to)) {
    set_record_u32(h, rec, fr::read_pos, to);
    r[fr::lookahead] = 0;
    r[fr::pushback] = 0;
  }
  return h.make_number(pos);
}

}  // namespace kai
