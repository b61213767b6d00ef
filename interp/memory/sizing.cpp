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

constexpr Word kStackAllowanceDivisor = 32;
constexpr Word kListReserve = 32 * kWordScale;  // paragraphs: 512 bytes of list space (16 bits)
constexpr Word kMinAtomParagraphs = 32 * kWordScale;
constexpr uint32_t kLowestCodeBase = kCodeFloor + kWordBytes;

inline Word round_up16(uint64_t v) { return static_cast<Word>((v + 15) & ~uint64_t(15)); }

// Moves the bytes [from, to) of an area (Word areas, or the name segment as
// 16-bit words) by delta bytes.
template <class T>
void move_words(T* area, Word from, Word to, SWord delta) {
  if (to <= from || delta == 0) return;
  std::memmove(area + (from + delta) / SWord(sizeof(T)), area + from / sizeof(T), to - from);
}

// Normalises (sign -1) or restores (sign +1) the code positions held in
// function cells.
void shift_function_cells(Heap& h, SWord delta) {
  for (Obj s = kFirstSlot; s < h.symbol_top(); s += kWordBytes) {
    Word& f = h.fcell(s);
    if (f >= kCodeFloor) f = static_cast<Word>(f + delta);
  }
}

// Opens (delta > 0) or closes (delta < 0) the stack region between the
// push-down stack and code space.
void shift_code_block(Heap& h, SWord delta) {
  if (delta == 0) return;
  Obj lb = h.list_base();
  for (Word w = h.code_base(); w < h.code_free(); w += kWordBytes) {
    Word& word = h.ds[widx(w)];
    if (word >= lb) word = static_cast<Word>(word + delta);
  }
  move_words(h.ds, h.code_base(), h.code_free() + kWordBytes, delta);  // the sentinel too
  h.code_base() = static_cast<Word>(h.code_base() + delta);
  h.code_free() = static_cast<Word>(h.code_free() + delta);
  h.sbw(sb::saved_machine_top) = h.code_base();
}

// Moves the digit vectors' addresses by delta, where the atom gap does not move.
void shift_digit_vectors(Heap& h, SWord delta) {
  for (Obj n = h.number_bottom(); n < h.list_base(); n += kWordBytes) {
    Word a = h.atom_word(n);
    if (!(a & 1)) h.set_atom_word(n, static_cast<Word>(a + delta));
  }
}

// Opens (delta > 0) or closes (delta < 0) the atom gap: every reference at or
// above number_bottom moves by delta, and so does everything stored above the
// gap in each area, the atom table's tail and all that follows it. The digit
// vectors' addresses take `digits` besides, for the shift of the digit area
// that follows (shift_digit_area with vectors_moved), so that one walk does
// for both.
void shift_atom_gap(Heap& h, SWord delta, SWord digits) {
  if (delta == 0) {
    if (digits != 0) shift_digit_vectors(h, digits);
    return;
  }
  h.code_atoms.drop();  // the numbers named in code space are renumbered
  h.small_numbers.drop();
  const Obj thr = h.number_bottom();
  auto rel = [thr, delta](Word r) -> Word { return r >= thr ? static_cast<Word>(r + delta) : r; };
  // The references, with every code-space word from the threshold up: the
  // sublist positions move with code space. In the same walk, print-name
  // addresses above the atom table's start, the numbers' self-words and
  // their digit vectors move.
  RefRanges refs = RefRanges::of(h);
  refs.code_atoms_lo = thr;
  refs.code_atoms_hi = 0;
  const Word atb = h.atom_table_base;
  for_each_reference(
      h, refs, [rel](RefPlace, Word, Obj& ref) { ref = rel(ref); },
      [&h, rel, atb, delta, digits](Obj a, bool number) {
        const Word w = h.atom_word(a);
        if (!number) {
          if (w >= atb) h.set_atom_word(a, static_cast<Word>(w + delta));
          return;
        }
        h.vs[widx(a)] = rel(h.vs[widx(a)]);
        if (!(w & 1)) h.set_atom_word(a, static_cast<Word>(w + delta + digits));  // with the names, then the digit area
      });

  Word names_from = h.atom_table_base + (thr - kFirstSlot);
  Word digits_from = h.digit_free() + kDigitBytes;
  Word names_to = (h.name_free() + 1) & ~Word(1);
  if (delta > 0) {  // the higher blocks first
    move_words(h.ds, h.code_base(), h.code_free() + kWordBytes, delta);
    move_words(h.ds, thr, h.pdl_top, delta);
    move_words(h.nsw, digits_from, h.name_end(), delta);
    move_words(h.nsw, names_from, names_to, delta);
  } else {
    move_words(h.ds, thr, h.pdl_top, delta);
    move_words(h.ds, h.code_base(), h.code_free() + kWordBytes, delta);
    move_words(h.nsw, names_from, names_to, delta);
    move_words(h.nsw, digits_from, h.name_end(), delta);
  }
  move_words(h.vs, thr, h.list_free(), delta);
  move_words(h.ps, thr, h.list_free(), delta);

  for (Word off : {sb::number_bottom, sb::list_base, sb::list_free, sb::code_base, sb::code_free,
                       sb::file_area, sb::name_area, sb::name_free, sb::digit_free, sb::name_end,
                       sb::saved_machine_top})
    h.sbw(off) = static_cast<Word>(h.sbw(off) + delta);
  for (Word off : {sb::input_record, sb::output_record})
    if (h.sbw(off)) h.sbw(off) = static_cast<Word>(h.sbw(off) + delta);
  h.pdl_top = static_cast<Word>(h.pdl_top + delta);
}

