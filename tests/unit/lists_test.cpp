// List, predicate and property primitives, called the way the evaluator calls
// them. Under KAI_GC_STRESS=1 every allocation collects and moves every list
// cell, so identities are checked only on references re-read after the last
// allocation.
#include "interp/memory/collector.h"
#include "interp/prims/lists.h"

#include <string>

#include "tests/unit/support.h"

namespace kai::test {
namespace {

// One table row: a primitive, its arguments in list notation and the printed result. Results are
// compared as text, so a row cannot tell a shared cell from a copy; tests about identity compare
// Obj values directly.
struct Case {
  PrimFn fn;
  const char* args;
  const char* want;
};

class ListsTest : public HeapTest {
 protected:
  void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.args);
      EXPECT_EQ(call(h(), c.fn, c.args), c.want);
    }
  }
  Obj sym(const char* name) { return h().intern(name); }
  // A chain nested `depth` levels by first fields around the number `inner`:
  // (((... (inner) ...))). Built without stress collections, which would make
  // it quadratic; the walks under test allocate nothing.
  Obj nest(Word inner, int depth) {
    bool stress = h().stress;
    h().stress = false;
    Root x(h(), h().make_small_number(inner, false));
    for (int i = 0; i < depth; ++i) x = h().cons(x, NIL);
    h().stress = stress;
    return x;
  }
};

using ListsAccess = ListsTest;
using ListsConstruct = ListsTest;
using ListsDestructive = ListsTest;
using ListsPredicates = ListsTest;
using ListsOrder = ListsTest;
using ListsProps = ListsTest;

// ---- access

TEST_F(ListsAccess, EachAccessorFollowsItsOwnPath) {
  // Every path gives a different answer on this list, so a swapped pair shows.
  const char* x = "((((P . Q) . U) (B . V) C) (D . E) F G)";
  // The added parentheses form the argument list, so x arrives whole as the first argument.
  std::string args = std::string("(") + x + ")";
  // The letters of a name apply from right to left. RFFIRST goes from x to (((P . Q) . U) (B . V)
  // C), then to ((P . Q) . U), and its rest is U; FFREST goes to ((D . E) F G), then (D . E), then
  // D.
  check({
      {prim_first, args.c_str(), "(((P . Q) . U) (B . V) C)"},
      {prim_rest, args.c_str(), "((D . E) F G)"},
      {prim_second, args.c_str(), "(D . E)"},
      {prim_third, args.c_str(), "F"},
      {prim_rrest, args.c_str(), "(F G)"},
      {prim_rrrest, args.c_str(), "(G)"},
      {prim_ffirst, args.c_str(), "((P . Q) . U)"},
      {prim_fffirst, args.c_str(), "(P . Q)"},
      {prim_rfirst, args.c_str(), "((B . V) C)"},
      {prim_rffirst, args.c_str(), "U"},
      {prim_frfirst, args.c_str(), "(B . V)"},
      {prim_rrfirst, args.c_str(), "(C)"},
      {prim_ffrest, args.c_str(), "D"},
      {prim_rfrest, args.c_str(), "E"},
      {prim_identity, args.c_str(), x},
  });
}

// Accessors work on atoms too: a symbol's first field is its value and its rest is its property
// list, while a number's first field is the number itself and its rest is its sign, TRUE when
// negative.
TEST_F(ListsAccess, AtomsShowTheirTwoFields) {
  Root a(h(), sym("A"));
  Obj value = h().make_small_number(42, false);
  h().value(a) = value;
  // The new list is finished before the property list slot is written, so no allocation falls
  // between taking the slot's reference and storing into it.
  Obj plist = h().cons(sym("K"), NIL);
  h().plist(a) = plist;
  EXPECT_EQ(show(h(), prim_first(h(), a, NIL, NIL)), "42");
  EXPECT_EQ(show(h(), prim_rest(h(), a, NIL, NIL)), "(K)");
  // Running off the end of a list needs no special case, since both fields of FALSE are FALSE.
  // THIRD of (1 2) goes to (2), then to FALSE, whose first field is FALSE again.
  check({
      {prim_first, "(7)", "7"},
      {prim_rest, "(-3)", "TRUE"},
      {prim_rest, "(5)", "FALSE"},
      {prim_rest, "(100000)", "FALSE"},
      {prim_rest, "(-100000)", "TRUE"},
      {prim_first, "(FALSE)", "FALSE"},
      {prim_rest, "(FALSE)", "FALSE"},
      {prim_first, "()", "FALSE"},  // a missing argument is FALSE
      {prim_third, "((1 2))", "FALSE"},
      {prim_rrrest, "((1 2))", "FALSE"},
      {prim_second, "((1 . -4))", "-4"},  // FIRST of a number is the number
  });
}

