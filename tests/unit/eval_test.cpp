// The evaluator: forms in both readings, definitions, bodies, special forms,
// throws, and the stack limits.
#include <string>
#include <vector>

#include "interp/eval/codespace.h"
#include "interp/eval/errors.h"
#include "interp/eval/eval.h"
#include "interp/memory/collector.h"
#include "interp/memory/sizing.h"
#include "interp/prims/table.h"
#include "tests/unit/support.h"

namespace kai {
namespace {

using test::build;
using test::show;

// A probe primitive: (NOTE x) records x and returns it.
constexpr uint16_t kNoteCode = kFunctionCodes - 1;
std::vector<std::string>* g_notes = nullptr;
Obj prim_note(Heap& h, Obj a1, Obj, Obj) {
  if (g_notes) g_notes->push_back(show(h, a1));
  return a1;
}

class EvalTest : public test::HeapTest {
 protected:
  void SetUp() override {
    HeapTest::SetUp();
    install_evaluator(h());
    set_function_prim(kNoteCode, prim_note);
    g_notes = &notes_;
    Obj note = h().intern("NOTE");
    h().fcell(note) = kNoteCode;
  }
  void TearDown() override {
    g_notes = nullptr;
    HeapTest::TearDown();
  }
  // Evaluates list notation and shows the value.
  std::string ev(const char* text) {
    Obj form = build(h(), text);
    return show(h(), eval(h(), form));
  }
  // Compiles a definition: (PUTD 'NAME 'DEF).
  void define(const char* name, const char* def) {
    std::string form = std::string("(PUTD (' ") + name + ") (' " + def + "))";
    ASSERT_NE(ev(form.c_str()), "FALSE") << name;
  }
  std::vector<std::string> notes_;
};

TEST_F(EvalTest, FormsAndUndefinedOperators) {
  ev("(: X 3)");
  struct Case {
    const char* form;
    const char* want;
  } const cases[] = {
      {"X", "3"},
      {"(SIN X)", "(SIN 3)"},
      {"(G 1 (+ 1 1))", "(G 1 2)"},
      {"(G)", "(G)"},
      {"((3 4) 5)", "((3 4) 5)"},
      {"(7 X)", "(7 3)"},
      {"((FUNCTION (X) (+ X 1)) 4)", "5"},
      {"((SUBROUTINE L L) A (B C))", "(A (B C))"},
      {"(EVAL (' (+ 1 2)))", "3"},
      {"(APPLY 3 (' (1)))", "FALSE"},
      {"(APPLY (' (A B)) FALSE)", "FALSE"},
      {"(APPLY (' LIST) (' ((+ 1 2))))", "(3)"},
      {"(APPLY (' +) (' (1 2 3)))", "6"},
      {"(APPLY (' UNDEFINED) (' (1)))", "UNDEFINED"},
      {"(APPLY (' (FUNCTION (A B) (LIST B A))) (' (1 2)))", "(2 1)"},
      {"(LIST)", "FALSE"},
      {"(LIST 1 (+ 1 1) . Z)", "(1 2 . Z)"},
      {"(' (A . B))", "(A . B)"},
      {"(')", "FALSE"},
  };
  for (const auto& c : cases) EXPECT_EQ(ev(c.form), c.want) << c.form;
  // A symbol whose value names a defined operator stands for it.
  ev("(: Y (' +))");
  EXPECT_EQ(ev("(Y 2 3)"), "5");
  ev("(: EVALX (' X))");
  EXPECT_EQ(ev("(EVAL EVALX)"), "3");
  // A ring of undefined operators naming each other ends.
  ev("(: P (' Q))");
  ev("(: Q (' P))");
  EXPECT_EQ(ev("(P 1)"), "(Q 1)");
}

TEST_F(EvalTest, DefinitionsBindAndRestore) {
  define("F", "(FUNCTION (X Y) (LIST X Y))");
  ev("(: X OUTER)");
  ev("(: Y OUTER2)");
  EXPECT_EQ(ev("(F 1)"), "(1 FALSE)");
  EXPECT_EQ(ev("(F 1 2 (NOTE 3))"), "(1 2)");
  EXPECT_EQ(notes_, std::vector<std::string>{"3"});  // extra arguments are evaluated
  EXPECT_EQ(ev("(LIST X Y)"), "(OUTER OUTER2)");
  define("S", "(SUBROUTINE L L)");
  EXPECT_EQ(ev("(S A (B C))"), "(A (B C))");
  define("S2", "(SUBROUTINE (X Y) (LIST X Y))");
  EXPECT_EQ(ev("(S2 A (B C))"), "(A (B C))");
  // Arguments see the caller's bindings; the callee sees its callers'.
  define("INNER", "(FUNCTION () X)");
  define("OUTER", "(FUNCTION (X) (INNER))");
  EXPECT_EQ(ev("(OUTER 42)"), "42");
  EXPECT_EQ(ev("X"), "OUTER");
  // A parameter named twice gets its own value back.
  define("TWICE", "(FUNCTION (X X) X)");
  EXPECT_EQ(ev("(TWICE 1 2)"), "2");
  EXPECT_EQ(ev("X"), "OUTER");
  // A single-symbol parameter takes the whole argument list.
  define("ALL", "(FUNCTION ARGS ARGS)");
  EXPECT_EQ(ev("(ALL 1 (+ 1 1) 3)"), "(1 2 3)");
  EXPECT_EQ(ev("(APPLY (' ALL) (' (A B)))"), "(A B)");
  // A compiled lambda list in place of an operator.
  define("LAM", "(FUNCTION (N) (LIST ((FUNCTION (M) (+ M N)) 10)))");
  EXPECT_EQ(ev("(LAM 5)"), "(15)");
}

TEST_F(EvalTest, BodiesWithWhenClausesAndBlocks) {
  define("W", "(FUNCTION (X) ((EQ X 1) 10) 20)");
  EXPECT_EQ(ev("(W 1)"), "10");
  EXPECT_EQ(ev("(W 2)"), "20");
  define("B", "(FUNCTION (X) (((EQ X 1) (NOTE 10)) 30))");
  // The block's value is that of the clause or of its last element; the
  // body goes on after it and ends with it here.
  EXPECT_EQ(ev("(B 1)"), "10");
  EXPECT_EQ(ev("(B 2)"), "30");
  define("B2", "(FUNCTION (X) (((EQ X 1) 10) 30) 40)");
  EXPECT_EQ(ev("(B2 1)"), "40");
  define("ATOMS", "(FUNCTION () 1 2 3)");
  EXPECT_EQ(ev("(ATOMS)"), "3");
  define("EMPTYBODY", "(FUNCTION ())");
  EXPECT_EQ(ev("(EMPTYBODY)"), "FALSE");
  define("NOPARAMS", "(FUNCTION)");
  EXPECT_EQ(ev("(NOPARAMS 1)"), "FALSE");
  define("TESTONLY", "(FUNCTION (X) ((NOTE X)))");
  EXPECT_EQ(ev("(TESTONLY 7)"), "7");  // no results: the test's value
  define("LASTFALSE", "(FUNCTION () ((EQ 1 2) 5))");
  EXPECT_EQ(ev("(LASTFALSE)"), "FALSE");
  // In a body, ((FUNCTION (X) X) 5) is a WHEN clause whose test is the lambda
  // list evaluated as a form; EVAL of the same list applies it.
  define("LAMBDAWHEN", "(FUNCTION () ((FUNCTION (X) X) 5) 6)");
  EXPECT_EQ(ev("(LAMBDAWHEN)"), "5");
  EXPECT_EQ(ev("(EVAL (' ((FUNCTION (X) X) 5)))"), "5");
  // The same rules hold for a lambda list run from list structure.
  EXPECT_EQ(ev("((FUNCTION (X) ((EQ X 1) 10) 20) 1)"), "10");
  EXPECT_EQ(ev("((FUNCTION (X) (((EQ X 1) 10) 30) 40) 1)"), "40");
}

// Every body runs in each reading the evaluator has: as list structure
// handed to EVAL (the body of a CATCH, with X and Y assigned), as a lambda
// list (applied in a form and through APPLY), and compiled (called from list
// structure, from a compiled caller, as a SUBROUTINE, and as the body of a
// CATCH in code space). Each must give the same value and notes, and a
// reading that binds X and Y gives them back afterwards, after a throw too.
class BodyReadingTest : public EvalTest {
 protected:
  enum Reading { kList, kLambda, kLambdaByApply, kCompiled, kCompiledFromCode, kSubroutineFromCode, kCompiledCatch };
  static constexpr const char* kReadingNames[] = {
      "list", "lambda list", "lambda list by APPLY", "compiled", "compiled, called from code",
      "SUBROUTINE, called from code", "compiled CATCH body"};

