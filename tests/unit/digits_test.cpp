// Digit text to number words against Horner's rule on 16-bit words, in many
// radices, on both sides of the chunk and Karatsuba sizes, with runs of the
// largest digit (carries), leading zeros and exact powers of the radix; and a
// long conversion stops when asked to.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interp/prims/digits.h"

namespace kai {
namespace {

std::vector<uint16_t> horner(const std::string& digits, uint32_t radix) {
  std::vector<uint16_t> words;
  for (char d : digits) {
    uint32_t carry = static_cast<uint8_t>(d);
    for (uint16_t& w : words) {
      uint32_t v = w * radix + carry;
      w = static_cast<uint16_t>(v);
      carry = v >> 16;
    }
    if (carry) words.push_back(static_cast<uint16_t>(carry));
  }
  while (!words.empty() && words.back() == 0) words.pop_back();
  return words;
}

TEST(Digits, AgreeWithHorner) {
  std::mt19937 rng(26);
  const uint32_t radices[] = {2, 3, 7, 10, 16, 35, 36};
  const size_t lengths[] = {1, 2, 19, 20, 39, 64, 65, 617, 1300, 2600, 5200};
  for (uint32_t radix : radices)
    for (size_t n : lengths)
      for (int shape = 0; shape < 4; ++shape) {
        std::string d(n, 0);
        for (char& c : d) {
          uint32_t v = shape == 1 ? radix - 1 : shape == 2 ? (rng() % 3 == 0 ? radix - 1 : 0) : rng() % radix;
          c = static_cast<char>(v);
        }
        if (shape == 3) {  // leading zeros, then a power of the radix
          d.assign(n, 0);
          d[n / 3] = 1;
        }
        std::vector<uint16_t> got;
        ASSERT_TRUE(digits_to_words(d, radix, &got));
        EXPECT_EQ(got, horner(d, radix)) << "radix " << radix << ", " << n << " digits, shape " << shape;
        if (!got.empty() && d[0] != 0) {
          EXPECT_LE(words_for_digits(n, radix), got.size()) << "radix " << radix << ", " << n << " digits";
        }
      }
}

TEST(Digits, LongConversionStopsWhenAsked) {
  std::string d(200000, 9);
  int asked = 0;
  auto stop = [](void* count) {
    ++*static_cast<int*>(count);
    return false;
  };
  std::vector<uint16_t> got;
  EXPECT_FALSE(digits_to_words(d, 10, &got, stop, &asked));
  EXPECT_EQ(asked, 1);
  auto go_on = [](void*) { return true; };
  ASSERT_TRUE(digits_to_words(d, 10, &got, go_on, nullptr));
  std::vector<uint16_t> small;
  ASSERT_TRUE(digits_to_words(std::string(2000, 9), 10, &small));
  EXPECT_EQ(small, horner(std::string(2000, 9), 10));
}

}  // namespace
}  // namespace kai