// The result is the last cell, not the last element: the walk stops at the cell whose rest is an
// atom, so a dotted tail stays attached, as in (2 . 3). An atom has no cell and gives FALSE.
TEST_F(ListsAccess, LastNode) {
  check({
      {prim_lastnode, "((1 2 . 3))", "(2 . 3)"},
      {prim_lastnode, "((1 2 3))", "(3)"},
      {prim_lastnode, "((1))", "(1)"},
      {prim_lastnode, "(A)", "FALSE"},
      {prim_lastnode, "(5)", "FALSE"},
  });
}

// The two argument orders differ in both base and result: ((A B C) 2) takes one step and returns
// the tail (B C), while (2 (A B C)) takes two steps and returns the element C. In (7 1) position 1
// means no step, so the atom 7 comes back. The 65536 rows guard the 16-bit edge: cut to 16 bits it
// would be 0, and (65536 (A B C)) would then wrongly answer A.
TEST_F(ListsAccess, NthNodeTakesTheIntegerOnEitherSide) {
  check({
      // Integer second: the tail from element n, counted from 1.
      {prim_nthnode, "((A B C) 0)", "FALSE"},
      {prim_nthnode, "((A B C) 1)", "(A B C)"},
      {prim_nthnode, "((A B C) 2)", "(B C)"},
      {prim_nthnode, "((A B C) 3)", "(C)"},
      {prim_nthnode, "((A B C) 4)", "FALSE"},
      {prim_nthnode, "((A B C) 65535)", "FALSE"},
      // Integer first: the element at index n, counted from 0.
      {prim_nthnode, "(0 (A B C))", "A"},
      {prim_nthnode, "(2 (A B C))", "C"},
      {prim_nthnode, "(3 (A B C))", "FALSE"},
      {prim_nthnode, "(9 (A B C))", "FALSE"},
      // Both integers: the second one is the position.
      {prim_nthnode, "(7 1)", "7"},
      // No usable position: negative, too big, or not a number.
      {prim_nthnode, "((A B C) -1)", "FALSE"},
      {prim_nthnode, "(-1 (A B C))", "FALSE"},
      {prim_nthnode, "((A B C) 65536)", "FALSE"},
      {prim_nthnode, "(65536 (A B C))", "FALSE"},
      {prim_nthnode, "((A B C) X)", "FALSE"},
      {prim_nthnode, "((A B C))", "FALSE"},
  });
}

// The answer is the whole pair, not its value, so a caller can tell a missing key from one whose
// value is FALSE. List keys match by structure and big numbers by value. The walk ends at an atom
// tail without comparing it, which is why the key B is not found in ((A . 1) . B).
TEST_F(ListsAccess, Assoc) {
  check({
      {prim_assoc, "(2 ((1 . X) (2 . Y)))", "(2 . Y)"},
      {prim_assoc, "((1) (A ((1) . Z)))", "((1) . Z)"},
      {prim_assoc, "(100000 ((1 . X) (100000 . Y)))", "(100000 . Y)"},
      {prim_assoc, "(B (A (A . 1) (B . 2) (B . 3)))", "(B . 2)"},  // atoms skipped, first wins
      {prim_assoc, "(C ((A . 1) (B . 2)))", "FALSE"},
      {prim_assoc, "((A) ((A . 1)))", "FALSE"},  // a list key is compared with =
      {prim_assoc, "(B ((A . 1) . B))", "FALSE"},
      {prim_assoc, "(A A)", "FALSE"},
  });
}

// ---- construction

TEST_F(ListsConstruct, AdjoinAndReverse) {
  // REVERSE puts the elements of its first argument one by one in front of the second, which is
  // FALSE when missing. A dotted tail of the first argument is dropped: (1 2 . 3) onto X gives (2
  // 1 . X). An atom has no elements, so the second argument comes back as it is.
  check({
      {prim_adjoin, "(1 (2))", "(1 2)"},
      {prim_adjoin, "(A B)", "(A . B)"},
      {prim_adjoin, "()", "(FALSE)"},
      {prim_reverse, "((1 2) (9))", "(2 1 9)"},
      {prim_reverse, "((1 2 3))", "(3 2 1)"},
      {prim_reverse, "((1 2 . 3) X)", "(2 1 . X)"},
      {prim_reverse, "(5 (9))", "(9)"},
      {prim_reverse, "()", "FALSE"},
  });
}

