// The safety net under the collector: stress mode moves every atom, the one
// reference walk reaches every place, and a collection inside a scope that
// relies on nothing allocating stops the program.
#include <string>
#include <vector>

#include "interp/memory/collector.h"
#include "interp/memory/references.h"
#include "tests/unit/support.h"

namespace kai {
namespace {

using test::build;
using test::HeapTest;
using test::show;

// Symbols and numbers that no collection has reason to move (nothing older
// died) still change place at every collection in stress mode, order kept,
// and every reference to them follows.
TEST_F(HeapTest, StressMovesEverySymbolAndNumber) {
  h().stress = true;
  Root alpha(h(), h().intern("ALPHA"));
  h().value(alpha) = T;
  Root beta(h(), h().intern("BETA"));
  h().value(beta) = T;
  Root small(h(), h().make_number(123));
  Root big(h(), h().make_number(70000));
  Root list(h(), build(h(), "(ALPHA 123 70000 BETA)"));
  for (int round = 0; round < 4; ++round) {
    const Obj was[] = {alpha, beta, small, big};
    h().collect();
    const Obj now[] = {alpha, beta, small, big};
    for (int i = 0; i < 4; ++i) EXPECT_NE(was[i], now[i]) << "object " << i << " round " << round;
    EXPECT_LT(alpha.get(), beta.get());  // creation order kept
    EXPECT_STREQ(h().print_name(alpha), "ALPHA");
    Obj found = h().intern("BETA");  // may collect: read the roots after it
    EXPECT_EQ(found, beta.get());
    Obj made = h().make_number(123);
    EXPECT_EQ(made, small.get());
    EXPECT_EQ(show(h(), big), "70000");
    EXPECT_EQ(show(h(), list), "(ALPHA 123 70000 BETA)");
    EXPECT_EQ(h().car(list), alpha.get());
    EXPECT_EQ(verify(h()), "");
  }
}

TEST_F(HeapTest, WalkReachesEveryPlaceAndTheVerifierChecksThem) {
  Root sym(h(), h().intern("TAGGED"));
  h().value(sym) = T;
  h().sbw(sb::throw_tag) = sym;
  std::vector<int> seen(16, 0);
  Root cell(h(), h().cons(sym, NIL));
  for_each_reference(h(), RefRanges::of(h()), [&](RefPlace place, Word, Obj& r) {
    seen[static_cast<int>(place)]++;
    if (place == RefPlace::throw_tag) {
      EXPECT_EQ(r, sym.get());
    }
  });
  for (RefPlace p : {RefPlace::car, RefPlace::cdr, RefPlace::value, RefPlace::plist, RefPlace::pushdown,
                     RefPlace::symbol_bucket, RefPlace::throw_tag})
    EXPECT_GT(seen[static_cast<int>(p)], 0) << static_cast<int>(p);
  EXPECT_EQ(verify(h()), "");
  // A dead reference in any place is found; the throw tag was once missed.
  h().sbw(sb::throw_tag) = h().symbol_top();
  EXPECT_NE(verify(h()).find("throw tag"), std::string::npos) << verify(h());
  h().sbw(sb::throw_tag) = 0;
  h().ps[widx(cell)] = h().list_free();
  EXPECT_NE(verify(h()).find("CDR of"), std::string::npos) << verify(h());
  h().ps[widx(cell)] = NIL;
}

using NoCollectionDeathTest = HeapTest;

TEST_F(NoCollectionDeathTest, CollectionInsideTheScopeAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  h().stress = true;
  EXPECT_DEATH(
      {
        NoCollection guard(h());
        h().cons(NIL, NIL);
      },
      "rely on nothing allocating");
  // Outside the scope, and after it, collections go on.
  { NoCollection guard(h()); }
  EXPECT_EQ(h().no_collection, 0);
  h().cons(NIL, NIL);
  EXPECT_EQ(verify(h()), "");
}

}  // namespace
}  // namespace kai
