// Building a fresh cell memory, interning, making numbers, and the allocation
// points that may start a collection.
#include "interp/memory/heap.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "interp/memory/sizing.h"
#include "interp/platform/pages.h"

namespace kai {

namespace {

// A fresh interpreter's compacted sizes before sizing: the system block (or
// hash table) and the 120 permanent slots in each area.
constexpr Word kFreshParagraphs = kPermanentTop / 16;
// The primitive table starts here in the name segment.
constexpr Word kPrimitiveTableStart = 0x10;
// Collections tried for an atom slot before memory counts as exhausted.
constexpr int kSlotCollections = 8;

// The character-class table of a fresh interpreter.
constexpr uint8_t class_of(unsigned c) {
  if (c == 9 || c == 10 || c == 13 || c == 32) return cc::separator;
  if (c == 26 || c == 33 || c == 36 || (c >= 38 && c <= 47) || (c >= 58 && c <= 64) ||
      (c >= 91 && c <= 96) || (c >= 123 && c <= 126))
    return cc::delimiter;
  if (c == 34) return cc::string_quote;
  if (c == 37) return cc::comment;
  if (c == 27) return cc::interrupt;
  return 0;
}

uint8_t rotl8(uint8_t v, int n) { return static_cast<uint8_t>((v << n) | (v >> (8 - n))); }
uint8_t rotr8(uint8_t v, int n) { return static_cast<uint8_t>((v >> n) | (v << (8 - n))); }

}  // namespace

#ifdef KAI_WIDE
Heap::Heap() = default;

Heap::~Heap() { release_areas(); }

void Heap::release_areas() {
  platform::release_pages(vs, area_bytes);
  platform::release_pages(ps, area_bytes);
  platform::release_pages(ds, area_bytes);
  platform::release_pages(nsw, area_bytes + 2 * kNameSlack);
  vs = ps = ds = nullptr;
  nsw = nullptr;
}

void Heap::reserve_areas(size_t bytes) {
  if (vs && area_bytes >= bytes) {
    // The pages go back to the system and read as zero again.
    platform::discard_pages(vs, area_bytes);
    platform::discard_pages(ps, area_bytes);
    platform::discard_pages(ds, area_bytes);
    platform::discard_pages(nsw, area_bytes + 2 * kNameSlack);
    return;
  }
  release_areas();
  for (size_t& m : high_water) m = 0;
  for (size_t want : {kWideAreaBytes, bytes}) {
    area_bytes = want;
    vs = static_cast<Word*>(platform::reserve_pages(want));
    ps = static_cast<Word*>(platform::reserve_pages(want));
    ds = static_cast<Word*>(platform::reserve_pages(want));
    nsw = static_cast<uint16_t*>(platform::reserve_pages(want + 2 * kNameSlack));
    if (vs && ps && ds && nsw) return;
    release_areas();
  }
  throw InsufficientMemory{};
}

void Heap::swap_areas(Heap& other) {
  std::swap(vs, other.vs);
  std::swap(ps, other.ps);
  std::swap(ds, other.ds);
  std::swap(nsw, other.nsw);
  std::swap(area_bytes, other.area_bytes);
  std::swap(high_water, other.high_water);
}

void Heap::trim_areas() {
  auto trim = [](void* base, size_t end, size_t& high) {
    if (end > high) {
      high = end;
    } else if (end < high / 2) {
      platform::discard_pages(static_cast<uint8_t*>(base) + end, high - end);
      high = end;
    }
  };
  trim(vs, list_limit(), high_water[0]);
  trim(ps, list_limit(), high_water[1]);
  trim(ds, size_t(code_limit()) + kWordBytes, high_water[2]);
  trim(nsw, name_end(), high_water[3]);
}
#endif

uint8_t Heap::symbol_hash(const char* name) {
  uint8_t h = 0;
  for (size_t i = 0; name[i] != 0; ++i) {
    uint8_t c = static_cast<uint8_t>(name[i]);
    if (i & 1) c = rotr8(c, 3);  // second, fourth, ... character
    h = rotl8(static_cast<uint8_t>(h ^ c), 1);
  }
  return h;
}

// KAI_GC_STRESS: "1" collects at every allocation point; "N:PHASE" (or "N")
// at every Nth, the first at point PHASE+1 (0 <= PHASE < N), so that a run
// with a fraction of the cost still replays exactly.
void set_stress_mode(Heap& h, const char* setting) {
  h.stress = false;
  h.stress_every = h.stress_countdown = 1;
  if (!setting) return;
  char* end = nullptr;
  unsigned long every = std::strtoul(setting, &end, 10);
  if (end == setting || every == 0 || every > 0xFFFFFFu) return;
  unsigned long phase = 0;
  if (*end == ':') phase = std::strtoul(end + 1, nullptr, 10) % every;
  h.stress = true;
  h.stress_every = static_cast<uint32_t>(every);
  h.stress_countdown = static_cast<uint32_t>(phase + 1);
}

void init_memory(Heap& h, const PermanentSymbol (&permanent)[kPermanentSymbols]) {
#ifdef KAI_WIDE
  h.reserve_areas(area_bytes_for_cap(h.memory_cap));
#else
  std::memset(h.vs, 0, sizeof h.vs);
  std::memset(h.ps, 0, sizeof h.ps);
  std::memset(h.ds, 0, sizeof h.ds);
  std::memset(h.nsw, 0, sizeof h.nsw);
#endif
  h.code_atoms.drop();
  h.small_numbers.drop();
  set_stress_mode(h, std::getenv("KAI_GC_STRESS"));
  h.gc_enabled = false;
  h.arith_demand = 0;
  h.atom_share = kInitialAtomShare;
  h.name_share = kInitialNameShare;

  // The static region: the primitive table, each entry a code word and the
  // NUL-terminated print name.
  Word at = kPrimitiveTableStart;
  Word name_addr[kPermanentSymbols];
  for (unsigned i = 0; i < kPermanentSymbols; ++i) {
    const PermanentSymbol& e = permanent[i];
    h.ns()[at] = e.code & 0xFF;
    h.ns()[at + 1] = e.code >> 8;
    at += 2;
    name_addr[i] = at;
    size_t len = std::strlen(e.name);
    std::memcpy(h.ns() + at, e.name, len + 1);
    at = static_cast<Word>(at + len + 1);
  }
  at = (at + kWordBytes - 1) & ~Word(kWordBytes - 1);
  h.static_end = at;
  h.atom_table_base = at + kImageHeaderBytes;

  // System block.
  for (unsigned c = 0; c < 128; ++c) {
    h.sbb(sb::char_classes + c) = class_of(c);
    if (class_of(c) & cc::interrupt) h.sbb(sb::poll_enabled)++;
  }
  h.radix() = kInitialRadix;
  h.sbw(sb::radix_width) = radix_width_for(kInitialRadix);
  h.sbw(sb::line_length) = kInitialLineLength;
  h.sbb(sb::console_line) = 1;      // read index
  h.sbb(sb::console_line + 1) = 0;  // length
  h.sbb(sb::poll_countdown) = kPollInterval;

  h.layout = Layout{};
  h.layout.C = static_cast<Word>((h.atom_table_base + kWordBytes * kPermanentSymbols + 15) / 16);
  h.layout.V = h.layout.D = kFreshParagraphs;
  h.layout.B = kPermanentTop;
  size_memory(h);
  Word lb = kPermanentTop + h.layout.A;
  h.list_base() = lb;
  h.list_free() = lb;
  h.number_bottom() = lb;
  h.code_base() = lb + h.layout.S - kWordBytes;
  h.code_free() = h.code_base();
  h.fcell(h.code_free()) = 1;  // the sentinel
  h.pdl_top = lb;
  h.name_end() = static_cast<Word>(16 * h.layout.C);
  h.digit_free() = h.name_end() - kDigitBytes;
  h.list_limit() = static_cast<Word>(16 * h.layout.V);
  h.code_limit() = static_cast<Word>(16 * h.layout.D - kWordBytes);
  h.permanent_top() = kPermanentTop;

  // The permanent symbols keep their names where they stand in the table.
  h.symbol_top() = kFirstSlot;
  for (unsigned i = 0; i < kPermanentSymbols; ++i) {
    h.name_free() = name_addr[i];
    Obj s = h.intern();
    h.fcell(s) = permanent[i].code;
  }
  Word after_table = h.atom_table_base + (lb - kFirstSlot);
  h.sbw(sb::file_area) = after_table;
  h.name_area() = after_table;
  h.name_free() = after_table;
  h.sbw(sb::free_atoms_then) = h.atom_gap();
  h.sbw(sb::free_names_then) = h.free_names();
  h.sbw(sb::free_lists_then) = h.free_lists();
  h.gc_enabled = true;
}

Obj Heap::intern() {
  const char* name = reinterpret_cast<const char*>(ns() + name_free());
  size_t len = std::strlen(name);
  uint8_t bucket = symbol_hash(name);
  for (Obj b = ps[bucket]; b != 0;) {
    Obj cand = b;
    if (is_list(b)) {
      cand = car(b);
      b = cdr(b);
    } else {
      b = 0;
    }
    if (std::strcmp(print_name(cand), name) == 0) return cand;
  }
  if (atom_gap() == 0) {
    // Only when an earlier collection was cut short by exhaustion: make a
    // slot, carrying the candidate name across.
    std::string keep(name, len);
    collect();
    ensure_name_space(static_cast<uint32_t>(len) + 1);
    std::memcpy(ns() + name_free(), keep.data(), len + 1);
    name = reinterpret_cast<const char*>(ns() + name_free());
    if (atom_gap() == 0) exhausted();
  }
  Obj s = symbol_top();
  vs[widx(s)] = s;
  ps[widx(s)] = NIL;
  ds[widx(s)] = kUndefinedCode;
  set_atom_word(s, name_free());
  name_free() = static_cast<Word>(name_free() + len + 1);
  symbol_top() = s + kWordBytes;
  if (ps[bucket] == 0) {
    ps[bucket] = s;
  } else {
    Root r(*this, s);
    struct Interning {
      bool& flag;
      explicit Interning(bool& f) : flag(f) { flag = true; }
      ~Interning() { flag = false; }
    } pending(interning);
    Obj c = cons(r, NIL);
    cdr(c) = ps[bucket];  // read after cons: a collection may change the bucket
    ps[bucket] = c;
    s = r;
  }
  return atom_space_check(s);
}

Obj Heap::intern(const char* text, size_t len) {
  ensure_name_space(static_cast<uint32_t>(len) + 1);
  std::memcpy(ns() + name_free(), text, len);
  ns()[name_free() + len] = 0;
  return intern();
}

// Enters every small number under its value; from now on the table is exact.
void Heap::index_small_numbers() {
  SmallNumbers& t = small_numbers;
  if (t.by_value.empty()) t.by_value.assign(2u << 16, 0);
  for (Obj n = number_bottom(); n < list_base(); n += kWordBytes)
    if (atom_word(n) & 1) t.by_value[SmallNumbers::key(static_cast<uint16_t>(ds[widx(n)]), is_negative(n))] = n;
  t.exact = true;
}

// The last number of a chain (0 for an empty one), walking only when the
// remembered tail is stale.
Obj Heap::chain_tail(uint8_t bucket) {
  Obj head = ds[bucket];
  if (head == 0) return 0;
  Obj t = small_numbers.tails[bucket];
  if (t >= number_bottom() && t < list_base() && atom_word(t) == 1 &&
      number_bucket(static_cast<uint16_t>(ds[widx(t)]), is_negative(t)) == bucket)
    return t;
  for (Obj n = head;;) {
    Word link = atom_word(n);
    if (link == 1) return small_numbers.tails[bucket] = n;
    n = link - 1;
  }
}

Obj Heap::find_or_make_small_number(uint16_t mag, bool negative) {
  if (mag == 0) negative = false;
  if (small_numbers.exact) {
    Obj known = small_numbers.by_value[SmallNumbers::key(mag, negative)];
    if (names_small_number(known, mag, negative)) return known;
  }
  return make_new_small_number(mag, negative);
}

// The table's miss: indexes the numbers when the table is not exact, then
// finds or makes the number. Out of line, so that a hit keeps a small frame.
Obj Heap::make_new_small_number(uint16_t mag, bool negative) {
  if (!small_numbers.exact) index_small_numbers();
  uint32_t key = SmallNumbers::key(mag, negative);
  Obj known = small_numbers.by_value[key];
  if (names_small_number(known, mag, negative)) return known;
  if (atom_gap() == 0) {
    // Only when an earlier collection was cut short by exhaustion. Each
    // collection learns the shares anew, so a few may open the gap; when
    // they all leave it closed, memory is exhausted (trying on would
    // collect for ever).
    for (int tries = 0; atom_gap() == 0; ++tries) {
      if (tries == kSlotCollections) exhausted();
      collect();
    }
    return find_or_make_small_number(mag, negative);
  }
  uint8_t bucket = number_bucket(mag, negative);
  Obj last = chain_tail(bucket);
  Obj n = number_bottom() - kWordBytes;
  vs[widx(n)] = n;
  ps[widx(n)] = negative ? T : NIL;
  ds[widx(n)] = mag;
  set_atom_word(n, 1);
  number_bottom() = n;
  if (last)
    set_atom_word(last, n + 1);
  else
    ds[bucket] = n;
  small_numbers.by_value[key] = n;
  small_numbers.tails[bucket] = n;
  return atom_space_check(n);
}

namespace {

// Only when an earlier collection was cut short by exhaustion: makes an atom
// slot for a number whose `count` digit words wait at digit_free, carrying
// them across the collection. Out of line, so that making a number keeps a
// small frame.
[[gnu::noinline]] void make_slot_for_digits(Heap& h, Word count) {
  const uint16_t* lsw = h.nsw + (h.digit_free() >> 1);
  std::vector<uint16_t> keep(count);
  for (Word i = 0; i < count; ++i) keep[i] = lsw[-static_cast<ptrdiff_t>(i)];
  h.collect();
  h.ensure_digit_space(count);
  uint16_t* to = h.nsw + (h.digit_free() >> 1);
  for (Word i = 0; i < count; ++i) to[-static_cast<ptrdiff_t>(i)] = keep[i];
  if (h.atom_gap() == 0) h.exhausted();
}

}  // namespace

Obj Heap::make_number_from_digits(Word count, bool negative) {
  const uint16_t* lsw = nsw + (digit_free() >> 1);
  while (count > 0 && lsw[-static_cast<ptrdiff_t>(count - 1)] == 0) --count;
  if (count == 0) return make_small_number(0, false);
  if (count == 1) return make_small_number(lsw[0], negative);
  if (atom_gap() == 0) make_slot_for_digits(*this, count);
  Obj n = number_bottom() - kWordBytes;
  vs[widx(n)] = n;
  ps[widx(n)] = negative ? T : NIL;
  ds[widx(n)] = count;
  set_atom_word(n, digit_free());
  digit_free() = static_cast<Word>(digit_free() - kDigitBytes * count);
  number_bottom() = n;
  return atom_space_check(n);
}

Obj Heap::make_number(int64_t v) {
  bool neg = v < 0;
  uint64_t mag = neg ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  if (mag < 0x10000) return make_small_number(static_cast<uint16_t>(mag), neg);
  ensure_digit_space(4);
  uint16_t* w = nsw + (digit_free() >> 1);
  for (int i = 0; i < 4; ++i) w[-i] = static_cast<uint16_t>(mag >> (16 * i));
  return make_number_from_digits(4, neg);
}

Obj Heap::make_word_number_slow(uint32_t magnitude, bool negative) {
  ensure_digit_space(3);
  uint16_t* w = nsw + (digit_free() >> 1);
  w[0] = static_cast<uint16_t>(magnitude);
  w[-1] = static_cast<uint16_t>(magnitude >> 16);
  return make_number_from_digits(2, negative);
}

void Heap::ensure_digit_space(uint32_t words) {
  if (!stress_due() && free_names() / kDigitBytes > words + kArithReserveWords && atom_gap() >= 2 * kWordBytes) return;
  uint64_t demand = kDigitBytes * (uint64_t(words) + kArithReserveWords + 1);
  if (demand > kWordMax) exhausted();
  arith_demand = static_cast<Word>(demand);
  collect();
  if (free_names() / kDigitBytes <= words + kArithReserveWords || atom_gap() < 2 * kWordBytes) exhausted();
}

void Heap::ensure_name_space(uint32_t bytes) {
  if (!stress_due() && free_names() > bytes) return;
  if (bytes >= kWordMax) exhausted();
  if (bytes + 1 > kMinNameSpace) arith_demand = static_cast<Word>(bytes + 1);
  collect();
  if (free_names() <= bytes) exhausted();
}

Obj Heap::cons_slow(Obj a, Obj d) {
  if (list_free() >= list_limit() || stress_due()) {
    push(a);
    push(d);
    collect();
    d = pop();
    a = pop();
    if (list_free() >= list_limit()) exhausted();
  }
  Obj c = list_free();
  vs[widx(c)] = a;
  ps[widx(c)] = d;
  list_free() = c + kWordBytes;
  return c;
}

Obj Heap::atom_space_collect(Obj fresh) {
  Root r(*this, fresh);
  collect();
  return r;
}

void Heap::stack_overflow() { exhausted(); }

void Heap::exhausted() { throw MemoryExhausted{}; }

}  // namespace kai
