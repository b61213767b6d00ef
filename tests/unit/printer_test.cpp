// The printer: objects as text on the console, the printer device and files.
#include <string>

#include "interp/io/printer.h"
#include "interp/memory/collector.h"
#include "tests/unit/io_support.h"

namespace kai {
namespace {

using test::build;

// Checks the text that PRINT, NEWLINE and SPACES write, and how radix, quoting, line length,
// letter case and destination shape it. Both forms of printed zero the console column, clear the
// captured screen, print one object and return what reached the screen, so output that went only
// to a file comes back as an empty string. The column has to be zeroed because line breaks depend
// on it. A setting changed through a primitive or a symbol's value stays in force for the later
// calls of the same test.
class PrinterTest : public test::IoTest {
 protected:
  // What PRINT writes for an object given in list notation.
  // Each starts in column 0 of the console.
  std::string printed(const char* object) {
    h().sbw(sb::console_column) = 0;
    con.screen.clear();
    // The added parentheses form the argument list, so the text given is a single argument even
    // when it is itself a list.
    run(sym::PRINT, ("(" + std::string(object) + ")").c_str());
    return con.screen;
  }
  // Takes an object already built, for cases that are awkward as text: names with odd characters,
  // or nesting too deep for the recursive builder.
  std::string printed(Obj object) {
    h().sbw(sb::console_column) = 0;
    con.screen.clear();
    prim_print(h(), object, NIL, NIL);
    return con.screen;
  }
  void radix(int r) { run(sym::RADIX, ("(" + std::to_string(r) + ")").c_str()); }
};

TEST_F(PrinterTest, ListsAndAtoms) {
  struct Case {
    const char* object;
    const char* want;
  } const cases[] = {
      {"(A B . C)", "(A B . C)"},
      {"(A)", "(A)"},
      {"FALSE", "FALSE"},
      {"()", "FALSE"},
      {"((A (B)) (C . 5) -7)", "((A (B)) (C . 5) -7)"},
      {"(123456789012345678901234567890 -65536)", "(123456789012345678901234567890 -65536)"},
      {"\"A B\"", "A B"},  // names are written as they are while PRINT is on
  };
  for (const Case& c : cases) EXPECT_EQ(printed(c.object), c.want) << c.object;
  h().sbw(sb::console_column) = 0;
  EXPECT_EQ(run(sym::PRINT, "((X Y))"), "(X Y)");  // the object is the result
  EXPECT_EQ(h().sbw(sb::console_column), 5);
}

// A number whose first digit would be a letter gets a leading 0, so that it cannot be taken for a
// name: 255 in radix 16 is 0FF, while 4096 is plain 1000.
TEST_F(PrinterTest, NumbersInTheCurrentRadix) {
  struct Case {
    int radix;
    const char* object;
    const char* want;
  } const cases[] = {
      {16, "255", "0FF"}, {16, "-10", "-0A"}, {16, "4096", "1000"}, {16, "65536", "10000"},
      {2, "5", "101"},    {8, "-8", "-10"},   {36, "35", "0Z"},     {10, "0", "0"},
  };
  for (const Case& c : cases) {
    radix(c.radix);
    EXPECT_EQ(printed(c.object), c.want) << "radix " << c.radix << ": " << c.object;
  }
  radix(16);
  // The width equals the digits 65535 takes in the radix: FFFF is four, and 65535 in radix 10 is
  // five.
  EXPECT_EQ(h().sbw(sb::radix_width), 4);
  EXPECT_EQ(run(sym::RADIX, "(1)"), "16");  // out of range: unchanged, reported
  EXPECT_EQ(run(sym::RADIX, "(37)"), "16");
  EXPECT_EQ(run(sym::RADIX, "(X)"), "16");
  // RADIX returns the radix it replaces, so 16 here also proves that the three rejected calls
  // changed nothing.
  EXPECT_EQ(run(sym::RADIX, "(10)"), "16");
  EXPECT_EQ(h().sbw(sb::radix_width), 5);
}

TEST_F(PrinterTest, QuotedFormWhenPrintIsFalse) {
  set(sym::PRINT, NIL);
  // The outer quotes in the object column belong to the test notation; the symbol's name is what
  // lies between them. The name -1 must print quoted to differ from the number -1.
  struct Case {
    const char* object;
    const char* want;
  } const cases[] = {
      {"\"\"", "\"\""},
      {"\"A\"\"B\"", "\"A\"\"B\""},
      {"+", "+"},
      {"\"12AB\"", "\"12AB\""},
      {"\"A+B\"", "\"A+B\""},
      {"\"-1\"", "\"-1\""},
      {"\"A B\"", "\"A B\""},
      {"ABC", "ABC"},
      {"-12", "-12"},  // numbers are never quoted
      {"(\"(\" \")\")", "(( ))"},  // one delimiter alone is bare
  };
  for (const Case& c : cases) EXPECT_EQ(printed(c.object), c.want) << c.object;
}

TEST_F(PrinterTest, QuotedFormReadsBackAsTheSameSymbol) {
  set(sym::PRINT, NIL);
  for (const char* name : {"", "A\"B", "12AB", "A B(C)", "%", "-5"}) {
    std::string text = printed(h().intern(name));
    con.lines.push_back(text);
    // Drops the rest of the line read before, not the one just queued.
    discard_console_line(h());
    EXPECT_EQ(h().print_name(raw(sym::SCAN)), std::string(name)) << text;
    discard_console_line(h());
    con.lines.push_back(text);
    EXPECT_EQ(h().print_name(raw(sym::READ)), std::string(name)) << text;
  }
}

TEST_F(PrinterTest, LinesBreakBetweenAtomsAtTheLineLength) {
  EXPECT_EQ(run(sym::LINELENGTH, "(10)"), "79");
  // The text up to BBBB fills columns 0 to 9, so the column is exactly 10 and the line end
  // replaces the space. With BBB it is 9, the space is still written, and CCCC no longer fits.
  EXPECT_EQ(printed("(AAAA BBBB CCCC)"), "(AAAA BBBB\r\nCCCC)");
  // The space is left out only where the column is exactly the line length.
  EXPECT_EQ(printed("(AAAA BBB CCCC)"), "(AAAA BBB \r\nCCCC)");
  set(sym::LINELENGTH, NIL);  // no breaking at all
  EXPECT_EQ(printed("(AAAA BBBB CCCC DDDD)"), "(AAAA BBBB CCCC DDDD)");
  // FALSE only switched breaking off; the stored length of 10 remained and is what gets returned.
  EXPECT_EQ(run(sym::LINELENGTH, "(0)"), "10");  // out of range: unchanged
  EXPECT_EQ(run(sym::LINELENGTH, "(65535)"), "10");
}

TEST_F(PrinterTest, PrintlineFalseWritesLowerCase) {
  set(sym::PRINTLINE, NIL);
  radix(16);
  // Folding covers the letters used as digits too, so 0FF becomes 0ff.
  EXPECT_EQ(printed("(ABC x 255)"), "(abc x 0ff)");
}

TEST_F(PrinterTest, NewlineSpacesAndColumns) {
  struct Case {
    Obj prim;
    const char* args;
    const char* result;
    const char* written;
  } const cases[] = {
      {sym::NEWLINE, "(0)", "FALSE", ""},
      {sym::NEWLINE, "(-1)", "FALSE", "\r\n"},
      {sym::NEWLINE, "()", "FALSE", "\r\n"},
      {sym::NEWLINE, "(2)", "FALSE", "\r\n\r\n"},
      {sym::SPACES, "(0)", "0", ""},
      {sym::SPACES, "(3)", "3", "   "},
      {sym::SPACES, "(-3)", "0", ""},
      {sym::SPACES, "()", "0", ""},
  };
  // SPACES returns the column it ends in, so each case must start from column 0. A negative count
  // writes no spaces, yet makes NEWLINE write one line end.
  for (const Case& c : cases) {
    h().sbw(sb::console_column) = 0;
    con.screen.clear();
    EXPECT_EQ(run(c.prim, c.args), c.result) << c.args;
    EXPECT_EQ(con.screen, c.written) << c.args;
  }
  printed("ABC");
  EXPECT_EQ(run(sym::SPACES), "3");
}

TEST_F(PrinterTest, DestinationsFollowWrs) {
  set(sym::WRS, sym::PRINTLINE);
  run(sym::PRINTLINE, "(TO-PRINTER)");
  EXPECT_EQ(con.printer, "TO-PRINTER\r\n");
  EXPECT_EQ(con.screen, "");
  set(sym::WRS, T);  // no output file: the console
  EXPECT_EQ(printed("X"), "X");
  ASSERT_EQ(run(sym::WRS, "(OUT TXT FALSE T)"), "OUT");
  set(sym::ECHO, T);  // file output also goes to the console
  EXPECT_EQ(printed("(ECHOED)"), "(ECHOED)");
  set(sym::ECHO, NIL);
  EXPECT_EQ(printed("QUIET"), "");
  // 8 characters of (ECHOED) plus 5 of QUIET; printed resets the console's column but not the
  // file's.
  EXPECT_EQ(run(sym::SPACES), "13");  // the file's own column
  run(sym::WRS);
  EXPECT_EQ(read_file("OUT.TXT"), "(ECHOED)QUIET");
}

TEST_F(PrinterTest, DeepListsNeedNoNativeStack) {
  constexpr int kDepth = 3000;
  Root list(h(), h().intern("X"));
  // Each cons may collect and move cells, so the growing list is held in a Root, which is updated
  // with them.
  for (int i = 0; i < kDepth; ++i) list = h().cons(list, NIL);
  set(sym::LINELENGTH, NIL);
  EXPECT_EQ(printed(list), std::string(kDepth, '(') + "X" + std::string(kDepth, ')'));
  EXPECT_EQ(verify(h()), "");
}

TEST_F(PrinterTest, KeyboardLookaheadIsTakenAtEachObject) {
  h().sbb(sb::pending_key) = 'x';  // an ordinary key is dropped
  EXPECT_EQ(printed("(A)"), "(A)");
  EXPECT_EQ(h().sbb(sb::pending_key), 0);
  h().sbb(sb::pending_key) = 27;  // Esc interrupts; BREAK returns, printing goes on
  EXPECT_EQ(printed("(A)"), std::string("\r\n") + kMsgInterrupt + "(A)");
}

TEST_F(PrinterTest, NothingIsWrittenWhileUnwinding) {
  h().unwinding = true;
  EXPECT_EQ(printed("(A B)"), "");
  run(sym::NEWLINE, "(3)");
  // The call to printed cleared the screen, so an empty one shows that the three line ends were
  // suppressed as well.
  EXPECT_EQ(con.screen, "");
  h().unwinding = false;
}

}  // namespace
}  // namespace kai
