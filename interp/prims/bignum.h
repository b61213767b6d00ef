// Integers of any size: sign and magnitude in base 65536.
//
// A small number (magnitude below 65536) is a shared object; a big number's
// digit vector lives in the digit area, least significant word at the address
// its atom-table word holds and word i two bytes lower per step. Results are
// written downward from digit_free and committed in place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "interp/memory/heap.h"

namespace kai {

// Numeric comparison with sign: -1, 0 or 1. Both arguments must be numbers.
int compare_numbers(Heap& h, Obj x, Obj y);
bool numbers_equal(Heap& h, Obj x, Obj y);

// Arithmetic on two numbers (may allocate; the arguments need not be rooted
// by the caller beyond this call).
Obj add_numbers(Heap& h, Obj x, Obj y);
Obj subtract_numbers(Heap& h, Obj x, Obj y);
Obj negate_number(Heap& h, Obj x);
Obj multiply_numbers(Heap& h, Obj x, Obj y);
// Euclidean division; y must not be zero. Either output may be null.
void divide_numbers(Heap& h, Obj x, Obj y, Obj* quotient, Obj* remainder);
Obj gcd_numbers(Heap& h, Obj x, Obj y);
// The integer square root of a number at least 0 (may allocate); the
// workspace binds its entry, kIsqrtCode, to #NUMISQ.
Obj isqrt_number(Heap& h, Obj x);
constexpr uint16_t kIsqrtCode = 134;

// The value of a number that fits in 64 bits (false when it does not).
bool number_to_int64(Heap& h, Obj n, int64_t* out);

// Number text in the current radix: digits 0-9 and A-Z, a leading 0 before a
// letter digit, a minus sign for negatives.
// Room the printer reserves before converting: (radix_width + 2) * (w + 1).
uint32_t number_text_estimate(Heap& h, Obj n);
// Writes the text NUL-terminated at name_free (reserving room first, which
// may collect; n is kept current) and returns its length. Nothing is interned
// and name_free does not move.
size_t write_number_text(Heap& h, Obj n);
// The length of that text, without writing it when the number is long.
size_t number_text_length(Heap& h, Obj n);

}  // namespace kai
