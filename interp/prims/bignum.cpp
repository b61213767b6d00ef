// Magnitude arithmetic in base 65536 and the making of results.
//
// Sums, differences and products are written straight into the digit area
// below digit_free and committed in place. Quotients, remainders and GCDs are
// worked out in scratch vectors (least significant word first) and then
// copied into place, since they need normalised working copies anyway.
#include "interp/prims/bignum.h"

#include <algorithm>
#include <bit>
#include <cmath>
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
  if (!h.stress && h.free_names() / kDigitBytes > words + kArithReserveWords && h.atom_gap() >= 2 * kWordBytes) return;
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
  Word aw = h.atom_word(x);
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

// ---- scratch vectors of 32-bit limbs, least significant limb first

using Limbs = std::vector<uint32_t>;

// The magnitude `m` as limbs (two words each), with `extra` zero limbs above.
void load_limbs(const Mag& m, Limbs& out, size_t extra = 0) {
  size_t pairs = m.n / 2;
  out.resize(pairs + (m.n & 1) + extra);
  const uint16_t* src = m.lsw - 1;
  for (size_t i = 0; i < pairs; ++i, src -= 2) out[i] = load2(src);
  if (m.n & 1) out[pairs] = src[1];
  for (size_t i = pairs + (m.n & 1); i < out.size(); ++i) out[i] = 0;
}

// The magnitude `m` as 64-bit limbs (four words each), with `extra` zero
// limbs above.
void load_limbs64(const Mag& m, std::vector<uint64_t>& out, size_t extra = 0) {
  size_t quads = m.n / 4, n = (m.n + 3) / 4;
  out.resize(n + extra);
  for (size_t i = n; i < n + extra; ++i) out[i] = 0;
  const uint16_t* src = m.lsw - 1;
  for (size_t i = 0; i < quads; ++i, src -= 4) out[i] = load2(src) | uint64_t(load2(src - 2)) << 32;
  if (quads < n) {
    uint64_t top = 0;
    for (uint32_t i = 4 * static_cast<uint32_t>(quads); i < m.n; ++i) top |= uint64_t(m.word(i)) << (16 * (i % 4));
    out[quads] = top;
  }
}

inline size_t limb_length(const uint32_t* a, size_t n) {
  while (n > 0 && a[n - 1] == 0) --n;
  return n;
}

inline size_t limb_length64(const uint64_t* a, size_t n) {
  while (n > 0 && a[n - 1] == 0) --n;
  return n;
}

// The low `words` words of the limbs p written as a result's digits (room
// already made).
void store_limbs64(Heap& h, const uint64_t* p, size_t words) {
  uint16_t* dst = result_area(h) - 1;
  size_t i = 0;
  for (; i + 4 <= words; i += 4, dst -= 4) {
    store2(dst, static_cast<uint32_t>(p[i / 4]));
    store2(dst - 2, static_cast<uint32_t>(p[i / 4] >> 32));
  }
  for (; i < words; ++i, --dst) dst[1] = static_cast<uint16_t>(p[i / 4] >> (16 * (i % 4)));
}

// A number from `n` 64-bit limbs (may collect: the caller keeps its objects
// rooted).
Obj make_from_limbs64(Heap& h, const uint64_t* a, size_t n, bool negative) {
  n = limb_length64(a, n);
  if (n == 0) return h.make_small_number(0, negative);
  size_t words = 4 * n - static_cast<size_t>(std::countl_zero(a[n - 1])) / 16;
  if (words == 1) return h.make_small_number(static_cast<uint16_t>(a[0]), negative);
  h.ensure_digit_space(static_cast<uint32_t>(words));
  store_limbs64(h, a, words);
  return h.make_number_from_digits(static_cast<Word>(words), negative);
}

