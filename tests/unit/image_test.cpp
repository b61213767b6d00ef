// Workspace images: what SAVE writes, that LOAD gives the same workspace
// back, that re-laying memory out changes nothing, and that LOAD refuses
// anything that is not a sound image without touching the running heap.
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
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

std::string ev(Heap& x, const char* text) {
  Obj form = build(x, text);
  return show(x, eval(x, form));
}

void define(Heap& x, const char* name, const char* def) {
  Root n(x, x.intern(name));
  Obj d = build(x, def);
  ASSERT_NE(prim_putd(x, n, d, NIL), NIL) << name;
}

// Everything a workspace holds, slot by slot: each symbol's name, value,
// property list and definition (unfolded, or the code), then the numbers
// from list_base down.
std::vector<std::string> contents(Heap& x) {
  std::vector<std::string> out;
  for (Obj s = kFirstSlot; s < x.symbol_top(); s += 2) {
    std::string line = x.print_name(s);
    line += " = " + show(x, x.value(s));
    line += " | " + show(x, x.plist(s));
    uint16_t f = x.fcell(s);
    line += f >= x.code_base() ? " | " + show(x, prim_getd(x, s, NIL, NIL)) : " | code " + std::to_string(f);
    out.push_back(line);
  }
  for (Obj n = x.list_base(); n > x.number_bottom();) {
    n -= 2;
    out.push_back(test::detail::decimal(x, n));
  }
  return out;
}

// The four areas and the layout, byte for byte.
bool same_heap(const Heap& a, const Heap& b) {
  return std::memcmp(a.vs, b.vs, sizeof a.vs) == 0 && std::memcmp(a.ps, b.ps, sizeof a.ps) == 0 &&
         std::memcmp(a.ds, b.ds, sizeof a.ds) == 0 && std::memcmp(a.nsw, b.nsw, sizeof a.nsw) == 0 &&
         a.pdl_top == b.pdl_top && a.layout.C == b.layout.C && a.layout.V == b.layout.V &&
         a.layout.D == b.layout.D && a.layout.B == b.layout.B && a.layout.S == b.layout.S &&
         a.layout.A == b.layout.A;
}

// Words of an image by what they are: offsets into the byte string.
struct ImageView {
  std::vector<uint8_t>& b;
  uint16_t atb;

  uint16_t get(size_t off) const { return static_cast<uint16_t>(b[off] | (b[off + 1] << 8)); }
  void set(size_t off, uint16_t v) {
    b[off] = static_cast<uint8_t>(v);
    b[off + 1] = static_cast<uint8_t>(v >> 8);
  }
  size_t C() const { return get(2); }
  size_t V() const { return get(4); }
  size_t value_seg() const { return 10 + 16 * C() - atb; }
  size_t sb(uint16_t off) const { return value_seg() + off; }
  size_t vs(Obj r) const { return value_seg() + r; }
  size_t ps(Obj r) const { return value_seg() + 16 * V() + r; }
  size_t ds(Obj r) const { return value_seg() + 32 * V() + r; }
  size_t ns(uint16_t addr) const { return 10 + addr - atb; }
  size_t atom(Obj r) const { return ns(static_cast<uint16_t>(atb + r - kFirstSlot)); }
  uint16_t sbw(uint16_t off) const { return get(sb(off)); }
  // The code position a normalised function cell names.
  uint16_t position(uint16_t normalised) const {
    return static_cast<uint16_t>(sbw(sb::code_base) + normalised - kCodeFloor);
  }
};

class ImageTest : public test::HeapTest {
 protected:
  void SetUp() override {
    HeapTest::SetUp();
    install_evaluator(h());
  }

  // Another interpreter of the same build, with h's learned shares, as the
  // same program would be after a LOAD.
  std::unique_ptr<Heap> other() {
    auto x = std::make_unique<Heap>();
    init_fresh(*x);
    install_evaluator(*x);
    x->atom_share = h().atom_share;
    x->name_share = h().name_share;
    return x;
  }

