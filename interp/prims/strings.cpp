// Text primitives: SUBSTRING, FINDSTRING, COMPRESS, EXPLODE, ASCII, LENGTH,
// and the printed length of an atom.
//
// Print names move at every allocation, so no `const char*` to one survives
// an allocating call: the symbol stays rooted and its name is fetched again,
// positions are kept as indexes. New text is assembled at name_free only
// after the room for it is reserved, and interned before anything else
// allocates.
#include "interp/prims/strings.h"

#include <cstring>
#include <string>

#include "interp/prims/bignum.h"
#include "interp/prims/table.h"

namespace kai {

namespace {

// The largest name request; asking for it exhausts memory.
constexpr uint32_t kMaxNameRequest = 0xFFFF;

Obj third_arg(Heap& h, Obj rest) { return h.is_list(rest) ? h.car(rest) : NIL; }

// A non-negative integer below 65536 (a small non-negative number).
bool small_index(Heap& h, Obj x, uint16_t* out) {
  if (!h.is_number(x) || !h.is_small_number(x) || h.is_negative(x)) return false;
  *out = h.magnitude(x);
  return true;
}

uint8_t char_class(Heap& h, uint8_t c) { return c < 128 ? h.sbb(sb::char_classes + c) : 0; }

bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

// The symbol an atom stands for as text: a symbol itself, a number the
// symbol named by its text in the current radix (interned like any other).
// May allocate.
Obj text_symbol(Heap& h, Obj atom) {
  if (!h.is_number(atom)) return atom;
  write_number_text(h, atom);  // reserves its room; nothing allocates before intern()
  return h.intern();
}

// Appends the text of an atom (a number in the current radix). May allocate.
void append_text(Heap& h, Obj atom, std::string& out) {
  if (h.is_number(atom)) {
    size_t len = write_number_text(h, atom);
    out.append(reinterpret_cast<const char*>(h.ns() + h.name_free()), len);
  } else {
    out.append(h.print_name(atom));
  }
}

}  // namespace

bool name_needs_quotes(Heap& h, const char* name) {
  constexpr uint8_t kFirstAllowed = cc::delimiter | cc::interrupt;
  constexpr uint8_t kInnerBreak = cc::separator | cc::delimiter | cc::string_quote | cc::comment | 16;
  if (name[0] == 0) return true;
  if (char_class(h, static_cast<uint8_t>(name[0])) & ~kFirstAllowed) return true;
  if (is_decimal_digit(name[0]) || (name[0] == '-' && is_decimal_digit(name[1]))) return true;
  if (name[1] == 0) return false;
  for (const char* p = name; *p; ++p)
    if (char_class(h, static_cast<uint8_t>(*p)) & kInnerBreak) return true;
  return false;
}

size_t printed_length(Heap& h, Obj atom) {
  if (h.is_number(atom)) return number_text_length(h, atom);
  if (!h.is_symbol(atom)) return 0;
  const char* name = h.print_name(atom);
  size_t len = std::strlen(name);
  if (h.value(sym::PRINT) != NIL || !name_needs_quotes(h, name)) return len;
  size_t quotes = 0;  // each string quote inside is written twice
  for (const char* p = name; *p; ++p)
    if (char_class(h, static_cast<uint8_t>(*p)) & cc::string_quote) ++quotes;
  return len + quotes + 2;
}

// (SUBSTRING atom start end): characters start..end (1-based) as a symbol.
// A start that is not a small non-negative integer is 0, likewise the end;
// the count end-start+1 is taken modulo 65536, and 0 or more than remains
// means up to the end of the name.
Obj prim_substring(Heap& h, Obj a1, Obj a2, Obj rest) {
  if (h.is_list(a1) || !h.is_number(a2)) return NIL;
  uint16_t start = 0, end = 0;
  small_index(h, a2, &start);
  small_index(h, third_arg(h, rest), &end);
  if (start == 0) start = 1;
  uint16_t count = static_cast<uint16_t>(end - start + 1);

  Root s(h, text_symbol(h, a1));
  size_t len = std::strlen(h.print_name(s));
  h.ensure_name_space(static_cast<uint32_t>(len));  // room for the whole name and its NUL
  const char* name = h.print_name(s);
  size_t from = start - 1u;
  size_t take = 0;
  if (from < len) {
    size_t remaining = len - from;
    take = (count == 0 || count > remaining) ? remaining : count;
  }
  char* out = reinterpret_cast<char*>(h.ns() + h.name_free());
  if (take != 0) std::memcpy(out, name + from, take);  // print names lie below name_free
  out[take] = 0;
  return h.intern();
}

// (FINDSTRING pattern text start): the 1-based position of the first match
// of pattern in text at or after start, or FALSE. An empty pattern matches
// even just past the end of the text.
Obj prim_findstring(Heap& h, Obj a1, Obj a2, Obj rest) {
  if (h.is_list(a1) || h.is_list(a2)) return NIL;
  uint16_t start = 0;
  small_index(h, third_arg(h, rest), &start);
  size_t from = start > 0 ? start - 1u : 0;

  Root pattern(h, a1);
  Root text(h, a2);
  pattern = text_symbol(h, pattern);
  text = text_symbol(h, text);
  const char* p = h.print_name(pattern);
  const char* t = h.print_name(text);
  size_t plen = std::strlen(p);
  size_t tlen = std::strlen(t);
  if (from > tlen) return NIL;
  for (size_t at = from; plen <= tlen - at; ++at)
    if (std::memcmp(t + at, p, plen) == 0) return h.make_number(static_cast<int64_t>(at + 1));
  return NIL;
}

// (COMPRESS list): the symbol named by the texts of the list's atom elements
// one after another; inner lists are skipped.
Obj prim_compress(Heap& h, Obj a1, Obj, Obj) {
  uint32_t need = 0;
  for (Obj c = a1; h.is_list(c) && need <= kMaxNameRequest; c = h.cdr(c)) {
    Obj e = h.car(c);
    if (h.is_number(e))
      need += number_text_estimate(h, e);
    else if (h.is_symbol(e))
      need += static_cast<uint32_t>(std::strlen(h.print_name(e)));
  }
  Root cell(h, a1);
  h.ensure_name_space(need > kMaxNameRequest ? kMaxNameRequest : need);

  std::string text;
  for (; h.is_list(cell); cell = h.cdr(cell)) {
    Obj e = h.car(cell);
    if (h.is_atom(e)) append_text(h, e, text);
  }
  return h.intern(text.data(), text.size());
}

// (EXPLODE atom): the list of one-character symbols of the atom's text.
Obj prim_explode(Heap& h, Obj a1, Obj, Obj) {
  if (h.is_list(a1)) return NIL;
  Root s(h, text_symbol(h, a1));
  Root head(h, NIL);
  Root tail(h, NIL);
  size_t len = std::strlen(h.print_name(s));
  for (size_t i = 0; i < len; ++i) {
    char c = h.print_name(s)[i];
    Obj cell = h.cons(h.intern(&c, 1), NIL);
    if (head == NIL)
      head = cell;
    else
      h.cdr(tail) = cell;
    tail = cell;
  }
  return head;
}

// (ASCII x): the code of a symbol's first character, or the one-character
// symbol of a code 0..255 (code 0: the empty name).
Obj prim_ascii(Heap& h, Obj a1, Obj, Obj) {
  if (h.is_symbol(a1)) return h.make_small_number(static_cast<uint8_t>(h.print_name(a1)[0]), false);
  uint16_t code;
  if (!small_index(h, a1, &code) || code > 255) return NIL;
  char c = static_cast<char>(code);
  return h.intern(&c, code == 0 ? 0 : 1);
}

// (LENGTH x): the cells of a list, or the characters the printer writes for
// an atom. FALSE counts as the empty list unless LENGTH's value is FALSE.
Obj prim_length(Heap& h, Obj a1, Obj, Obj) {
  size_t n = 0;
  if (h.is_list(a1)) {
    for (Obj c = a1; h.is_list(c); c = h.cdr(c)) ++n;
  } else if (a1 != NIL || h.value(sym::LENGTH) == NIL) {
    n = printed_length(h, a1);
  }
  return h.make_number(static_cast<int64_t>(n));
}

}  // namespace kai