// The queue is a header cell whose first field holds the list and whose rest points at the list's
// last cell, so adding at the end needs no walk. Both fields must stay in step, which is what the
// cdr checks verify.
TEST_F(ListsConstruct, TadjoinBuildsAQueue) {
  // With no header to extend, TADJOIN makes one, so the caller has to keep the result.
  Root q(h(), tadjoin(h(), NIL, h().make_small_number(1, false)));
  EXPECT_EQ(show(h(), h().car(q)), "(1)");
  EXPECT_EQ(h().cdr(q), h().car(q));  // the only cell is also the last

  // An existing header is changed and returned itself. The plain reference is compared before
  // anything else can allocate and move the cell.
  Obj same = tadjoin(h(), q, h().make_small_number(2, false));
  EXPECT_EQ(same, q.get());
  EXPECT_EQ(show(h(), h().car(q)), "(1 2)");
  // The last-cell pointer has moved on from the first cell of (1 2) to its second.
  EXPECT_EQ(h().cdr(q), h().cdr(h().car(q)));

  // The result can be ignored here because q already is the header.
  tadjoin(h(), q, sym("X"));
  EXPECT_EQ(show(h(), h().car(q)), "(1 2 X)");
  EXPECT_EQ(show(h(), h().cdr(q)), "(X)");
  EXPECT_EQ(h().cdr(q), h().cdr(h().cdr(h().car(q))));
}

TEST_F(ListsConstruct, TadjoinRestartsAnEmptyHeader) {
  // A header whose rest is an atom is empty, whatever its first field holds.
  Root q(h(), build(h(), "(JUNK)"));
  Obj same = tadjoin(h(), q, h().make_small_number(5, false));
  EXPECT_EQ(same, q.get());
  EXPECT_EQ(show(h(), h().car(q)), "(5)");
  EXPECT_EQ(h().cdr(q), h().car(q));
  // The printed form shows both fields: the first is the list (A), and the rest is that same cell,
  // so ((A) . (A)) prints as ((A) A). An atom in the header's place, FALSE or 7, leads to a new
  // header.
  EXPECT_EQ(call(h(), prim_tadjoin, "(FALSE A)"), "((A) A)");
  EXPECT_EQ(call(h(), prim_tadjoin, "(7 A)"), "((A) A)");
}

// Atoms before the last argument add nothing, and the dotted tails of lists before it are dropped:
// (1 . X), (2 . Y) and Z give (1 2 . Z). The last argument becomes the tail as it stands, even
// when it is an atom, as in (1 . 5).
TEST_F(ListsConstruct, AppendCopiesAllButTheLast) {
  check({
      {prim_append, "((1 2) (3))", "(1 2 3)"},
      {prim_append, "((1 2))", "(1 2)"},
      {prim_append, "((1) (2 3) (4) (5 6))", "(1 2 3 4 5 6)"},
      {prim_append, "(A (1) B (2 3) C)", "(1 2 3 . C)"},
      {prim_append, "((1 . X) (2 . Y) Z)", "(1 2 . Z)"},
      {prim_append, "((1) 5)", "(1 . 5)"},
      {prim_append, "(FALSE FALSE (1))", "(1)"},
      {prim_append, "(A B)", "B"},
      {prim_append, "()", "FALSE"},
  });
}

TEST_F(ListsConstruct, AppendSharesTheLastArgument) {
  Root args(h(), build(h(), "((1 2) (3))"));
  // Primitives take their first two arguments directly and further ones as a list, here NIL for
  // none.
  Obj r = prim_append(h(), h().car(args), h().car(h().cdr(args)), NIL);
  // Both arguments are read again through the rooted list, because APPEND allocates and may have
  // moved their cells.
  Obj first = h().car(args), last = h().car(h().cdr(args));
  EXPECT_EQ(show(h(), r), "(1 2 3)");
  EXPECT_EQ(h().cdr(h().cdr(r)), last);
  EXPECT_NE(r, first);
  EXPECT_NE(h().cdr(r), h().cdr(first));
  EXPECT_EQ(show(h(), first), "(1 2)");  // the copied argument is untouched

  Root a(h(), sym("A"));
  Root l(h(), build(h(), "(1 2)"));
  // With FALSE or an atom in front there is nothing to copy, so the last argument itself must come
  // back, not an equal list.
  EXPECT_EQ(prim_append(h(), NIL, l, NIL), l.get());
  EXPECT_EQ(prim_append(h(), a, l, NIL), l.get());
}