  // A workspace with every kind of content, and garbage around it.
  void fill() {
    Heap& x = h();
    ev(x, "(: ALPHA (' (1 -2 65535 -65536 123456789012345678901234567890 (NESTED \"odd name\") . TAIL)))");
    ev(x, "(PUT (' ALPHA) (' COLOR) (' RED))");
    ev(x, "(PUT (' ALPHA) (' SIZE) -4294967296)");
    ev(x, "(: BIG 340282366920938463463374607431768211456)");
    ev(x, "(: NEG -70000)");
    define(x, "DOUBLE", "(FUNCTION (X) (+ X X))");
    define(x, "QUAD", "(FUNCTION (X) (DOUBLE (DOUBLE X)))");
    define(x, "KEEP", "(SUBROUTINE L L)");
    ev(x, "(MOVD (' DOUBLE) (' TWICE))");
    ev(x, "(PUTD (' GAUGE) 122)");
    for (int i = 0; i < 40; ++i) {
      build(x, "(JUNK (GARBAGE 99999999999 -12) . LEFT)");
      x.intern(("READONLY" + std::to_string(i)).c_str());
    }
  }

  // The workspace of fill() at work.
  void expect_runs(Heap& x) {
    struct Case {
      const char* form;
      const char* want;
    } const cases[] = {
        {"(QUAD 5)", "20"},
        {"(TWICE 4294967296)", "8589934592"},
        {"(KEEP A (B))", "(A (B))"},
        {"(GETD (' QUAD))", "(FUNCTION (X) (DOUBLE (DOUBLE X)))"},
        {"(GETD (' GAUGE))", "122"},
        {"(GET (' ALPHA) (' COLOR))", "RED"},
        {"(GET (' ALPHA) (' SIZE))", "-4294967296"},
        {"(+ BIG NEG)", "340282366920938463463374607431768141456"},
        {"(FIRST (REST ALPHA))", "-2"},
    };
    for (const auto& c : cases) EXPECT_EQ(ev(x, c.form), c.want) << c.form;
    EXPECT_EQ(verify(x), "");
  }
};

// The free amounts are those of the current layout, as after a collection.
void expect_free_amounts_recorded(Heap& x) {
  EXPECT_EQ(x.sbw(sb::free_atoms_then), x.atom_gap());
  EXPECT_EQ(x.sbw(sb::free_names_then), x.free_names());
  EXPECT_EQ(x.sbw(sb::free_lists_then), x.free_lists());
}

TEST_F(ImageTest, LoadGivesTheSavedWorkspaceBack) {
  fill();
  // SAVE runs inside an evaluation: what that holds on the push-down stack
  // is kept (and saved).
  Root held(h(), build(h(), "(HELD (-99999999999 7) . ON)"));
  std::vector<uint8_t> img = save_image(h());
  expect_free_amounts_recorded(h());
  EXPECT_EQ(show(h(), held), "(HELD (-99999999999 7) . ON)");
  std::vector<std::string> saved = contents(h());
  EXPECT_EQ(verify(h()), "");
  expect_runs(h());  // the saver goes on with the same heap

  auto fresh = other();
  ASSERT_TRUE(load_image(*fresh, img.data(), img.size()));
  expect_free_amounts_recorded(*fresh);
  ASSERT_EQ(fresh->pdl_top - fresh->list_base(), 2);
  EXPECT_EQ(show(*fresh, fresh->ds[widx(fresh->list_base())]), "(HELD (-99999999999 7) . ON)");
  EXPECT_EQ(contents(*fresh), saved);
  expect_runs(*fresh);

  // Into a heap that holds something else: nothing of it is left.
  ev(h(), "(: ALPHA 0)");
  define(h(), "QUAD", "(FUNCTION (X) X)");
  ev(h(), "(: NEWCOMER 1)");
  ASSERT_TRUE(load_image(h(), img.data(), img.size()));
  EXPECT_EQ(contents(h()), saved);
  expect_runs(h());

  // A smaller memory gives another layout with the same workspace in it.
  auto small = other();
  small->memory_cap = 0x1800;
  ASSERT_TRUE(load_image(*small, img.data(), img.size()));
  EXPECT_NE(small->code_base(), fresh->code_base());
  EXPECT_EQ(contents(*small), saved);
  expect_runs(*small);
}

