// Digit text to the magnitude words of a number, in time well below the
// square of its length: the digits are cut into chunks of as many as fit a
// 64-bit word, and halves are joined by multiplying the upper one by a power
// of the chunk base (Karatsuba multiplication for long operands), so that a
// literal of a million digits takes a fraction of a second.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kai {

// Called now and then during a long conversion; false abandons it.
using KeepGoing = bool (*)(void* context);

// The digits (values 0 .. radix-1, most significant first; radix 2..36) as
// 16-bit words, least significant first, without leading zero words. False
// when `keep_going` said to stop.
bool digits_to_words(const std::string& digits, uint32_t radix, std::vector<uint16_t>* words,
                     KeepGoing keep_going = nullptr, void* context = nullptr);

// At least how many 16-bit words a number of `n` digits in `radix` needs
// (its leading digit not 0).
uint64_t words_for_digits(uint64_t n, uint32_t radix);

}  // namespace kai