TEST_F(ListsConstruct, AllocationIsOneCellPerElement) {
  if (h().stress) GTEST_SKIP() << "stress collections move the free pointer";
  auto cells = [&](auto&& run) {
    Word before = h().list_free();
    Word gcs = h().sbw(sb::collection_count);
    run();
    EXPECT_EQ(h().sbw(sb::collection_count), gcs);
    return (h().list_free() - before) / kWordBytes;
  };
  Root l(h(), build(h(), "(1 2 3)"));
  Root s(h(), sym("S"));
  Root k(h(), sym("K"));
  Root put_rest(h(), build(h(), "(1)"));
  Root put_again(h(), build(h(), "(2)"));
  EXPECT_EQ(cells([&] { prim_append(h(), l, l, NIL); }), 4);  // three copies and a header
  EXPECT_EQ(cells([&] { prim_reverse(h(), l, NIL, NIL); }), 3);
  EXPECT_EQ(cells([&] { prim_put(h(), s, k, put_rest); }), 2);
  EXPECT_EQ(cells([&] { prim_put(h(), s, k, put_again); }), 0);
  EXPECT_EQ(show(h(), h().plist(s)), "((K . 2))");
}

TEST_F(ListsConstruct, OblistListsEverySymbolNewestFirst) {
  Root fresh(h(), sym("FRESHLY-MADE"));  // kept, or a collection drops it
  Root all(h(), prim_oblist(h(), NIL, NIL, NIL));
  Obj expect = h().symbol_top();
  unsigned n = 0;
  Obj p = all;
  unsigned pads = 0;  // stress mode's pads are not listed
  for (; h().is_list(p); p = h().cdr(p), ++n) {
    expect -= kWordBytes;
    while (h().stress && expect >= kPermanentTop && is_stress_pad_name(h().print_name(expect))) expect -= kWordBytes, ++pads;
    ASSERT_EQ(h().car(p), expect) << "element " << n;
  }
  EXPECT_EQ(p, NIL);
  EXPECT_EQ(n + pads, (h().symbol_top() - kFirstSlot) / kWordBytes);
  EXPECT_EQ(show(h(), h().car(all)), "FRESHLY-MADE");
  EXPECT_EQ(expect, NIL);  // FALSE comes last
}

// ---- destructive change

TEST_F(ListsDestructive, ReplaceAndAssign) {
  Root x(h(), sym("X"));
  Root y(h(), sym("Y"));
  Root a(h(), sym("A"));
  Root nine(h(), h().make_small_number(9, false));
  Root cell(h(), build(h(), "(1 2)"));
  // The replacing primitives return the changed object, while ASSIGN returns the value it stored.
  // The cell goes from (1 2) to (9 2), (9 . X) and finally (Y . X).
  EXPECT_EQ(prim_replacef(h(), cell, nine, NIL), cell.get());
  EXPECT_EQ(show(h(), cell), "(9 2)");
  EXPECT_EQ(prim_replacer(h(), cell, x, NIL), cell.get());
  EXPECT_EQ(show(h(), cell), "(9 . X)");
  EXPECT_EQ(prim_assign(h(), cell, y, NIL), y.get());
  EXPECT_EQ(show(h(), cell), "(Y . X)");

  // On a symbol the same two writes reach its value and its property list.
  EXPECT_EQ(prim_assign(h(), a, nine, NIL), nine.get());
  EXPECT_EQ(h().value(a), nine.get());
  EXPECT_EQ(prim_replacer(h(), a, cell, NIL), a.get());
  EXPECT_EQ(h().plist(a), cell.get());
}

// Stores into numbers are ignored, but the return values stay those of a successful store: the
// target for the replacing primitives, the value for ASSIGN.
TEST_F(ListsDestructive, NumbersAreLeftAlone) {
  Root neg(h(), build(h(), "-3"));
  Root big(h(), build(h(), "100000"));
  Root x(h(), sym("X"));
  EXPECT_EQ(prim_replacef(h(), neg, x, NIL), neg.get());
  // The stored value is the opposite of the sign the number holds, NIL for the negative one and T
  // for the positive one below, so a write that got through would show in the cdr checks.
  EXPECT_EQ(prim_replacer(h(), neg, NIL, NIL), neg.get());
  EXPECT_EQ(prim_assign(h(), big, x, NIL), x.get());
  EXPECT_EQ(prim_replacer(h(), big, T, NIL), big.get());
  EXPECT_EQ(h().car(neg), neg.get());
  EXPECT_EQ(h().cdr(neg), T);
  EXPECT_EQ(h().car(big), big.get());
  EXPECT_EQ(h().cdr(big), NIL);
  EXPECT_EQ(show(h(), neg), "-3");
  EXPECT_EQ(show(h(), big), "100000");
}

