// List notation for tests and benchmarks: a small builder and a printer that
// never allocates, so cases can be stated as text.
//
//   build(h, "(A (1 2) . B)")   symbols, integers of any size, lists, dotted
//                               tails, "quoted names" (a doubled quote is one)
//   show(h, obj)                the same notation back; names with odd
//                               characters are shown in quotes
#pragma once

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "interp/memory/heap.h"

namespace kai::test {

namespace detail {

struct Builder {
  Heap& h;
  const char* p;

  void skip() {
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
  }
  static bool ends_token(char c) {
    return c == 0 || std::isspace(static_cast<unsigned char>(c)) || c == '(' || c == ')';
  }
  Obj number(bool neg) {
    // Horner's rule on a decimal string, in multi-word form via int pieces.
    std::vector<uint32_t> words;  // little-endian base 65536
    while (std::isdigit(static_cast<unsigned char>(*p))) {
      uint32_t carry = static_cast<uint32_t>(*p++ - '0');
      for (auto& w : words) {
        uint32_t v = w * 10 + carry;
        w = v & 0xFFFF;
        carry = v >> 16;
      }
      if (carry) words.push_back(carry);
    }
    while (!words.empty() && words.back() == 0) words.pop_back();
    if (words.size() <= 1)
      return h.make_small_number(words.empty() ? 0 : static_cast<uint16_t>(words[0]), neg);
    h.ensure_digit_space(static_cast<uint32_t>(words.size()));
    uint16_t* lsw = h.nsw + (h.digit_free() >> 1);
    for (size_t i = 0; i < words.size(); ++i) lsw[-static_cast<long>(i)] = static_cast<uint16_t>(words[i]);
    return h.make_number_from_digits(static_cast<Word>(words.size()), neg);
  }
  Obj atom() {
    if (std::isdigit(static_cast<unsigned char>(*p))) return number(false);
    if (*p == '-' && std::isdigit(static_cast<unsigned char>(p[1]))) {
      ++p;
      return number(true);
    }
    std::string text;
    if (*p == '"') {
      ++p;
      while (*p) {
        if (*p == '"' && p[1] == '"') {
          text += '"';
          p += 2;
        } else if (*p == '"') {
          ++p;
          break;
        } else {
          text += *p++;
        }
      }
    } else {
      while (!ends_token(*p)) text += *p++;
    }
    return h.intern(text.c_str(), text.size());
  }
  // Elements are appended through a queue header (first: the list, rest:
  // its last cell) kept on the push-down stack, so any length fits.
  Obj list() {
    ++p;  // (
    Word base = static_cast<Word>(h.pdl_top - h.list_base());
    h.push(NIL);  // the queue header, FALSE while empty
    auto queue = [&]() -> Word& { return h.ds[widx((h.list_base() + base))]; };
    Obj tail = NIL;
    for (;;) {
      skip();
      if (*p == 0 || *p == ')') break;
      if (*p == '.' && ends_token(p[1])) {
        ++p;
        skip();
        tail = parse();
        skip();
        break;
      }
      Obj cell = h.cons(parse(), NIL);
      if (queue() == NIL) {
        Obj q = h.cons(cell, cell);
        queue() = q;
      } else {
        h.cdr(h.cdr(queue())) = cell;
        h.cdr(queue()) = cell;
      }
    }
    if (*p == ')') ++p;
    Obj q = queue();
    h.pdl_top = static_cast<Word>(h.list_base() + base);
    if (q == NIL) return tail;
    h.cdr(h.cdr(q)) = tail;
    return h.car(q);
  }
  Obj parse() {
    skip();
    if (*p == '(') return list();
    return atom();
  }
};

inline std::string decimal(Heap& h, Obj n) {
  std::string s;
  if (h.is_small_number(n)) {
    s = std::to_string(h.magnitude(n));
  } else {
    std::vector<uint16_t> w(h.word_count(n));
    const uint16_t* lsw = h.digits(n);
    for (size_t i = 0; i < w.size(); ++i) w[i] = lsw[-static_cast<long>(i)];
    while (!w.empty()) {
      uint32_t rem = 0;
      for (size_t i = w.size(); i-- > 0;) {
        uint32_t v = (rem << 16) | w[i];
        w[i] = static_cast<uint16_t>(v / 10);
        rem = v % 10;
      }
      s += static_cast<char>('0' + rem);
      while (!w.empty() && w.back() == 0) w.pop_back();
    }
    s = std::string(s.rbegin(), s.rend());
  }
  return h.is_negative(n) ? "-" + s : s;
}

inline void show_into(Heap& h, Obj o, std::string& out, int depth) {
  if (depth > 200) {
    out += "...";
    return;
  }
  if (h.is_number(o)) {
    out += decimal(h, o);
    return;
  }
  if (h.is_symbol(o)) {
    std::string name = h.print_name(o);
    bool plain = !name.empty();
    for (char c : name)
      if (std::isspace(static_cast<unsigned char>(c)) || c == '(' || c == ')' || c == '"') plain = false;
    if (plain) {
      out += name;
    } else {
      out += '"';
      for (char c : name) out += (c == '"') ? std::string("\"\"") : std::string(1, c);
      out += '"';
    }
    return;
  }
  out += '(';
  int n = 0;
  for (;;) {
    show_into(h, h.car(o), out, depth + 1);
    Obj d = h.cdr(o);
    if (d == NIL) break;
    if (h.is_atom(d)) {
      out += " . ";
      show_into(h, d, out, depth + 1);
      break;
    }
    if (++n > 10000) {
      out += " ...";
      break;
    }
    out += ' ';
    o = d;
  }
  out += ')';
}

}  // namespace detail

inline Obj build(Heap& h, const char* text) {
  detail::Builder b{h, text};
  return b.parse();
}

inline std::string show(Heap& h, Obj o) {
  std::string s;
  detail::show_into(h, o, s, 0);
  return s;
}

}  // namespace kai::test