TEST_F(ImageTest, ImageIsTheSavedForm) {
  h().stress = false;  // exact slots: the pad that stress mode slides atoms with would take one
  fill();
  h().collect();
  Layout want = compacted_sizes(h());
  uint16_t first_code = h().fcell(sym::FIRST);
  std::vector<uint8_t> img = save_image(h());
  ImageView v{img, h().atom_table_base};

  const uint8_t head[] = {0x12, 0xC4};
  EXPECT_EQ(std::memcmp(img.data(), head, 2), 0);
  EXPECT_EQ(v.get(2), want.C);
  EXPECT_EQ(v.get(4), want.V);
  EXPECT_EQ(v.get(6), want.D);
  EXPECT_EQ(v.get(8), want.B);
  EXPECT_EQ(img.size(), 10 + 16u * want.C - h().atom_table_base + 32u * want.V + 16u * want.D);
  // The name segment header words hold the same ten bytes.
  EXPECT_EQ(std::memcmp(h().ns() + h().atom_table_base - 10, img.data(), 10), 0);

  // All gaps closed; the stack region too.
  EXPECT_EQ(v.sbw(sb::symbol_top), v.sbw(sb::number_bottom));
  EXPECT_LE(v.sbw(sb::digit_free) - v.sbw(sb::name_free), 1);
  EXPECT_EQ(v.sbw(sb::code_base), v.sbw(sb::saved_pushdown_top));
  EXPECT_EQ(v.sbw(sb::list_limit), 16u * v.get(4));
  EXPECT_EQ(v.get(v.ds(v.sbw(sb::code_free))), 1);  // the sentinel
  // Primitive codes as they are; code positions normalised and shared.
  EXPECT_EQ(v.get(v.ds(sym::FIRST)), first_code);
  EXPECT_EQ(v.get(v.ds(h().intern("GAUGE"))), 122);
  uint16_t dbl = v.get(v.ds(h().intern("DOUBLE")));
  EXPECT_EQ(dbl, h().fcell(h().intern("DOUBLE")) - h().code_base() + kCodeFloor);
  EXPECT_EQ(v.get(v.ds(h().intern("TWICE"))), dbl);
  EXPECT_EQ(v.get(v.ds(v.position(dbl))), sym::FUNCTION + 1);
}

TEST_F(ImageTest, RelayoutKeepsFunctionCells) {
  fill();
  Obj dbl = h().intern("DOUBLE");
  uint16_t first_code = h().fcell(sym::FIRST);
  uint16_t offset = h().fcell(dbl) - h().code_base();
  std::string def = show(h(), prim_getd(h(), dbl, NIL, NIL));
  auto check = [&](Heap& x, const char* when) {
    Obj d = x.intern("DOUBLE");
    EXPECT_EQ(x.fcell(sym::FIRST), first_code) << when;
    EXPECT_EQ(x.fcell(d) - x.code_base(), offset) << when;
    EXPECT_TRUE(starts_run(x, x.fcell(d))) << when;
    EXPECT_EQ(show(x, prim_getd(x, d, NIL, NIL)), def) << when;
  };
  // Compacting and expanding again, by the sizing rule or into less memory.
  h().collect();
  compact(h());
  size_memory(h());
  expand(h());
  check(h(), "relaid");
  uint16_t base = h().code_base();
  h().memory_cap = 0x1400;
  repartition(h());
  EXPECT_NE(h().code_base(), base);
  check(h(), "in less memory");
  h().memory_cap = 0;
  std::vector<uint8_t> img = save_image(h());
  check(h(), "saved");
  auto x = other();
  ASSERT_TRUE(load_image(*x, img.data(), img.size()));
  check(*x, "loaded");
}

