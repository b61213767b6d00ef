// The two models side by side: what the wide model holds (a megabyte of
// compiled definitions, a hundred thousand symbols), its images with their
// check value, the refusal of the other model's images, and memory in use
// that follows the contents rather than the cap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interp/eval/codespace.h"
#include "interp/eval/eval.h"
#include "interp/memory/collector.h"
#include "interp/memory/image.h"
#include "interp/memory/sizing.h"
#include "interp/prims/table.h"
#include "tests/unit/support.h"

namespace kai {
namespace {

using test::build;
using test::show;

class ModelTest : public test::HeapTest {
 protected:
  void SetUp() override {
    HeapTest::SetUp();
    install_evaluator(h());
  }
  std::string ev(const std::string& text) { return show(h(), eval(h(), build(h(), text.c_str()))); }
};

// (FUNCTION () (' (n0 n1 ...))): one run of `words` small numbers that no
// other definition shares.
std::string quoted_list(int k, int words) {
  std::string s = "(FUNCTION () (' (";
  for (int j = 0; j < words; ++j) s += std::to_string((k * 7919 + j * 13) % 60000) + " ";
  return s + ")))";
}

TEST_F(ModelTest, CodeSpaceHoldsAMegabyteOfDefinitions) {
  if (!kWide) GTEST_SKIP() << "16-bit code space holds under 64 KB";
  h().stress = false;  // a megabyte compiled at every allocation is the stress tier's business elsewhere
  constexpr int kWords = 5000, kDefs = 56;  // 56 * 5002 words of 4 bytes: over 1 MB
  for (int k = 0; k < kDefs; ++k) {
    std::string name = "BIG" + std::to_string(k);
    ASSERT_NE(ev("(PUTD (' " + name + ") (' " + quoted_list(k, kWords) + "))"), "FALSE") << name;
  }
  EXPECT_GE(h().code_free() - h().code_base(), 1u << 20);
  for (int k : {0, kDefs / 2, kDefs - 1}) {
    std::string name = "BIG" + std::to_string(k);
    ASSERT_EQ(ev("(LENGTH (" + name + "))"), std::to_string(kWords)) << name;
    ASSERT_EQ(ev("(FIRST (" + name + "))"), std::to_string((k * 7919) % 60000)) << name;
  }
  h().collect();
  EXPECT_EQ(verify(h()), "");
}

TEST_F(ModelTest, AHundredThousandSymbolsWithValues) {
  if (!kWide) GTEST_SKIP() << "the 16-bit atom area holds a few thousand";
  h().stress = false;
  constexpr int kCount = 100000;
  for (int i = 0; i < kCount; ++i) {
    std::string name = "V" + std::to_string(i);
    Root s(h(), h().intern(name.c_str()));
    Obj v = h().make_number(int64_t(i) * 3);
    h().value(s) = v;
  }
  h().collect();
  EXPECT_EQ(verify(h()), "");
  for (int i : {0, 1, kCount / 2, kCount - 1}) {
    std::string name = "V" + std::to_string(i);
    EXPECT_EQ(show(h(), h().value(h().intern(name.c_str()))), std::to_string(int64_t(i) * 3)) << name;
  }
}

// An image round trip, then every one-bit change of a wide image refused
// by its check value (a sample of the bits, the header's and the areas').
TEST_F(ModelTest, ImagesCarryTheirModelAndACheck) {
  ev("(: KEEP (' (1 -2 70000 (NESTED \"name\"))))");
  ev("(PUTD (' TWICE) (' (FUNCTION (X) (+ X X))))");
  std::vector<uint8_t> img = save_image(h());
  EXPECT_EQ(image_kind(img.data(), img.size()), kOwnImageKind);
  auto other = std::make_unique<Heap>();
  init_fresh(*other);
  install_evaluator(*other);
  ASSERT_TRUE(load_image(*other, img.data(), img.size()));
  EXPECT_EQ(show(*other, eval(*other, build(*other, "(TWICE 21)"))), "42");
  EXPECT_EQ(show(*other, other->value(other->intern("KEEP"))), show(h(), h().value(h().intern("KEEP"))));
  if (!kWide) return;  // 16-bit images keep their format, which has no check value
  int refused = 0, tried = 0;
  for (size_t byte = 0; byte < img.size(); byte += img.size() / 97 + 1) {
    std::vector<uint8_t> bad = img;
    bad[byte] ^= uint8_t(1u << (byte % 8));
    ++tried;
    if (!load_image(*other, bad.data(), bad.size())) ++refused;
  }
  EXPECT_EQ(refused, tried);
  EXPECT_TRUE(load_image(*other, img.data(), img.size()));  // the control: the whole image still loads
}

TEST(ModelImages, TheOtherModelsImageIsKnownAndRefused) {
  // The first bytes of a 16-bit image (signature 0xC412) and of a wide one
  // (0xC432 as a 32-bit word).
  const uint8_t classic[] = {0x12, 0xC4, 0x30, 0x00, 0x20, 0x00, 0x40, 0x00, 0xF0, 0x02};
  const uint8_t wide[] = {0x32, 0xC4, 0x00, 0x00, 0x30, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00};
  EXPECT_EQ(image_kind(classic, sizeof classic), ImageKind::classic);
  EXPECT_EQ(image_kind(wide, sizeof wide), ImageKind::wide);
  EXPECT_EQ(image_kind(wide, 2), ImageKind::none);
  const uint8_t text[] = "(: X 1)";
  EXPECT_EQ(image_kind(text, sizeof text), ImageKind::none);
  auto h = std::make_unique<Heap>();
  init_fresh(*h);
  const uint8_t* foreign = kWide ? classic : wide;
  size_t n = kWide ? sizeof classic : sizeof wide;
  EXPECT_FALSE(load_image(*h, foreign, n));
}

// A session that needs little takes little, whatever the cap: the areas are
// reserved address space, and the layout follows the contents.
TEST_F(ModelTest, MemoryInUseFollowsTheContents) {
  if (!kWide) GTEST_SKIP() << "the 16-bit model has its fixed 256 KB";
  h().stress = false;
  for (int i = 0; i < 200000; ++i) h().cons(NIL, NIL);  // garbage, a few times the layout over
  h().collect();
  const uint64_t laid_out = 16 * (uint64_t(h().layout.C) + 2 * uint64_t(h().layout.V) + h().layout.D);
  EXPECT_LT(laid_out, uint64_t(8) << 20) << "the layout of a small session";
  EXPECT_EQ(memory_cap_paragraphs(h()), kDefaultMemoryCap);
  // What the program takes from the system is capacity_test's check: this
  // process holds the other tests' heaps too.
}

// A run that makes only small numbers teaches an atom share of nearly all
// and a name share of none; the layout still leaves the names their minimum
// (the wide model's free memory went to the atom gap whole).
TEST_F(ModelTest, AnAtomShareOfAllLeavesTheNamesTheirMinimum) {
  h().atom_share = 0xFFFF;
  h().name_share = 0;
  repartition(h());
  EXPECT_GE(h().free_names(), kMinNameSpace);
  EXPECT_GE(h().atom_gap(), kMinAtomGap);
  EXPECT_EQ(verify(h()), "");
}

TEST(ModelSizes, MemorySizesParse) {
  struct Case {
    const char* text;
    uint64_t bytes;  // 0: refused
  } const cases[] = {
      {"64M", 64u << 20}, {"256k", 256u << 10}, {"2G", kWide ? 2ull << 30 : 0}, {"262144", 262144},
      {"", 0},           {"12X", 0},           {"0", 0},                       {"1K", 0},
  };
  for (const Case& c : cases) {
    uint64_t want = c.bytes;
    if (!kWide && want > (256u << 10)) want = 0;
    EXPECT_EQ(parse_memory_size(c.text) * 16, want) << c.text;
  }
}

}  // namespace
}  // namespace kai