// Opens (delta > 0) or closes (delta < 0) the free name space below the
// digit area; the atom-gap shift before it has moved the digit vectors'
// addresses already.
void shift_digit_area(Heap& h, SWord delta) {
  if (delta == 0) return;
  move_words(h.nsw, h.digit_free() + kDigitBytes, h.name_end(), delta);
  h.digit_free() = static_cast<Word>(h.digit_free() + delta);
  h.name_end() = static_cast<Word>(h.name_end() + delta);
}

SWord free_of(const Layout& l, Word available) { return SWord(available) - (SWord(l.C) + 2 * SWord(l.V) + l.D); }

}  // namespace

Layout compacted_sizes(Heap& h) {
  Layout l;
  Word gap = h.atom_gap();
  Word names_closed = (h.digit_free() - h.name_free()) & ~Word(1);
  Word name_end = h.name_end() - gap - names_closed;
  Word list_free = h.list_free() - gap;
  Word pdl = h.pdl_top - gap;
  Word code_free = h.code_free() - gap - (h.code_base() - h.pdl_top);
  l.C = round_up16(name_end) / 16;
  l.V = round_up16(list_free) / 16;
  l.D = round_up16(uint64_t(code_free) + kWordBytes) / 16;
  l.B = pdl & ~Word(15);
  l.S = h.layout.S;
  l.A = h.layout.A;
  return l;
}

void compact(Heap& h) {
  shift_function_cells(h, SWord(kCodeFloor) - h.code_base());
  const SWord names_closed = -SWord((h.digit_free() - h.name_free()) & ~Word(1));  // the atom gap moves both ends
  shift_atom_gap(h, -SWord(h.atom_gap()), names_closed);
  shift_digit_area(h, names_closed);
  shift_code_block(h, SWord(h.pdl_top) - h.code_base());
  Layout& l = h.layout;
  h.list_limit() = round_up16(h.list_free());
  l.V = h.list_limit() / 16;
  l.C = round_up16(h.name_end()) / 16;
  h.code_limit() = round_up16(uint64_t(h.code_free()) + kWordBytes);
  l.D = h.code_limit() / 16;
  h.sbw(sb::saved_pushdown_top) = h.pdl_top;
  h.sbw(sb::saved_machine_top) = h.pdl_top;
  l.B = h.pdl_top & ~Word(15);
}

