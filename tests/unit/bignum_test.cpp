// Long-number arithmetic against a plain reference on 16-bit words: products
// on both sides of the limb and Karatsuba thresholds, long division, GCD and
// decimal text, on random operands of many shapes (runs of all-ones words
// for carries, zero words, powers of two, mixed signs).
#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "interp/memory/collector.h"
#include "interp/prims/arith.h"
#include "interp/prims/bignum.h"
#include "tests/unit/support.h"

namespace kai {
namespace {

using test::HeapTest;
using test::show;

// A magnitude, least significant word first, no leading zero words.
using Ref = std::vector<uint16_t>;

void trim(Ref& a) {
  while (!a.empty() && a.back() == 0) a.pop_back();
}

int compare(const Ref& a, const Ref& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = a.size(); i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

Ref mul(const Ref& a, const Ref& b) {
  Ref r(a.size() + b.size(), 0);
  for (size_t i = 0; i < a.size(); ++i) {
    uint32_t carry = 0;
    for (size_t j = 0; j < b.size(); ++j) {
      uint32_t t = uint32_t(a[i]) * b[j] + r[i + j] + carry;
      r[i + j] = static_cast<uint16_t>(t);
      carry = t >> 16;
    }
    r[i + b.size()] = static_cast<uint16_t>(carry);
  }
  trim(r);
  return r;
}

void sub_in(Ref& a, const Ref& b) {  // a -= b, a >= b
  int32_t borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int32_t t = int32_t(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
    borrow = t < 0;
    a[i] = static_cast<uint16_t>(t);
  }
  trim(a);
}

Ref add(Ref a, const Ref& b) {
  a.resize(std::max(a.size(), b.size()) + 1, 0);
  uint32_t carry = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    carry += a[i] + (i < b.size() ? b[i] : 0u);
    a[i] = static_cast<uint16_t>(carry);
    carry >>= 16;
  }
  trim(a);
  return a;
}

bool bit(const Ref& a, size_t i) { return i / 16 < a.size() && (a[i / 16] >> (i % 16)) & 1; }

// Restoring division one bit at a time.
void divmod(const Ref& u, const Ref& v, Ref& q, Ref& r) {
  q.assign(u.size(), 0);
  r.clear();
  for (size_t i = u.size() * 16; i-- > 0;) {
    uint16_t carry = bit(u, i);  // r = 2r + bit
    for (auto& w : r) {
      uint16_t next = w >> 15;
      w = static_cast<uint16_t>((w << 1) | carry);
      carry = next;
    }
    if (carry) r.push_back(1);
    if (compare(r, v) >= 0) {
      sub_in(r, v);
      q[i / 16] |= static_cast<uint16_t>(1u << (i % 16));
    }
  }
  trim(q);
}

Ref gcd(Ref a, Ref b) {
  while (!b.empty()) {
    Ref q, r;
    divmod(a, b, q, r);
    a = b;
    b = r;
  }
  return a;
}

Obj make(Heap& h, const Ref& m, bool negative) {
  if (m.size() <= 1) return h.make_small_number(m.empty() ? 0 : m[0], negative);
  h.ensure_digit_space(static_cast<uint32_t>(m.size()));
  uint16_t* lsw = h.nsw + (h.digit_free() >> 1);
  for (size_t i = 0; i < m.size(); ++i) lsw[-static_cast<ptrdiff_t>(i)] = m[i];
  return h.make_number_from_digits(static_cast<uint16_t>(m.size()), negative);
}

// The number n as (sign, magnitude); its text by the test printer.
struct Value {
  bool negative;
  Ref mag;
  bool operator==(const Value&) const = default;
};
Value value(Heap& h, Obj n) {
  Value v{h.is_negative(n), {}};
  if (h.is_small_number(n)) {
    if (h.magnitude(n)) v.mag.push_back(h.magnitude(n));
  } else {
    const uint16_t* lsw = h.digits(n);
    for (uint32_t i = 0; i < h.word_count(n); ++i) v.mag.push_back(lsw[-static_cast<ptrdiff_t>(i)]);
    EXPECT_NE(v.mag.back(), 0) << "a leading zero word";
  }
  return v;
}

std::string text(const Ref& m, bool negative);
void PrintTo(const Value& v, std::ostream* os) { *os << text(v.mag, v.negative); }

std::string text(const Ref& m, bool negative) {
  if (m.empty()) return "0";
  Ref w = m, q, r;
  std::string s;
  const Ref ten = {10};
  while (!w.empty()) {
    divmod(w, ten, q, r);
    s.push_back(static_cast<char>('0' + (r.empty() ? 0 : r[0])));
    w = q;
  }
  if (negative) s.push_back('-');
  return {s.rbegin(), s.rend()};
}

// Operands of n words in several shapes.
Ref shaped(std::mt19937& rng, size_t n, int shape) {
  Ref a(n);
  for (auto& w : a) w = static_cast<uint16_t>(rng());
  switch (shape) {
    case 1:  // all ones: every carry and borrow runs the whole length
      std::fill(a.begin(), a.end(), 0xFFFF);
      break;
    case 2:  // zero words scattered, and zero low halves
      for (size_t i = 0; i < n; i += 1 + rng() % 3) a[i] = 0;
      break;
    case 3:  // a power of two
      std::fill(a.begin(), a.end(), 0);
      break;
    default:
      break;
  }
  if (n) a[n - 1] = shape == 3 ? static_cast<uint16_t>(1u << (rng() % 16)) : std::max<uint16_t>(a[n - 1], 1);
  return a;
}

// Word counts around the limb path (4 words), the Karatsuba threshold (96
// words) and its doublings, with odd and even counts.
const size_t kSizes[] = {1, 2, 3, 4, 5, 7, 12, 13, 94, 95, 96, 97, 98, 190, 192, 193, 195, 229, 385, 450};

TEST_F(HeapTest, LongProductsAgainstSchoolbook) {
  std::mt19937 rng(20261225);
  int every = h().stress ? 7 : 1, k = 0;
  for (size_t na : kSizes)
    for (size_t nb : kSizes) {
      if (nb > na || k++ % every) continue;
      int shape = static_cast<int>(rng() % 4);
      Ref a = shaped(rng, na, shape), b = shaped(rng, nb, static_cast<int>(rng() % 4));
      bool sa = rng() & 1, sb = rng() & 1;
      Root x(h(), make(h(), a, sa));
      Root y(h(), make(h(), b, sb));
      Value want{sa != sb, mul(a, b)};
      EXPECT_EQ(value(h(), multiply_numbers(h(), x, y)), want) << na << " x " << nb << " shape " << shape;
      EXPECT_EQ(value(h(), multiply_numbers(h(), y, x)), want) << nb << " x " << na;
    }
  // A square, and one operand's low half all zero words.
  Ref a = shaped(rng, 300, 1);
  Root x(h(), make(h(), a, false));
  EXPECT_EQ(value(h(), multiply_numbers(h(), x, x)), (Value{false, mul(a, a)}));
  Ref b(300, 0);
  b.insert(b.end(), a.begin(), a.end());
  Root y(h(), make(h(), b, true));
  EXPECT_EQ(value(h(), multiply_numbers(h(), x, y)), (Value{true, mul(a, b)}));
  EXPECT_EQ(verify(h()), "");
}

// Euclidean quotient and remainder (the remainder at least 0) of random
// operands of every pair of lengths, and exact quotients of products.
TEST_F(HeapTest, LongDivisionAgainstBitByBit) {
  std::mt19937 rng(7);
  const size_t sizes[] = {1, 2, 3, 4, 5, 9, 30, 57, 113};
  for (size_t nu : sizes)
    for (size_t nv : sizes) {
      if (h().stress && (nu + nv) % 3) continue;
      Ref u = shaped(rng, nu, static_cast<int>(rng() % 4)), v = shaped(rng, nv, static_cast<int>(rng() % 4));
      for (int signs = 0; signs < 4; ++signs) {
        bool su = signs & 1, sv = signs & 2;
        Root x(h(), make(h(), u, su));
        Root y(h(), make(h(), v, sv));
        Obj q = NIL, r = NIL;
        divide_numbers(h(), x, y, &q, &r);
        Root rq(h(), q), rr(h(), r);
        Ref wq, wr;
        divmod(u, v, wq, wr);
        if (su && !wr.empty()) {  // -u = -(q+1)*v + (v - r)
          wq = add(wq, Ref{1});
          Ref t = v;
          sub_in(t, wr);
          wr = t;
        }
        EXPECT_EQ(value(h(), rq), (Value{su != sv && !wq.empty(), wq})) << nu << " / " << nv << " signs " << signs;
        EXPECT_EQ(value(h(), rr), (Value{false, wr})) << nu << " / " << nv << " signs " << signs;
      }
      // u*v + 1 by v: a remainder of 1, the trial quotient limb tested hard
      // by all-ones divisors.
      Ref p = add(mul(u, v), Ref{1});
      Root x(h(), make(h(), p, false));
      Root y(h(), make(h(), v, false));
      Obj q = NIL, r = NIL;
      divide_numbers(h(), x, y, &q, &r);
      Root rq(h(), q);
      EXPECT_EQ(value(h(), r), (Value{false, v == Ref{1} ? Ref{} : Ref{1}})) << nu << " " << nv;
      EXPECT_EQ(value(h(), rq), (Value{false, v == Ref{1} ? p : u})) << nu << " " << nv;
    }
  EXPECT_EQ(verify(h()), "");
}

// GCDs with a large known common factor, of operands of very different
// lengths, with powers of two and of ten, and of coprime neighbours.
TEST_F(HeapTest, LongGcdAgainstEuclid) {
  std::mt19937 rng(99);
  struct Shape {
    size_t g, a, b;  // words of the common factor and of the cofactors
  } const shapes[] = {{1, 1, 1}, {3, 2, 2}, {10, 10, 10}, {1, 40, 1}, {20, 1, 60}, {30, 30, 0}, {2, 100, 3}, {60, 60, 60}};
  for (const auto& s : shapes)
    for (int pass = 0; pass < (h().stress ? 1 : 3); ++pass) {
      Ref g = shaped(rng, s.g, pass), a = mul(g, shaped(rng, s.a, static_cast<int>(rng() % 3)));
      Ref b = s.b ? mul(g, shaped(rng, s.b, static_cast<int>(rng() % 3))) : g;
      Root x(h(), make(h(), a, rng() & 1));
      Root y(h(), make(h(), b, rng() & 1));
      Value want{false, gcd(a, b)};
      EXPECT_EQ(value(h(), gcd_numbers(h(), x, y)), want) << s.g << " " << s.a << " " << s.b;
      EXPECT_EQ(value(h(), gcd_numbers(h(), y, x)), want) << s.g << " " << s.a << " " << s.b;
    }
  // Neighbours whose leading 62 bits differ by a unit or two, plus a random
  // tail: the first quotient is sure, the second is not.
  for (int shift = 0; shift < 8; ++shift) {
    Ref b = shaped(rng, 20, 0), d(20, 0);
    size_t bits = 16 * 19 + 16 - static_cast<size_t>(std::countl_zero(b.back()));
    size_t at = bits - 62 + shift % 4;
    d[at / 16] = static_cast<uint16_t>(1u << (at % 16));
    for (size_t i = 0; i < at / 16; ++i) d[i] = static_cast<uint16_t>(rng());
    trim(d);
    Ref a = add(b, shift < 4 ? d : add(d, d));
    Root x(h(), make(h(), a, false));
    Root y(h(), make(h(), b, false));
    EXPECT_EQ(value(h(), gcd_numbers(h(), x, y)), (Value{false, gcd(a, b)})) << shift;
  }
  // A number of a thousand digits against 10^1000, and n against n + 1.
  Ref ten = {10}, p = {1}, n = shaped(rng, 210, 0);
  for (int i = 0; i < 1000; ++i) p = mul(p, ten);
  n[0] = 0x8000;  // n = 2^15 * odd: the GCD with 10^1000 is 2^15
  Root x(h(), make(h(), n, false));
  Root y(h(), make(h(), p, false));
  EXPECT_EQ(value(h(), gcd_numbers(h(), x, y)), (Value{false, Ref{0x8000}}));
  Root z(h(), make(h(), add(n, Ref{1}), true));
  EXPECT_EQ(value(h(), gcd_numbers(h(), x, z)), (Value{false, Ref{1}}));
  Root zero(h(), h().make_small_number(0, false));
  EXPECT_EQ(value(h(), gcd_numbers(h(), zero, z)), (Value{false, add(n, Ref{1})}));
  EXPECT_EQ(verify(h()), "");
}

// The integer square root r of x: r^2 <= x < (r + 1)^2, on the shapes of
// the other tests and on squares and their neighbours, where the Newton step
// from above must come down exactly.
TEST_F(HeapTest, IntegerSquareRoot) {
  std::mt19937 rng(5);
  auto check = [&](const Ref& m) {
    Root x(h(), make(h(), m, false));
    Value r = value(h(), isqrt_number(h(), x));
    ASSERT_FALSE(r.negative);
    Ref next = add(r.mag, Ref{1});
    Ref sq = mul(r.mag, r.mag), next_sq = mul(next, next);
    trim(sq);
    trim(next_sq);
    EXPECT_LE(compare(sq, m), 0) << m.size() << " words";
    EXPECT_GT(compare(next_sq, m), 0) << m.size() << " words";
  };
  check(Ref{});
  for (size_t n : {1, 2, 3, 4, 5, 8, 9, 17, 60, 130, 400}) {
    for (int shape = 0; shape < 4; ++shape) {
      Ref m = shaped(rng, n, shape);
      check(m);
      Ref sq = mul(m, m);
      trim(sq);
      check(sq);
      Ref below = sq;
      sub_in(below, Ref{1});
      trim(below);
      check(below);
      check(add(sq, Ref{1}));
    }
  }
}

TEST_F(HeapTest, LongNumberText) {
  std::mt19937 rng(3);
  for (size_t n : {2, 3, 4, 7, 30, 113, 400}) {
    for (int shape = 0; shape < 4; ++shape) {
      Ref m = shaped(rng, n, shape);
      bool neg = rng() & 1;
      Root x(h(), make(h(), m, neg));
      size_t len = write_number_text(h(), x);
      std::string got(reinterpret_cast<const char*>(h().ns() + h().name_free()), len);
      EXPECT_EQ(got, text(m, neg)) << n << " words, shape " << shape;
      EXPECT_EQ(got, show(h(), x));
      EXPECT_EQ(number_text_length(h(), x), len) << n << " words, shape " << shape;
    }
  }
  // 10^k and 10^k - 1 for k around the nine-digit chunks, and on past the
  // length counted from a power of ten rather than the text.
  Ref p = {1};
  for (int k = 1; k <= 200; ++k) {
    p = mul(p, Ref{10});
    Ref below = p;
    sub_in(below, Ref{1});
    for (const Ref& m : {p, below}) {
      Root x(h(), make(h(), m, false));
      size_t len = write_number_text(h(), x);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(h().ns() + h().name_free()), len), text(m, false)) << k;
      EXPECT_EQ(number_text_length(h(), x), len) << k;
      Obj y = make(h(), m, true);
      EXPECT_EQ(number_text_length(h(), y), len + 1) << k;
    }
  }
}

}  // namespace
}  // namespace kai
