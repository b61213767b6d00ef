// The reader: tokens and objects from console lines and from files.
#include <string>
#include <vector>

#include "interp/io/reader.h"
#include "interp/memory/collector.h"
#include "tests/unit/io_support.h"

namespace kai {
namespace {

using test::show;

class ReaderTest : public test::IoTest {
 protected:
  // Results of `count` calls of a reading primitive, joined by spaces.
  std::string take(Obj prim, int count, const char* args = "()") {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? " " : "") + run(prim, args);
    return out;
  }
  // The console offers these lines, one after another.
  void type(std::initializer_list<const char*> text) {
    for (const char* l : text) con.lines.push_back(l);
  }
  // Input from a file holding these bytes.
  void from_file(const std::string& bytes) {
    write_file("IN.TXT", bytes);
    ASSERT_EQ(run(sym::RDS, "(IN TXT)"), "IN");
  }
  void radix(int r) { run(sym::RADIX, ("(" + std::to_string(r) + ")").c_str()); }
};

TEST_F(ReaderTest, ScanSplitsAtDelimitersAndReadAtParentheses) {
  struct Case {
    Obj prim;
    const char* line;
    int count;
    const char* want;
  } const cases[] = {
      {sym::SCAN, "ABC(DEF)", 4, "ABC \"(\" DEF \")\""},
      {sym::READ, "ABC(DEF)", 2, "ABC (DEF)"},
      {sym::SCAN, "-5", 2, "- 5"},
      {sym::READ, "-5 -X - 5", 4, "-5 -X - 5"},
      {sym::READ, "A+B", 1, "A+B"},
      {sym::READ, ") A", 1, "A"},  // a stray ) is skipped
      {sym::READ, "(A (B C) () D)", 1, "(A (B C) FALSE D)"},
      {sym::SCAN, "12AB", 2, "12 AB"},
      {sym::READ, "(12AB)", 1, "(12 AB)"},
      {sym::SCAN, "A%x%B %(%C", 2, "AB C"},  // a comment separates nothing
      {sym::READ, "(A %note% B)", 1, "(A B)"},
      {sym::SCAN, "\"A\"\"B\" \"\" \"A B\"C", 3, "\"A\"\"B\" \"\" \"A BC\""},
      {sym::SCAN, "abc", 1, "abc"},
      {sym::READ, "123456789012345678901234567890 -65536", 2, "123456789012345678901234567890 -65536"},
      {sym::SCAN, "  ;", 1, ";"},
  };
  for (const Case& c : cases) {
    reset_io_state();
    discard_console_line(h());
    con.lines = {c.line};
    EXPECT_EQ(take(c.prim, c.count), c.want) << c.line;
  }
  EXPECT_EQ(show(h(), h().value(sym::SCAN)), ";");  // the last token read
  // No dotted pairs: the . is a symbol of a three-element list.
  con.lines = {"(A . B)"};
  Obj list = raw(sym::READ);
  EXPECT_EQ(h().print_name(h().car(h().cdr(list))), std::string("."));
  EXPECT_EQ(h().cdr(h().cdr(h().cdr(list))), NIL);
}

TEST_F(ReaderTest, LinesEndInACarriageReturnThatSeparates) {
  type({"AB", "CD", ""});
  EXPECT_EQ(take(sym::SCAN, 2), "AB CD");
  // READCHAR sees the CR of each line, then the empty line's CR alone.
  type({"E"});
  EXPECT_EQ(h().print_name(raw(sym::READCHAR))[0], '\r');  // the CR after CD
  EXPECT_EQ(h().print_name(raw(sym::READCHAR))[0], '\r');  // the empty line
  EXPECT_EQ(run(sym::READCHAR), "E");
}

TEST_F(ReaderTest, DigitsFollowTheRadix) {
  struct Case {
    int radix;
    const char* line;
    int count;
    const char* want;
  } const cases[] = {
      {16, "1F", 1, "31"},       {16, "1f", 2, "1 f"},  {16, "F1", 1, "F1"},
      {16, "0FFFFFFFF", 1, "4294967295"},                {8, "9 17", 2, "9 15"},
      {2, "101 12", 3, "5 1 2"}, {36, "0Z", 1, "35"},
  };
  for (const Case& c : cases) {
    radix(c.radix);
    discard_console_line(h());
    con.lines = {c.line};
    EXPECT_EQ(take(sym::SCAN, c.count), c.want) << "radix " << c.radix << ": " << c.line;
  }
  // READ FALSE folds case first, so lower-case letters become digits too.
  radix(16);
  set(sym::READ, NIL);
  con.lines = {"1f \"ab\"c"};
  discard_console_line(h());
  EXPECT_EQ(take(sym::SCAN, 2), "31 ABC");
}

TEST_F(ReaderTest, ReadcharPeeksForTheScanner) {
  type({"XY Z", "7"});
  EXPECT_EQ(run(sym::READCHAR, "(T)"), "X");
  EXPECT_EQ(run(sym::SCAN), "XY");  // SCAN starts with the kept X
  EXPECT_EQ(run(sym::READCHAR, "(T)"), "\" \"");
  EXPECT_EQ(run(sym::READCHAR, "(T)"), "Z");  // the space is gone, only Z stays
  EXPECT_EQ(run(sym::SCAN), "Z");
  EXPECT_EQ(h().print_name(raw(sym::READCHAR))[0], '\r');  // the line's end, as a symbol
  EXPECT_EQ(run(sym::READCHAR), "7");  // a digit is an integer
  EXPECT_TRUE(h().is_number(h().value(sym::SCAN)));
}

TEST_F(ReaderTest, KeystrokesWhenReadcharIsFalse) {
  set(sym::READCHAR, NIL);
  con.keys = {'y', 'n'};
  EXPECT_EQ(run(sym::READCHAR), "y");
  set(sym::READ, NIL);  // how a workspace reads one upper-cased key
  EXPECT_EQ(run(sym::READCHAR), "N");
  EXPECT_EQ(con.screen, "");  // keystrokes are not echoed
}

TEST_F(ReaderTest, EndOfInputAppliesEofEachTime) {
  set(sym::RDS, T);  // input from a file, but none is open
  for (Obj prim : {sym::READ, sym::SCAN, sym::READCHAR, sym::READ})
    EXPECT_EQ(raw(prim), sym::EOF_);  // what EOF returned
  EXPECT_EQ(eofs(), 4);
  EXPECT_EQ(run(sym::READSTAT), "FALSE");
}

TEST_F(ReaderTest, EndOfFileClosesOpenListsSilently) {
  from_file("(A (B");
  EXPECT_EQ(run(sym::READ), "(A (B))");
  EXPECT_EQ(eofs(), 0);
  EXPECT_EQ(raw(sym::READ), sym::EOF_);
  EXPECT_EQ(eofs(), 1);
}

TEST_F(ReaderTest, ByteTwentySixEndsTheFileWhereItStands) {
  from_file("A B\x1a C");
  EXPECT_EQ(take(sym::READ, 2), "A B");
  EXPECT_EQ(raw(sym::READ), sym::EOF_);
  EXPECT_EQ(raw(sym::SCAN), sym::EOF_);  // met again, not passed
  EXPECT_EQ(run(sym::READPTR), "3");
  EXPECT_EQ(run(sym::READPTR, "(EOF)"), "6");
  EXPECT_EQ(run(sym::READPTR, "(4)"), "3");  // moved past it
  EXPECT_EQ(run(sym::READ), "C");
}

TEST_F(ReaderTest, FileBytesAreSevenBitsAndCanBeEchoed) {
  from_file("\xc1" "B (C)");  // 0xC1 reads as A
  set(sym::ECHO, T);
  EXPECT_EQ(run(sym::READ), "AB");
  EXPECT_EQ(con.screen, "AB ");  // the space that ended the atom was read too
  set(sym::ECHO, NIL);
  EXPECT_EQ(run(sym::READ), "(C)");
  EXPECT_EQ(con.screen, "AB ");
}

TEST_F(ReaderTest, EachSourceKeepsItsHoldingSlots) {
  from_file("AB CD");
  EXPECT_EQ(run(sym::READ), "AB");  // the space waits in the file's look-ahead
  EXPECT_EQ(run(sym::READPTR), "2");
  Obj name = h().value(sym::RDS);
  set(sym::RDS, NIL);  // to the console without closing the file
  type({"X Y"});
  EXPECT_EQ(run(sym::READ), "X");
  set(sym::RDS, name);
  EXPECT_EQ(run(sym::READ), "CD");
  set(sym::RDS, NIL);
  EXPECT_EQ(run(sym::READ), "Y");
}

TEST_F(ReaderTest, ReadstatLooksWithoutTaking) {
  EXPECT_EQ(run(sym::READSTAT), "FALSE");
  con.waiting = true;
  EXPECT_EQ(run(sym::READSTAT), "TRUE");
  con.waiting = false;
  con.typed = {'k'};
  EXPECT_EQ(run(sym::READSTAT), "TRUE");
  EXPECT_EQ(h().sbb(sb::pending_key), 'k');  // kept for the next keystroke
  from_file("Q");
  EXPECT_EQ(run(sym::READSTAT), "TRUE");
  EXPECT_EQ(run(sym::READPTR), "0");  // the byte fetched is held, not yet read
  EXPECT_EQ(run(sym::READCHAR), "Q");
  EXPECT_EQ(run(sym::READSTAT), "FALSE");
}

TEST_F(ReaderTest, DeepListsNeedNoNativeStack) {
  constexpr int kDepth = 3000;
  from_file(std::string(kDepth, '(') + "X" + std::string(kDepth, ')'));
  Root list(h(), raw(sym::READ));
  Obj o = list;
  int depth = 0;
  for (; h().is_list(o); o = h().car(o)) {
    ASSERT_EQ(h().cdr(o), NIL);
    ++depth;
  }
  EXPECT_EQ(depth, kDepth);
  EXPECT_EQ(show(h(), o), "X");
  EXPECT_EQ(verify(h()), "");
}

TEST_F(ReaderTest, LongTokenOutgrowsItsRoom) {
  // Garbage names fill the free name space, so the token's text must be
  // carried across the collection that makes room for it.
  h().gc_enabled = false;
  for (int i = 0; h().free_names() > 1500; ++i) {
    std::string filler = "FILLER" + std::to_string(i) + std::string(200, 'F');
    h().intern(filler.c_str());
  }
  h().gc_enabled = true;
  std::string long_name;
  for (int i = 0; i < 3000; ++i) long_name += static_cast<char>('A' + i % 26);
  from_file("\"" + long_name + " X\"" + long_name);
  EXPECT_EQ(h().print_name(raw(sym::READ)), long_name + " X" + long_name);
  EXPECT_EQ(verify(h()), "");
}

TEST_F(ReaderTest, RdsOpensResumesAndCloses) {
  EXPECT_EQ(run(sym::RDS, "(NONE TXT)"), "FALSE");
  EXPECT_EQ(run(sym::RDS, "((A) TXT)"), "FALSE");
  EXPECT_EQ(h().value(sym::RDS), NIL);
  from_file("ONE TWO");
  EXPECT_EQ(run(sym::READ), "ONE");
  write_file("OTHER.TXT", "X");
  EXPECT_EQ(run(sym::RDS, "(OTHER TXT)"), "OTHER");
  EXPECT_EQ(records(), 2);  // the first stays open
  EXPECT_EQ(run(sym::RDS, "(IN TXT)"), "IN");
  EXPECT_EQ(run(sym::READ), "TWO");  // resumed where it stopped
  EXPECT_EQ(run(sym::RDS), "FALSE");
  EXPECT_EQ(records(), 1);
  EXPECT_EQ(h().sbw(sb::input_record), 0);
  EXPECT_EQ(run(sym::READPTR), "FALSE");
}

// BREAK runs in the middle of a token when echoing it to a full disk fails;
// the text collected so far survives whatever BREAK allocates.
TEST_F(ReaderTest, TokenSurvivesADiskFullRaisedWhileEchoing) {
  std::filesystem::create_symlink("/dev/full", dir + "/FULL.TXT");
  ASSERT_EQ(run(sym::WRS, "(FULL TXT FALSE T)"), "FULL");
  std::string name(600, 'Q');
  from_file(name + " NEXT");
  set(sym::ECHO, T);
  Obj got = raw(sym::READ);
  EXPECT_EQ(h().print_name(got), name);
  EXPECT_EQ(shown(kMsgDiskFull), 1);
  EXPECT_EQ(h().value(sym::WRS), NIL);  // output went back to the console
  EXPECT_EQ(run(sym::READ), "NEXT");
}

}  // namespace
}  // namespace kai
