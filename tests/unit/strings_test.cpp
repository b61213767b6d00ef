// The text primitives, stated as calls on list notation. Run under
// KAI_GC_STRESS=1 these also check that no print name or object is used
// stale across an allocation.
#include "interp/prims/strings.h"

#include <initializer_list>
#include <string>

#include "interp/prims/table.h"
#include "tests/unit/support.h"

namespace kai {
namespace {

using test::build;
using test::show;

struct Case {
  const char* args;
  const char* want;
};

class StringsTest : public test::HeapTest {
 protected:
  void radix16() {
    h().radix() = 16;
    h().sbw(sb::radix_width) = 4;
  }
  // The argument list written inside the parentheses, built above a dead
  // symbol: the first collection inside a primitive then slides the names
  // of the arguments down, so a print name kept across it is caught.
  Obj build_args(const std::string& args) {
    h().gc_enabled = false;
    h().intern("GARBAGE-BELOW-THE-ARGUMENTS");
    Obj list = build(h(), ("(" + args + ")").c_str());
    h().gc_enabled = true;
    return list;
  }
  // The result object itself; the caller roots it before allocating.
  Obj raw(PrimFn fn, const std::string& args) {
    Root list(h(), build_args(args));
    test::Args a = test::spread(h(), list);
    return fn(h(), a.a1, a.a2, a.rest);
  }
  std::string run(PrimFn fn, const std::string& args) { return show(h(), raw(fn, args)); }
  void check(PrimFn fn, const char* name, std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(run(fn, c.args), c.want) << "(" << name << " " << c.args << ")";
  }
  // A name of n letters that repeat with period 26.
  static std::string letters(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
    return s;
  }
};

TEST_F(StringsTest, SubstringCases) {
  check(prim_substring, "SUBSTRING",
        {
            {"ABCDE 2 4", "BCD"},
            {"ABCDE 3 3", "C"},
            {"ABCDE 2", "BCDE"},      // no end: count 0, to the end
            {"ABCDE 0 2", "AB"},      // start 0 is the first character
            {"ABCDE 1 2", "AB"},
            {"ABCDE 4 3", "DE"},      // end one before start: count 0
            {"ABCDE 5 3", "E"},       // further before: wraps past what remains
            {"ABCDE 2 X", "BCDE"},    // end not a number: 0
            {"ABCDE 2 -1", "BCDE"},   // negative end: 0
            {"ABCDE 3 99", "CDE"},    // count beyond the name
            {"ABCDE -3 2", "AB"},     // negative start: 0
            {"ABCDE 70000 2", "AB"},  // start of 65536 or more: 0
            {"ABCDE 6", "\"\""},      // start just past the end
            {"ABCDE 9 12", "\"\""},
            {"\"\" 1 1", "\"\""},
            {"ABCDE X 2", "FALSE"},   // start not a number
            {"ABCDE", "FALSE"},       // start missing
            {"(A B) 1 2", "FALSE"},
        });
}

TEST_F(StringsTest, SubstringOfNumberIsSymbolOfItsText) {
  {
    Root r(h(), raw(prim_substring, "1234 2 3"));
    ASSERT_TRUE(h().is_symbol(r));
    EXPECT_STREQ(h().print_name(r), "23");
  }
  check(prim_substring, "SUBSTRING", {{"-12 1 2", "-1"}, {"123456789012345678901234567890 28", "890"}});
  radix16();
  check(prim_substring, "SUBSTRING", {{"255 1", "0FF"}, {"-255 2 3", "0F"}});
}

TEST_F(StringsTest, SubstringOfLongName) {
  std::string name = letters(3000);
  EXPECT_EQ(run(prim_substring, name + " 1001 2500"), name.substr(1000, 1500));
}

TEST_F(StringsTest, ResultsAreTheInternedSymbols) {
  Root sub(h(), raw(prim_substring, "ABCDE 2 4"));
  Root comp(h(), raw(prim_compress, "(B C D)"));
  Root asc(h(), raw(prim_ascii, "66"));
  Root exp(h(), raw(prim_explode, "AB1"));
  Obj bcd = h().intern("BCD");
  EXPECT_EQ(sub.get(), bcd);
  EXPECT_EQ(comp.get(), bcd);
  Obj b = h().intern("B");
  EXPECT_EQ(asc.get(), b);
  EXPECT_EQ(h().car(h().cdr(exp)), b);
  Obj one = h().intern("1");
  Obj third = h().car(h().cdr(h().cdr(exp)));
  EXPECT_TRUE(h().is_symbol(third));  // a digit becomes a symbol, not an integer
  EXPECT_EQ(third, one);
}

TEST_F(StringsTest, FindstringCases) {
  check(prim_findstring, "FINDSTRING",
        {
            {"BC ABCBC", "2"},
            {"BC ABCBC 3", "4"},
            {"BC ABCBC 5", "FALSE"},
            {"ABC ABC", "1"},
            {"ABCD ABC", "FALSE"},  // pattern longer than the text
            {"X ABC", "FALSE"},
            {"C ABC 0", "3"},  // a start that is not positive counts as 1
            {"A ABC -2", "1"},
            {"A ABC Z", "1"},
            {"C ABC 3", "3"},
            {"C ABC 4", "FALSE"},
            {"\"\" ABC", "1"},
            {"\"\" ABC 4", "4"},  // empty pattern just past the end
            {"\"\" ABC 5", "FALSE"},
            {"\"\" \"\"", "1"},
            {"(A) ABC", "FALSE"},
            {"A (ABC)", "FALSE"},
            {"2 123", "2"},  // numbers stand for their text
            {"-1 X-12", "2"},
            {"12 -12", "2"},
        });
  radix16();
  check(prim_findstring, "FINDSTRING", {{"F 255", "2"}, {"\"0FF\" 255", "1"}, {"255 \"X0FF\"", "2"}});
}

TEST_F(StringsTest, FindstringInLongText) {
  std::string text = letters(2000) + "#";
  EXPECT_EQ(run(prim_findstring, "\"#\" " + text), "2001");
}

TEST_F(StringsTest, CompressCases) {
  check(prim_compress, "COMPRESS",
        {
            {"(A 12 (X) B)", "A12B"},
            {"(A B . C)", "AB"},  // a dotted tail is not an element
            {"(\"a \" -7 \"\"\"\")", "\"a -7\"\"\""},
            {"(X 123456789012345678901234567890)", "X123456789012345678901234567890"},
            {"(() A)", "FALSEA"},  // FALSE is an atom element
            {"((X) (Y))", "\"\""},
            {"A", "\"\""},
            {"", "\"\""},
        });
  radix16();
  check(prim_compress, "COMPRESS", {{"(255 -1 10)", "0FF-10A"}});
}

TEST_F(StringsTest, CompressLongAndOverlong) {
  std::string name = letters(250);
  auto list_of = [&](int n) {
    std::string s = "(";
    for (int i = 0; i < n; ++i) s += name + " ";
    return s + ")";
  };
  std::string expect;
  for (int i = 0; i < 40; ++i) expect += name;
  EXPECT_EQ(run(prim_compress, list_of(40)), expect);
  // 300 * 250 bytes is more than a 16-bit name segment can hold; the wide
  // model makes the name.
  if (kWide)
    EXPECT_EQ(run(prim_compress, list_of(300)).size(), 300u * 250u);
  else
    EXPECT_THROW(run(prim_compress, list_of(300)), MemoryExhausted);
}

TEST_F(StringsTest, ExplodeCases) {
  check(prim_explode, "EXPLODE",
        {
            {"AB1", "(A B 1)"},
            {"-12", "(- 1 2)"},
            {"\"a b\"", "(a \" \" b)"},
            {"\"\"", "FALSE"},
            {"(A)", "FALSE"},
        });
  radix16();
  check(prim_explode, "EXPLODE", {{"255", "(0 F F)"}});
}

TEST_F(StringsTest, ExplodeLongName) {
  std::string name = letters(500);
  std::string expect = "(";
  for (char c : name) (expect += c) += ' ';
  expect.back() = ')';
  EXPECT_EQ(run(prim_explode, name), expect);
}

TEST_F(StringsTest, AsciiCases) {
  check(prim_ascii, "ASCII",
        {
            {"A", "65"},
            {"ABC", "65"},
            {"\"1\"", "49"},
            {"\"\"", "0"},
            {"66", "B"},
            {"32", "\" \""},
            {"0", "\"\""},
            {"256", "FALSE"},
            {"-65", "FALSE"},
            {"100000", "FALSE"},
            {"(A)", "FALSE"},
        });
  Root r(h(), raw(prim_ascii, "200"));
  ASSERT_TRUE(h().is_symbol(r));
  EXPECT_EQ(std::string(h().print_name(r)), std::string(1, static_cast<char>(200)));
  EXPECT_EQ(run(prim_ascii, "\"\xC8X\""), "200");  // codes above 127 are not signed
}

TEST_F(StringsTest, LengthCases) {
  check(prim_length, "LENGTH",
        {
            {"(A B . C)", "2"},
            {"((A (B C) D))", "1"},
            {"(A (B C) D)", "3"},
            {"ABC", "3"},
            {"\"\"", "0"},
            {"\"A B\"", "3"},  // unquoted while PRINT has a value
            {"-12", "3"},
            {"123456789012345678901234567890", "30"},
            {"()", "0"},
            {"FALSE", "0"},
        });
  h().value(sym::LENGTH) = NIL;  // then FALSE is measured as an atom
  check(prim_length, "LENGTH", {{"FALSE", "5"}, {"(A)", "1"}});
  radix16();
  check(prim_length, "LENGTH", {{"255", "3"}, {"-255", "4"}, {"10", "2"}, {"65536", "5"}});
}

TEST_F(StringsTest, LengthCountsQuotedFormWhilePrintIsFalse) {
  h().value(sym::PRINT) = NIL;
  check(prim_length, "LENGTH",
        {
            {"\"\"", "2"},
            {"\"A\"\"B\"", "6"},  // "A""B"
            {"\"\"\"\"", "4"},
            {"+", "1"},
            {"\"12AB\"", "6"},
            {"\"A+B\"", "5"},
            {"ABC", "3"},
            {"FALSE", "0"},
            {"-12", "3"},  // numbers are never quoted
            {"12", "2"},
        });
}

TEST_F(StringsTest, NameNeedsQuotes) {
  struct {
    const char* name;
    bool quoted;
  } const cases[] = {
      {"", true},      {"A", false},      {"ABC", false},     {"X1", false},   {"+", false},
      {"-", false},    {"(", false},      {"A+B", true},      {"A-1", true},   {"3X", true},
      {"7", true},     {"-1", true},      {"-X", true},       {"%", true},     {"%A", true},
      {"\"", true},    {"A\"B", true},    {"A B", true},      {" ", true},     {"\x1b", false},
      {"\x1b" "A", false}, {"A\x1b", false}, {"\xC8", false},  {"A\xC8" "B", false},
  };
  for (const auto& c : cases) EXPECT_EQ(name_needs_quotes(h(), c.name), c.quoted) << '"' << c.name << '"';

  // The class table decides: bit 16 breaks a name anywhere, bits 32 and 64
  // only at the start, the interrupt bit nowhere.
  struct {
    uint8_t cls;
    bool alone, inside;
  } const bits[] = {{16, true, true}, {32, true, false}, {64, true, false}, {cc::interrupt, false, false},
                    {cc::delimiter, false, true}};
  for (const auto& b : bits) {
    h().sbb(sb::char_classes + 'Q') = b.cls;
    EXPECT_EQ(name_needs_quotes(h(), "Q"), b.alone) << int(b.cls);
    EXPECT_EQ(name_needs_quotes(h(), "AQ"), b.inside) << int(b.cls);
  }
}

}  // namespace
}  // namespace kai