// CONCATEN gives results like APPEND's but overwrites the rest field of a list's last cell instead
// of copying. That replaces a dotted tail: (1 . X) joined to (2 . Y) gives (1 2 . Y). An atom or
// FALSE between two lists leaves no trace.
TEST_F(ListsDestructive, ConcatenJoinsInPlace) {
  check({
      {prim_concaten, "(FALSE (1) 2 (3))", "(1 3)"},
      {prim_concaten, "((1 2) X)", "(1 2 . X)"},
      {prim_concaten, "((1) (2 3) (4))", "(1 2 3 4)"},
      {prim_concaten, "((1 . X) (2 . Y))", "(1 2 . Y)"},
      {prim_concaten, "((1 2) FALSE (3))", "(1 2 3)"},
      {prim_concaten, "(A (1) B)", "(1 . B)"},
      {prim_concaten, "(A B (1 . X))", "(1 . X)"},  // nothing follows the list
      {prim_concaten, "((1 . X))", "(1)"},          // the missing second argument is FALSE
      {prim_concaten, "(5 6 7)", "7"},
      {prim_concaten, "(5)", "FALSE"},
      {prim_concaten, "()", "FALSE"},
  });
}

TEST_F(ListsDestructive, ConcatenChangesTheFirstListItself) {
  Root args(h(), build(h(), "(FALSE (1) 2 (3))"));
  // These plain references are used after the call, which works only as long as CONCATEN does not
  // allocate.
  Obj a2 = h().car(h().cdr(args));
  Obj rest = h().cdr(h().cdr(args));
  Obj r = prim_concaten(h(), h().car(args), a2, rest);
  EXPECT_EQ(r, a2);
  EXPECT_EQ(h().cdr(a2), h().car(h().cdr(rest)));  // the cell (3) itself
  // The argument list still holds the cell (3), which is now also the tail of (1 3), so a later
  // change to it would show in both places.
  EXPECT_EQ(show(h(), args), "(FALSE (1 3) 2 (3))");
}

// ---- predicates

TEST_F(ListsPredicates, KindAndNumberPredicates) {
  // The order here must match the columns of the table below, because the result string is built
  // by position.
  const PrimFn preds[] = {prim_name, prim_integer, prim_atom,     prim_empty, prim_zero,
                          prim_one,  prim_positive, prim_negative, prim_even};
  // Columns: NAME INTEGER ATOM EMPTY ZERO ONE POSITIVE NEGATIVE EVEN.
  const struct {
    const char* obj;
    // One character per predicate. The big numbers catch a test of the low 16 bits alone: these
    // are 0 in 65536 and 1 in 65537, yet the rows want neither ZERO nor ONE.
    const char* want;
  } rows[] = {
      {"FALSE", "T.TT....."},  {"TRUE", "T.T......"},   {"A", "T.T......"},
      {"0", ".TT.T...T"},      {"1", ".TT..TT.."},       {"-1", ".TT....T."},
      {"2", ".TT...T.T"},      {"-7", ".TT....T."},     {"65536", ".TT...T.T"},
      {"65537", ".TT...T.."},  {"-131072", ".TT....TT"}, {"(1)", "........."},
      {"(FALSE)", "........."},
  };
  for (const auto& row : rows) {
    std::string args = std::string("(") + row.obj + ")";
    std::string got;
    // Any answer other than TRUE becomes a dot.
    for (PrimFn p : preds) got += call(h(), p, args.c_str()) == "TRUE" ? 'T' : '.';
    EXPECT_EQ(got, row.want) << row.obj;
  }
}

// EQ compares numbers by value, even big ones held in separate objects, but lists by address, so
// two separately built (1) differ. EQUAL compares structure, including the final tails. With no
// arguments EQ compares FALSE with FALSE.
TEST_F(ListsPredicates, EqAndEqual) {
  check({
      {prim_eq, "(100000 100000)", "TRUE"},  // two separately made big numbers
      {prim_eq, "(-100000 100000)", "FALSE"},
      {prim_eq, "(100000 100001)", "FALSE"},
      {prim_eq, "(5 5)", "TRUE"},
      {prim_eq, "(A A)", "TRUE"},
      {prim_eq, "(A B)", "FALSE"},
      {prim_eq, "((1) (1))", "FALSE"},
      {prim_eq, "()", "TRUE"},
      {prim_equal, "((1 (2)) (1 (2)))", "TRUE"},
      {prim_equal, "((1 . 2) (1 . 2))", "TRUE"},
      {prim_equal, "((1 100000 (-70000)) (1 100000 (-70000)))", "TRUE"},
      {prim_equal, "(100000 100000)", "TRUE"},
      {prim_equal, "((1 2) (1 2 3))", "FALSE"},
      {prim_equal, "((1 2 3) (1 2))", "FALSE"},
      {prim_equal, "((1 . 2) (1 . 3))", "FALSE"},
      {prim_equal, "(((A)) ((B)))", "FALSE"},
      {prim_equal, "(A (A))", "FALSE"},
      {prim_equal, "((A) A)", "FALSE"},
      {prim_equal, "((1) (\"1\"))", "FALSE"},  // a symbol is never a number
  });
  Root l(h(), build(h(), "(1 2)"));
  EXPECT_EQ(prim_eq(h(), l, l, NIL), T);
}

