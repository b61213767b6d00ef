// The collector keeps every reachable object with its contents and order and
// reclaims the rest.
#include <algorithm>
#include <string>
#include <vector>

#include "interp/memory/collector.h"
#include "interp/memory/sizing.h"
#include "interp/prims/arith.h"
#include "interp/prims/table.h"
#include "tests/unit/support.h"

namespace kai {
namespace {

using test::build;
using test::HeapTest;
using test::show;

TEST_F(HeapTest, CollectionKeepsReachableStructure) {
  // Values, property lists and the push-down stack are roots.
  {
    Root a(h(), h().intern("ALPHA"));
    Obj v = build(h(), "(1 (2 3) -70000 BETA \"odd name\" . 4294967296)");
    h().value(a) = v;
    Root g(h(), h().intern("GAMMA"));
    v = build(h(), "((K . 12345678901234567890) (J . (X Y)))");
    h().plist(g) = v;
  }
  Root held(h(), build(h(), "((((deep))) 65536 -65535)"));
  for (int i = 0; i < 3; ++i) {
    build(h(), "(garbage (that nobody) keeps 99999999999)");
    h().collect();
  }
  EXPECT_EQ(show(h(), h().value(h().intern("ALPHA"))), "(1 (2 3) -70000 BETA \"odd name\" . 4294967296)");
  EXPECT_EQ(show(h(), h().plist(h().intern("GAMMA"))), "((K . 12345678901234567890) (J X Y))");
  EXPECT_EQ(show(h(), held), "((((deep))) 65536 -65535)");
  EXPECT_EQ(verify(h()), "");
}

TEST_F(HeapTest, SymbolOnlyReadIsRemoved) {
  h().stress = false;  // exact slots: the pad that stress mode slides atoms with would take one
  Obj keep = h().intern("KEPT");
  h().value(keep) = T;  // assigned: lives
  Obj before = h().intern("READONLY");
  (void)before;
  Word top = h().symbol_top();
  h().collect();
  EXPECT_EQ(h().symbol_top(), top - kWordBytes);
  // Reading the name again makes a new symbol at the end of the slots.
  Obj again = h().intern("READONLY");
  EXPECT_EQ(again, h().symbol_top() - kWordBytes);
  EXPECT_EQ(h().value(h().intern("KEPT")), T);
  EXPECT_EQ(verify(h()), "");
}

TEST_F(HeapTest, SymbolsKeepCreationOrderAndNames) {
  h().stress = false;  // exact slots: the pad that stress mode slides atoms with would take one
  // Every third symbol survives; the survivors slide down in order.
  std::vector<std::string> kept;
  for (int i = 0; i < 60; ++i) {
    std::string n = "SYM" + std::to_string(i);
    Obj s = h().intern(n.c_str());
    if (i % 3 == 0) {
      h().plist(s) = T;
      kept.push_back(n);
    }
  }
  h().collect();
  Obj expect = kPermanentTop;
  for (const auto& n : kept) {
    EXPECT_STREQ(h().print_name(expect), n.c_str());
    EXPECT_EQ(h().intern(n.c_str()), expect);
    expect += kWordBytes;
  }
  EXPECT_EQ(h().symbol_top(), expect);
  EXPECT_EQ(verify(h()), "");
}

TEST_F(HeapTest, SymbolNamedOnlyInCodeSpaceSurvives) {
  h().stress = false;  // exact slots: the pad that stress mode slides atoms with would take one
  Obj s = h().intern("CODEONLY");
  // A run of one word naming the symbol, then the sentinel.
  Word at = h().code_free();
  h().fcell(at) = s + 1;
  h().fcell(at + kWordBytes) = 1;
  h().code_free() = at + kWordBytes;
  h().collect();
  Obj found = h().fcell(at) & ~1u;
  EXPECT_STREQ(h().print_name(found), "CODEONLY");
  EXPECT_EQ(h().intern("CODEONLY"), found);
  EXPECT_EQ(verify(h()), "");
}

// Code-space words naming atoms that move (a dead symbol and a dead number
// below them) follow them, across collections with runs appended between
// them and a re-partition; the collector's list of code-space atoms stays
// the set a full scan finds.
TEST_F(HeapTest, CodeSpaceAtomsFollowTheirAtoms) {
  auto append = [&](Obj atom) {  // a run of one word naming the atom
    Word at = h().code_free();
    h().fcell(at) = atom + 1;
    h().fcell(at + kWordBytes) = 1;
    h().code_free() = at + kWordBytes;
    return static_cast<Word>(at - h().code_base());
  };
  auto named = [&](Word off) { return static_cast<Obj>(h().fcell(h().code_base() + off) & ~1u); };
  auto listed_as_scanned = [&] {
    std::vector<Obj> scan, list = h().code_atoms.atoms;
    for (Obj w = h().code_base(); w < h().code_free(); w += kWordBytes) {
      Obj x = h().fcell(w) & ~1u;
      if (x >= h().permanent_top() && x < h().list_base() && std::find(scan.begin(), scan.end(), x) == scan.end())
        scan.push_back(x);
    }
    std::sort(scan.begin(), scan.end());
    std::sort(list.begin(), list.end());
    return scan == list;
  };
  std::vector<std::pair<Word, std::string>> words;
  for (int round = 0; round < 4; ++round) {
    h().intern(("DEAD" + std::to_string(round)).c_str());
    h().make_small_number(static_cast<uint16_t>(7000 + round), false);
    std::string name = "CODE" + std::to_string(round);
    words.push_back({append(h().intern(name.c_str())), name});
    uint16_t mag = static_cast<uint16_t>(9000 + round);
    words.push_back({append(h().make_small_number(mag, false)), std::to_string(mag)});
    words.push_back({append(words[0].second == name ? T : named(words[0].first)), ""});  // named twice
    if (round == 2) repartition(h());  // renumbers the numbers
    h().collect();
    for (auto& [off, text] : words) {
      if (!text.empty()) {
        EXPECT_EQ(show(h(), named(off)), text) << "round " << round;
      }
    }
    EXPECT_TRUE(listed_as_scanned()) << "round " << round;
    EXPECT_EQ(verify(h()), "");
  }
}

TEST_F(HeapTest, NumberKeptOnlyByHashTableIsRemoved) {
  h().stress = false;  // exact slots: the pads that stress mode slides atoms with would take some
  repartition(h());    // the layout of a heap out of stress mode (the wide model lays out more then)
  Obj n = h().make_small_number(4321, false);
  Word bottom = h().number_bottom();
  EXPECT_EQ(n, bottom);
  h().collect();
  EXPECT_EQ(h().number_bottom(), bottom + kWordBytes);
  EXPECT_EQ(h().ds[4321 & 0xFF], 0);  // its bucket is empty again
  Obj again = h().make_small_number(4321, false);
  EXPECT_EQ(h().magnitude(again), 4321);
  EXPECT_EQ(verify(h()), "");
}

TEST_F(HeapTest, NumbersSlideWithTheirDigits) {
  // Interleave dead and live big numbers; the live ones keep value and order.
  Root list(h(), NIL);
  for (int i = 0; i < 40; ++i) {
    std::string text = "(" + std::to_string(100000 + i) + std::string(20, '7') + ")";
    Obj n = build(h(), text.c_str());
    if (i % 2) list = h().cons(h().car(n), list);
  }
  h().collect();
  std::string want = "(";
  for (int i = 39; i >= 1; i -= 2) want += std::to_string(100000 + i) + std::string(20, '7') + (i > 1 ? " " : ")");
  EXPECT_EQ(show(h(), list), want);
  // Creation order of numbers: lower slots are newer.
  Obj first = h().car(list), last = h().car(h().cdr(list));
  EXPECT_LT(first, last);
  EXPECT_EQ(verify(h()), "");
}

TEST_F(HeapTest, CellsBelowTheNewFreePointerStay) {
  if (h().stress) GTEST_SKIP() << "stress mode permutes every cell on purpose";
  Root kept(h(), build(h(), "(A B C)"));
  Obj garbage = build(h(), "(X Y Z W)");
  (void)garbage;
  Root late(h(), build(h(), "(LATE)"));
  Obj kept_cell = kept.get();
  Obj late_cell = late.get();
  h().collect();
  EXPECT_EQ(kept.get(), kept_cell);  // below the meeting point: unchanged
  EXPECT_LT(late.get(), late_cell);  // moved down into a hole
  EXPECT_EQ(show(h(), late), "(LATE)");
  EXPECT_EQ(verify(h()), "");
}

TEST_F(HeapTest, DeepAndLongListsMarkWithoutRecursion) {
  Root deep(h(), NIL);
  for (int i = 0; i < 12000; ++i) deep = h().cons(deep, NIL);  // nested by CAR
  Root longl(h(), NIL);
  for (int i = 0; i < 12000; ++i) longl = h().cons(NIL, longl);  // long by CDR
  h().collect();
  int depth = 0;
  for (Obj p = deep; p != NIL; p = h().car(p)) ++depth;
  int length = 0;
  for (Obj p = longl; p != NIL; p = h().cdr(p)) ++length;
  EXPECT_EQ(depth, 12000);
  EXPECT_EQ(length, 12000);
  EXPECT_EQ(verify(h()), "");
}

TEST_F(HeapTest, ReclaimCountsFreeBytes) {
  Word count = h().sbw(sb::collection_count);
  Obj r = prim_reclaim(h(), NIL, NIL, NIL);
  if (!h().stress) {
    EXPECT_EQ(h().sbw(sb::collection_count), count + 1);  // stress collects more
  }
  ASSERT_TRUE(h().is_number(r));
  // The fresh layout has well over 64 KB free: a two-word number.
  EXPECT_FALSE(h().is_small_number(r));
  EXPECT_EQ(h().word_count(r), 2);
  int64_t total = (int64_t(h().digit_word(h().digits_addr(r) - 2)) << 16) | h().digit_word(h().digits_addr(r));
  // Making the two-word result took one atom slot (in four areas) and two digit words.
  EXPECT_EQ(total, int64_t(h().free_total()) + 4 * kWordBytes + 2 * 2);
}

TEST_F(HeapTest, ChurnNeverExhausts) {
  Root keep(h(), build(h(), "(KEEP ME)"));
  for (int i = 0; i < (h().stress ? 2000 : 200000); ++i) {
    Obj junk = h().cons(h().make_number(70000 + i), NIL);
    (void)junk;
  }
  EXPECT_EQ(show(h(), keep), "(KEEP ME)");
  EXPECT_EQ(verify(h()), "");
}

// KAI_GC_STRESS: "1" collects at every allocation point, "N:PHASE" at every
// Nth from point PHASE+1 (so that a sampled run replays), junk turns it off.
TEST_F(HeapTest, SampledStressCollectsAtEveryNthAllocation) {
  struct Case {
    const char* setting;
    bool on;
    uint32_t every, first;
  };
  const Case cases[] = {{nullptr, false, 1, 1}, {"0", false, 1, 1}, {"x", false, 1, 1}, {"", false, 1, 1},
                        {"1", true, 1, 1},      {"16", true, 16, 1}, {"8:3", true, 8, 4}, {"8:11", true, 8, 4}};
  for (const Case& c : cases) {
    set_stress_mode(h(), c.setting);
    EXPECT_EQ(h().stress, c.on) << (c.setting ? c.setting : "(unset)");
    EXPECT_EQ(h().stress_every, c.every) << c.setting;
    EXPECT_EQ(h().stress_countdown, c.first) << c.setting;
  }
  set_stress_mode(h(), "4:2");
  Root keep(h(), build(h(), "(KEEP ME)"));
  for (int point = 1; point <= 11; ++point) {
    uint16_t before = h().sbw(sb::collection_count);
    keep = h().cons(h().car(keep), h().cdr(keep));
    EXPECT_EQ(h().sbw(sb::collection_count) - before, point % 4 == 3 ? 1 : 0) << "allocation " << point;
  }
  EXPECT_EQ(show(h(), keep), "(KEEP ME)");
  set_stress_mode(h(), nullptr);
  EXPECT_EQ(verify(h()), "");
}

}  // namespace
}  // namespace kai
