// The cell memory: layout of a fresh interpreter, hashing, interning, number
// sharing and the atom-space check.
#include <cstring>
#include <string>
#include <vector>

#include "interp/memory/collector.h"
#include "interp/memory/sizing.h"
#include "interp/prims/table.h"
#include "tests/unit/support.h"

namespace kai {
namespace {

using test::build;
using test::HeapTest;
using test::show;

TEST(MemoryHash, KnownNames) {
  struct Case {
    const char* name;
    int hash;
  } const cases[] = {{"FALSE", 11}, {"TRUE", 19}, {"ABC", 173}, {"A", 130}, {"AB", 149}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(Heap::symbol_hash(c.name), c.hash) << c.name;
}

TEST(MemoryHash, NumberBuckets) {
  EXPECT_EQ(Heap::number_bucket(5, false), 5);
  EXPECT_EQ(Heap::number_bucket(5, true), 250);
  EXPECT_EQ(Heap::number_bucket(250, false), 250);
  EXPECT_EQ(Heap::number_bucket(0, true), 0);
  EXPECT_EQ(Heap::number_bucket(0x1234, false), 0x34);
}

TEST_F(HeapTest, FreshLayout) {
  EXPECT_EQ(h().symbol_top(), kPermanentTop);
  EXPECT_EQ(h().permanent_top(), kWide ? 0x5E0 : 0x2F0);
  // The 16-bit references of the permanent symbols, at the wide model's
  // slots in its build.
  auto slot = [](unsigned r16) { return static_cast<Obj>(kFirstSlot + (r16 - 0x200) * kWordScale); };
  struct Case {
    Obj sym;
    const char* name;
  } const cases[] = {{slot(0x200), "FALSE"}, {slot(0x202), "TRUE"}, {slot(0x2CC), "CATCH"}, {slot(0x2DE), "EOF"},
                     {slot(0x2EE), "TIME"},  {sym::PLUS, "+"},      {sym::QUOTE, "'"}};
  for (const auto& c : cases) {
    EXPECT_STREQ(h().print_name(c.sym), c.name);
    EXPECT_EQ(h().intern(c.name), c.sym) << c.name;
  }
  EXPECT_EQ(h().code_free(), h().code_base());
  EXPECT_EQ(h().fcell(h().code_free()), 1);  // the sentinel
  EXPECT_GE(h().code_base(), kCodeFloor);
  EXPECT_EQ(h().radix(), 10);
  EXPECT_EQ(h().sbw(sb::line_length), 79);
  EXPECT_EQ(h().sbb(sb::poll_enabled), 1);
  EXPECT_EQ(h().sbb(sb::char_classes + 27), cc::interrupt);
  EXPECT_EQ(h().sbb(sb::char_classes + '('), cc::delimiter);
  EXPECT_EQ(h().sbb(sb::char_classes + '#'), 0);
  EXPECT_EQ(verify(h()), "");
}

TEST_F(HeapTest, PrimitiveCodesObeyTheKindRule) {
  for (unsigned i = 0; i < kPermanentSymbols; ++i) {
    const PrimEntry& e = kPrimitives[i];
    Obj s = permanent_slot(i);
    EXPECT_EQ(h().fcell(s), e.code) << e.name;
    switch (e.kind) {
      case Kind::Plain: EXPECT_EQ(e.code, kUndefinedCode) << e.name; break;
      case Kind::Function: EXPECT_LT(e.code, kUndefinedCode) << e.name; break;
      case Kind::Subroutine:
        EXPECT_GT(e.code, kUndefinedCode) << e.name;
        EXPECT_LT(e.code, kCodeFloor) << e.name;
        break;
    }
  }
  EXPECT_EQ(h().fcell(sym::NOT), h().fcell(sym::EMPTY));
  EXPECT_TRUE(function_prim(h().fcell(sym::APPEND)) != nullptr);
}

TEST_F(HeapTest, FreshSymbol) {
  h().stress = false;  // exact slots: the pad that stress mode slides atoms with would take one
  Word before = h().name_free();
  Obj s = h().intern("NEWSYM");
  EXPECT_EQ(s, kPermanentTop);
  EXPECT_EQ(h().value(s), s);
  EXPECT_EQ(h().plist(s), NIL);
  EXPECT_EQ(h().fcell(s), kUndefinedCode);
  EXPECT_STREQ(h().print_name(s), "NEWSYM");
  if (!h().stress) {
    EXPECT_EQ(h().name_free(), before + 7);
  }
  // Interning it again finds it and abandons the candidate text.
  Word after = h().name_free();
  Root keep(h(), s);
  EXPECT_EQ(h().intern("NEWSYM"), keep.get());
  EXPECT_EQ(h().name_free(), after);
}

TEST_F(HeapTest, BucketBecomesChainNewestFirst) {
  // Two fresh names that share a bucket no permanent symbol uses.
  std::vector<std::string> names;
  int bucket = -1;
  for (int i = 0; i < 100000 && names.size() < 2; ++i) {
    std::string n = "Z" + std::to_string(i);
    uint8_t b = Heap::symbol_hash(n.c_str());
    if (bucket < 0 && h().ps[b] == 0) bucket = b;
    if (b == bucket) names.push_back(n);
  }
  ASSERT_EQ(names.size(), 2u);
  Root s1(h(), h().intern(names[0].c_str()));
  EXPECT_EQ(h().ps[bucket], s1.get());
  Root s2(h(), h().intern(names[1].c_str()));
  Obj chain = h().ps[bucket];
  ASSERT_TRUE(h().is_list(chain));
  EXPECT_EQ(h().car(chain), s2.get());
  EXPECT_EQ(h().cdr(chain), s1.get());  // an improper chain ending in the old symbol
  EXPECT_EQ(verify(h()), "");
}

TEST_F(HeapTest, SmallNumbersAreShared) {
  Root five(h(), h().make_small_number(5, false));
  Root minus(h(), h().make_small_number(5, true));
  EXPECT_NE(five.get(), minus.get());
  EXPECT_EQ(h().make_small_number(5, false), five.get());
  EXPECT_EQ(h().make_small_number(5, true), minus.get());
  EXPECT_EQ(h().ds[5], five.get());  // bucket 5 starts with 5
  EXPECT_EQ(h().ds[250], minus.get());
  Root n250(h(), h().make_small_number(250, false));
  // 250 joins -5 at the end of bucket 250's chain.
  EXPECT_EQ(h().atom_word(minus.get()), n250.get() + 1);
  EXPECT_EQ(h().atom_word(n250.get()), 1);
  EXPECT_EQ(h().make_small_number(0, true), h().make_small_number(0, false));
  EXPECT_FALSE(h().is_negative(h().make_small_number(0, true)));
}

// One long chain (every value has the low byte 7), half of it dead: after a
// collection moves the survivors, and after a re-partition renumbers them,
// making each value again gives the one object there is, and new values
// join the chain's end.
TEST_F(HeapTest, SmallNumbersStaySharedAcrossMoves) {
  constexpr int kCount = 120;
  auto value = [](int k) { return static_cast<uint16_t>(256 * k + 7); };
  Root kept(h(), NIL);
  for (int k = 0; k < kCount; ++k) {
    Obj n = h().make_small_number(value(k), k % 3 == 0);
    if (k % 2) kept = h().cons(n, kept);
  }
  auto check = [&](const char* when) {
    Obj c = kept;
    for (int k = kCount - 1; k >= 0; k -= 2, c = h().cdr(c))
      EXPECT_EQ(h().make_small_number(value(k), k % 3 == 0), h().car(c)) << when << " " << k;
    for (int k = 0; k < kCount; k += 2) {
      Obj n = h().make_small_number(value(k), k % 3 == 0);
      EXPECT_EQ(h().make_small_number(value(k), k % 3 == 0), n) << when << " " << k;
    }
    EXPECT_EQ(verify(h()), "") << when;
  };
  h().collect();
  check("after a collection");
  for (int k = 0; k < kCount; k += 4) h().make_small_number(value(k) ^ 0x100, false);
  h().collect();
  repartition(h());
  check("after a re-partition");
}

TEST_F(HeapTest, WordBoundary) {
  Root small(h(), h().make_number(65535));
  EXPECT_TRUE(h().is_small_number(small));
  Root big(h(), h().make_number(65536));
  ASSERT_FALSE(h().is_small_number(big));
  EXPECT_EQ(h().word_count(big), 2);
  Word addr = h().digits_addr(big);
  EXPECT_EQ(h().digit_word(addr), 0);      // least significant word at the address
  EXPECT_EQ(h().digit_word(addr - 2), 1);  // most significant two bytes below
  Root again(h(), h().make_number(65536));
  EXPECT_NE(again.get(), big.get());  // big numbers are never shared
  EXPECT_EQ(show(h(), h().make_number(-4294967296LL)), "-4294967296");
}

TEST_F(HeapTest, FullAtomGapCollectsBeforeGoingOn) {
  Word count = h().sbw(sb::collection_count);
  // Symbols that are only read die, so the gap never runs out for good.
  for (int i = 0; i < 8000; ++i) {
    std::string n = "S" + std::to_string(i);
    h().intern(n.c_str());
  }
  EXPECT_GT(h().sbw(sb::collection_count), count);
  EXPECT_GE(h().atom_gap(), 2);
  EXPECT_EQ(verify(h()), "");
}

TEST_F(HeapTest, ReachableGrowthEndsInExhaustion) {
  // The wide model runs out at its cap: the 1 MB its layouts start from, or in
  // stress mode the 256 KB they start from there (as much as the 16-bit
  // model's whole memory), since filling a megabyte with a collection at
  // every allocation takes minutes.
  if (kWide) h().memory_cap = h().stress ? 0x4000 : 0x10000;
  Root keep(h(), NIL);
  EXPECT_THROW(
      {
        for (;;) keep = h().cons(keep, keep);
      },
      MemoryExhausted);
  EXPECT_EQ(verify(h()), "");
}

TEST_F(HeapTest, RootSurvivesMovesAndNests) {
  Root a(h(), build(h(), "(1 2 3)"));
  {
    Root b(h(), build(h(), "(X Y)"));
    for (int i = 0; i < 50; ++i) h().collect();
    EXPECT_EQ(show(h(), b), "(X Y)");
  }
  Word top = h().pdl_top;
  h().collect();
  EXPECT_EQ(show(h(), a), "(1 2 3)");
  EXPECT_EQ(h().pdl_top, top);
}

}  // namespace
}  // namespace kai