// The result is the tail that starts at the first match, so (B (A B C B)) gives (B C B). Elements
// are compared by structure, which lets the list (A) be found.
TEST_F(ListsPredicates, Member) {
  check({
      {prim_member, "(2 (1 2 3))", "(2 3)"},
      {prim_member, "((A) (B (A) C))", "((A) C)"},
      {prim_member, "(100000 (1 100000 2))", "(100000 2)"},
      {prim_member, "(B (A B C B))", "(B C B)"},
      {prim_member, "(D (A B C))", "FALSE"},
      {prim_member, "(A (1 . A))", "FALSE"},  // a dotted tail is no element
      {prim_member, "(A A)", "FALSE"},
  });
}

// ---- order

TEST_F(ListsOrder, Orderp) {
  // FIRST was made before REST, A before B; both are kept so that no
  // collection drops them and makes them again in another order.
  Root a(h(), sym("A"));
  Root b(h(), sym("B"));
  // Numbers come before symbols and symbols before lists; numbers go by value and symbols by age,
  // not spelling. The order is strict, so an object never precedes itself.
  check({
      {prim_orderp, "(5 A)", "TRUE"},
      {prim_orderp, "(A 5)", "FALSE"},
      {prim_orderp, "(-100000 5)", "TRUE"},
      {prim_orderp, "(5 -100000)", "FALSE"},
      {prim_orderp, "(99999 100000)", "TRUE"},
      {prim_orderp, "(100000 100000)", "FALSE"},
      {prim_orderp, "(3 3)", "FALSE"},
      {prim_orderp, "(FIRST REST)", "TRUE"},
      {prim_orderp, "(REST FIRST)", "FALSE"},
      {prim_orderp, "(A B)", "TRUE"},
      {prim_orderp, "(B A)", "FALSE"},
      {prim_orderp, "(A A)", "FALSE"},
      {prim_orderp, "(A (1))", "TRUE"},
      {prim_orderp, "(5 (1))", "TRUE"},
      {prim_orderp, "((1) A)", "FALSE"},
  });
  // Two equal lists in different cells: which one lies lower is left open, but exactly one
  // direction must hold.
  Root x(h(), build(h(), "(1)"));
  Root y(h(), build(h(), "(1)"));
  EXPECT_FALSE(orderp(h(), x, x));
  EXPECT_NE(orderp(h(), x, y), orderp(h(), y, x));  // distinct lists by address
}

// ORDERED compares lists element by element, and the first unequal pair decides. For (A) and (A B)
// the firsts are equal, and then the rest FALSE precedes the list (B), so a prefix comes first.
// For ((1 2) 1) and ((1) 2) the answer is FALSE at once, without a look at 1 and 2.
TEST_F(ListsOrder, Ordered) {
  check({
      {prim_ordered, "((A) (A B))", "TRUE"},
      {prim_ordered, "((A B) (A B))", "FALSE"},
      {prim_ordered, "((A B) (A))", "FALSE"},
      {prim_ordered, "(5 A)", "TRUE"},
      {prim_ordered, "(A 5)", "FALSE"},
      {prim_ordered, "(-100000 -99999)", "TRUE"},
      {prim_ordered, "(100000 100000)", "FALSE"},
      {prim_ordered, "(FIRST REST)", "TRUE"},
      {prim_ordered, "(REST FIRST)", "FALSE"},
      {prim_ordered, "(FALSE FALSE)", "FALSE"},
      {prim_ordered, "(A (1))", "TRUE"},
      {prim_ordered, "(7 (1))", "TRUE"},
      {prim_ordered, "((1) A)", "FALSE"},
      {prim_ordered, "(FALSE (1))", "TRUE"},
      {prim_ordered, "((1 2) (1 3))", "TRUE"},
      {prim_ordered, "((1 3) (1 2))", "FALSE"},
      {prim_ordered, "((1 . 2) (1 . 3))", "TRUE"},
      {prim_ordered, "((5) (A))", "TRUE"},
      {prim_ordered, "((A) (5))", "FALSE"},
      {prim_ordered, "((FIRST 9) (REST 1))", "TRUE"},  // the first elements decide
      {prim_ordered, "(((1) 2) ((1) 3))", "TRUE"},     // equal lists: go on with the rests
      {prim_ordered, "(((1) 3) ((1) 2))", "FALSE"},
      {prim_ordered, "((100000 1) (100000 2))", "TRUE"},
      {prim_ordered, "((1 (2)) (1 (2) 3))", "TRUE"},
      {prim_ordered, "(((1 2) 1) ((1) 2))", "FALSE"},  // firsts neither precede nor equal
  });
}