TEST_F(ImageTest, CompactAfterExpandGivesTheSameBytes) {
  fill();
  h().collect();
  compact(h());
  auto saved = std::make_unique<Heap>(h());
  size_memory(h());
  expand(h());
  compact(h());
  const Heap& a = *saved;
  Heap& b = h();
  // The used parts of each area.
  uint16_t atb = a.atom_table_base;
  uint16_t names = a.sbw(sb::name_free), digits = a.sbw(sb::digit_free) + 2, end = a.sbw(sb::name_end);
  uint16_t cells = a.sbw(sb::list_free), code = a.sbw(sb::code_free) + 2;
  EXPECT_EQ(std::memcmp(a.ns() + atb, b.ns() + atb, names - atb), 0);
  EXPECT_EQ(std::memcmp(a.ns() + digits, b.ns() + digits, end - digits), 0);
  EXPECT_EQ(std::memcmp(a.vs, b.vs, cells), 0);
  EXPECT_EQ(std::memcmp(a.ps, b.ps, cells), 0);
  EXPECT_EQ(std::memcmp(a.ds, b.ds, code), 0);
  EXPECT_EQ(a.pdl_top, b.pdl_top);
  EXPECT_EQ(a.layout.C, b.layout.C);
  EXPECT_EQ(a.layout.V, b.layout.V);
  EXPECT_EQ(a.layout.D, b.layout.D);
  EXPECT_EQ(a.layout.B, b.layout.B);
  size_memory(h());
  expand(h());
  expect_runs(h());
}

TEST_F(ImageTest, SaveLoadSaveIsStable) {
  fill();
  std::vector<uint8_t> first = save_image(h());
  std::vector<uint8_t> second = save_image(h());
  auto x = other();
  ASSERT_TRUE(load_image(*x, first.data(), first.size()));
  // The loaded heap is laid out as the saver's, and saves the same bytes.
  EXPECT_EQ(x->layout.C, h().layout.C);
  EXPECT_EQ(x->code_base(), h().code_base());
  EXPECT_EQ(save_image(*x), second);
  // Two saves in a row differ only in the system block's count of
  // collections and the free amounts of the layout each collection ran in.
  // Stress mode reorders the cells at every collection, so only the
  // layout-only comparison above holds there.
  if (h().stress) return;
  ASSERT_EQ(first.size(), second.size());
  ImageView v{first, h().atom_table_base};
  for (uint16_t off : {sb::collection_count, sb::free_atoms_then, sb::free_names_then, sb::free_lists_then})
    for (size_t i = 0; i < 2; ++i) second[v.sb(off) + i] = first[v.sb(off) + i];
  EXPECT_EQ(first, second);
}

TEST_F(ImageTest, LoadEndsTheEvaluationInProgress) {
  fill();
  std::vector<uint8_t> img = save_image(h());
  ImageView{img, h().atom_table_base}.set(ImageView{img, h().atom_table_base}.sb(sb::throw_tag), T);
  auto x = other();
  x->unwinding = true;
  x->eval_depth = 12;
  x->gauge_on = true;
  x->exit_code = 3;
  ASSERT_TRUE(load_image(*x, img.data(), img.size()));
  EXPECT_EQ(x->sbw(sb::throw_tag), 0);
  EXPECT_FALSE(x->unwinding);
  EXPECT_EQ(x->eval_depth, 0u);
  // The interpreter's own state stays.
  EXPECT_TRUE(x->gauge_on);
  EXPECT_EQ(x->exit_code, 3);
}