  // The value of body in one reading, with X = 1 and Y = 2.
  std::string run_in(Reading r, const std::string& body) {
    const std::string params = r == kSubroutineFromCode ? "(SUBROUTINE (X Y) " : "(FUNCTION (X Y) ";
    const std::string lambda = params + body + ")";
    auto value = [&](const std::string& form) { return ev(form.c_str()); };
    switch (r) {
      case kList:
        ev("(: X 1)");
        ev("(: Y 2)");
        return value("(CATCH (' OUT) (CATCH (' INNER) " + body + "))");
      case kLambda:  // as an argument: a body element of that shape is a WHEN clause
        return value("(CATCH (' OUT) (IDENTITY (" + lambda + " 1 2)))");
      case kLambdaByApply:
        return value("(CATCH (' OUT) (APPLY (' " + lambda + ") (' (1 2))))");
      case kCompiled:
        define("F", lambda.c_str());
        return value("(CATCH (' OUT) (F 1 2))");
      case kCompiledFromCode:
      case kSubroutineFromCode:
        define("F", lambda.c_str());
        define("G", "(FUNCTION () (CATCH (' OUT) (F 1 2)))");
        return value("(G)");
      case kCompiledCatch:
        define("F", ("(FUNCTION (X Y) (CATCH (' OUT) (CATCH (' INNER) " + body + ")))").c_str());
        return value("(F 1 2)");
    }
    return "";
  }
  std::string notes() const {
    std::string all;
    for (const std::string& n : notes_) all += (all.empty() ? "" : " ") + n;
    return all;
  }
};

TEST_F(BodyReadingTest, EveryReadingFollowsTheSameRules) {
  std::string fillers31, fillers32;
  for (int k = 0; k < 31; ++k) fillers31 += " (: X (+ X 1))";
  fillers32 = fillers31 + " (: X (+ X 1))";
  struct Case {
    std::string body;
    const char* want;
    const char* notes;
  } const cases[] = {
      // atoms and forms
      {"", "FALSE", ""},
      {"3 X", "1", ""},
      {"X (NOTE Y)", "2", "2"},
      {"(: X 5) (: Y (+ X Y)) (LIST X Y)", "(5 7)", ""},
      {"((((NOTE 1))))", "(((1)))", "1"},  // nested deeper than a block: a form
      // WHEN clauses
      {"((EQ X 1) 10) (NOTE 20)", "10", ""},
      {"((EQ X 2) 10) (NOTE 20)", "20", "20"},
      {"((NOTE X))", "1", "1"},
      {"((EQ X 1)) 5", "TRUE", ""},
      {"(NOTE 7) ((EQ X 2) 5)", "FALSE", "7"},
      {"((EQ X 1) (NOTE A) ((EQ Y 2) B) C) D", "B", "A"},
      {"((EQ X 1) (NOTE A) ((EQ Y 3) B) Y) D", "2", "A"},
      {"((EQ X 1) Y X)", "1", ""},
      {"((FUNCTION (Z) Z) 5) 6", "5", ""},
      // blocks
      {"(((EQ X 1) (NOTE 10)) 30) 40", "40", "10"},
      {"(((EQ X 2) 10) (NOTE 30))", "30", "30"},
      {"(((EQ X 1) 10) 30)", "10", ""},
      {"(((EQ X 2) A) (((EQ Y 2) (NOTE IN)) (NOTE MID)) (NOTE OUT))", "OUT", "IN OUT"},
      // throws out of each kind of element
      {"(NOTE 1) (THROW (' OUT) X) (NOTE NEVER)", "1", "1"},
      {"((THROW (' OUT) 9) 1) (NOTE NEVER)", "9", ""},
      {"(((EQ X 1) (THROW (' OUT) Y))) (NOTE NEVER)", "2", ""},
      {"((EQ X 1) (THROW (' OUT) 4) (NOTE NEVER))", "4", ""},
      {"(CATCH (' K) (NOTE A) (THROW (' K) 5) (NOTE NEVER))", "5", "A"},
      // loops: atoms skipped, a WHEN clause ends the loop, a block only itself
      {"(LOOP ((EQ X 3) X) (: X (+ X 1)))", "3", ""},
      {"(LOOP SKIPPED (((EQ X 2) (NOTE X))) ((EQ X 3) (NOTE DONE) X) (: X (+ X 1)))", "3", "2 DONE"},
      {"(LOOP ((NOTE X)))", "1", "1"},
      {"(LOOP ((EQ X 1)))", "TRUE", ""},
      {"(LOOP ((EQ X 1) (NOTE A) ((EQ Y 2) B) C))", "B", "A"},
      {"(LOOP (: X (+ X 1)) ((EQ X 3) (THROW (' OUT) X)))", "3", ""},
      {"(LOOP (NOTE X) (THROW (' OUT) 8))", "8", "1"},
      {"((EQ X 1) (LOOP ((EQ Y 4) Y) (: Y (+ Y 1))))", "4", ""},
      // a compiled loop's shapes are found in advance up to 32 elements
      {"(LOOP ((> X 90) (NOTE DONE) X)" + fillers31 + ")", "94", "DONE"},
      {"(LOOP ((> X 90) (NOTE DONE) X)" + fillers32 + ")", "97", "DONE"},
  };
  for (const Case& c : cases) {
    for (int r = kList; r <= kCompiledCatch; ++r) {
      ev("(: X OUTX)");
      ev("(: Y OUTY)");
      notes_.clear();
      EXPECT_EQ(run_in(static_cast<Reading>(r), c.body), c.want) << kReadingNames[r] << ": " << c.body;
      EXPECT_EQ(notes(), c.notes) << kReadingNames[r] << ": " << c.body;
      if (r != kList) {
        EXPECT_EQ(ev("(LIST X Y)"), "(OUTX OUTY)") << kReadingNames[r] << ": " << c.body;
      }
      EXPECT_FALSE(h().unwinding);
    }
  }
}

// An abort after memory exhaustion leaves every binding reading with its
// parameters restored, those of every level of the recursion included.
TEST_F(BodyReadingTest, ExhaustionRestoresTheParametersInEveryReading) {
  if (h().stress) h().max_eval_depth = 400;  // every level re-partitions there
  define("DOWN", "(FUNCTION (N) (DOWN (+ N 1)))");
  for (int r = kLambda; r <= kCompiledCatch; ++r) {
    ev("(: X OUTX)");
    ev("(: Y OUTY)");
    ev("(: N OUTN)");
    EXPECT_THROW(run_in(static_cast<Reading>(r), "(: X CHANGED) (DOWN 0)"), MemoryExhausted) << kReadingNames[r];
    h().pdl_top = h().list_base();  // as the top level's abort
    h().eval_depth = 0;
    h().collect();
    EXPECT_EQ(ev("(LIST X Y N)"), "(OUTX OUTY OUTN)") << kReadingNames[r];
  }
}

TEST_F(EvalTest, SpecialForms) {
  ev("(: L (' (A B)))");
  ev("(: M (' (2)))");
  struct Case {
    const char* form;
    const char* want;
  } const cases[] = {
      {"(AND)", "TRUE"},
      {"(OR)", "FALSE"},
      {"(AND 1 2)", "2"},
      {"(AND 1 FALSE (NOTE X))", "FALSE"},
      {"(OR FALSE 3 (NOTE 4))", "3"},
      {"(COND ((EQ 1 2) 5) (7))", "7"},
      {"(COND ((EQ 1 2) 5))", "FALSE"},
      {"(COND ATOM ((EQ 1 1) 8 9))", "9"},
      {"(COND ((+ 1 1)))", "2"},
      {"(POP L)", "A"},
      {"L", "(B)"},
      {"(POP NOTALIST)", "FALSE"},
      {"(PUSH 1 M)", "(1 2)"},
      {"M", "(1 2)"},
      {"(PUSH (NOTE X) 5)", "FALSE"},
      {"(: X)", "FALSE"},
      {"X", "FALSE"},
      {"(: X 1 2)", "1"},
      {"X", "1"},
      {"(: 5 1)", "1"},
      {"5", "5"},
  };
  for (const auto& c : cases) EXPECT_EQ(ev(c.form), c.want) << c.form;
  EXPECT_TRUE(notes_.empty());
  // LOOP: counting with an assignment; a WHEN clause ends it with its results.
  EXPECT_EQ(ev("(LOOP (: N 0) ((EQ N 0) DONE))"), "DONE");
  ev("(: I 0)");
  EXPECT_EQ(ev("(LOOP ((EQ I 1000) I) (: I (+ I 1)))"), "1000");
  // A block inside a LOOP ends only the block.
  ev("(: I 0)");
  EXPECT_EQ(ev("(LOOP (((EQ I 3) (NOTE I))) (: I (+ I 1)) ((EQ I 5) I))"), "5");
  EXPECT_EQ(notes_, std::vector<std::string>{"3"});
}

TEST_F(EvalTest, CompiledLoopsAndAssignments) {
  // The same LOOP and : forms as above, run from code space.
  define("COUNTUP", "(FUNCTION (N I) (: I 0) (LOOP ((EQ I N) I) SKIPPED (: I (+ I 1))))");
  EXPECT_EQ(ev("(COUNTUP 1000)"), "1000");
  define("BLOCKLOOP", "(FUNCTION (I) (: I 0) (LOOP (((EQ I 3) (NOTE I))) (: I (+ I 1)) ((EQ I 5) (NOTE DONE) I)))");
  EXPECT_EQ(ev("(BLOCKLOOP)"), "5");
  EXPECT_EQ(notes_, (std::vector<std::string>{"3", "DONE"}));
  define("TESTONLY", "(FUNCTION (I) (: I 7) (LOOP ((NOTE I))))");
  EXPECT_EQ(ev("(TESTONLY)"), "7");  // a clause without results yields its test
  define("SETS", "(FUNCTION () (: Z) (LIST Z (: Z 4 5) Z (: 6 1)))");
  EXPECT_EQ(ev("(SETS)"), "(FALSE 4 4 1)");
  define("THROWS", "(FUNCTION (I) (CATCH (' OUT) (LOOP (: I (+ I 1)) ((EQ I 3) (THROW (' OUT) I)))))");
  EXPECT_EQ(ev("(THROWS 0)"), "3");
  // A growing list built by a compiled loop survives the collections it causes.
  define("MAKELIST", "(FUNCTION (N L) (LOOP ((ZERO N) L) (: L (ADJOIN N L)) (: N (- N 1))))");
  EXPECT_EQ(ev(h().stress ? "(LENGTH (MAKELIST 300))" : "(LENGTH (MAKELIST 3000))"), h().stress ? "300" : "3000");
  EXPECT_EQ(ev("(FIRST (MAKELIST 3))"), "1");
  // Loops of every shape of element, short and long (a long loop's elements
  // are not looked at in advance): a block, an atom, forms, a WHEN clause.
  for (int forms : {1, 31, 40}) {
    std::string body = "(LOOP (((NOTE I))) SKIPPED";
    for (int k = 0; k < forms; ++k) body += " (: I (+ I 1))";
    body += " ((> I 90) (NOTE DONE) I))";
    define("LONGLOOP", ("(FUNCTION (I) (: I 0) " + body + ")").c_str());
    notes_.clear();
    std::string listed = ev(("(EVAL (' ((FUNCTION (I) (: I 0) " + body + "))))").c_str());
    std::vector<std::string> listed_notes = notes_;
    notes_.clear();
    EXPECT_EQ(ev("(LONGLOOP)"), listed) << forms;
    EXPECT_EQ(notes_, listed_notes) << forms;
  }
}

TEST_F(EvalTest, ThrowAndCatch) {
  EXPECT_EQ(ev("(CATCH FALSE (THROW (' T1) 5) (NOTE 2))"), "5");
  EXPECT_TRUE(notes_.empty());
  EXPECT_EQ(ev("THROW"), "5");
  EXPECT_EQ(ev("(CATCH (' T1) (CATCH (' T2) (THROW (' T1) 7) (NOTE 1)) (NOTE 2))"), "7");
  EXPECT_TRUE(notes_.empty());
  EXPECT_EQ(ev("(CATCH (' T1) (LOOP (THROW (' T1) 9)))"), "9");
  // Labels match by identity: an equal but separate list does not take it.
  ev("(: TAG (' (K)))");
  EXPECT_EQ(ev("(CATCH FALSE (CATCH (' (K)) (THROW TAG 1)) 2)"), "1");
  EXPECT_EQ(ev("(CATCH TAG (THROW TAG 3))"), "3");
  // A throw with tag FALSE is taken only by a FALSE label.
  EXPECT_EQ(ev("(CATCH FALSE (CATCH (' X) (THROW FALSE 4)) 5)"), "4");
  // Parameters are restored on the way out.
  define("THROWER", "(FUNCTION (X Y) (THROW (' OUT) (LIST X Y)))");
  define("MIDDLE", "(FUNCTION (X) (THROWER (+ X 1) X) (NOTE NEVER))");
  ev("(: X ORIGINAL)");
  ev("(: Y ORIGINAL-Y)");
  EXPECT_EQ(ev("(CATCH (' OUT) (MIDDLE 1))"), "(2 1)");
  EXPECT_EQ(ev("(LIST X Y)"), "(ORIGINAL ORIGINAL-Y)");
  EXPECT_TRUE(notes_.empty());
  // A throw no CATCH takes leaves the interpreter unwinding; the top level
  // ends it.
  ev("(THROW (' NOBODY) 1)");
  EXPECT_TRUE(h().unwinding);
  h().unwinding = false;
  h().sbw(sb::throw_tag) = 0;
}

TEST_F(EvalTest, QuotesInCompiledCodeAreFreshCopies) {
  define("K", "(FUNCTION () (' (1 2)))");
  Root a(h(), eval(h(), build(h(), "(K)")));
  Root b(h(), eval(h(), build(h(), "(K)")));
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(show(h(), a), "(1 2)");
  h().car(a) = h().intern("CHANGED");  // changing one copy leaves the definition
  EXPECT_EQ(ev("(K)"), "(1 2)");
  // From list structure the quoted object itself is returned.
  Root form(h(), build(h(), "(' (Z))"));
  EXPECT_EQ(eval(h(), form), h().car(h().cdr(form)));
}

TEST_F(EvalTest, CodeSpaceLayoutAndSharing) {
  h().stress = false;  // exact slots: the pad that stress mode slides atoms with would take one
  Word cb = h().code_base();
  define("F", "(FUNCTION (X) (G X))");
  Obj x = h().intern("X"), g = h().intern("G");
  const Word want[] = {static_cast<Word>(sym::FUNCTION + 1),
                           static_cast<Word>(cb + 10 * kWordScale),
                           static_cast<Word>(cb + 6 * kWordScale),
                           static_cast<Word>(g + 1),
                           x,
                           static_cast<Word>(x + 1),
                           1};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(h().ds[widx(cb) + i], want[i]) << "word " << i;
  EXPECT_EQ(h().code_free(), cb + 12 * kWordScale);
  EXPECT_EQ(h().fcell(h().intern("F")), cb);
  // The same definition under another name adds nothing; (G X) is reused.
  define("F2", "(FUNCTION (X) (G X))");
  EXPECT_EQ(h().code_free(), cb + 12 * kWordScale);
  EXPECT_EQ(h().fcell(h().intern("F2")), cb);
  define("H", "(FUNCTION (Y) (G X))");
  EXPECT_EQ(h().ds[widx(h().fcell(h().intern("H"))) + 2], cb + 6 * kWordScale);
  // GETD unfolds a fresh list; with a kind it tells the kind.
  EXPECT_EQ(ev("(GETD (' F))"), "(FUNCTION (X) (G X))");
  EXPECT_EQ(ev("(GETD (' F) TRUE)"), "FUNCTION");
  EXPECT_EQ(ev("(GETD (' COND) TRUE)"), "SUBROUTINE");
  EXPECT_EQ(ev("(GETD (' RECLAIM) TRUE)"), "FUNCTION");
  EXPECT_EQ(ev("(GETD (' RECLAIM))"), std::to_string(h().fcell(sym::RECLAIM)));
  EXPECT_EQ(ev("(GETD (' NOTHING))"), "FALSE");
  define("DOTTED", "(A B . C)");
  EXPECT_EQ(ev("(GETD (' DOTTED))"), "(A B)");
  EXPECT_EQ(ev("(GETD (' DOTTED) TRUE)"), "A");
  // Circular definitions, symbols and bad numbers change nothing.
  Word before = h().code_free();
  EXPECT_EQ(ev("(PUTD (' C) (CONCATEN (' (1 2)) FALSE))"), "(1 2)");
  Root ring(h(), build(h(), "(1 2)"));
  h().cdr(h().cdr(ring)) = ring;
  Root ring_name(h(), h().intern("RING"));
  EXPECT_EQ(show(h(), prim_putd(h(), ring_name, ring, NIL)), "FALSE");
  EXPECT_EQ(ev("(PUTD (' F) (' G))"), "FALSE");
  EXPECT_EQ(ev("(PUTD (' F) -1)"), "FALSE");
  EXPECT_EQ(ev("(PUTD (' F) 9072)"), "FALSE");  // 0x2370 and above are code positions
  EXPECT_EQ(ev("(PUTD 5 (' (FUNCTION)))"), "FALSE");
  EXPECT_EQ(h().fcell(h().intern("F")), cb);
  (void)before;
  // A number becomes the function cell as a primitive code.
  EXPECT_EQ(ev("(PUTD (' PLUS2) 66)"), "66");
  EXPECT_EQ(ev("(PLUS2 2 3)"), "5");
  // MOVD shares a definition, or removes one.
  EXPECT_EQ(ev("(MOVD (' F) (' F3))"), "F3");
  EXPECT_EQ(h().fcell(h().intern("F3")), cb);
  EXPECT_EQ(ev("(MOVD (' NOTHING) (' F3))"), "F3");
  EXPECT_EQ(ev("(GETD (' F3))"), "FALSE");
  EXPECT_EQ(ev("(MOVD 1 (' F3))"), "FALSE");
}

TEST_F(EvalTest, SymbolsOnlyInCodeSpaceSurvive) {
  define("KEEPER", "(FUNCTION () (' ONLYHERE))");
  define("KEEPER", "(FUNCTION () 1)");  // the old run still names ONLYHERE
  for (int i = 0; i < 3; ++i) h().collect();
  Obj found = 0;
  for (Obj s = kPermanentTop; s < h().symbol_top(); s += 2)
    if (std::string(h().print_name(s)) == "ONLYHERE") found = s;
  EXPECT_NE(found, 0);
  EXPECT_EQ(verify(h()), "");
}

TEST_F(EvalTest, ArithmeticTrapsReachTheTrapFunctions) {
  // With the evaluator in place the trap symbols are applied like any
  // function: undefined, a trap yields itself; defined, its value is used.
  EXPECT_EQ(ev("(+ 1 X)"), "PLSTRAP");
  define("PLSTRAP", "(FUNCTION (L) (LIST (' SUM) L))");
  EXPECT_EQ(ev("(+ 1 2 X 4)"), "(SUM (3 X 4))");
  define("ZERODIVIDE", "(FUNCTION (OP ARGS) (LIST OP ARGS))");
  EXPECT_EQ(ev("(QUOTIENT 7 0)"), "(QUOTRAP (7 0))");
  define("LESTRAP", "(FUNCTION (L) L)");
  EXPECT_EQ(ev("(< 1 2 X)"), "(2 X)");
}

// Primitive forms and quotes in a compiled run (where the common primitives
// on small numbers, and quoted atoms, are done in line) give what the same
// forms give as list structure, traps and extra arguments included.
TEST_F(EvalTest, CompiledPrimitiveFormsAgreeWithListForms) {
  define("PLSTRAP", "(FUNCTION (L) (LIST (' PLUS) L))");
  define("DIFTRAP", "(FUNCTION (L) (LIST (' MINUS) L))");
  define("LESTRAP", "(FUNCTION (L) (LIST (' LESS) L))");
  define("GRTTRAP", "(FUNCTION (L) (LIST (' GREATER) L))");
  ev("(: A 65535)");
  ev("(: B -3)");
  ev("(: C 100000)");
  ev("(: D 123456789012)");
  ev("(: E 4294967295)");  // the largest two-word magnitude
  ev("(: S (' SYM))");
  const char* forms[] = {
      // Sums of one- and two-word numbers go by 64-bit arithmetic: its edges.
      "(+ C C)", "(- B C)", "(+ (- 0 C) 1)", "(- C 34465)", "(EQ (- C 34465) 65535)", "(+ -65536 65536)",
      "(+ E 1)", "(- (- 0 E) 1)", "(- (+ E 1) 1)", "(+ E (- 0 E))", "(EQ (+ E (- 0 E)) 0)", "(- E E)",
      "(+ C 0)", "(+ 0 C)", "(- C 0)", "(- 0 C)", "(+ D C)", "(- C D)", "(+ E E)",
      "(+ 2 3)", "(+ A 1)", "(+ B -65535)", "(+ C B)", "(+ 5)", "(+)", "(+ 1 2 3)", "(+ S 1)", "(+ 1 (NOTE 2))",
      "(- 5)", "(- B)", "(- A B)", "(- 0 A)", "(- C 100000)", "(- 1 S)", "(- 1 2 3)",
      "(< 1 2)", "(< B 0)", "(< A C)", "(< 1 2 3)", "(< 3 2 S)", "(< 1 S)", "(<)",
      "(> 2 1)", "(> B A)", "(> C A)", "(> 3 2 1)", "(> S 1)",
      "(EQ 1 1)", "(EQ A 65535)", "(EQ C 100000)", "(EQ C (+ 99999 1))", "(EQ S (' SYM))", "(EQ S 1)",
      "(EQ (' (1)) (' (1)))", "(EQ)", "(EQ 1 1 (NOTE 3))", "(EQ C A)", "(EQ A C)", "(EQ C 100001)",
      "(EQ C 165536)", "(EQ (- 0 C) -100000)", "(EQ C (- 0 C))", "(EQ D 123456789012)", "(EQ D 123456789013)",
      "(EQ D C)", "(EQ -3 B)", "(EQ B 3)",
      "(NOT FALSE)", "(NOT 0)", "(NOT S)", "(NOT)", "(NOT FALSE (NOTE 4))", "(NOT (NOTE FALSE))", "(NOT (NOTE 6))",
      "(NOT (NOTE 7) (NOTE 8))",
      "(ZERO 0)", "(ZERO (- A A))", "(ZERO 1)", "(ZERO C)", "(ZERO S)", "(ZERO)",
      "(' SYM)", "(' 7)", "(')", "(' (A B))", "(' FALSE)", "(' SYM (NOTE 5))",
  };
  for (const char* f : forms) {
    notes_.clear();
    std::string listed = ev(f);
    std::vector<std::string> listed_notes = notes_;
    notes_.clear();
    define("TESTONLY", (std::string("(FUNCTION () ") + f + ")").c_str());
    EXPECT_EQ(ev("(TESTONLY)"), listed) << f;
    EXPECT_EQ(notes_, listed_notes) << f;
  }
  EXPECT_EQ(verify(h()), "");
}

TEST_F(EvalTest, DeepRecursionEndsInExhaustion) {
  if (h().stress) h().max_eval_depth = 400;  // every level re-partitions there
  // After each exhaustion, do what the top level's abort does.
  auto abort_to_top = [&]() {
    h().pdl_top = h().list_base();
    h().collect();
  };
  define("DOWN", "(FUNCTION (N) (DOWN (+ N 1)))");
  EXPECT_THROW(ev("(DOWN 0)"), MemoryExhausted);
  abort_to_top();
  define("NOARGS", "(FUNCTION () (NOARGS))");
  EXPECT_THROW(ev("(NOARGS)"), MemoryExhausted);
  abort_to_top();
  EXPECT_EQ(h().eval_depth, 0u);
  // Deep list structure handed to EVAL is bounded the same way.
  Root deep(h(), NIL);
  for (int i = 0; i < 20000; ++i) deep = h().cons(deep, NIL);
  EXPECT_THROW(eval(h(), deep), MemoryExhausted);
  EXPECT_EQ(h().eval_depth, 0u);
  EXPECT_EQ(verify(h()), "");
}

TEST_F(EvalTest, ProgramsSurviveCollections) {
  define("FIB", "(FUNCTION (N) ((< N 2) N) (+ (FIB (- N 1)) (FIB (- N 2))))");
  EXPECT_EQ(ev(h().stress ? "(FIB 10)" : "(FIB 20)"), h().stress ? "55" : "6765");
  define("BUILD", "(FUNCTION (N ACC) ((EQ N 0) ACC) (BUILD (- N 1) (ADJOIN (LIST N (' X)) ACC)))");
  EXPECT_EQ(ev("(LENGTH (BUILD 300 FALSE))"), "300");
  EXPECT_EQ(ev("(THIRD (BUILD 5 FALSE))"), "(3 X)");
  define("FACT", "(FUNCTION (N) ((ZERO N) 1) (* N (FACT (- N 1))))");
  EXPECT_EQ(ev("(FACT 25)"), "15511210043330985984000000");
  EXPECT_EQ(verify(h()), "");
}

// What runs at the interrupt poll (here the break-key answer) may lay memory
// out afresh; the call that counted the poll goes on where its definition
// and its argument words stand afterwards.
TEST_F(EvalTest, CallsGoOnAfterThePollMovesCodeSpace) {
  define("STEP", "(FUNCTION (X) (+ X 1))");
  // Three counted steps a pass (the pass and two calls): the poll comes in each in turn.
  define("COUNT", "(FUNCTION (N K) (LOOP ((ZERO N) K) (: N (- N 1)) (: K (STEP (STEP K)))))");
  static Word moves;
  static Word first_base;
  moves = 0;
  first_base = h().code_base();
  set_break_key_answer([](Heap& heap) {
    heap.atom_share = static_cast<uint16_t>(heap.atom_share == kInitialAtomShare ? kInitialAtomShare / 2
                                                                               : kInitialAtomShare);
    repartition(heap);
    if (heap.code_base() != first_base) ++moves;
  });
  std::string value = ev("(COUNT 1000 0)");
  // The same for a SUBROUTINE and a lambda written in place.
  define("SAME", "(SUBROUTINE (X) X)");
  define("COUNT2", "(FUNCTION (N K) (LOOP ((ZERO N) K) (: N (- N 1)) (: K ((FUNCTION (X) (+ X 1)) (EVAL (SAME K))))))");
  std::string value2 = ev("(COUNT2 1000 0)");
  set_break_key_answer(nullptr);
  EXPECT_EQ(value, "2000");
  EXPECT_EQ(value2, "1000");
  EXPECT_GT(moves, 0);  // the fixture did move code space
  EXPECT_EQ(verify(h()), "");
}

}  // namespace
}  // namespace kai