// q = u / v and the remainder left in u[0..n), for u of m + 1 limbs (the top
// one free for the normalising shift) and v of n limbs, m >= n, v's top limb
// not zero. v is normalised in place and shifted back; q has m - n + 1
// limbs. Knuth's long division on 64-bit limbs, one trial limb per quotient
// limb, corrected by the divisor's second limb and at most one add-back.
void divide_core(uint64_t* u, size_t m, uint64_t* v, size_t n, uint64_t* q) {
  using u128 = unsigned __int128;
  if (n == 1) {
    const uint64_t d = v[0];
    if (d >> 32 == 0) {  // by halves: the machine's 64-by-32 division
      uint64_t rem = 0;
      for (size_t i = m; i-- > 0;) {
        uint64_t hi = (rem << 32) | (u[i] >> 32);
        uint64_t qh = hi / d;
        rem = hi % d;
        uint64_t lo = (rem << 32) | (u[i] & 0xFFFFFFFFu);
        q[i] = (qh << 32) | (lo / d);
        rem = lo % d;
      }
      u[0] = rem;
    } else {
      u128 rem = 0;
      for (size_t i = m; i-- > 0;) {
        u128 t = (rem << 64) | u[i];
        q[i] = static_cast<uint64_t>(t / d);
        rem = t % d;
      }
      u[0] = static_cast<uint64_t>(rem);
    }
    return;
  }
  const unsigned s = static_cast<unsigned>(std::countl_zero(v[n - 1]));
  if (s) {
    for (size_t i = n - 1; i > 0; --i) v[i] = (v[i] << s) | (v[i - 1] >> (64 - s));
    v[0] <<= s;
    u[m] = u[m - 1] >> (64 - s);
    for (size_t i = m - 1; i > 0; --i) u[i] = (u[i] << s) | (u[i - 1] >> (64 - s));
    u[0] <<= s;
  } else {
    u[m] = 0;
  }
  const uint64_t top = v[n - 1], next = v[n - 2];
  for (size_t j = m - n + 1; j-- > 0;) {
    uint64_t* uj = u + j;
    u128 num = (u128(uj[n]) << 64) | uj[n - 1];
    u128 qhat = num / top, rhat = num % top;
    while ((qhat >> 64) || u128(static_cast<uint64_t>(qhat)) * next > ((rhat << 64) | uj[n - 2])) {
      --qhat;
      rhat += top;
      if (rhat >> 64) break;
    }
    uint64_t qh = static_cast<uint64_t>(qhat), carry = 0, borrow = 0;
    for (size_t i = 0; i < n; ++i) {  // uj -= qh * v
      u128 p = u128(qh) * v[i] + carry;
      carry = static_cast<uint64_t>(p >> 64);
      uint64_t low = static_cast<uint64_t>(p), t = uj[i] - low;
      uint64_t b = uj[i] < low;
      uj[i] = t - borrow;
      borrow = b | (t < borrow);
    }
    u128 take = u128(carry) + borrow;
    bool over = u128(uj[n]) < take;
    uj[n] -= static_cast<uint64_t>(take);
    if (over) {  // the trial limb was one too large: add the divisor back
      --qh;
      uint64_t c = 0;
      for (size_t i = 0; i < n; ++i) {
        u128 sum = u128(uj[i]) + v[i] + c;
        uj[i] = static_cast<uint64_t>(sum);
        c = static_cast<uint64_t>(sum >> 64);
      }
      uj[n] += c;
    }
    q[j] = qh;
  }
  if (s) {  // the remainder and the divisor back to scale
    for (size_t i = 0; i + 1 < n; ++i) u[i] = (u[i] >> s) | (u[i + 1] << (64 - s));
    u[n - 1] >>= s;
    for (size_t i = 0; i + 1 < n; ++i) v[i] = (v[i] >> s) | (v[i + 1] << (64 - s));
    v[n - 1] >>= s;
  }
}

