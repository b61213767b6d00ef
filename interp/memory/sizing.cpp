// Compaction to the saved form, the sizing rule and expansion.
//
// In the saved form the atom gap, the free name space and the stack region
// are closed and function cells hold normalised code positions (0x2370 plus
// the offset into code space). Expansion opens the three gaps to the sizes
// the sizing rule picked. Opening or closing a gap relocates every reference
// above it by range; the evaluator keeps code positions as offsets from
// code_base and push-down depths relative to list_base, so both stay right.
#include "interp/memory/sizing.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "interp/memory/collector.h"
#include "interp/memory/references.h"

namespace kai {

namespace {

constexpr uint16_t kStackAllowanceDivisor = 32;
constexpr uint16_t kListReserve = 32;     // paragraphs: 512 bytes of list space
constexpr uint16_t kMinAtomParagraphs = 32;
constexpr uint32_t kLowestCodeBase = 0x2372;

inline uint16_t round_up16(uint32_t v) { return static_cast<uint16_t>((v + 15) & ~15u); }

void move_words(uint16_t* area, uint16_t from, uint16_t to, int32_t delta) {
  if (to <= from || delta == 0) return;
  std::memmove(area + ((from + delta) >> 1), area + (from >> 1), to - from);
}

// Normalises (sign -1) or restores (sign +1) the code positions held in
// function cells.
void shift_function_cells(Heap& h, int32_t delta) {
  for (Obj s = kFirstSlot; s < h.symbol_top(); s += 2) {
    uint16_t& f = h.fcell(s);
    if (f >= kCodeFloor) f = static_cast<uint16_t>(f + delta);
  }
}

// Opens (delta > 0) or closes (delta < 0) the stack region between the
// push-down stack and code space.
void shift_code_block(Heap& h, int32_t delta) {
  if (delta == 0) return;
  Obj lb = h.list_base();
  for (uint16_t w = h.code_base(); w < h.code_free(); w += 2) {
    uint16_t& word = h.ds[w >> 1];
    if (word >= lb) word = static_cast<uint16_t>(word + delta);
  }
  move_words(h.ds, h.code_base(), h.code_free() + 2, delta);  // the sentinel too
  h.code_base() = static_cast<uint16_t>(h.code_base() + delta);
  h.code_free() = static_cast<uint16_t>(h.code_free() + delta);
  h.sbw(sb::saved_machine_top) = h.code_base();
}

// Moves the digit vectors' addresses by delta, where the atom gap does not move.
void shift_digit_vectors(Heap& h, int32_t delta) {
  for (Obj n = h.number_bottom(); n < h.list_base(); n += 2) {
    uint16_t a = h.atom_word(n);
    if (!(a & 1)) h.set_atom_word(n, static_cast<uint16_t>(a + delta));
  }
}

// Opens (delta > 0) or closes (delta < 0) the atom gap: every reference at or
// above number_bottom moves by delta, and so does everything stored above the
// gap in each area, the atom table's tail and all that follows it. The digit
// vectors' addresses take `digits` besides, for the shift of the digit area
// that follows (shift_digit_area with vectors_moved), so that one walk does
// for both.
void shift_atom_gap(Heap& h, int32_t delta, int32_t digits) {
  if (delta == 0) {
    if (digits != 0) shift_digit_vectors(h, digits);
    return;
  }
  h.code_atoms.drop();  // the numbers named in code space are renumbered
  h.small_numbers.drop();
  const Obj thr = h.number_bottom();
  auto rel = [thr, delta](uint16_t r) -> uint16_t { return r >= thr ? static_cast<uint16_t>(r + delta) : r; };
  // The references, with every code-space word from the threshold up: the
  // sublist positions move with code space. In the same walk, print-name
  // addresses above the atom table's start, the numbers' self-words and
  // their digit vectors move.
  RefRanges refs = RefRanges::of(h);
  refs.code_atoms_lo = thr;
  refs.code_atoms_hi = 0;
  const uint16_t atb = h.atom_table_base;
  for_each_reference(
      h, refs, [rel](RefPlace, uint16_t, Obj& ref) { ref = rel(ref); },
      [&h, rel, atb, delta, digits](Obj a, bool number) {
        const uint16_t w = h.atom_word(a);
        if (!number) {
          if (w >= atb) h.set_atom_word(a, static_cast<uint16_t>(w + delta));
          return;
        }
        h.vs[a >> 1] = rel(h.vs[a >> 1]);
        if (!(w & 1)) h.set_atom_word(a, static_cast<uint16_t>(w + delta + digits));  // with the names, then the digit area
      });

  uint16_t names_from = h.atom_table_base + (thr - kFirstSlot);
  uint16_t digits_from = h.digit_free() + 2;
  if (delta > 0) {  // the higher blocks first
    move_words(h.ds, h.code_base(), h.code_free() + 2, delta);
    move_words(h.ds, thr, h.pdl_top, delta);
    move_words(h.nsw, digits_from, h.name_end(), delta);
    move_words(h.nsw, names_from, (h.name_free() + 1) & ~1u, delta);
  } else {
    move_words(h.ds, thr, h.pdl_top, delta);
    move_words(h.ds, h.code_base(), h.code_free() + 2, delta);
    move_words(h.nsw, names_from, (h.name_free() + 1) & ~1u, delta);
    move_words(h.nsw, digits_from, h.name_end(), delta);
  }
  move_words(h.vs, thr, h.list_free(), delta);
  move_words(h.ps, thr, h.list_free(), delta);

  for (uint16_t off : {sb::number_bottom, sb::list_base, sb::list_free, sb::code_base, sb::code_free,
                       sb::file_area, sb::name_area, sb::name_free, sb::digit_free, sb::name_end,
                       sb::saved_machine_top})
    h.sbw(off) = static_cast<uint16_t>(h.sbw(off) + delta);
  for (uint16_t off : {sb::input_record, sb::output_record})
    if (h.sbw(off)) h.sbw(off) = static_cast<uint16_t>(h.sbw(off) + delta);
  h.pdl_top = static_cast<uint16_t>(h.pdl_top + delta);
}

// Opens (delta > 0) or closes (delta < 0) the free name space below the
// digit area; the atom-gap shift before it has moved the digit vectors'
// addresses already.
void shift_digit_area(Heap& h, int32_t delta) {
  if (delta == 0) return;
  move_words(h.nsw, h.digit_free() + 2, h.name_end(), delta);
  h.digit_free() = static_cast<uint16_t>(h.digit_free() + delta);
  h.name_end() = static_cast<uint16_t>(h.name_end() + delta);
}

int32_t free_of(const Layout& l, uint16_t available) { return int32_t(available) - (l.C + 2 * l.V + l.D); }

}  // namespace

Layout compacted_sizes(Heap& h) {
  Layout l;
  uint16_t gap = h.atom_gap();
  uint16_t names_closed = (h.digit_free() - h.name_free()) & ~1u;
  uint32_t name_end = h.name_end() - gap - names_closed;
  uint32_t list_free = h.list_free() - gap;
  uint32_t pdl = h.pdl_top - gap;
  uint32_t code_free = h.code_free() - gap - (h.code_base() - h.pdl_top);
  l.C = round_up16(name_end) / 16;
  l.V = round_up16(list_free) / 16;
  l.D = static_cast<uint16_t>(((code_free + 16) & ~15u) / 16);
  l.B = pdl & ~15u;
  l.S = h.layout.S;
  l.A = h.layout.A;
  return l;
}

void compact(Heap& h) {
  shift_function_cells(h, int32_t(kCodeFloor) - h.code_base());
  const int32_t names_closed = -int32_t((h.digit_free() - h.name_free()) & ~1u);  // the atom gap moves both ends
  shift_atom_gap(h, -int32_t(h.atom_gap()), names_closed);
  shift_digit_area(h, names_closed);
  shift_code_block(h, int32_t(h.pdl_top) - h.code_base());
  Layout& l = h.layout;
  h.list_limit() = round_up16(h.list_free());
  l.V = h.list_limit() / 16;
  l.C = round_up16(h.name_end()) / 16;
  h.code_limit() = static_cast<uint16_t>((h.code_free() + 16) & ~15u);
  l.D = h.code_limit() / 16;
  h.sbw(sb::saved_pushdown_top) = h.pdl_top;
  h.sbw(sb::saved_machine_top) = h.pdl_top;
  l.B = h.pdl_top & ~15u;
}

Layout size_rule(const Layout& in, uint16_t a, uint16_t n, uint16_t available, uint16_t min_names,
                 uint16_t area_max) {
  Layout l = in;
  uint16_t M = std::min<uint16_t>(available, kMemoryParagraphs);
  auto F = [&]() {
    int32_t f = free_of(l, M);
    if (f < 0) throw InsufficientMemory{};
    return f;
  };
  auto room = [area_max](uint16_t x) { return int32_t(area_max) - x; };
  F();
  int32_t r = std::min<int32_t>(kListReserve, F());
  l.V = static_cast<uint16_t>(l.V + std::min<int32_t>((r + 1) / 2, room(l.V)));
  l.S = 0;
  int32_t s = std::min<int32_t>({M / kStackAllowanceDivisor, F(), room(l.D)});
  l.D = static_cast<uint16_t>(l.D + s);
  l.S = static_cast<uint16_t>(16 * s);
  int32_t p;
  uint32_t c = n + a / 4u;
  for (;;) {
    int64_t g = std::min<int64_t>(room(l.D), ((int64_t(F()) * a) / 65536) / 4);
    uint32_t v = 65536u - (n + a / 2u);
    if (v != 0) g = std::min<int64_t>(g, (int64_t(room(l.V)) * (a / 2) + v / 2) / v);
    if (c != 0) g = std::min<int64_t>(g, (int64_t(room(l.C)) * (a / 4) + c / 2) / c);
    p = static_cast<int32_t>((std::min<int64_t>(std::max<int64_t>(4 * g, kMinAtomParagraphs), F()) + 3) / 4);
    p = std::min<int32_t>({p, room(l.C), room(l.V), room(l.D)});
    if (p < 0) p = 0;
    l.A = static_cast<uint16_t>(16 * p);
    if (uint32_t(l.A) + l.S + l.B >= kLowestCodeBase) break;
    int32_t q = static_cast<int32_t>((kLowestCodeBase - (uint32_t(l.A) + l.S + l.B) + 15) / 16);
    if (q > room(l.D)) throw InsufficientMemory{};
    l.D = static_cast<uint16_t>(l.D + q);
    l.S = static_cast<uint16_t>(l.S + 16 * q);
  }
  int64_t t = (int64_t(F()) * n) / 65536;
  if (c != 0) t = std::min<int64_t>(t, (int64_t(room(l.C)) * n + c / 2) / c);
  l.C = static_cast<uint16_t>(l.C + p);
  l.V = static_cast<uint16_t>(l.V + p);
  l.D = static_cast<uint16_t>(l.D + p);
  F();
  int64_t u = std::min<int64_t>({round_up16(uint32_t(std::max<int64_t>(16 * t, min_names))) / 16, F(), room(l.C)});
  l.C = static_cast<uint16_t>(l.C + u);
  int32_t w = std::min<int32_t>(F(), 2 * room(l.V)) / 2;
  l.V = static_cast<uint16_t>(l.V + w);
  int32_t f = F();
  if (l.C + f <= area_max) {
    l.C = static_cast<uint16_t>(l.C + f);
  } else {
    int32_t e = l.C + f - area_max;
    l.C = area_max;
    l.D = static_cast<uint16_t>(std::min<int32_t>(l.D + e, area_max));
  }
  return l;
}

namespace {

uint16_t available_memory(const Heap& h) {
  return h.memory_cap && h.memory_cap < kMemoryParagraphs ? h.memory_cap : kMemoryParagraphs;
}

// The sizing rule with the reserve held back: every area stops the reserve
// short of its largest size (in the whole 256 KB the areas' sizes, not the
// total, are what runs out). A layout that cannot be made so is made without.
Layout size_with_reserve(Heap& h, const Layout& compacted) {
  uint16_t available = available_memory(h);
  if (h.reserve) {
    try {
      return size_rule(compacted, h.atom_share, h.name_share, available, minimum_name_space(h),
                       static_cast<uint16_t>(kMaxAreaParagraphs - h.reserve));
    } catch (const InsufficientMemory&) {
    }
  }
  h.reserve = 0;
  return size_rule(compacted, h.atom_share, h.name_share, available, minimum_name_space(h));
}

}  // namespace

void release_reserve(Heap& h) { h.reserve = h.reserve > kMemoryReserve / 8 ? h.reserve / 2 : 0; }

bool refill_reserve(Heap& h) {
  if (h.reserve >= kMemoryReserve) return false;
  // Only when every area could give the whole reserve twice over, so that
  // holding it back does not bring the minimums down at once.
  uint32_t spare = 2u * 16u * (kMemoryReserve - h.reserve);
  if (h.free_lists() < kMinListSpace + spare || h.free_names() < minimum_name_space(h) + spare ||
      h.free_code() + h.stack_gap() < kMinStackGap + spare)
    return false;
  uint16_t held = h.reserve;
  h.reserve = kMemoryReserve;
  repartition(h);
  if (!below_minimum(h)) return true;
  h.reserve = held;
  repartition(h);
  return false;
}

void size_memory(Heap& h) {
  h.layout = size_with_reserve(h, h.layout);
  // Code space gets what the definition segment has left after the stack and
  // the atom gap; a definition waiting for room narrows the gap instead.
  if (h.code_demand) {
    Layout& l = h.layout;
    int32_t code_free_after = int32_t(h.code_free()) + (l.S - 2) + l.A;
    int32_t deficit = int32_t(h.code_demand) + 2 - (int32_t(16 * l.D) - 2 - code_free_after);
    if (deficit > 0) l.A = static_cast<uint16_t>(std::max<int32_t>(kMinAtomGap, l.A - round_up16(deficit)));
  }
}

void expand(Heap& h) {
  Layout& l = h.layout;
  h.list_limit() = static_cast<uint16_t>(16 * l.V);
  h.code_limit() = static_cast<uint16_t>(16 * l.D - 2);
  h.pdl_top = h.sbw(sb::saved_pushdown_top);
  shift_code_block(h, int32_t(l.S) - 2);
  const int32_t names_opened = int32_t(16 * l.C) - h.name_end() - l.A;  // name_end as the atom gap leaves it
  shift_atom_gap(h, l.A, names_opened);
  shift_digit_area(h, names_opened);
  shift_function_cells(h, int32_t(h.code_base()) - kCodeFloor);
}

void repartition(Heap& h) {
  compact(h);
  size_memory(h);
  expand(h);
}

bool layout_out_of_balance(Heap& h) {
  Layout ideal;
  uint16_t held = h.reserve;
  try {
    ideal = size_with_reserve(h, compacted_sizes(h));
  } catch (const InsufficientMemory&) {
    h.reserve = held;
    return false;
  }
  h.reserve = held;  // only the layout itself gives the reserve up
  auto outside = [](uint32_t actual, uint32_t want) {
    return actual < (3 * want) / 4 || actual >= (4 * want) / 3 + 1;
  };
  uint32_t C = round_up16(h.name_end()) / 16, V = h.list_limit() / 16, D = (h.code_limit() + 2u) / 16;
  return outside(C, ideal.C) || outside(V, ideal.V) || outside(D, ideal.D) || outside(h.atom_gap(), ideal.A) ||
         outside(h.stack_gap(), ideal.S - 2u);
}

}  // namespace kai
