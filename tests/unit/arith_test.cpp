// Integer arithmetic: Euclidean division, sharing of results, the trap
// protocol, and a randomized check against 128-bit machine arithmetic.
#include <random>
#include <string>
#include <vector>

#include "interp/memory/collector.h"
#include "interp/prims/arith.h"
#include "interp/prims/bignum.h"
#include "interp/prims/lists.h"
#include "interp/prims/table.h"
#include "tests/unit/support.h"

namespace kai {
namespace {

using test::build;
using test::call;
using test::HeapTest;
using test::show;

// One call: args is the whole argument list as text, want the printed result.
struct Case {
  PrimFn fn;
  const char* args;
  const char* want;
};

// 100! in decimal: 525 bits, so it fills 33 sixteen-bit words and drives the long-number paths.
const std::string kFact100 =
    "93326215443944152681699238856266700490715968264381621468592963895217599993229915608941463976156518"
    "286253697920827223758251185210916864000000000000000000000000";

// Division here is Euclidean: the remainder lies in 0 to |divisor| - 1 whatever the signs, and the
// quotient is chosen to fit. So -7 = -4 * 2 + 1, 7 = -3 * -2 + 1 and -7 = 4 * -2 + 1.
TEST_F(HeapTest, ArithmeticCases) {
  const std::string big_q =
      "14658247628182612463703185059217080751947476221930666481930152440305992535430280135567687942425182651"
      "369224806985184809208929";
  // With p = 7^40 and 100! = q * p + r, the negated dividend is -(q + 1) * p + (p - r). The
  // quotient's last digits therefore go from 29 to 30, and the expected remainder is p - r.
  const std::string big_q_neg = "-" + big_q.substr(0, big_q.size() - 2) + "30";  // one more in magnitude
  const std::string p40 = "6366805760909027985741435139224001";  // 7^40
  const std::string div_args = "(" + kFact100 + " " + p40 + ")";
  // 100! and 2^100 share 2^97, which has no factor in common with 2187 = 3^7, so the result is 1.
  const std::string gcd_args = "(" + kFact100 + " 1267650600228229401496703205376 2187 101)";
  const std::string neg_args = "(-" + kFact100 + " " + p40 + ")";
  // The rows borrow c_str() pointers from the strings above, which must stay alive and unchanged
  // while the table is in use. In the last row 2 < 1 already fails, so the X behind it is never
  // compared and no trap is called; TrapProtocol has the opposite case, (1 2 X).
  const Case cases[] = {
      {prim_quotient, "(7 2)", "3"},
      {prim_mod, "(7 2)", "1"},
      {prim_quotient, "(-7 2)", "-4"},
      {prim_mod, "(-7 2)", "1"},
      {prim_quotient, "(7 -2)", "-3"},
      {prim_mod, "(7 -2)", "1"},
      {prim_quotient, "(-7 -2)", "4"},
      {prim_mod, "(-7 -2)", "1"},
      {prim_divide, "(-7 2)", "(-4 . 1)"},
      {prim_divide, "(0 5)", "(0 . 0)"},
      {prim_quotient, "(-3 100000)", "-1"},
      {prim_mod, "(-3 100000)", "99997"},
      {prim_quotient, "(5 2 IGNORED)", "2"},
      {prim_plus, "(65535 1)", "65536"},
      {prim_minus, "(65536 1)", "65535"},
      {prim_minus, "(5)", "-5"},
      {prim_minus, "(3 3)", "0"},
      {prim_minus, "(-70000 -70000)", "0"},
      {prim_plus, "(1 2 3 4)", "10"},
      {prim_plus, "(-65535 -65535)", "-131070"},
      {prim_plus, "(4294967296 -1)", "4294967295"},
      {prim_minus, "(0 70000)", "-70000"},
      {prim_times, "(256 256)", "65536"},
      {prim_times, "(-65535 65535)", "-4294836225"},
      {prim_times, "(340282366920938463463374607431768211455 340282366920938463463374607431768211455)",
       "115792089237316195423570985008687907852589419931798687112530834793049593217025"},
      {prim_times, "(0 -99999999999)", "0"},
      {prim_gcd, "(12 -18)", "6"},
      {prim_gcd, "(0 -5)", "5"},
      {prim_gcd, "(0 0)", "0"},
      {prim_gcd, "(12 18 8)", "2"},
      {prim_gcd, gcd_args.c_str(), "1"},
      {prim_quotient, div_args.c_str(), big_q.c_str()},
      {prim_mod, div_args.c_str(), "5464139355431175935864396259695071"},
      {prim_mod, neg_args.c_str(), "902666405477852049877038879528930"},
      {prim_quotient, neg_args.c_str(), big_q_neg.c_str()},
      {prim_less, "(1 2 3)", "TRUE"},
      {prim_less, "(1 3 2)", "FALSE"},
      {prim_greater, "(-1 -2)", "TRUE"},
      {prim_greater, "(70000 65536 -70000)", "TRUE"},
      {prim_less, "(-70000 -65536)", "TRUE"},
      {prim_less, "(2 1 X)", "FALSE"},
  };
  for (const auto& c : cases) EXPECT_EQ(call(h(), c.fn, c.args), c.want) << c.args;
  EXPECT_EQ(verify(h()), "");
}

// The operands take 33 and 8 words and the result 7, so no step can rest on one-word arithmetic
// alone. The factor 101 is a prime above 100 and drops out.
TEST_F(HeapTest, GcdOfMultiWordNumbers) {
  // gcd(100!, 2^100 * 3^7 * 101) = 2^97 * 3^7 (100! has 97 twos and 48 threes).
  std::string args = "(" + kFact100 + " 280007538132612907808402280925888512)";
  EXPECT_EQ(call(h(), prim_gcd, args.c_str()), "346543982837392212634161238769664");
}

// The EXPECT_EQ and EXPECT_NE checks on Obj values compare object identity, not numeric value.
// They pin down when an operation may hand back an existing object.
TEST_F(HeapTest, ResultsAreSharedOrFresh) {
  // A one-word result is the shared object; multi-word results are new.
  Root n65535(h(), h().make_number(65535));
  Root big(h(), h().make_number(65536));
  Obj one = h().make_small_number(1, false);
  // 65536 - 1 goes from two words down to one, so the result must be the same object that
  // make_number(65535) gave.
  Obj difference = prim_minus(h(), big, one, NIL);
  EXPECT_EQ(difference, n65535.get());
  Root a(h(), h().make_number(100000));
  Root b(h(), prim_plus(h(), h().make_number(99999), h().make_small_number(1, false), NIL));
  EXPECT_NE(a.get(), b.get());
  // EQ goes by value for long numbers: a and b above show that equal ones can be different
  // objects.
  EXPECT_EQ(call(h(), prim_eq, "(100000 100000)"), "TRUE");
  // Multiplying by 1 returns the operand itself; by -1 a new negation.
  // (Each operand is made before the call: a Root read as an argument may be
  // read before its neighbour allocates.)
  Obj plus_one = h().make_small_number(1, false);
  Obj same = prim_times(h(), plus_one, a, NIL);
  // The root is read again after the call, so both sides name the object as it stands now.
  EXPECT_EQ(same, a.get());
  Obj minus_one = h().make_small_number(1, true);
  Obj neg = prim_times(h(), minus_one, a, NIL);
  EXPECT_NE(neg, a.get());
  EXPECT_EQ(show(h(), neg), "-100000");
  // Adding zero gives the operand itself; zero from subtraction is not negative.
  Obj zero_operand = h().make_small_number(0, false);
  Obj sum = prim_plus(h(), a, zero_operand, NIL);
  EXPECT_EQ(sum, a.get());
  // Equal long operands must cancel to the shared one-word zero, not to a long number with zero
  // words.
  Obj zero = prim_minus(h(), a, a, NIL);
  EXPECT_EQ(zero, h().make_small_number(0, false));
  EXPECT_FALSE(h().is_negative(zero));
}

// A chained operation stops at the first operand that is not a number and passes on what it has so
// far, that operand and the unread rest: (1 2 X 4) adds 1 + 2 and hands over (3 X 4). Comparisons
// pass the failing pair instead of a running result, and a missing operand appears as FALSE. The
// trap gets this list as a single argument, hence the double parentheses; ZERODIVIDE gets two
// arguments, the name of the operation's trap and the operand list.
TEST_F(HeapTest, TrapProtocol) {
  struct TrapCase {
    PrimFn fn;
    const char* args;
    Obj trap;
    const char* handed;  // the argument list the trap receives
  } const cases[] = {
      {prim_plus, "(5)", sym::PLSTRAP, "((5 FALSE))"},
      {prim_plus, "()", sym::PLSTRAP, "((FALSE FALSE))"},
      {prim_plus, "(1 2 X 4)", sym::PLSTRAP, "((3 X 4))"},
      {prim_minus, "(X)", sym::DIFTRAP, "((X FALSE))"},
      {prim_times, "(2 3 (A) 5 6)", sym::TIMTRAP, "((6 (A) 5 6))"},
      {prim_quotient, "(X 2 9)", sym::QUOTRAP, "((X 2 9))"},
      {prim_mod, "(7 Y)", sym::MODTRAP, "((7 Y))"},
      {prim_divide, "(A B)", sym::DIVTRAP, "((A B))"},
      {prim_gcd, "(4 Z)", sym::GCDTRAP, "((4 Z))"},
      {prim_less, "(1 2 X)", sym::LESTRAP, "((2 X))"},
      {prim_less, "(1 2 X 7)", sym::LESTRAP, "((2 X 7))"},
      {prim_greater, "(5)", sym::GRTTRAP, "((5 FALSE))"},
      {prim_quotient, "(7 0)", sym::ZERODIVIDE, "(QUOTRAP (7 0))"},
      {prim_mod, "(5 0)", sym::ZERODIVIDE, "(MODTRAP (5 0))"},
      {prim_divide, "(-3 0)", sym::ZERODIVIDE, "(DIVTRAP (-3 0))"},
      {prim_quotient, "(0 0)", sym::ZERODIVIDE, "(QUOTRAP (0 0))"},
  };
  for (const auto& c : cases) {
    // The recorded calls pile up in the fixture, so each case starts from an empty record.
    calls_.clear();
    std::string result = call(h(), c.fn, c.args);
    // ASSERT rather than EXPECT, because the next checks index calls_[0].
    ASSERT_EQ(calls_.size(), 1u) << c.args;
    EXPECT_EQ(calls_[0].fn, c.trap) << c.args;
    EXPECT_EQ(calls_[0].args, c.handed) << c.args;
    // The hook's value is the value of the call.
    EXPECT_EQ(result, h().print_name(c.trap)) << c.args;
  }
}

// Digits come out lowest first and the sign last, then the string is reversed: -120 is collected
// as 021- and returned as -120.
std::string to_string128(__int128 v) {
  if (v == 0) return "0";
  bool neg = v < 0;
  // Negating after the conversion to unsigned also holds for the lowest __int128, whose magnitude
  // has no signed form.
  unsigned __int128 m = neg ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
  std::string s;
  while (m) {
    s += static_cast<char>('0' + static_cast<int>(m % 10));
    m /= 10;
  }
  if (neg) s += '-';
  return std::string(s.rbegin(), s.rend());
}

// C++ division truncates toward zero and the remainder takes the dividend's sign, so a negative
// remainder is lifted by |b| and the quotient moved one step to match. For -7 / 2, q = -3 and m =
// -1 become -4 and 1; for -7 / -2, 3 and -1 become 4 and 1. b must not be zero.
__int128 euclid_div(__int128 a, __int128 b, __int128* r) {
  __int128 q = a / b, m = a % b;
  if (m < 0) {
    m += b < 0 ? -b : b;
    q += b < 0 ? 1 : -1;
  }
  *r = m;
  return q;
}

// The fixed seed makes a failure repeatable.
TEST_F(HeapTest, RandomAgainstMachineIntegers) {
  std::mt19937_64 rng(20261222);
  // Draws the bit length first, from 1 to 62, so short operands turn up as often as long ones.
  // Magnitudes stay below 2^62: the negation cannot overflow, and a product stays below 2^124 and
  // fits __int128.
  auto pick = [&]() -> int64_t {
    int bits = static_cast<int>(rng() % 62) + 1;
    int64_t v = static_cast<int64_t>(rng() >> (64 - bits));
    return (rng() & 1) ? -v : v;
  };
  int rounds = h().stress ? 150 : 3000;
  for (int i = 0; i < rounds; ++i) {
    int64_t x = pick(), y = pick();
    std::string args = "(" + std::to_string(x) + " " + std::to_string(y) + ")";
    __int128 X = x, Y = y;
    EXPECT_EQ(call(h(), prim_plus, args.c_str()), to_string128(X + Y)) << args;
    EXPECT_EQ(call(h(), prim_minus, args.c_str()), to_string128(X - Y)) << args;
    EXPECT_EQ(call(h(), prim_times, args.c_str()), to_string128(X * Y)) << args;
    // pick can return 0, and a zero divisor would go to ZERODIVIDE instead of giving a pair.
    if (y != 0) {
      __int128 r;
      __int128 q = euclid_div(X, Y, &r);
      EXPECT_EQ(call(h(), prim_divide, args.c_str()), "(" + to_string128(q) + " . " + to_string128(r) + ")")
          << args;
    }
    // A product divided by one factor gives the other back exactly.
    std::string prod = call(h(), prim_times, args.c_str());
    if (y != 0) {
      std::string back = "(" + prod + " " + std::to_string(y) + ")";
      EXPECT_EQ(call(h(), prim_quotient, back.c_str()), std::to_string(x)) << back;
      EXPECT_EQ(call(h(), prim_mod, back.c_str()), "0") << back;
    }
    // Euclid's algorithm on the magnitudes, as the expected GCD is never negative. With y = 0 the
    // loop is skipped and |x| remains, which is 0 when both are zero.
    __int128 ax = X < 0 ? -X : X, ay = Y < 0 ? -Y : Y;
    while (ay) {
      __int128 t = ax % ay;
      ax = ay;
      ay = t;
    }
    EXPECT_EQ(call(h(), prim_gcd, args.c_str()), to_string128(ax)) << args;
  }
  EXPECT_EQ(verify(h()), "");
}

// Sums, differences and comparisons of operands around the one- and
// two-word boundaries: exact values, one-word results shared, zero
// shortcuts giving the operand itself.
TEST_F(HeapTest, ShortOperandsAtTheWordBoundaries) {
  // 65535 is the largest one-word magnitude, 65536 the smallest with two words and 4294967296 the
  // smallest with three.
  const int64_t edges[] = {0, 1, 65535, 65536, 65537, 4294967295, 4294967296, 4294967297};
  std::vector<int64_t> values;
  for (int64_t e : edges) {
    values.push_back(e);
    // Zero has no separate negative, so it enters once: 15 values, 225 ordered pairs.
    if (e) values.push_back(-e);
  }
  for (int64_t x : values)
    for (int64_t y : values) {
      std::string args = "(" + std::to_string(x) + " " + std::to_string(y) + ")";
      EXPECT_EQ(call(h(), prim_plus, args.c_str()), std::to_string(x + y)) << args;
      EXPECT_EQ(call(h(), prim_minus, args.c_str()), std::to_string(x - y)) << args;
      EXPECT_EQ(call(h(), prim_less, args.c_str()), x < y ? "TRUE" : "FALSE") << args;
      EXPECT_EQ(call(h(), prim_greater, args.c_str()), x > y ? "TRUE" : "FALSE") << args;
      EXPECT_EQ(call(h(), prim_eq, args.c_str()), x == y ? "TRUE" : "FALSE") << args;
      // Both operands are rooted before any operation, so that the results can be compared with
      // them by identity afterwards.
      Root rx(h(), h().make_number(x));
      Root ry(h(), h().make_number(y));
      Obj sum = prim_plus(h(), rx, ry, NIL);
      int64_t s = x + y;
      if (y == 0) {
        EXPECT_EQ(sum, rx.get()) << args;
      }
      if (x == 0) {
        EXPECT_EQ(sum, ry.get()) << args;
      }
      // Results of magnitude up to 65535 must be the shared object even when an operand is long,
      // as in 65536 + -1 = 65535.
      if (x != 0 && y != 0 && s > -65536 && s < 65536) {
        EXPECT_EQ(sum, h().make_number(s)) << args;
      }
      Obj diff = prim_minus(h(), rx, ry, NIL);
      if (y == 0) {
        EXPECT_EQ(diff, rx.get()) << args;
      }
      // rx and ry are made separately, so the shared zero has to come from equal values, not from
      // seeing the same object twice.
      if (x == y) {
        EXPECT_EQ(diff, h().make_small_number(0, false)) << args;
      }
    }
  EXPECT_EQ(verify(h()), "");
}

// A number whose leading digit would be a letter gets a 0 in front, so its text starts with a
// decimal digit: 255 in radix 16 is 0FF, while 4096 stays 1000.
TEST_F(HeapTest, NumberTextInEveryRadix) {
  struct TextCase {
    uint16_t radix;
    int64_t value;
    const char* text;
  } const cases[] = {
      {10, 0, "0"},        {16, 255, "0FF"},       {16, -10, "-0A"}, {2, 5, "101"},
      {16, 4096, "1000"},  {36, 35, "0Z"},         {8, -64, "-100"}, {10, -4294967296LL, "-4294967296"},
      {16, 0x123456789ALL, "123456789A"}, {3, 65535, "10022220020"},
  };
  for (const auto& c : cases) {
    h().radix() = c.radix;
    // The width is stored apart from the radix, so the two have to be changed together.
    h().sbw(sb::radix_width) = radix_width_for(c.radix);
    Obj n = h().make_number(c.value);
    size_t len = write_number_text(h(), n);
    // The text is left at the start of the free name space and only its length is returned, so it
    // is copied out before anything else can use that space.
    std::string text(reinterpret_cast<const char*>(h().ns() + h().name_free()), len);
    EXPECT_EQ(text, c.text) << c.value << " in radix " << c.radix;
  }
  // The width is the number of digits 65535 takes in the radix: 9^5 = 59049 still fits below it,
  // so radix 9 needs 6, while radix 16 writes FFFF in 4.
  struct Width {
    uint16_t radix, width;
  } const widths[] = {{2, 16}, {3, 11}, {4, 8}, {5, 7}, {6, 7}, {7, 6}, {9, 6}, {10, 5}, {15, 5}, {16, 4}, {36, 4}};
  for (const auto& w : widths) EXPECT_EQ(radix_width_for(w.radix), w.width) << w.radix;
}

}  // namespace
}  // namespace kai
