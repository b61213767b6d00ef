// FREE, SUB and the shapes of forms, which the workspace takes from the
// interpreter, against the library definitions they replace: both run on
// the same cases and must give the same answers (and SUB new cells
// throughout).
#include <string>

#include "interp/eval/eval.h"
#include "interp/memory/collector.h"
#include "interp/prims/lists.h"
#include "interp/prims/table.h"
#include "tests/unit/support.h"

namespace kai {
namespace {

using test::build;
using test::show;

// The library's definitions as they were.
constexpr const char* kLibraryFree =
    "(FUNCTION (EX1 EX2) ((= EX1 EX2) FALSE) ((NAME EX1) (NOT (EQ (GET EX1 EX2) (' DEPENDS))))"
    " ((ATOM EX1) TRUE) (LOOP ((ATOM EX1) TRUE) ((NOT (LIBFREE (FIRST EX1) EX2)) FALSE) (: EX1 (REST EX1))))";
// The shape tests and accessors as the library defined them, each beside
// the interpreter's code.
struct Shape {
  const char* name;
  uint16_t code;
  const char* def;
};
const Shape kShapes[] = {
    {"SUM", kSumCode, "(FUNCTION (EX1) (AND (NOT (ATOM EX1)) (EQ (FIRST EX1) (' +))))"},
    {"PRODUCT", kProductCode, "(FUNCTION (EX1) (AND (NOT (ATOM EX1)) (EQ (FIRST EX1) (' *))))"},
    {"POWER", kPowerCode, "(FUNCTION (EX1) (AND (NOT (ATOM EX1)) (EQ (FIRST EX1) (' ^))))"},
    {"RECIP", kRecipCode,
     "(FUNCTION (EX1) (AND (NOT (ATOM EX1)) (EQ (FIRST EX1) (' ^)) (INTEGER (SECOND EX1)) (EQ (THIRD EX1) -1)"
     " (EMPTY (RRREST EX1))))"},
    {"BASE", kBaseCode,
     "(FUNCTION (EX1) ((ATOM EX1) EX1) ((NOT (EQ (FIRST EX1) (' ^))) EX1) ((RECIP EX1) EX1) (SECOND EX1))"},
    {"EXPON", kExponCode,
     "(FUNCTION (EX1) ((ATOM EX1) 1) ((NOT (EQ (FIRST EX1) (' ^))) 1) ((RECIP EX1) 1) (THIRD EX1))"},
};
constexpr const char* kLibrarySub =
    "(FUNCTION (EX1 EX2 EX3) ((= EX1 EX2) EX3) ((ATOM EX1) EX1)"
    " (ADJOIN (LIBSUB (FIRST EX1) EX2 EX3) (LIBSUB (REST EX1) EX2 EX3)))";

class LibraryPrimsTest : public test::HeapTest {
 protected:
  void SetUp() override {
    HeapTest::SetUp();
    install_evaluator(h());
    h().fcell(h().intern("FREE")) = kFreeCode;
    h().fcell(h().intern("SUB")) = kSubCode;
    define("LIBFREE", kLibraryFree);
    define("LIBSUB", kLibrarySub);
    // F depends on X, G on the key (A B), K on 100000; H has X's property,
    // but not DEPENDS; M has DEPENDS under X only after another pair for X.
    for (const char* put : {"(PUT (' F) (' X) (' DEPENDS))", "(PUT (' G) (' (A B)) (' DEPENDS))",
                            "(PUT (' K) 100000 (' DEPENDS))", "(PUT (' H) (' X) (' OTHER))",
                            "(PUT (' M) (' Y) (' DEPENDS))", "(PUT (' M) (' X) (' DEPENDS))"})
      ev(put);
    Root m(h(), h().intern("M"));
    Root first_pair(h(), build(h(), "(X . OTHER)"));
    Obj plist = h().cons(first_pair, h().plist(m));
    h().plist(m) = plist;
  }
  std::string ev(const std::string& text) {
    Obj form = build(h(), text.c_str());
    return show(h(), eval(h(), form));
  }
  void define(const char* name, const char* def) {
    ev(std::string("(PUTD (' ") + name + ") (' " + def + "))");
  }
};

TEST_F(LibraryPrimsTest, FreeAnswersAsTheLibraryDid) {
  struct Case {
    const char* x;
    const char* v;
    const char* want;
  } const cases[] = {
      {"X", "X", "FALSE"},
      {"Y", "X", "TRUE"},
      {"5", "5", "FALSE"},
      {"5", "X", "TRUE"},
      {"100000", "100000", "FALSE"},  // two objects of one value
      {"-3", "3", "TRUE"},
      {"FALSE", "X", "TRUE"},
      {"FALSE", "FALSE", "FALSE"},
      {"F", "X", "FALSE"},  // declared dependent
      {"F", "Y", "TRUE"},
      {"G", "(A B)", "FALSE"},  // a list key matches by =
      {"K", "100000", "FALSE"},
      {"H", "X", "TRUE"},
      {"M", "X", "TRUE"},  // GET finds the first pair for X
      {"M", "Y", "FALSE"},
      {"(+ X 1)", "X", "FALSE"},
      {"(+ Y 1)", "X", "TRUE"},
      {"(* 2 (^ (+ Y (SIN (F))) 3))", "X", "FALSE"},
      {"(* 2 (^ (+ Y (SIN (F))) 3))", "Z", "TRUE"},
      {"(A B C)", "(B C)", "TRUE"},  // tails are not compared
      {"(A (B C))", "(B C)", "FALSE"},
      {"(A . X)", "X", "TRUE"},  // nor is the atom ending a list
      {"(A . F)", "X", "TRUE"},
      {"((((X))))", "X", "FALSE"},
      {"(1 2 100000)", "100000", "FALSE"},
      {"(+ X Y)", "(+ X Y)", "FALSE"},
      {"(1 (2 (3 FALSE)))", "FALSE", "FALSE"},
      {"(1 2 3)", "FALSE", "TRUE"},
  };
  for (const Case& c : cases) {
    std::string args = std::string(" (' ") + c.x + ") (' " + c.v + "))";
    EXPECT_EQ(ev("(FREE" + args), c.want) << c.x << " " << c.v;
    EXPECT_EQ(ev("(LIBFREE" + args), c.want) << c.x << " " << c.v;
  }
}

TEST_F(LibraryPrimsTest, SubAnswersAsTheLibraryDid) {
  struct Case {
    const char* x;
    const char* old;
    const char* repl;
    const char* want;
  } const cases[] = {
      {"X", "X", "(Q)", "(Q)"},
      {"Y", "X", "(Q)", "Y"},
      {"(+ X (* 2 X) Y)", "X", "(^ Z 2)", "(+ (^ Z 2) (* 2 (^ Z 2)) Y)"},
      {"(A B C)", "(B C)", "Q", "(A . Q)"},  // tails are replaced
      {"(A B C)", "(C)", "Q", "(A B . Q)"},
      {"(A B)", "FALSE", "Q", "(A B . Q)"},  // the FALSE ending a list too
      {"(A . X)", "X", "Q", "(A . Q)"},
      {"(A (B C) B C)", "(B C)", "Q", "(A Q . Q)"},
      {"(1 100000 (100000))", "100000", "N", "(1 N (N))"},
      {"(((X)) X)", "X", "FALSE", "(((FALSE)) FALSE)"},
      {"(A B)", "(A B)", "Q", "Q"},
  };
  for (const Case& c : cases) {
    std::string args = std::string(" (' ") + c.x + ") (' " + c.old + ") (' " + c.repl + "))";
    EXPECT_EQ(ev("(SUB" + args), c.want) << c.x;
    EXPECT_EQ(ev("(LIBSUB" + args), c.want) << c.x;
  }
  // Every cell of the answer is new, even where nothing was replaced.
  ev("(: S1 (' (A (B C) D)))");
  ev("(: S2 (SUB S1 (' Q) (' R)))");
  EXPECT_EQ(ev("(REPLACEF (SECOND S2) (' CHANGED))"), "(CHANGED C)");
  EXPECT_EQ(ev("(REPLACER (RREST S2) (' E))"), "(D . E)");
  EXPECT_EQ(ev("S1"), "(A (B C) D)");
}

TEST_F(LibraryPrimsTest, ShapesAnswerAsTheLibraryDid) {
  // The library's RECIP, which its BASE and EXPON call, is defined as
  // LIBRECIP; the interpreter's shapes are under their own names.
  for (const Shape& s : kShapes) {
    std::string def = s.def;
    for (size_t at; (at = def.find("(RECIP ")) != std::string::npos;) def.replace(at, 7, "(LIBRECIP ");
    define((std::string("LIB") + s.name).c_str(), def.c_str());
    h().fcell(h().intern(s.name)) = s.code;
  }
  ev("(: S (' SYM))");
  ev("(: N 5)");
  const char* forms[] = {
      "X", "7", "-1", "FALSE", "(+ X 1)", "(* 2 X)", "(^ X 2)", "(^ X -1)", "(^ 2 -1)", "(^ 100000 -1)",
      "(^ 2 -1 3)", "(^ 2 -2)", "(^ 2 1)", "(^ 2 (- 1))", "(^ 2)", "(^)", "(^ . 5)", "(^ 2 . -1)", "(^ N -1)",
      "(^ S -1)", "((^ 2 -1))", "(SIN X)", "(+)", "(* . 2)", "(^ (+ X 1) 1/2)",
  };
  for (const char* f : forms) {
    for (const Shape& s : kShapes) {
      std::string args = std::string(" (' ") + f + "))";
      EXPECT_EQ(ev(std::string("(") + s.name + args), ev(std::string("(LIB") + s.name + args)) << s.name << " " << f;
    }
  }
  // The answers are the shapes' own: a few spelled out.
  EXPECT_EQ(ev("(RECIP (' (^ 2 -1)))"), "TRUE");
  EXPECT_EQ(ev("(BASE (' (^ (+ X 1) 3)))"), "(+ X 1)");
  EXPECT_EQ(ev("(EXPON (' (^ 2 -1)))"), "1");
}

// Walks deeper than the evaluator's recursion goes in the tests; circular
// lists end in exhaustion instead of a hang.
TEST_F(LibraryPrimsTest, DeepAndCircularStructures) {
  // Interning may collect in stress mode: every name is rooted first.
  Root a(h(), h().intern("A")), x(h(), h().intern("X")), y(h(), h().intern("Y"));
  Root with(h(), build(h(), "((X (Y)))"));  // SUB's third argument and the (empty) rest
  Root z(h(), build(h(), "(Z)"));
  const int depth = h().stress ? 300 : 2500;
  bool stress = h().stress;
  h().stress = false;
  Root deep(h(), x);
  for (int i = 0; i < depth; ++i) deep = h().cons(deep, NIL);
  Root flat(h(), NIL);
  for (int i = 0; i < 2 * depth; ++i) flat = h().cons(a, flat);
  h().stress = stress;
  EXPECT_EQ(prim_free(h(), deep, x, NIL), NIL);
  EXPECT_EQ(prim_free(h(), flat, x, NIL), T);

  h().max_eval_depth = depth + 100;
  Root copy(h(), prim_sub(h(), flat, a, with));
  int length = 0;
  for (Obj c = copy; h().is_list(c); c = h().cdr(c), ++length) ASSERT_EQ(show(h(), h().car(c)), "(X (Y))");
  EXPECT_EQ(length, 2 * depth);
  Obj nested = prim_sub(h(), deep, x, z);
  for (int i = 0; i < depth; ++i) nested = h().car(nested);
  EXPECT_EQ(show(h(), nested), "Z");
  h().max_eval_depth = depth / 2;
  EXPECT_THROW(prim_sub(h(), deep, y, NIL), MemoryExhausted);
  EXPECT_EQ(h().eval_depth, 0u);
  h().max_eval_depth = 2000;

  Root ring(h(), build(h(), "(A B C)"));
  h().cdr(h().cdr(h().cdr(ring))) = ring;  // (A B C A B C ...)
  EXPECT_THROW(prim_free(h(), ring, x, NIL), MemoryExhausted);
  Root knot(h(), build(h(), "((A) B)"));
  h().car(h().car(knot)) = knot;  // a cycle through first fields
  EXPECT_THROW(prim_free(h(), knot, x, NIL), MemoryExhausted);
  EXPECT_EQ(verify(h()), "");
}

}  // namespace
}  // namespace kai