// a[0..n) /= D*D in place, the remainder as its low and high chunks: two
// divisions by D in one pass (a constant D lets the compiler multiply by its
// inverse), the second taking the first's quotient limbs
// as they come, so the two run side by side.
template <uint32_t D>
void divide_by_twice(uint32_t* a, size_t n, uint32_t* rem) {
  uint64_t low = 0, high = 0;
  for (size_t i = n; i-- > 0;) {
    uint64_t t = (low << 32) | a[i];
    uint64_t q = t / D;
    low = t % D;
    uint64_t u = (high << 32) | q;
    a[i] = static_cast<uint32_t>(u / D);
    high = u % D;
  }
  rem[0] = static_cast<uint32_t>(low);
  rem[1] = static_cast<uint32_t>(high);
}
// a[0..n) /= d in place; returns the remainder.
uint32_t divide_by(uint32_t* a, size_t n, uint32_t d) {
  uint64_t rem = 0;
  for (size_t i = n; i-- > 0;) {
    uint64_t t = (rem << 32) | a[i];
    a[i] = static_cast<uint32_t>(t / d);
    rem = t % d;
  }
  return static_cast<uint32_t>(rem);
}

// ---- products on 64-bit limbs

// r[0..na+nb) = a * b, schoolbook.
void mul_school(uint64_t* r, const uint64_t* a, size_t na, const uint64_t* b, size_t nb) {
  for (size_t i = 0; i < na + nb; ++i) r[i] = 0;
  for (size_t i = 0; i < nb; ++i) {
    const uint64_t w = b[i];
    if (w == 0) continue;
    uint64_t* ri = r + i;
    uint64_t carry = 0;
    for (size_t j = 0; j < na; ++j) {
      unsigned __int128 t = static_cast<unsigned __int128>(a[j]) * w + ri[j] + carry;
      ri[j] = static_cast<uint64_t>(t);
      carry = static_cast<uint64_t>(t >> 64);
    }
    ri[na] = carry;
  }
}

// r[0..n) += a[0..na), the carry running on up to r[n); na <= n.
void add_into(uint64_t* r, size_t n, const uint64_t* a, size_t na) {
  unsigned char c = 0;
  size_t i = 0;
  for (; i < na; ++i) {
    uint64_t t = r[i] + a[i];
    uint64_t u = t + c;
    c = (t < a[i]) | (u < t);
    r[i] = u;
  }
  for (; c && i < n; ++i) c = ++r[i] == 0;
}

// r[0..n) -= a[0..na), r at least a.
void sub_from(uint64_t* r, size_t n, const uint64_t* a, size_t na) {
  unsigned char borrow = 0;
  size_t i = 0;
  for (; i < na; ++i) {
    uint64_t t = r[i] - a[i];
    unsigned char b1 = r[i] < a[i];
    r[i] = t - borrow;
    borrow = b1 | (t < borrow);
  }
  for (; borrow && i < n; ++i) borrow = r[i]-- == 0;
}

// Below this many limbs in the shorter operand the schoolbook product wins
// (a sweep of sizes in instruction counts: 24 to 32 limbs are alike).
constexpr size_t kKaratsubaLimbs = 24;

// The room karatsuba() takes at `tmp` for a longer operand of n limbs.
inline size_t karatsuba_scratch(size_t n) { return 6 * n + 64; }

// r[0..na+nb) = a * b for na >= nb: Karatsuba's three half products,
// schoolbook below the threshold, and an operand more than twice the other's
// length taken in pieces of the shorter one's length.
void karatsuba(uint64_t* r, const uint64_t* a, size_t na, const uint64_t* b, size_t nb, uint64_t* tmp) {
  if (nb < kKaratsubaLimbs) {
    mul_school(r, a, na, b, nb);
    return;
  }
  size_t k = (na + 1) / 2;
  if (nb <= k) {  // a in pieces of nb limbs, each product added in place
    for (size_t i = 0; i < na + nb; ++i) r[i] = 0;
    for (size_t at = 0; at < na; at += nb) {
      size_t len = std::min(nb, na - at);
      if (len >= nb)
        karatsuba(tmp, a + at, len, b, nb, tmp + len + nb);
      else
        karatsuba(tmp, b, nb, a + at, len, tmp + len + nb);
      add_into(r + at, na + nb - at, tmp, len + nb);
    }
    return;
  }
  // a = a1*B^k + a0, b = b1*B^k + b0; a0*b0 and a1*b1 go straight into r.
  const size_t ha = na - k, hb = nb - k;
  karatsuba(r, a, k, b, k, tmp);
  karatsuba(r + 2 * k, a + k, ha, b + k, hb, tmp);
  uint64_t* sa = tmp;
  uint64_t* sb = tmp + k + 1;
  uint64_t* mid = tmp + 2 * k + 2;
  for (size_t i = 0; i <= k; ++i) sa[i] = sb[i] = 0;
  for (size_t i = 0; i < k; ++i) sa[i] = a[i], sb[i] = b[i];
  add_into(sa, k + 1, a + k, ha);
  add_into(sb, k + 1, b + k, hb);
  size_t la = limb_length64(sa, k + 1), lb = limb_length64(sb, k + 1);
  if (la < lb) {
    std::swap(sa, sb);
    std::swap(la, lb);
  }
  size_t lm = la + lb;
  if (lb == 0)
    lm = 0;
  else
    karatsuba(mid, sa, la, sb, lb, mid + lm);
  sub_from(mid, lm, r, limb_length64(r, 2 * k));
  sub_from(mid, lm, r + 2 * k, limb_length64(r + 2 * k, ha + hb));
  add_into(r + k, na + nb - k, mid, limb_length64(mid, lm));
}