TEST_F(ImageTest, NonImagesAreRefused) {
  fill();
  std::vector<uint8_t> img = save_image(h());
  auto target = other();
  ev(*target, "(: MINE 1)");
  auto before = std::make_unique<Heap>(*target);
  auto refused = [&](const std::vector<uint8_t>& bytes, const std::string& what) {
    EXPECT_FALSE(load_image(*target, bytes.empty() ? nullptr : bytes.data(), bytes.size())) << what;
    EXPECT_TRUE(same_heap(*target, *before)) << what;
  };
  refused({}, "empty");
  refused(std::vector<uint8_t>(img.begin(), img.begin() + 9), "nine bytes");
  std::string text = "(: X 1) a text file, not an image";
  refused(std::vector<uint8_t>(text.begin(), text.end()), "text");
  struct Header {
    const char* what;
    size_t off;
    uint16_t value;
  } const headers[] = {
      {"signature", 0, 0x12C4},
      {"C beyond 64 KB", 2, 0x1000},
      {"V beyond 64 KB", 4, 0x1000},
      {"D beyond 64 KB", 6, 0x1000},
      {"C inside the static region", 2, static_cast<uint16_t>(h().atom_table_base / 16)},
  };
  for (const auto& c : headers) {
    std::vector<uint8_t> bad = img;
    bad.resize(bad.size() + 0x40000);  // so only the sizes can be wrong
    ImageView{bad, h().atom_table_base}.set(c.off, c.value);
    refused(bad, c.what);
  }
  // Every truncation is refused before anything is read; trailing bytes are
  // allowed.
  for (size_t n = 0; n < img.size(); ++n)
    ASSERT_FALSE(load_image(*target, img.data(), n)) << n;
  EXPECT_TRUE(same_heap(*target, *before));
  std::vector<uint8_t> longer = img;
  longer.insert(longer.end(), 100, 0xEE);
  EXPECT_TRUE(load_image(*target, longer.data(), longer.size()));
  EXPECT_EQ(verify(*target), "");
}

TEST_F(ImageTest, ImageTooLargeForMemoryThrows) {
  fill();
  std::vector<uint8_t> img = save_image(h());
  auto target = other();
  target->memory_cap = static_cast<uint16_t>(img.size() / 16);  // less than the image and its reserves
  auto before = std::make_unique<Heap>(*target);
  EXPECT_THROW(load_image(*target, img.data(), img.size()), InsufficientMemory);
  EXPECT_TRUE(same_heap(*target, *before));
}