Layout size_rule(const Layout& in, uint16_t a, uint16_t n, Word available, Word min_names, Word area_max) {
  Layout l = in;
  const SWord M = std::min<SWord>(available, kMemoryParagraphs);
  auto F = [&]() {
    SWord f = free_of(l, static_cast<Word>(M));
    if (f < 0) throw InsufficientMemory{};
    return f;
  };
  auto room = [area_max](Word x) { return SWord(area_max) - x; };
  F();
  SWord r = std::min<SWord>(kListReserve, F());
  l.V = static_cast<Word>(l.V + std::min<SWord>((r + 1) / 2, room(l.V)));
  l.S = 0;
  SWord s = std::min<SWord>({M / kStackAllowanceDivisor, F(), room(l.D)});
  // When code space has filled the definition segment, the stack region
  // yields the atom gap its least share there (while keeping its own
  // minimum): otherwise no new name could be read after the exhaustion is
  // reported, not even the statement that lets the data go. A layout that
  // needs this has little stack left: deeper evaluations then bring it out
  // of balance, and memory is laid out again more often.
  const SWord least_atoms = kMinAtomGap / 16, least_stack = kMinStackGap / 16 + 1;
  if (room(l.D) - s < least_atoms && s > least_stack)
    s = std::max<SWord>(least_stack, room(l.D) - least_atoms);
  l.D = static_cast<Word>(l.D + s);
  l.S = static_cast<Word>(16 * s);
  SWord p;
  uint32_t c = n + a / 4u;
  for (;;) {
    SWord g = std::min<SWord>(room(l.D), ((F() * a) / 65536) / 4);
    uint32_t v = 65536u - (n + a / 2u);
    if (v != 0) g = std::min<SWord>(g, (room(l.V) * (a / 2) + v / 2) / v);
    if (c != 0) g = std::min<SWord>(g, (room(l.C) * (a / 4) + c / 2) / c);
    p = (std::min<SWord>(std::max<SWord>(4 * g, kMinAtomParagraphs), F()) + 3) / 4;
    p = std::min<SWord>({p, room(l.C), room(l.V), room(l.D)});
    // Four areas: never more than is free, less the names' minimum (an atom
    // share near all of it, as a run that makes only small numbers teaches,
    // would otherwise leave no name space).
    if constexpr (kWide) p = std::min<SWord>(p, (F() - SWord(round_up16(min_names)) / 16) / 4);
    if (p < 0) p = 0;
    l.A = static_cast<Word>(16 * p);
    if (uint64_t(l.A) + l.S + l.B >= kLowestCodeBase) break;
    SWord q = SWord((kLowestCodeBase - (uint64_t(l.A) + l.S + l.B) + 15) / 16);
    if (q > room(l.D)) throw InsufficientMemory{};
    l.D = static_cast<Word>(l.D + q);
    l.S = static_cast<Word>(l.S + 16 * q);
  }
  SWord t = (F() * n) / 65536;
  if (c != 0) t = std::min<SWord>(t, (room(l.C) * n + c / 2) / c);
  l.C = static_cast<Word>(l.C + p);
  l.V = static_cast<Word>(l.V + p);
  l.D = static_cast<Word>(l.D + p);
  F();
  SWord u = std::min<SWord>({SWord(round_up16(uint64_t(std::max<SWord>(16 * t, min_names)))) / 16, F(), room(l.C)});
  l.C = static_cast<Word>(l.C + u);
  SWord w = std::min<SWord>(F(), 2 * room(l.V)) / 2;
  l.V = static_cast<Word>(l.V + w);
  SWord f = F();
  if (l.C + f <= SWord(area_max)) {
    l.C = static_cast<Word>(l.C + f);
  } else {
    SWord e = l.C + f - area_max;
    l.C = area_max;
    l.D = static_cast<Word>(std::min<SWord>(l.D + e, area_max));
  }
  return l;
}

uint64_t parse_memory_size(const char* text) {
  if (!text || !*text) return 0;
  uint64_t v = 0;
  const char* p = text;
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + uint64_t(*p - '0');
    if (v > (uint64_t(1) << 40)) return 0;
  }
  if (p == text) return 0;
  uint64_t unit = 1;
  switch (*p) {
    case 'k': case 'K': unit = uint64_t(1) << 10; ++p; break;
    case 'm': case 'M': unit = uint64_t(1) << 20; ++p; break;
    case 'g': case 'G': unit = uint64_t(1) << 30; ++p; break;
    default: break;
  }
  if (*p == 'B' || *p == 'b') ++p;
  if (*p) return 0;
  const uint64_t bytes = v * unit;
  const uint64_t lowest = kWide ? uint64_t(kWideStressFloor) * 16 : 64 * 1024;
  const uint64_t highest = kWide ? kLargestMemoryCap * 16 : uint64_t(kMemoryParagraphs) * 16;
  if (bytes < lowest || bytes > highest) return 0;
  return bytes / 16;
}

Word memory_cap_paragraphs(const Heap& h) {
  if constexpr (kWide) return h.memory_cap ? h.memory_cap : static_cast<Word>(kDefaultMemoryCap);
  return h.memory_cap && h.memory_cap < kMemoryParagraphs ? h.memory_cap : kMemoryParagraphs;
}