// Thread-confined scratch space, reused so arithmetic allocates rarely.
struct Scratch {
  Limbs u;
  std::vector<uint64_t> pa, pb, pr;
  std::vector<uint64_t> ga, gb, g1, g2;
};
Scratch& scratch() {
  static Scratch s;
  return s;
}

// ---- Lehmer's GCD on 64-bit limbs

using Limbs64 = std::vector<uint64_t>;

void trim64(Limbs64& a) {
  while (!a.empty() && a.back() == 0) a.pop_back();
}

int compare64(const Limbs64& a, const Limbs64& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = a.size(); i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

// a mod b through the long division (b not zero).
void reduce64(Limbs64& a, const Limbs64& b) {
  Scratch& s = scratch();
  size_t m = a.size(), n = b.size();
  if (m < n) return;
  s.pb.assign(b.begin(), b.end());
  a.push_back(0);
  s.pr.resize(m - n + 1);
  divide_core(a.data(), m, s.pb.data(), n, s.pr.data());
  a.resize(n);
  trim64(a);
}

// 62 bits of x from bit `shift` up.
inline int64_t window62(const Limbs64& x, size_t shift) {
  size_t i = shift / 64;
  unsigned s = shift % 64;
  if (i >= x.size()) return 0;
  unsigned __int128 w = x[i];
  if (i + 1 < x.size()) w |= static_cast<unsigned __int128>(x[i + 1]) << 64;
  return static_cast<int64_t>(static_cast<uint64_t>(w >> s) & ((uint64_t(1) << 62) - 1));
}

// out = p*x - q*y on n limbs, for p, q at least 0 and a result at least 0.
void combine64(uint64_t* out, const uint64_t* x, const uint64_t* y, size_t n, uint64_t p, uint64_t q) {
  unsigned __int128 cx = 0, cy = 0;
  uint64_t borrow = 0;
  for (size_t i = 0; i < n; ++i) {
    cx += static_cast<unsigned __int128>(p) * x[i];
    cy += static_cast<unsigned __int128>(q) * y[i];
    uint64_t lx = static_cast<uint64_t>(cx), ly = static_cast<uint64_t>(cy);
    cx >>= 64;
    cy >>= 64;
    uint64_t d = lx - ly;
    uint64_t b = (lx < ly) | (d < borrow);
    out[i] = d - borrow;
    borrow = b;
  }
}

// out = p*a + q*b with p and q of opposite signs (or one of them 0), a and
// b of one length.
void cosequence64(Limbs64& out, const Limbs64& a, const Limbs64& b, int64_t p, int64_t q) {
  out.resize(a.size());
  if (q <= 0)
    combine64(out.data(), a.data(), b.data(), a.size(), static_cast<uint64_t>(p), static_cast<uint64_t>(-q));
  else
    combine64(out.data(), b.data(), a.data(), a.size(), static_cast<uint64_t>(q), static_cast<uint64_t>(-p));
  trim64(out);
}

// gcd(a, b) into a. Each round runs Euclid's algorithm on the leading 62
// bits of both for as long as the quotients are certain (the two-sided test
// of Lehmer's method), then applies the steps taken to the whole numbers at
// once; a round that can take no step does one long division.
void gcd64(Limbs64& a, Limbs64& b, Limbs64& t1, Limbs64& t2) {
  if (compare64(a, b) < 0) std::swap(a, b);
  while (b.size() > 1) {
    size_t n = a.size();
    size_t bits = 64 * (n - 1) + (64 - static_cast<size_t>(std::countl_zero(a[n - 1])));
    size_t shift = bits - 62;
    int64_t x = window62(a, shift), y = window62(b, shift);
    int64_t A = 1, B = 0, C = 0, D = 1;
    while (y + C != 0 && y + D != 0) {
      int64_t q = (x + A) / (y + C);
      if (q != (x + B) / (y + D)) break;
      int64_t t = A - q * C;
      A = C;
      C = t;
      t = B - q * D;
      B = D;
      D = t;
      t = x - q * y;
      x = y;
      y = t;
    }
    if (B == 0) {
      reduce64(a, b);
      std::swap(a, b);
      continue;
    }
    b.resize(a.size(), 0);  // either may lead in the combinations
    cosequence64(t1, a, b, A, B);
    cosequence64(t2, a, b, C, D);
    std::swap(a, t1);
    std::swap(b, t2);
  }
  if (b.empty()) return;
  uint64_t d = b[0];
  unsigned __int128 rem = 0;
  for (size_t i = a.size(); i-- > 0;) rem = ((rem << 64) | a[i]) % d;
  uint64_t c = static_cast<uint64_t>(rem);
  while (c) {
    uint64_t t = d % c;
    d = c;
    c = t;
  }
  a.assign(1, d);
}

void load64(const Mag& m, Limbs64& out) {
  out.assign((m.n + 3) / 4, 0);
  for (uint32_t i = 0; i < m.n; ++i) out[i / 4] |= uint64_t(m.word(i)) << (16 * (i % 4));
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
    return h.make_number_from_digits(static_cast<Word>(n), sx);
  }
  int c = compare_mag(a, b);
  if (c == 0) return h.make_small_number(0, false);
  uint32_t n = c > 0 ? sub_mag(r, a, b) : sub_mag(r, b, a);
  return h.make_number_from_digits(static_cast<Word>(n), c > 0 ? sx : sy);
}