TEST_F(ImageTest, DamagedImagesAreRefused) {
  h().stress = false;  // exact slots: the pads that stress mode slides atoms with would take some
  fill();
  // The last two symbols get names of one hash, so that their names can
  // change places with the hash chains still right.
  std::map<uint8_t, std::string> by_hash;
  std::string first, second;
  for (int i = 0; second.empty(); ++i) {
    std::string n = "ORDER" + std::to_string(i);
    auto [it, fresh] = by_hash.emplace(Heap::symbol_hash(n.c_str()), n);
    if (!fresh) first = it->second, second = n;
  }
  ev(h(), ("(: " + first + " 1)").c_str());
  ev(h(), ("(: " + second + " 2)").c_str());
  std::vector<uint8_t> img = save_image(h());
  const uint16_t atb = h().atom_table_base;
  ImageView iv{img, atb};
  // Where things are in the image.
  const uint16_t st = iv.sbw(sb::symbol_top), lb = iv.sbw(sb::list_base), lf = iv.sbw(sb::list_free);
  const Obj alpha = h().intern("ALPHA"), dbl = h().intern("DOUBLE");
  const uint16_t dbl_run = iv.position(iv.get(iv.ds(dbl)));
  Obj small = 0, big = 0;
  for (Obj n = st; n < lb; n += 2) (iv.get(iv.atom(n)) & 1 ? small : big) = n;
  ASSERT_TRUE(small && big);
  unsigned chain_bucket = 256, empty_bucket = 256;
  for (unsigned b = 0; b < 256; ++b) {
    uint16_t w = iv.get(iv.ps(static_cast<Obj>(2 * b)));
    if (w >= lb && chain_bucket == 256) chain_bucket = b;
    if (w == 0 && empty_bucket == 256) empty_bucket = b;
  }
  ASSERT_LT(chain_bucket, 256u);
  ASSERT_LT(empty_bucket, 256u);
  auto name_end_of = [&](Obj s) {  // offset of the NUL of a symbol's name
    size_t at = iv.ns(iv.get(iv.atom(s)));
    while (img[at] != 0) ++at;
    return at;
  };

  using Damage = std::function<void(ImageView&)>;
  struct Case {
    const char* what;
    Damage damage;
  } const cases[] = {
      {"atom gap left open", [&](ImageView& v) { v.set(v.sb(sb::number_bottom), st + 2); }},
      {"permanent top", [&](ImageView& v) { v.set(v.sb(sb::permanent_top), kPermanentTop + 2); }},
      {"cells beyond the value segment", [&](ImageView& v) { v.set(v.sb(sb::list_free), 16 * v.V() + 16); }},
      {"an open file record", [&](ImageView& v) { v.set(v.sb(sb::input_record), v.sbw(sb::name_area)); }},
      {"stack region left open", [&](ImageView& v) { v.set(v.sb(sb::code_base), v.sbw(sb::code_base) + 2); }},
      {"B disagrees", [&](ImageView& v) { v.set(8, v.get(8) + 16); }},
      {"sentinel missing", [&](ImageView& v) { v.set(v.ds(v.sbw(sb::code_free)), 0); }},
      {"radix out of range", [&](ImageView& v) { v.set(v.sb(sb::radix), 1); }},
      {"radix width wrong", [&](ImageView& v) { v.set(v.sb(sb::radix_width), 1); }},
      {"another interpreter's names", [&](ImageView& v) { v.set(v.atom(sym::CATCH), v.get(v.atom(sym::CATCH)) + 1); }},
      {"name not ended", [&](ImageView& v) { v.b[name_end_of(st - 2)] = 'X'; }},
      {"names out of order",
       [&](ImageView& v) {
         uint16_t a = v.get(v.atom(st - 2)), b = v.get(v.atom(st - 4));
         v.set(v.atom(st - 2), b);
         v.set(v.atom(st - 4), a);
       }},
      {"mark bit on a value", [&](ImageView& v) { v.set(v.vs(alpha), v.get(v.vs(alpha)) | 1); }},
      {"reference to a free cell", [&](ImageView& v) { v.set(v.ps(alpha), lf); }},
      {"reference below the slots", [&](ImageView& v) { v.set(v.vs(lb), 0x100); }},
      {"symbol chain loops", [&](ImageView& v) {
         Obj cell = v.get(v.ps(static_cast<Obj>(2 * chain_bucket)));
         v.set(v.ps(cell), cell);
       }},
      {"a symbol twice in its chain, another left out", [&](ImageView& v) {
         Obj cell = v.get(v.ps(static_cast<Obj>(2 * chain_bucket)));
         while (v.get(v.ps(cell)) >= lb) cell = v.get(v.ps(cell));
         v.set(v.vs(cell), v.get(v.ps(cell)));
       }},
      {"symbols in the wrong bucket", [&](ImageView& v) {
         v.set(v.ps(static_cast<Obj>(2 * empty_bucket)), v.get(v.ps(static_cast<Obj>(2 * chain_bucket))));
         v.set(v.ps(static_cast<Obj>(2 * chain_bucket)), 0);
       }},
      {"number chain loops", [&](ImageView& v) { v.set(v.atom(small), small + 1); }},
      {"number left out of its chain", [&](ImageView& v) {
         for (unsigned b = 0; b < 256; ++b) v.set(v.ds(static_cast<Obj>(2 * b)), 0);
       }},
      {"number sign", [&](ImageView& v) { v.set(v.ps(small), alpha); }},
      {"big number with a zero top word", [&](ImageView& v) {
         uint16_t lsw = v.get(v.atom(big));
         v.set(v.ns(static_cast<uint16_t>(lsw - 2 * (v.get(v.ds(big)) - 1))), 0);
       }},
      {"digits outside the digit area", [&](ImageView& v) { v.set(v.atom(big), v.sbw(sb::name_end)); }},
      {"function cell inside a run", [&](ImageView& v) { v.set(v.ds(dbl), v.get(v.ds(dbl)) + 2); }},
      {"function cell at the sentinel", [&](ImageView& v) {
         v.set(v.ds(dbl), static_cast<uint16_t>(v.sbw(sb::code_free) - v.sbw(sb::code_base) + kCodeFloor));
       }},
      {"sublist inside a run", [&](ImageView& v) { v.set(v.ds(dbl_run + 2), dbl_run + 2); }},
      {"run contains itself", [&](ImageView& v) { v.set(v.ds(dbl_run + 4), dbl_run); }},
      {"code names no object", [&](ImageView& v) { v.set(v.ds(dbl_run + 4), 0x1FE); }},
  };
  auto target = other();
  auto before = std::make_unique<Heap>(*target);
  for (const auto& c : cases) {
    std::vector<uint8_t> bad = img;
    ImageView v{bad, atb};
    c.damage(v);
    ASSERT_NE(bad, img) << c.what;
    EXPECT_FALSE(load_image(*target, bad.data(), bad.size())) << c.what;
    EXPECT_TRUE(same_heap(*target, *before)) << c.what;
  }
  EXPECT_TRUE(load_image(*target, img.data(), img.size()));  // the intact image loads
}