// Nesting through first fields is the costly direction, since a walk must remember the rest of
// each level while it goes down.
TEST_F(ListsOrder, DeepNestingByFirstFields) {
  constexpr int kDepth = 20000;
  Root x(h(), nest(1, kDepth));
  // x nested one level less: the walks go down kDepth levels before the
  // atom 1 meets the list (1).
  Obj inner = h().car(x);
  // At the bottom the number 1 meets the list (1), and a number precedes a list; swapping the
  // arguments turns the answer round.
  EXPECT_TRUE(ordered(h(), inner, x));
  EXPECT_FALSE(ordered(h(), x, inner));
  EXPECT_FALSE(equal(h(), inner, x));
  EXPECT_FALSE(equal(h(), x, inner));
  EXPECT_TRUE(equal(h(), x, x));
}

TEST_F(ListsOrder, DeepEqualChains) {
  constexpr int kDepth = 12000;  // two separate chains must fit the cell memory
  Root x(h(), nest(1, kDepth));
  Root y(h(), nest(1, kDepth));
  EXPECT_TRUE(equal(h(), x, y));
  // Equal lists precede each other in neither direction.
  EXPECT_FALSE(ordered(h(), x, y));
  EXPECT_FALSE(ordered(h(), y, x));

  // Change the innermost element of y only.
  Obj two = h().make_small_number(2, false);
  // Read only after the number 2 has been made, as that allocation could move y's cells. The loop
  // below stops at the cell whose first field is an atom, here (1).
  Obj innermost = y;
  while (h().is_list(h().car(innermost))) innermost = h().car(innermost);
  // Turns the innermost (1) into (2), so the two chains differ only at the very bottom.
  h().car(innermost) = two;
  EXPECT_FALSE(equal(h(), x, y));
  EXPECT_TRUE(ordered(h(), x, y));
  EXPECT_FALSE(ordered(h(), y, x));
}

TEST_F(ListsOrder, CycleThroughFirstFieldsExhaustsMemory) {
  Root x(h(), build(h(), "(1)"));
  Root y(h(), build(h(), "(1)"));
  // The cell now contains itself as its first element, so going down never reaches an atom and the
  // levels to be remembered use up the memory.
  h().car(x) = x;
  h().car(y) = y;
  EXPECT_THROW(equal(h(), x, y), MemoryExhausted);
  // Runs after the first walk has thrown, so a walk that gives up must leave the heap fit for
  // another.
  EXPECT_THROW(ordered(h(), x, y), MemoryExhausted);
}

// ---- properties

TEST_F(ListsProps, PutAddsReplacesAndRemoves) {
  EXPECT_EQ(call(h(), prim_put, "(S K 1)"), "1");
  EXPECT_EQ(call(h(), prim_put, "(S J 2)"), "2");
  // A new pair goes to the front, so the later key J stands before K.
  EXPECT_EQ(show(h(), h().plist(sym("S"))), "((J . 2) (K . 1))");

  EXPECT_EQ(call(h(), prim_put, "(S K 3)"), "3");
  EXPECT_EQ(show(h(), h().plist(sym("S"))), "((J . 2) (K . 3))");
  EXPECT_EQ(call(h(), prim_get, "(S K)"), "3");
  // Storing FALSE removes the pair. GET answers FALSE for a missing key as well, so the two cases
  // look alike to a caller.
  EXPECT_EQ(call(h(), prim_put, "(S K FALSE)"), "FALSE");
  EXPECT_EQ(call(h(), prim_get, "(S K)"), "FALSE");
  EXPECT_EQ(call(h(), prim_get, "(S J)"), "2");
  EXPECT_EQ(call(h(), prim_put, "(S J)"), "FALSE");  // a missing value removes too
  EXPECT_EQ(show(h(), h().plist(sym("S"))), "FALSE");
  // Removing a key that was never there is no error and returns FALSE.
  EXPECT_EQ(call(h(), prim_put, "(S Q FALSE)"), "FALSE");
}

