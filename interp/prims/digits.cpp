// Digit text to number words by divide and conquer.
#include "interp/prims/digits.h"

#include <algorithm>
#include <cmath>

namespace kai {

namespace {

using Limbs = std::vector<uint64_t>;  // 64-bit words, least significant first
using Wide = unsigned __int128;

constexpr size_t kKaratsubaFrom = 32;  // limbs below which schoolbook is faster
constexpr size_t kPollChunks = 4096;   // joins of at least this many chunks ask whether to go on

void trim(Limbs& a) {
  while (!a.empty() && a.back() == 0) a.pop_back();
}

// r[at..] += x; r has room for the carry.
void add_at(Limbs& r, size_t at, const Limbs& x) {
  uint64_t carry = 0;
  size_t i = 0;
  for (; i < x.size(); ++i) {
    Wide t = Wide(r[at + i]) + x[i] + carry;
    r[at + i] = static_cast<uint64_t>(t);
    carry = static_cast<uint64_t>(t >> 64);
  }
  for (size_t j = at + i; carry && j < r.size(); ++j) {
    r[j] += carry;
    carry = r[j] == 0;
  }
}

// x -= y, where x >= y.
void subtract(Limbs& x, const Limbs& y) {
  uint64_t borrow = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    uint64_t yi = i < y.size() ? y[i] : 0;
    Wide t = Wide(x[i]) - yi - borrow;
    x[i] = static_cast<uint64_t>(t);
    borrow = (t >> 64) ? 1 : 0;
    if (i >= y.size() && !borrow) break;
  }
}

Limbs schoolbook(const uint64_t* a, size_t na, const uint64_t* b, size_t nb) {
  Limbs r(na + nb, 0);
  for (size_t i = 0; i < na; ++i) {
    uint64_t carry = 0;
    for (size_t j = 0; j < nb; ++j) {
      Wide t = Wide(a[i]) * b[j] + r[i + j] + carry;
      r[i + j] = static_cast<uint64_t>(t);
      carry = static_cast<uint64_t>(t >> 64);
    }
    r[i + nb] = carry;
  }
  return r;
}

Limbs sum(const uint64_t* a, size_t na, const uint64_t* b, size_t nb) {
  Limbs r(std::max(na, nb) + 1, 0);
  std::copy(a, a + na, r.begin());
  add_at(r, 0, Limbs(b, b + nb));
  return r;
}

Limbs multiply(const uint64_t* a, size_t na, const uint64_t* b, size_t nb) {
  if (na < nb) return multiply(b, nb, a, na);
  if (nb == 0) return Limbs();
  if (nb < kKaratsubaFrom) return schoolbook(a, na, b, nb);
  size_t h = na / 2;
  Limbs r(na + nb, 0);
  if (nb <= h) {  // far apart in length: cut the longer one only
    add_at(r, 0, multiply(a, h, b, nb));
    add_at(r, h, multiply(a + h, na - h, b, nb));
    return r;
  }
  Limbs z0 = multiply(a, h, b, h);
  Limbs z2 = multiply(a + h, na - h, b + h, nb - h);
  Limbs sa = sum(a, h, a + h, na - h), sb = sum(b, h, b + h, nb - h);
  trim(sa);
  trim(sb);
  Limbs z1 = multiply(sa.data(), sa.size(), sb.data(), sb.size());
  subtract(z1, z0);
  subtract(z1, z2);
  trim(z0);
  trim(z1);
  trim(z2);
  add_at(r, 0, z0);
  add_at(r, h, z1);
  add_at(r, 2 * h, z2);
  return r;
}

struct Conversion {
  const std::vector<uint64_t>& chunks;  // chunk values, least significant first
  std::vector<Limbs> powers;            // powers[j] = base^(2^j)
  KeepGoing keep_going;
  void* context;
  bool stopped = false;

  // The value of chunks [from, from + count).
  Limbs value(size_t from, size_t count) {
    if (count == 1) return Limbs{chunks[from]};
    size_t j = 0;
    while ((size_t(2) << j) < count) ++j;  // the lower part: 2^j chunks, the largest below count
    size_t low_count = size_t(1) << j;
    Limbs low = value(from, low_count);
    if (stopped) return Limbs();
    Limbs high = value(from + low_count, count - low_count);
    if (stopped) return Limbs();
    if (count >= kPollChunks && keep_going && !keep_going(context)) {
      stopped = true;
      return Limbs();
    }
    trim(low);
    trim(high);
    if (high.empty()) return low;
    const Limbs& p = powers[j];
    Limbs r = multiply(high.data(), high.size(), p.data(), p.size());
    r.push_back(0);
    add_at(r, 0, low);
    trim(r);
    return r;
  }
};

}  // namespace

uint64_t words_for_digits(uint64_t n, uint32_t radix) {
  if (n == 0) return 0;
  double bits = double(n - 1) * std::log2(double(radix));
  return static_cast<uint64_t>(bits / 16.0) + 1;
}

bool digits_to_words(const std::string& digits, uint32_t radix, std::vector<uint16_t>* words,
                     KeepGoing keep_going, void* context) {
  words->clear();
  size_t k = 1;  // digits per chunk: the most whose values fit 64 bits
  uint64_t base = radix;
  while (base <= UINT64_MAX / radix) {
    base *= radix;
    ++k;
  }
  std::vector<uint64_t> chunks;
  for (size_t end = digits.size(); end > 0;) {
    size_t start = end > k ? end - k : 0;
    uint64_t v = 0;
    for (size_t i = start; i < end; ++i) v = v * radix + static_cast<uint8_t>(digits[i]);
    chunks.push_back(v);
    end = start;
  }
  if (chunks.empty()) return true;
  Conversion c{chunks, {Limbs{base}}, keep_going, context};
  while ((size_t(1) << c.powers.size()) < chunks.size()) {
    const Limbs& p = c.powers.back();
    Limbs sq = multiply(p.data(), p.size(), p.data(), p.size());
    trim(sq);
    c.powers.push_back(std::move(sq));
  }
  Limbs v = c.value(0, chunks.size());
  if (c.stopped) return false;
  trim(v);
  for (uint64_t limb : v)
    for (int s = 0; s < 64; s += 16) words->push_back(static_cast<uint16_t>(limb >> s));
  while (!words->empty() && words->back() == 0) words->pop_back();
  return true;
}

}  // namespace kai