namespace {

// The memory the sizing rule divides. The 16-bit model has its 256 KB (or
// the cap). The wide model gives a layout a few times what its contents
// take, up to the cap, so that memory in use follows the data: the
// collector re-partitions when the contents outgrow the layout, or shrink
// far below it, as it does when the shares drift.
// While the wide model holds its reserve, the cap is lowered by it (four
// areas' worth): there the cap, not an area's size, is what runs out.
Word available_memory(const Heap& h, const Layout& compacted, Word reserve) {
  if constexpr (!kWide) {
    (void)compacted;
    (void)reserve;
    return memory_cap_paragraphs(h);
  } else {
    const Word cap = static_cast<Word>(memory_cap_paragraphs(h) - std::min<uint64_t>(4 * uint64_t(reserve), memory_cap_paragraphs(h) / 2));
    const uint64_t used = uint64_t(compacted.C) + 2 * uint64_t(compacted.V) + compacted.D;
    const uint64_t pending = (uint64_t(h.code_demand) + 2 * uint64_t(h.arith_demand)) / 16 + 1;
    const uint64_t floor = h.stress ? kWideStressFloor : kWideFloor;
    const uint64_t want = std::max<uint64_t>(floor, kWideGrowth * used + 2 * pending);
    // At the cap the contents still get a layout, with a little room over
    // them: what is short of its minimum then is reported as exhausted
    // memory, and the session goes on.
    const uint64_t least = std::min<uint64_t>(used + kWideSlack, uint64_t(cap) + kWideSlack);
    return static_cast<Word>(std::max<uint64_t>(least, std::min<uint64_t>(cap, want)));
  }
}

// The sizing rule with the reserve held back: every area stops the reserve
// short of its largest size (in the whole 256 KB the areas' sizes, not the
// total, are what runs out). A layout that cannot be made so is made without.
Layout size_with_reserve(Heap& h, const Layout& compacted) {
  if (h.reserve) {
    try {
      return size_rule(compacted, h.atom_share, h.name_share, available_memory(h, compacted, h.reserve),
                       minimum_name_space(h), static_cast<Word>(kMaxAreaParagraphs - h.reserve));
    } catch (const InsufficientMemory&) {
    }
  }
  h.reserve = 0;
  return size_rule(compacted, h.atom_share, h.name_share, available_memory(h, compacted, 0), minimum_name_space(h));
}

}  // namespace

void release_reserve(Heap& h) { h.reserve = h.reserve > kMemoryReserve / 8 ? h.reserve / 2 : 0; }

bool refill_reserve(Heap& h) {
  if (h.reserve >= kMemoryReserve) return false;
  // Only when every area could give the whole reserve twice over, so that
  // holding it back does not bring the minimums down at once.
  uint64_t spare = 2u * 16u * uint64_t(kMemoryReserve - h.reserve);
  if (h.free_lists() < kMinListSpace + spare || h.free_names() < minimum_name_space(h) + spare ||
      uint64_t(h.free_code()) + h.stack_gap() < kMinStackGap + spare)
    return false;
  Word held = h.reserve;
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
  // the atom gap; a definition waiting for room narrows the gap instead, but
  // never widens it past what the segment holds: a gap the rule could not
  // give stays as small as it was, and the collection after reports the
  // shortage.
  if (h.code_demand) {
    Layout& l = h.layout;
    SWord code_free_after = SWord(h.code_free()) + (SWord(l.S) - kWordBytes) + l.A;
    SWord deficit = SWord(h.code_demand) + kWordBytes - (SWord(16) * l.D - kWordBytes - code_free_after);
    if (deficit > 0) {
      SWord narrowed = SWord(l.A) - SWord(round_up16(uint64_t(deficit)));
      l.A = static_cast<Word>(std::max<SWord>(std::min<SWord>(kMinAtomGap, l.A), narrowed));
    }
  }
}

void expand(Heap& h) {
  Layout& l = h.layout;
  h.list_limit() = static_cast<Word>(16 * l.V);
  h.code_limit() = static_cast<Word>(16 * l.D - kWordBytes);
  h.pdl_top = h.sbw(sb::saved_pushdown_top);
  shift_code_block(h, SWord(l.S) - kWordBytes);
  const SWord names_opened = SWord(16) * l.C - h.name_end() - l.A;  // name_end as the atom gap leaves it
  shift_atom_gap(h, l.A, names_opened);
  shift_digit_area(h, names_opened);
  shift_function_cells(h, SWord(h.code_base()) - kCodeFloor);
#ifdef KAI_WIDE
  h.trim_areas();
#endif
}

void repartition(Heap& h) {
  compact(h);
  size_memory(h);
  expand(h);
}

bool layout_out_of_balance(Heap& h) {
  Layout ideal;
  Word held = h.reserve;
  try {
    ideal = size_with_reserve(h, compacted_sizes(h));
  } catch (const InsufficientMemory&) {
    h.reserve = held;
    return false;
  }
  h.reserve = held;  // only the layout itself gives the reserve up
  auto outside = [](uint64_t actual, uint64_t want) {
    return actual < (3 * want) / 4 || actual >= (4 * want) / 3 + 1;
  };
  uint64_t C = round_up16(h.name_end()) / 16, V = h.list_limit() / 16, D = (uint64_t(h.code_limit()) + kWordBytes) / 16;
  return outside(C, ideal.C) || outside(V, ideal.V) || outside(D, ideal.D) || outside(h.atom_gap(), ideal.A) ||
         outside(h.stack_gap(), uint64_t(ideal.S) - kWordBytes);
}

}  // namespace kai
