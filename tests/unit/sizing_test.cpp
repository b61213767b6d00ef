// Memory sizing and re-partition: the budget, the reserves, and contents
// that survive every re-layout.
#include <cstring>
#include <string>

#include "interp/eval/codespace.h"
#include "interp/eval/eval.h"
#include "interp/memory/collector.h"
#include "interp/memory/sizing.h"
#include "tests/unit/support.h"

namespace kai {
namespace {

using test::build;
using test::HeapTest;
using test::show;

uint32_t total_paragraphs(const Layout& l) { return l.C + 2u * l.V + l.D; }

TEST_F(HeapTest, FreshSizesFitTheBudget) {
  const Layout& l = h().layout;
  EXPECT_EQ(l.S, 0x200 * 16);  // 1/32 of 256 KB of stack allowance
  EXPECT_LE(l.C, kMaxAreaParagraphs);
  EXPECT_LE(l.V, kMaxAreaParagraphs);
  EXPECT_LE(l.D, kMaxAreaParagraphs);
  EXPECT_LE(total_paragraphs(l), kMemoryParagraphs);
  EXPECT_GE(h().atom_gap(), kMinAtomGap);
  EXPECT_GE(h().stack_gap(), kMinStackGap);
  EXPECT_GE(h().code_base(), kCodeFloor);
  EXPECT_EQ(h().list_limit(), 16 * l.V);
  EXPECT_EQ(h().name_end(), 16 * l.C);
}

TEST_F(HeapTest, RepartitionKeepsEverything) {
  install_evaluator(h());
  Root keep(h(), build(h(), "(A (B 70000) -5 \"x y\" 123456789012345678901234567890)"));
  Obj f = h().intern("DOUBLE");
  Root rf(h(), f);
  Root def(h(), build(h(), "(FUNCTION (X) (+ X X))"));
  prim_putd(h(), rf, def, NIL);
  Root prop_owner(h(), h().intern("OWNER"));
  {
    Obj v = build(h(), "((K . V))");
    h().plist(prop_owner) = v;
  }
  Word first_code = h().fcell(h().intern("FIRST"));
  for (uint16_t cap : {uint16_t(0), uint16_t(0x2000), uint16_t(0x1200), uint16_t(0)}) {
    h().memory_cap = cap;
    repartition(h());
    ASSERT_EQ(verify(h()), "") << "cap " << cap;
    EXPECT_LE(h().list_free(), h().list_limit());
    EXPECT_LE(total_paragraphs(h().layout), cap ? cap : kMemoryParagraphs);
    EXPECT_EQ(show(h(), keep), "(A (B 70000) -5 \"x y\" 123456789012345678901234567890)");
    EXPECT_EQ(show(h(), h().plist(prop_owner)), "((K . V))");
    EXPECT_EQ(h().fcell(h().intern("FIRST")), first_code);  // primitive codes never move
    EXPECT_EQ(show(h(), eval(h(), build(h(), "(DOUBLE 21)"))), "42");
  }
}

TEST_F(HeapTest, TightMemoryStillReservesTheAtomGap) {
  h().memory_cap = 0x0C00;  // 48 KB
  repartition(h());
  EXPECT_GE(h().atom_gap(), kMinAtomGap);
  EXPECT_GE(h().free_lists(), kMinListSpace);
  EXPECT_EQ(verify(h()), "");
  // Far too little memory for the image: the layout cannot be made.
  h().memory_cap = 0x40;
  EXPECT_THROW(repartition(h()), InsufficientMemory);
}

TEST_F(HeapTest, CompactedSizesPredictCompaction) {
  Root keep(h(), build(h(), "(SOME (LIST STRUCTURE) 99999999999)"));
  Layout predicted = compacted_sizes(h());
  compact(h());
  EXPECT_EQ(h().layout.C, predicted.C);
  EXPECT_EQ(h().layout.V, predicted.V);
  EXPECT_EQ(h().layout.D, predicted.D);
  EXPECT_EQ(h().layout.B, predicted.B);
  EXPECT_EQ(h().atom_gap(), 0);
  size_memory(h());
  expand(h());
  EXPECT_EQ(verify(h()), "");
  EXPECT_EQ(show(h(), keep), "(SOME (LIST STRUCTURE) 99999999999)");
}

TEST_F(HeapTest, DefinitionsGetRoomFromTheAtomGap) {
  // A definition segment at its largest cannot grow; a definition larger
  // than the code space left narrows the atom gap instead of failing.
  install_evaluator(h());
  std::string big = "(FUNCTION () (LIST";
  for (int i = 0; i < 6000; ++i) big += " " + std::to_string(i % 100);
  big += "))";
  Root name(h(), h().intern("BIG"));
  Root def(h(), build(h(), big.c_str()));
  h().atom_share = 0xF000;  // as after a computation that made many numbers
  repartition(h());
  EXPECT_NE(prim_putd(h(), name, def, NIL), NIL);
  EXPECT_EQ(verify(h()), "");
}

}  // namespace
}  // namespace kai

namespace kai {
namespace {

// Live list cells grown until memory gives out, with the reserve held; the
// abort's release must leave room for more cells at once, a second
// exhaustion must still find some held back, and once the data has gone a
// collection takes the whole reserve back.
TEST_F(HeapTest, ReserveIsReleasedAfterExhaustionAndTakenBack) {
  if (h().stress) GTEST_SKIP() << "filling the whole heap collects at every cell in stress mode";
  ASSERT_EQ(h().reserve, kMemoryReserve);
  Root data(h(), NIL);
  // The abort empties the push-down stack down to here (cons leaves its
  // operands there when it gives up).
  const Word depth = static_cast<Word>(h().pdl_top - h().list_base());
  auto fill = [&]() {
    try {
      for (;;) data = h().cons(NIL, data);
    } catch (const MemoryExhausted&) {
      h().pdl_top = static_cast<Word>(h().list_base() + depth);
      return true;
    }
  };
  ASSERT_TRUE(fill());
  release_reserve(h());
  h().exhaustion_grace = true;
  h().collect();
  EXPECT_EQ(h().reserve, kMemoryReserve / 2);
  EXPECT_GE(h().free_lists(), 16u * (kMemoryReserve / 2));
  ASSERT_TRUE(fill());
  release_reserve(h());
  h().collect();
  EXPECT_GE(h().free_lists(), 16u * (kMemoryReserve / 4));
  EXPECT_EQ(verify(h()), "");
  data = NIL;
  h().collect();
  EXPECT_EQ(h().reserve, kMemoryReserve);
  EXPECT_EQ(verify(h()), "");
  EXPECT_GE(h().free_lists(), 30000u);
}

}  // namespace
}  // namespace kai
