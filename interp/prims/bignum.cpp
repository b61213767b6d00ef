// Magnitude arithmetic in base 65536 and the making of results.
//
// Sums, differences and products are written straight into the digit area
// below digit_free and committed in place. Quotients, remainders and GCDs are
// worked out in scratch vectors (least significant word first) and then
// copied into place, since they need normalised working copies anyway.
#include "interp/prims/bignum.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace kai {

namespace {

// A magnitude as stored: word i at lsw[-i]; n = 0 for zero.
struct Mag {
  const uint16_t* lsw;
  uint32_t n;
  uint16_t word(uint32_t i) const { return lsw[-static_cast<ptrdiff_t>(i)]; }
};

// Reads a number's magnitude; `tmp` holds a small number's one word.
inline Mag mag_of(Heap& h, Obj x, uint16_t& tmp) {
  if (h.is_small_number(x)) {
    tmp = h.magnitude(x);
    return {&tmp, tmp ? 1u : 0u};
  }
  return {h.digits(x), h.word_count(x)};
}

inline bool is_small(Heap& h, Obj x) { return h.is_small_number(x); }
inline bool is_one(Heap& h, Obj x) { return is_small(h, x) && h.magnitude(x) == 1; }

// Where the next result goes: word i at r[-i].
inline uint16_t* result_area(Heap& h) { return h.nsw + (h.digit_free() >> 1); }

// Makes room for a result of `words` words, keeping x and y current.
inline void room(Heap& h, uint32_t words, Obj& x, Obj& y) {
  if (!h.stress && h.free_names() / 2u > words + kArithReserveWords && h.atom_gap() >= 4) return;
  Root rx(h, x), ry(h, y);
  h.ensure_digit_space(words);
  x = rx;
  y = ry;
}

int compare_mag(const Mag& a, const Mag& b) {
  if (a.n != b.n) return a.n < b.n ? -1 : 1;
  for (uint32_t i = a.n; i-- > 0;) {
    uint16_t x = a.word(i), y = b.word(i);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// r = a + b; returns the word count (a.n >= b.n).
uint32_t add_mag(uint16_t* r, const Mag& a, const Mag& b) {
  uint32_t carry = 0, i = 0;
  for (; i < b.n; ++i) {
    uint32_t t = uint32_t(a.word(i)) + b.word(i) + carry;
    r[-static_cast<ptrdiff_t>(i)] = static_cast<uint16_t>(t);
    carry = t >> 16;
  }
  for (; i < a.n; ++i) {
    uint32_t t = uint32_t(a.word(i)) + carry;
    r[-static_cast<ptrdiff_t>(i)] = static_cast<uint16_t>(t);
    carry = t >> 16;
  }
  if (carry) r[-static_cast<ptrdiff_t>(i++)] = 1;
  return i;
}

// r = a - b with a >= b; returns the word count before stripping.
uint32_t sub_mag(uint16_t* r, const Mag& a, const Mag& b) {
  int32_t borrow = 0;
  uint32_t i = 0;
  for (; i < b.n; ++i) {
    int32_t t = int32_t(a.word(i)) - b.word(i) - borrow;
    borrow = t < 0;
    r[-static_cast<ptrdiff_t>(i)] = static_cast<uint16_t>(t);
  }
  for (; i < a.n; ++i) {
    int32_t t = int32_t(a.word(i)) - borrow;
    borrow = t < 0;
    r[-static_cast<ptrdiff_t>(i)] = static_cast<uint16_t>(t);
  }
  return a.n;
}

// Two words at a time: words i and i+1 of a stored vector (word i at p[-i])
// as one 32-bit value, word i low. In memory word i+1 comes first, so a
// 32-bit load needs its halves swapped, which is a rotation. The loops keep
// their pointers in locals: the byte-wise stores could alias anything else.
inline uint32_t load2(const uint16_t* at) {
  uint32_t x;
  std::memcpy(&x, at, 4);
  return std::rotl(x, 16);
}
inline void store2(uint16_t* at, uint32_t x) {
  x = std::rotl(x, 16);
  std::memcpy(at, &x, 4);
}

// r = a * w for one word w; returns the word count.
uint32_t mul_word(uint16_t* r, const Mag& a, uint16_t w) {
  const uint32_t n = a.n;
  const uint16_t* src = a.lsw - 1;
  uint16_t* dst = r - 1;
  uint64_t carry = 0;
#pragma GCC unroll 4
  for (uint32_t pairs = n / 2; pairs; --pairs, src -= 2, dst -= 2) {
    uint64_t t = uint64_t(load2(src)) * w + carry;
    store2(dst, static_cast<uint32_t>(t));
    carry = t >> 32;
  }
  if (n & 1) {
    uint64_t t = uint64_t(src[1]) * w + carry;
    dst[1] = static_cast<uint16_t>(t);
    carry = t >> 16;
  }
  uint32_t len = n;
  if (carry) r[-static_cast<ptrdiff_t>(len++)] = static_cast<uint16_t>(carry);
  return len;
}

// r[0..a.n) += a * w; returns the carry word.
uint16_t addmul_word(uint16_t* r, const Mag& a, uint16_t w) {
  const uint32_t n = a.n;
  const uint16_t* src = a.lsw - 1;
  uint16_t* dst = r - 1;
  uint64_t carry = 0;
#pragma GCC unroll 4
  for (uint32_t pairs = n / 2; pairs; --pairs, src -= 2, dst -= 2) {
    uint64_t t = uint64_t(load2(src)) * w + load2(dst) + carry;
    store2(dst, static_cast<uint32_t>(t));
    carry = t >> 32;
  }
  if (n & 1) {
    uint64_t t = uint64_t(src[1]) * w + dst[1] + carry;
    dst[1] = static_cast<uint16_t>(t);
    carry = t >> 16;
  }
  return static_cast<uint16_t>(carry);
}

// Schoolbook product, the shorter operand as multiplier; returns a.n + b.n.
uint32_t mul_mag(uint16_t* r, const Mag& a, const Mag& b) {
  const Mag& cand = a.n >= b.n ? a : b;
  const Mag& mult = a.n >= b.n ? b : a;
  uint32_t n = a.n + b.n;
  for (uint32_t i = 0; i < n; ++i) r[-static_cast<ptrdiff_t>(i)] = 0;
  for (uint32_t j = 0; j < mult.n; ++j) {
    uint16_t w = mult.word(j);
    if (w) r[-static_cast<ptrdiff_t>(j + cand.n)] = addmul_word(r - j, cand, w);
  }
  return n;
}

// A number of one or two words as a 64-bit value (the fast paths of sums and
// comparisons); false for longer ones.
inline bool short_value(Heap& h, Obj x, int64_t& v) {
  uint16_t aw = h.atom_word(x);
  uint64_t m;
  if (aw & 1) {
    m = h.magnitude(x);
  } else if (h.word_count(x) == 2) {
    const uint16_t* d = h.nsw + (aw >> 1);
    m = d[0] | (uint64_t(d[-1]) << 16);
  } else {
    return false;
  }
  v = h.is_negative(x) ? -int64_t(m) : int64_t(m);
  return true;
}

Obj make_two_words(Heap& h, uint32_t mag, bool negative) {
  if (mag < 0x10000) return h.make_small_number(static_cast<uint16_t>(mag), negative);
  Obj none = NIL;
  Obj also = NIL;
  room(h, 2, none, also);
  uint16_t* r = result_area(h);
  r[0] = static_cast<uint16_t>(mag);
  r[-1] = static_cast<uint16_t>(mag >> 16);
  return h.make_number_from_digits(2, negative);
}

// ---- scratch vectors, least significant word first

using Words = std::vector<uint16_t>;

void load(Heap& h, Obj x, Words& out) {
  uint16_t tmp;
  Mag m = mag_of(h, x, tmp);
  out.resize(m.n);
  for (uint32_t i = 0; i < m.n; ++i) out[i] = m.word(i);
}

void trim(Words& w) {
  while (!w.empty() && w.back() == 0) w.pop_back();
}

// A number from scratch words (may collect: the caller keeps its objects rooted).
Obj make_from_words(Heap& h, const Words& w, bool negative) {
  size_t n = w.size();
  while (n > 0 && w[n - 1] == 0) --n;
  if (n <= 1) return h.make_small_number(n ? w[0] : 0, negative);
  h.ensure_digit_space(static_cast<uint32_t>(n));
  uint16_t* r = result_area(h);
  for (size_t i = 0; i < n; ++i) r[-static_cast<ptrdiff_t>(i)] = w[i];
  return h.make_number_from_digits(static_cast<uint16_t>(n), negative);
}

int compare_words(const Words& a, const Words& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = a.size(); i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

// a -= b, a >= b.
void sub_words(Words& a, const Words& b) {
  int32_t borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int32_t t = int32_t(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
    borrow = t < 0;
    a[i] = static_cast<uint16_t>(t);
  }
  trim(a);
}

void add_one(Words& a) {
  for (auto& w : a)
    if (++w != 0) return;
  a.push_back(1);
}

unsigned trailing_zero_bits(const Words& a) {
  unsigned bits = 0;
  for (uint16_t w : a) {
    if (w) return bits + std::countr_zero(w);
    bits += 16;
  }
  return bits;
}

void shift_right(Words& a, unsigned bits) {
  size_t words = bits / 16;
  unsigned b = bits % 16;
  if (words >= a.size()) {
    a.clear();
    return;
  }
  a.erase(a.begin(), a.begin() + static_cast<ptrdiff_t>(words));
  if (b) {
    for (size_t i = 0; i < a.size(); ++i) {
      uint32_t hi = i + 1 < a.size() ? a[i + 1] : 0;
      a[i] = static_cast<uint16_t>((a[i] >> b) | (hi << (16 - b)));
    }
  }
  trim(a);
}

void shift_left(Words& a, unsigned bits) {
  size_t words = bits / 16;
  unsigned b = bits % 16;
  if (b) {
    uint16_t carry = 0;
    for (auto& w : a) {
      uint16_t next = static_cast<uint16_t>(w >> (16 - b));
      w = static_cast<uint16_t>((w << b) | carry);
      carry = next;
    }
    if (carry) a.push_back(carry);
  }
  a.insert(a.begin(), words, 0);
}

// q = u / v, r = u % v on 32-bit limbs, v at least two limbs or one limb,
// u >= v (normalised long division, one trial digit per quotient limb).
void divide_limbs(const std::vector<uint32_t>& u, const std::vector<uint32_t>& v, std::vector<uint32_t>& q,
                  std::vector<uint32_t>& r) {
  size_t m = u.size(), n = v.size();
  if (n == 1) {
    q.assign(m, 0);
    uint64_t rem = 0;
    for (size_t i = m; i-- > 0;) {
      uint64_t t = (rem << 32) | u[i];
      q[i] = static_cast<uint32_t>(t / v[0]);
      rem = t % v[0];
    }
    r.assign(1, static_cast<uint32_t>(rem));
    return;
  }
  unsigned s = static_cast<unsigned>(std::countl_zero(v[n - 1]));
  std::vector<uint32_t> vn(n), un(m + 1);
  for (size_t i = n - 1; i > 0; --i) vn[i] = (v[i] << s) | (s ? v[i - 1] >> (32 - s) : 0);
  vn[0] = v[0] << s;
  un[m] = s ? u[m - 1] >> (32 - s) : 0;
  for (size_t i = m - 1; i > 0; --i) un[i] = (u[i] << s) | (s ? u[i - 1] >> (32 - s) : 0);
  un[0] = u[0] << s;
  q.assign(m - n + 1, 0);
  const uint64_t top = vn[n - 1], next = vn[n - 2];
  constexpr uint64_t kBase = uint64_t(1) << 32;
  for (size_t j = m - n + 1; j-- > 0;) {
    uint64_t num = (uint64_t(un[j + n]) << 32) | un[j + n - 1];
    uint64_t qhat = num / top, rhat = num % top;
    while (qhat >= kBase || qhat * next > ((rhat << 32) | un[j + n - 2])) {
      --qhat;
      rhat += top;
      if (rhat >= kBase) break;
    }
    int64_t borrow = 0;
    uint64_t carry = 0;
    for (size_t i = 0; i < n; ++i) {
      uint64_t p = qhat * vn[i] + carry;
      carry = p >> 32;
      int64_t t = int64_t(un[i + j]) - int64_t(p & 0xFFFFFFFFu) - borrow;
      un[i + j] = static_cast<uint32_t>(t);
      borrow = t < 0;
    }
    int64_t t = int64_t(un[j + n]) - int64_t(carry) - borrow;
    un[j + n] = static_cast<uint32_t>(t);
    if (t < 0) {  // the trial digit was one too large: add the divisor back
      --qhat;
      uint64_t c = 0;
      for (size_t i = 0; i < n; ++i) {
        uint64_t sum = uint64_t(un[i + j]) + vn[i] + c;
        un[i + j] = static_cast<uint32_t>(sum);
        c = sum >> 32;
      }
      un[j + n] = static_cast<uint32_t>(un[j + n] + c);
    }
    q[j] = static_cast<uint32_t>(qhat);
  }
  r.assign(n, 0);
  for (size_t i = 0; i < n; ++i) r[i] = (un[i] >> s) | (s ? uint32_t(uint64_t(un[i + 1]) << (32 - s)) : 0);
}

// q = u / v, r = u % v for magnitudes with v not zero (normalised long
// division in base 65536).
void divide_words(const Words& u, const Words& v, Words& q, Words& r) {
  size_t m = u.size(), n = v.size();
  if (m < n || compare_words(u, v) < 0) {
    q.clear();
    r = u;
    return;
  }
  if (n == 1) {
    q.assign(m, 0);
    uint32_t rem = 0;
    for (size_t i = m; i-- > 0;) {
      uint32_t t = (rem << 16) | u[i];
      q[i] = static_cast<uint16_t>(t / v[0]);
      rem = t % v[0];
    }
    trim(q);
    r.assign(1, static_cast<uint16_t>(rem));
    trim(r);
    return;
  }
  // Long division on 32-bit limbs (pairs of words), normalised so the
  // divisor's top limb has its high bit set.
  std::vector<uint32_t> ul((m + 1) / 2 + 1, 0), vl((n + 1) / 2, 0);
  for (size_t i = 0; i < m; ++i) ul[i / 2] |= uint32_t(u[i]) << (16 * (i % 2));
  for (size_t i = 0; i < n; ++i) vl[i / 2] |= uint32_t(v[i]) << (16 * (i % 2));
  while (vl.back() == 0) vl.pop_back();
  ul.pop_back();
  while (ul.size() > 1 && ul.back() == 0) ul.pop_back();
  std::vector<uint32_t> ql, rl;
  divide_limbs(ul, vl, ql, rl);
  q.assign(ql.size() * 2, 0);
  for (size_t i = 0; i < ql.size(); ++i) {
    q[2 * i] = static_cast<uint16_t>(ql[i]);
    q[2 * i + 1] = static_cast<uint16_t>(ql[i] >> 16);
  }
  r.assign(rl.size() * 2, 0);
  for (size_t i = 0; i < rl.size(); ++i) {
    r[2 * i] = static_cast<uint16_t>(rl[i]);
    r[2 * i + 1] = static_cast<uint16_t>(rl[i] >> 16);
  }
  trim(q);
  trim(r);
}

// Thread-confined scratch space, reused so division allocates rarely.
struct Scratch {
  Words a, b, q, r;
};
Scratch& scratch() {
  static Scratch s;
  return s;
}

}  // namespace

int compare_numbers(Heap& h, Obj x, Obj y) {
  int64_t a, b;
  if (short_value(h, x, a) && short_value(h, y, b)) return (a > b) - (a < b);
  bool nx = h.is_negative(x), ny = h.is_negative(y);
  if (nx != ny) return nx ? -1 : 1;
  uint16_t ta, tb;
  int c = compare_mag(mag_of(h, x, ta), mag_of(h, y, tb));
  return nx ? -c : c;
}

bool numbers_equal(Heap& h, Obj x, Obj y) { return x == y || compare_numbers(h, x, y) == 0; }

namespace {

// Operands of more than two words: word by word in the digit area.
[[gnu::noinline]] Obj add_long(Heap& h, Obj x, Obj y, bool sx, bool sy) {
  uint16_t ta, tb;
  uint32_t need = std::max(mag_of(h, x, ta).n, mag_of(h, y, tb).n) + 1;
  room(h, need, x, y);
  Mag a = mag_of(h, x, ta), b = mag_of(h, y, tb);
  uint16_t* r = result_area(h);
  if (sx == sy) {
    uint32_t n = a.n >= b.n ? add_mag(r, a, b) : add_mag(r, b, a);
    return h.make_number_from_digits(static_cast<uint16_t>(n), sx);
  }
  int c = compare_mag(a, b);
  if (c == 0) return h.make_small_number(0, false);
  uint32_t n = c > 0 ? sub_mag(r, a, b) : sub_mag(r, b, a);
  return h.make_number_from_digits(static_cast<uint16_t>(n), c > 0 ? sx : sy);
}

// Each operand is classified once, by its atom-table word (odd for a small
// number) and its definition word (magnitude or word count). Operands of one
// and two words are added in 64-bit arithmetic.
Obj add_signed(Heap& h, Obj x, Obj y, bool flip_y) {
  const uint16_t awx = h.atom_word(x), awy = h.atom_word(y);
  const uint16_t dx = h.ds[x >> 1], dy = h.ds[y >> 1];
  const bool smx = awx & 1, smy = awy & 1;
  if (smy && dy == 0) return x;
  if (smx && dx == 0) return flip_y ? negate_number(h, y) : y;
  bool sx = h.is_negative(x), sy = h.is_negative(y) != flip_y;
  if (smx && smy) {
    int32_t a = sx ? -int32_t(dx) : dx;
    int32_t b = sy ? -int32_t(dy) : dy;
    int32_t s = a + b;
    return make_two_words(h, static_cast<uint32_t>(s < 0 ? -s : s), s < 0);
  }
  if (!(smx || dx == 2) || !(smy || dy == 2)) return add_long(h, x, y, sx, sy);
  auto value = [&h](uint16_t aw, bool small, uint16_t d, bool negative) {
    uint64_t m = small ? d : (h.nsw[aw >> 1] | (uint64_t(h.nsw[(aw >> 1) - 1]) << 16));
    return negative ? -int64_t(m) : int64_t(m);
  };
  int64_t sum = value(awx, smx, dx, sx) + value(awy, smy, dy, sy);
  room(h, 3, x, y);  // what the general path asks: the longer operand's two words and one
  uint64_t m = sum < 0 ? 0 - uint64_t(sum) : uint64_t(sum);
  if (m < 0x10000) return h.make_small_number(static_cast<uint16_t>(m), sum < 0);
  uint16_t* r = result_area(h);
  r[0] = static_cast<uint16_t>(m);
  r[-1] = static_cast<uint16_t>(m >> 16);
  if (m < (uint64_t(1) << 32)) return h.make_number_from_digits(2, sum < 0);
  r[-2] = static_cast<uint16_t>(m >> 32);
  return h.make_number_from_digits(3, sum < 0);
}

}  // namespace

Obj add_numbers(Heap& h, Obj x, Obj y) { return add_signed(h, x, y, false); }
Obj subtract_numbers(Heap& h, Obj x, Obj y) { return add_signed(h, x, y, true); }

Obj negate_number(Heap& h, Obj x) {
  if (is_small(h, x)) return h.make_small_number(h.magnitude(x), !h.is_negative(x));
  Obj none = NIL;
  room(h, h.word_count(x), x, none);
  uint16_t tmp;
  Mag a = mag_of(h, x, tmp);
  uint16_t* r = result_area(h);
  for (uint32_t i = 0; i < a.n; ++i) r[-static_cast<ptrdiff_t>(i)] = a.word(i);
  return h.make_number_from_digits(static_cast<uint16_t>(a.n), !h.is_negative(x));
}

Obj multiply_numbers(Heap& h, Obj x, Obj y) {
  if (h.is_zero(y)) return y;
  if (h.is_zero(x)) return x;
  if (is_one(h, x)) return h.is_negative(x) ? negate_number(h, y) : y;
  if (is_one(h, y)) return h.is_negative(y) ? negate_number(h, x) : x;
  bool neg = h.is_negative(x) != h.is_negative(y);
  if (is_small(h, x) && is_small(h, y))
    return make_two_words(h, uint32_t(h.magnitude(x)) * h.magnitude(y), neg);
  uint16_t ta, tb;
  uint32_t need = mag_of(h, x, ta).n + mag_of(h, y, tb).n;
  room(h, need, x, y);
  Mag a = mag_of(h, x, ta), b = mag_of(h, y, tb);
  uint16_t* r = result_area(h);
  uint32_t n;
  if (b.n == 1)
    n = mul_word(r, a, b.word(0));
  else if (a.n == 1)
    n = mul_word(r, b, a.word(0));
  else
    n = mul_mag(r, a, b);
  return h.make_number_from_digits(static_cast<uint16_t>(n), neg);
}

void divide_numbers(Heap& h, Obj x, Obj y, Obj* quotient, Obj* remainder) {
  bool nx = h.is_negative(x), ny = h.is_negative(y);
  if (h.is_zero(x)) {
    if (quotient) *quotient = x;
    if (remainder) *remainder = x;
    return;
  }
  if (is_small(h, x) && is_small(h, y)) {
    uint32_t a = h.magnitude(x), b = h.magnitude(y);
    uint32_t q = a / b, r = a % b;
    if (r != 0 && nx) {
      ++q;
      r = b - r;
    }
    Obj qo = h.make_small_number(static_cast<uint16_t>(q), nx != ny);
    if (remainder) {
      Root rq(h, qo);
      *remainder = h.make_small_number(static_cast<uint16_t>(r), false);
      qo = rq;
    }
    if (quotient) *quotient = qo;
    return;
  }
  Scratch& s = scratch();
  load(h, x, s.a);
  load(h, y, s.b);
  divide_words(s.a, s.b, s.q, s.r);
  if (!s.r.empty() && nx) {
    add_one(s.q);
    Words d = s.b;
    sub_words(d, s.r);
    s.r = d;
  }
  // A collection does no arithmetic, so the scratch survives the making.
  Obj qo = make_from_words(h, s.q, nx != ny);
  if (remainder) {
    Root rq(h, qo);
    *remainder = make_from_words(h, s.r, false);
    qo = rq;
  }
  if (quotient) *quotient = qo;
}

Obj gcd_numbers(Heap& h, Obj x, Obj y) {
  if (is_small(h, x) && is_small(h, y)) {
    uint32_t a = h.magnitude(x), b = h.magnitude(y);
    if (a == 0 || b == 0) return h.make_small_number(static_cast<uint16_t>(a | b), false);
    unsigned k = std::countr_zero(a | b);
    a >>= std::countr_zero(a);
    b >>= std::countr_zero(b);
    while (a != b) {
      if (a > b) {
        a -= b;
        a >>= std::countr_zero(a);
      } else {
        b -= a;
        b >>= std::countr_zero(b);
      }
    }
    return h.make_small_number(static_cast<uint16_t>(a << k), false);
  }
  Words a, b;
  load(h, x, a);
  load(h, y, b);
  if (a.empty() || b.empty()) return make_from_words(h, a.empty() ? b : a, false);
  unsigned k = std::min(trailing_zero_bits(a), trailing_zero_bits(b));
  shift_right(a, trailing_zero_bits(a));
  shift_right(b, trailing_zero_bits(b));
  for (int c; (c = compare_words(a, b)) != 0;) {
    Words& big = c > 0 ? a : b;
    const Words& lesser = c > 0 ? b : a;
    sub_words(big, lesser);
    shift_right(big, trailing_zero_bits(big));
  }
  shift_left(a, k);
  return make_from_words(h, a, false);
}

bool number_to_int64(Heap& h, Obj n, int64_t* out) {
  uint16_t tmp;
  Mag m = mag_of(h, n, tmp);
  if (m.n > 4 || (m.n == 4 && (m.word(3) & 0x8000))) return false;
  uint64_t v = 0;
  for (uint32_t i = m.n; i-- > 0;) v = (v << 16) | m.word(i);
  *out = h.is_negative(n) ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
  return true;
}

uint32_t number_text_estimate(Heap& h, Obj n) {
  uint32_t k = h.sbw(sb::radix_width);
  uint32_t w = is_small(h, n) ? 1 : h.word_count(n);
  return std::min<uint32_t>(0xFFFF, (k + 2) * (w + 1));
}

size_t write_number_text(Heap& h, Obj n) {
  {
    Root rn(h, n);
    h.ensure_name_space(number_text_estimate(h, n) + 1);
    n = rn;
  }
  uint32_t radix = std::clamp<uint32_t>(h.radix(), 2, 36);
  // Largest power of the radix that fits a word: one division per chunk.
  uint32_t chunk = radix, per_chunk = 1;
  while (chunk * radix <= 0xFFFF) {
    chunk *= radix;
    ++per_chunk;
  }
  Words w;
  load(h, n, w);
  // Digits least significant first, then copied out in reading order.
  std::vector<char> digits;
  digits.reserve(w.size() * 5 + 3);
  while (!w.empty()) {
    uint32_t rem = 0;
    for (size_t i = w.size(); i-- > 0;) {
      uint32_t t = (rem << 16) | w[i];
      w[i] = static_cast<uint16_t>(t / chunk);
      rem = t % chunk;
    }
    trim(w);
    for (uint32_t d = 0; d < per_chunk && (rem || !w.empty()); ++d) {
      uint32_t v = rem % radix;
      rem /= radix;
      digits.push_back(static_cast<char>(v < 10 ? '0' + v : 'A' + v - 10));
    }
  }
  if (digits.empty()) digits.push_back('0');
  if (digits.back() >= 'A') digits.push_back('0');
  if (h.is_negative(n)) digits.push_back('-');
  uint8_t* out = h.ns() + h.name_free();
  for (size_t i = 0; i < digits.size(); ++i) out[i] = static_cast<uint8_t>(digits[digits.size() - 1 - i]);
  out[digits.size()] = 0;
  return digits.size();
}

}  // namespace kai