TEST_F(ListsProps, ReplaceInPlaceKeepsThePairCell) {
  Root s(h(), sym("S"));
  Root k(h(), sym("K"));
  Root args(h(), build(h(), "(9)"));
  call(h(), prim_put, "(S K 1)");
  call(h(), prim_put, "(S J 2)");
  // K was put first and has been pushed to second place by J. The roots above are made earlier so
  // that no allocation comes between reading this plain reference and using it.
  Obj pair = h().car(h().cdr(h().plist(s)));  // (K . 1); PUT in place allocates nothing
  EXPECT_EQ(show(h(), prim_put(h(), s, k, args)), "9");
  EXPECT_EQ(h().car(h().cdr(h().plist(s))), pair);
  EXPECT_EQ(show(h(), pair), "(K . 9)");
}

TEST_F(ListsProps, RemovalUnlinksOnlyTheFirstPair) {
  Root s(h(), sym("S"));
  // Built by hand, because PUT replaces an existing key and so would not produce the second K; the
  // atom A checks that the search steps over elements that are not pairs.
  Obj plist = build(h(), "((K . 1) (J . 2) A (K . 3))");
  h().plist(s) = plist;
  Root k(h(), sym("K"));
  Obj removed = h().car(h().plist(s));
  // An empty rest list means the value is missing, so this removes. The first removal changes the
  // symbol's own property list field; the second has to relink the cell that holds A.
  EXPECT_EQ(prim_put(h(), s, k, NIL), NIL);
  EXPECT_EQ(show(h(), h().plist(s)), "((J . 2) A (K . 3))");
  EXPECT_EQ(show(h(), removed), "(K . 1)");  // the pair itself is unchanged
  EXPECT_EQ(prim_put(h(), s, k, NIL), NIL);  // now the one after the atom
  EXPECT_EQ(show(h(), h().plist(s)), "((J . 2) A)");
  EXPECT_EQ(call(h(), prim_get, "(S J)"), "2");
}

// Each row reads its key anew, so the list keys match by structure and not by address. The rows
// depend on their order: the second GET of 100000 sees the NN stored just before it.
TEST_F(ListsProps, KeysMatchByIdentityOrEquality) {
  Root s(h(), sym("S"));
  Obj plist = build(h(), "(A ((1 2) . L) (100000 . N) ((A) . M))");
  h().plist(s) = plist;
  check({
      {prim_get, "(S (1 2))", "L"},
      {prim_get, "(S 100000)", "N"},
      {prim_get, "(S (A))", "M"},
      {prim_get, "(S A)", "FALSE"},  // the atom A in the list is no pair
      {prim_get, "(S (1))", "FALSE"},
      {prim_put, "(S 100000 NN)", "NN"},
      {prim_get, "(S 100000)", "NN"},
      {prim_put, "(S (1 2) FALSE)", "FALSE"},
  });
  // The replaced pair kept its place, the pair with key (1 2) is gone, and the atom A is
  // untouched.
  EXPECT_EQ(show(h(), h().plist(s)), "(A (100000 . NN) ((A) . M))");
}

// PUT on a number returns the value but stores nothing. The rest field of a number holds its sign,
// so a stored property would damage it; the REST rows check that -3 and 5 kept theirs.
TEST_F(ListsProps, NumbersAndListCells) {
  check({
      {prim_put, "(5 K 1)", "1"},
      {prim_put, "(-3 K 1)", "1"},
      {prim_put, "(-3 K FALSE)", "FALSE"},
      {prim_get, "(-3 K)", "FALSE"},
      {prim_rest, "(-3)", "TRUE"},
      {prim_rest, "(5)", "FALSE"},
  });
  // A list cell's rest field serves as its property list, so PUT extends the list itself: (A)
  // becomes (A (K . 1)).
  Root cell(h(), build(h(), "(A)"));
  Root k(h(), sym("K"));
  Root args(h(), build(h(), "(1)"));
  EXPECT_EQ(show(h(), prim_put(h(), cell, k, args)), "1");
  EXPECT_EQ(show(h(), cell), "(A (K . 1))");
  EXPECT_EQ(show(h(), prim_get(h(), cell, k, NIL)), "1");
}

}  // namespace
}  // namespace kai::test