// Mutated images never crash the loader, a refused one leaves the heap as it
// was, and an accepted one is a heap that collects and evaluates.
TEST_F(ImageTest, MutatedImagesAreRefusedOrSound) {
  fill();
  const std::vector<uint8_t> img = save_image(h());
  const uint16_t atb = h().atom_table_base;
  auto target = other();
  // A damaged definition may call itself for ever: this thread is not the
  // program's deep-stack interpreter thread, so the limit is lower.
  target->max_eval_depth = 500;
  ASSERT_TRUE(load_image(*target, img.data(), img.size()));
  auto before = std::make_unique<Heap>(*target);
  const uint16_t pointers[] = {
      sb::symbol_top, sb::list_base,  sb::permanent_top, sb::number_bottom,      sb::file_area,
      sb::name_area,  sb::name_free,  sb::digit_free,    sb::name_end,           sb::code_base,
      sb::code_free,  sb::code_limit, sb::list_free,     sb::list_limit,         sb::saved_pushdown_top,
      sb::saved_machine_top, sb::input_record, sb::output_record, sb::radix, sb::line_length};
  std::mt19937 rng(20240611);
  auto below = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  const int rounds = h().stress ? 300 : 3000;
  int accepted = 0;
  for (int round = 0; round < rounds; ++round) {
    std::vector<uint8_t> bad = img;
    ImageView v{bad, atb};
    switch (below(5)) {
      case 0:  // random bytes anywhere
        for (size_t k = 1 + below(4); k > 0; --k) bad[below(bad.size())] = static_cast<uint8_t>(rng());
        break;
      case 1: {  // a size in the header
        size_t off = 2 + 2 * below(4);
        v.set(off, below(2) ? static_cast<uint16_t>(rng()) : static_cast<uint16_t>(v.get(off) + below(33) - 16));
        break;
      }
      case 2: {  // a pointer of the system block, near its value or anywhere
        size_t off = v.sb(pointers[below(std::size(pointers))]);
        v.set(off, below(2) ? static_cast<uint16_t>(rng()) : static_cast<uint16_t>(v.get(off) + 2 * below(17) - 16));
        break;
      }
      case 3: {  // a plausible reference somewhere in the value, property or definition segment
        size_t from = v.value_seg(), off = from + 2 * below((bad.size() - from) / 2);
        v.set(off, static_cast<uint16_t>(kFirstSlot + 2 * below((v.sbw(sb::list_free) - kFirstSlot) / 2 + 8)));
        break;
      }
      default:  // shortened
        bad.resize(below(bad.size()));
        break;
    }
    bool ok = false;
    try {
      ok = load_image(*target, bad.data(), bad.size());
    } catch (const InsufficientMemory&) {
    }
    if (!ok) {
      ASSERT_TRUE(same_heap(*target, *before)) << "round " << round;
      continue;
    }
    ++accepted;
    ASSERT_EQ(verify(*target), "") << "round " << round;
    try {
      target->collect();
      EXPECT_EQ(verify(*target), "") << "round " << round;
      ev(*target, "(GETD (' QUAD))");
      ev(*target, "(QUAD 3)");
    } catch (const MemoryExhausted&) {
    } catch (const InsufficientMemory&) {
    }
    ASSERT_TRUE(load_image(*target, img.data(), img.size()));
    *before = *target;
  }
  EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace kai