// Each operand is classified once, by its atom-table word (odd for a small
// number) and its definition word (magnitude or word count). Operands of one
// and two words are added in 64-bit arithmetic.
Obj add_signed(Heap& h, Obj x, Obj y, bool flip_y) {
  const Word awx = h.atom_word(x), awy = h.atom_word(y);
  const Word dx = h.ds[widx(x)], dy = h.ds[widx(y)];
  const bool smx = awx & 1, smy = awy & 1;
  if (smy && dy == 0) return x;
  if (smx && dx == 0) return flip_y ? negate_number(h, y) : y;
  bool sx = h.is_negative(x), sy = h.is_negative(y) != flip_y;
  if (smx && smy) {
    int32_t a = sx ? -int32_t(dx) : int32_t(dx);
    int32_t b = sy ? -int32_t(dy) : int32_t(dy);
    int32_t s = a + b;
    return make_two_words(h, static_cast<uint32_t>(s < 0 ? -s : s), s < 0);
  }
  if (!(smx || dx == 2) || !(smy || dy == 2)) return add_long(h, x, y, sx, sy);
  auto value = [&h](Word aw, bool small, Word d, bool negative) {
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
  return h.make_number_from_digits(static_cast<Word>(a.n), !h.is_negative(x));
}

namespace {

// From this many words in each operand on, products go by 64-bit limbs
// rather than in place by words (16 bits by 32), which the copying does not
// outweigh below it (measured in instruction counts).
constexpr uint32_t kLimbProductWords = 4;

// Long operands (room already made): Karatsuba on limbs in scratch, the
// product copied into place.
[[gnu::noinline]] Obj multiply_long(Heap& h, const Mag& a, const Mag& b, bool neg) {
  Scratch& s = scratch();
  const Mag& big = a.n >= b.n ? a : b;
  const Mag& lesser = a.n >= b.n ? b : a;
  load_limbs64(big, s.pa);
  load_limbs64(lesser, s.pb);
  size_t na = s.pa.size(), nb = s.pb.size();
  s.pr.resize(na + nb + karatsuba_scratch(na));
  karatsuba(s.pr.data(), s.pa.data(), na, s.pb.data(), nb, s.pr.data() + na + nb);
  uint32_t words = a.n + b.n;
  store_limbs64(h, s.pr.data(), words);
  return h.make_number_from_digits(static_cast<Word>(words), neg);
}

}  // namespace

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
  if (std::min(a.n, b.n) >= kLimbProductWords) return multiply_long(h, a, b, neg);
  uint16_t* r = result_area(h);
  uint32_t n;
  if (b.n == 1)
    n = mul_word(r, a, b.word(0));
  else if (a.n == 1)
    n = mul_word(r, b, a.word(0));
  else
    n = mul_mag(r, a, b);
  return h.make_number_from_digits(static_cast<Word>(n), neg);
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
  uint16_t ta, tb;
  Mag a = mag_of(h, x, ta), b = mag_of(h, y, tb);
  if (a.n <= 4 && b.n <= 4) {  // both within 64 bits: the machine's division
    uint64_t av = 0, bv = 0;
    for (uint32_t i = a.n; i-- > 0;) av = (av << 16) | a.word(i);
    for (uint32_t i = b.n; i-- > 0;) bv = (bv << 16) | b.word(i);
    uint64_t q = av / bv, r = av % bv;
    if (r != 0 && nx) {
      ++q;
      r = bv - r;
    }
    Obj qo = make_from_limbs64(h, &q, 1, nx != ny);
    if (remainder) {
      Root rq(h, qo);
      *remainder = make_from_limbs64(h, &r, 1, false);
      qo = rq;
    }
    if (quotient) *quotient = qo;
    return;
  }
  Scratch& s = scratch();
  std::vector<uint64_t>& u = s.pa;
  std::vector<uint64_t>& v = s.pb;
  std::vector<uint64_t>& q = s.pr;
  load_limbs64(b, v);
  size_t n = v.size();
  bool exact;
  size_t qn;
  if (compare_mag(a, b) < 0) {  // quotient 0, remainder the dividend
    load_limbs64(a, u);
    qn = 0;
    exact = false;
  } else {
    load_limbs64(a, u, 1);
    size_t m = u.size() - 1;
    qn = m - n + 1;
    q.resize(qn + 1);
    divide_core(u.data(), m, v.data(), n, q.data());
    exact = limb_length64(u.data(), n) == 0;
  }
  if (u.size() < n) u.resize(n, 0);
  if (!exact && nx) {  // a Euclidean remainder: q + 1 and b - r
    q.resize(qn + 1);
    q[qn] = 0;
    for (size_t i = 0; i <= qn && ++q[i] == 0; ++i) {
    }
    ++qn;
    uint64_t borrow = 0;
    for (size_t i = 0; i < n; ++i) {
      uint64_t t = v[i] - u[i];
      uint64_t c = v[i] < u[i];
      u[i] = t - borrow;
      borrow = c | (t < borrow);
    }
  }
  // A collection does no arithmetic, so the scratch survives the making.
  Obj qo = make_from_limbs64(h, q.data(), qn, nx != ny);
  if (remainder) {
    Root rq(h, qo);
    *remainder = make_from_limbs64(h, u.data(), n, false);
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
  Scratch& s = scratch();
  uint16_t ta, tb;
  load64(mag_of(h, x, ta), s.ga);
  load64(mag_of(h, y, tb), s.gb);
  trim64(s.ga);
  trim64(s.gb);
  gcd64(s.ga, s.gb, s.g1, s.g2);
  Limbs64& g = s.ga.empty() ? s.gb : s.ga;
  return make_from_limbs64(h, g.data(), g.size(), false);
}

namespace {

// ---- integer square roots on 64-bit limbs (trimmed vectors)

// x >> bits.
void shift_right64(const Limbs64& x, size_t bits, Limbs64& out) {
  size_t limbs = bits / 64;
  unsigned s = bits % 64;
  out.assign(x.size() > limbs ? x.size() - limbs : 0, 0);
  for (size_t i = 0; i < out.size(); ++i) {
    uint64_t lo = x[i + limbs] >> s;
    uint64_t hi = (s && i + limbs + 1 < x.size()) ? x[i + limbs + 1] << (64 - s) : 0;
    out[i] = lo | hi;
  }
  trim64(out);
}

// x << bits.
void shift_left64(const Limbs64& x, size_t bits, Limbs64& out) {
  size_t limbs = bits / 64;
  unsigned s = bits % 64;
  out.assign(x.size() + limbs + 1, 0);
  for (size_t i = 0; i < x.size(); ++i) {
    out[i + limbs] |= x[i] << s;
    if (s) out[i + limbs + 1] |= x[i] >> (64 - s);
  }
  trim64(out);
}

void add_one64(Limbs64& x) {
  for (uint64_t& limb : x)
    if (++limb != 0) return;
  x.push_back(1);
}

void sub_one64(Limbs64& x) {  // x > 0
  for (uint64_t& limb : x)
    if (limb-- != 0) break;
  trim64(x);
}

void product64(const Limbs64& a, const Limbs64& b, Limbs64& out) {
  const Limbs64& big = a.size() >= b.size() ? a : b;
  const Limbs64& small = a.size() >= b.size() ? b : a;
  if (small.empty()) {
    out.clear();
    return;
  }
  Limbs64 tmp(big.size() + small.size() + karatsuba_scratch(big.size()));
  karatsuba(tmp.data(), big.data(), big.size(), small.data(), small.size(), tmp.data() + big.size() + small.size());
  out.assign(tmp.begin(), tmp.begin() + static_cast<ptrdiff_t>(big.size() + small.size()));
  trim64(out);
}

// q = x / y (y not zero).
void quotient64(const Limbs64& x, const Limbs64& y, Limbs64& q) {
  if (compare64(x, y) < 0) {
    q.clear();
    return;
  }
  Limbs64 u(x), v(y);
  u.push_back(0);
  q.assign(x.size() - y.size() + 1, 0);
  divide_core(u.data(), x.size(), v.data(), v.size(), q.data());
  trim64(q);
}

size_t bit_length64(const Limbs64& x) {
  return x.empty() ? 0 : 64 * (x.size() - 1) + (64 - static_cast<size_t>(std::countl_zero(x.back())));
}

// The integer square root of x from that of its leading half: with t a
// quarter of its bits and r the root of x >> 2t, (r + 1) << t is at least the
// root, and one Newton step from above leaves it at most 2 too large.
void isqrt64(const Limbs64& x, Limbs64& root) {
  size_t bits = bit_length64(x);
  if (bits <= 62) {
    uint64_t v = x.empty() ? 0 : x[0];
    uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<double>(v)));
    while (r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    root.assign(1, r);
    trim64(root);
    return;
  }
  size_t t = bits / 4;
  Limbs64 head, y, q;
  shift_right64(x, 2 * t, head);
  isqrt64(head, root);
  add_one64(root);
  shift_left64(root, t, y);
  quotient64(x, y, q);  // y = (y + x / y) / 2
  y.resize(std::max(y.size(), q.size()) + 1, 0);
  add_into(y.data(), y.size(), q.data(), q.size());
  trim64(y);
  shift_right64(y, 1, root);
  for (;;) {
    product64(root, root, q);
    if (compare64(q, x) <= 0) return;
    sub_one64(root);
  }
}

}  // namespace

Obj isqrt_number(Heap& h, Obj x) {
  Scratch& s = scratch();
  uint16_t tmp;
  load64(mag_of(h, x, tmp), s.ga);
  trim64(s.ga);
  Limbs64 root;
  isqrt64(s.ga, root);
  return make_from_limbs64(h, root.data(), root.size(), false);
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

namespace {

// From this many words on, the decimal length of a number is found from its
// bit length and a power of ten rather than by writing its digits, which
// takes time in the square of the length.
constexpr uint32_t kLengthByPowerWords = 24;

// 10^k as 64-bit limbs, by squaring from the top bit of k down.
void power_of_ten(uint64_t k, std::vector<uint64_t>& out, std::vector<uint64_t>& tmp) {
  out.assign(1, 1);
  for (int bit = 63 - std::countl_zero(k | 1); bit >= 0; --bit) {
    size_t n = out.size();
    tmp.assign(2 * n + karatsuba_scratch(n), 0);
    karatsuba(tmp.data(), out.data(), n, out.data(), n, tmp.data() + 2 * n);
    out.assign(tmp.begin(), tmp.begin() + static_cast<ptrdiff_t>(2 * n));
    if ((k >> bit) & 1) {
      uint64_t carry = 0;
      for (uint64_t& limb : out) {
        unsigned __int128 t = static_cast<unsigned __int128>(limb) * 10 + carry;
        limb = static_cast<uint64_t>(t);
        carry = static_cast<uint64_t>(t >> 64);
      }
      if (carry) out.push_back(carry);
    }
    out.resize(limb_length64(out.data(), out.size()));
  }
}

}  // namespace

size_t number_text_length(Heap& h, Obj n) {
  if (is_small(h, n) || h.radix() != 10 || h.word_count(n) < kLengthByPowerWords) return write_number_text(h, n);
  Scratch& s = scratch();
  uint16_t tmp;
  load_limbs64(mag_of(h, n, tmp), s.ga);
  std::vector<uint64_t>& x = s.ga;
  x.resize(limb_length64(x.data(), x.size()));
  uint64_t bits = 64 * (x.size() - 1) + (64 - static_cast<uint64_t>(std::countl_zero(x.back())));
  // x is at least 2^(bits-1), so it has more than (bits-1)*log10(2) digits;
  // the estimate is taken a little low and the digits counted up from it.
  uint64_t digits = static_cast<uint64_t>(static_cast<double>(bits - 1) * 0.30102999566398120 - 1e-6) + 1;
  power_of_ten(digits, s.gb, s.g1);
  while (compare64(x, s.gb) >= 0) {
    uint64_t carry = 0;
    for (uint64_t& limb : s.gb) {
      unsigned __int128 t = static_cast<unsigned __int128>(limb) * 10 + carry;
      limb = static_cast<uint64_t>(t);
      carry = static_cast<uint64_t>(t >> 64);
    }
    if (carry) s.gb.push_back(carry);
    ++digits;
  }
  return digits + (h.is_negative(n) ? 1 : 0);
}

size_t write_number_text(Heap& h, Obj n) {
  {
    Root rn(h, n);
    h.ensure_name_space(number_text_estimate(h, n) + 1);
    n = rn;
  }
  uint32_t radix = std::clamp<uint32_t>(h.radix(), 2, 36);
  // Largest power of the radix that fits a limb: one division per chunk.
  uint32_t chunk = radix, per_chunk = 1;
  while (uint64_t(chunk) * radix <= 0xFFFFFFFFu) {
    chunk *= radix;
    ++per_chunk;
  }
  uint16_t tmp;
  Limbs& w = scratch().u;
  load_limbs(mag_of(h, n, tmp), w);
  size_t len = limb_length(w.data(), w.size());
  // Digits least significant first, then copied out in reading order.
  std::vector<char> digits;
  digits.reserve(len * 10 + 3);
  while (len > 0) {
    uint32_t parts[2];
    int count = 1;
    if (radix == 10) {
      divide_by_twice<1000000000>(w.data(), len, parts);
      count = 2;
    } else {
      parts[0] = divide_by(w.data(), len, chunk);
    }
    len = limb_length(w.data(), len);
    for (int p = 0; p < count; ++p) {
      uint32_t rem = parts[p];
      bool more = len || (p + 1 < count && parts[p + 1]);
      for (uint32_t d = 0; d < per_chunk && (rem || more); ++d) {
        uint32_t v = rem % radix;
        rem /= radix;
        digits.push_back(static_cast<char>(v < 10 ? '0' + v : 'A' + v - 10));
      }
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
