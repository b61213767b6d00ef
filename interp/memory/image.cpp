// Writing the heap as a workspace image, and checking and loading one.
//
// Loading never trusts the bytes: the image goes into a scratch heap, is
// checked there word by word in its saved form (bounded walks only, the
// hash chains and code space included, so the collector's and the
// verifier's own walks can never spin on what it holds), expanded, checked
// once more by verify(), and only then copied over the running heap.
#include "interp/memory/image.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "interp/memory/collector.h"
#include "interp/memory/references.h"
#include "interp/memory/sizing.h"

namespace kai {

namespace {

uint16_t get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
}
uint32_t get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
// A header word: 16 bits, or 32 in the wide model.
Word get_word(const uint8_t* p) {
  if constexpr (kWide) return get32(p);
  return get16(p);
}
void put_word(uint8_t* p, Word v) {
  if constexpr (kWide)
    put32(p, v);
  else
    put16(p, static_cast<uint16_t>(v));
}
uint64_t round16(uint64_t v) { return (v + 15) & ~uint64_t(15); }

// The wide header's check value: 32-bit FNV-1a of the bytes after the
// header. Every change of one byte changes it (each step is a bijection).
constexpr size_t kCheckAt = 5 * 4;
uint32_t check_value(const uint8_t* p, size_t n) {
  uint32_t v = 2166136261u;
  for (size_t i = 0; i < n; ++i) v = (v ^ p[i]) * 16777619u;
  return v;
}

void record_free_amounts(Heap& h) {
  h.sbw(sb::free_atoms_then) = h.atom_gap();
  h.sbw(sb::free_names_then) = h.free_names();
  h.sbw(sb::free_lists_then) = h.free_lists();
}

void write_header(uint8_t* p, const Layout& l) {
  put_word(p, kImageSignature);
  put_word(p + 1 * kWordBytes, l.C);
  put_word(p + 2 * kWordBytes, l.V);
  put_word(p + 3 * kWordBytes, l.D);
  put_word(p + 4 * kWordBytes, l.B);
}

// The checks of an image in the saved form, in a heap that holds nothing
// else. `running` is the interpreter that is loading it: the permanent
// symbols' print names must be its own.
class ImageCheck {
 public:
  ImageCheck(Heap& s, const Heap& running) : s_(s), run_(running) {}

  bool sound() {
    return pointers() && system_values() && permanent_names() && print_names() && numbers() &&
           references() && symbol_chains() && number_chains() && code_space();
  }

 private:
  Word w(Word off) const { return s_.sbw(off); }
  static bool even(uint64_t v) { return (v & 1) == 0; }
  static bool aligned(uint64_t v) { return (v & (kWordBytes - 1)) == 0; }
  bool valid_ref(Word r) const { return aligned(r) && r >= kFirstSlot && r < lf_; }
  bool seen(Word r) const { return mark_[widx(r)] != 0; }
  void see(Word r) { mark_[widx(r)] = 1; }

  // The area pointers of the system block against each other and the sizes.
  bool pointers() {
    st_ = w(sb::symbol_top);
    lb_ = w(sb::list_base);
    lf_ = w(sb::list_free);
    cb_ = w(sb::code_base);
    cf_ = w(sb::code_free);
    const uint64_t V16 = 16u * uint64_t(s_.layout.V), D16 = 16u * uint64_t(s_.layout.D),
                   C16 = 16u * uint64_t(s_.layout.C);
    const Word pdl = w(sb::saved_pushdown_top);
    for (Word r : {st_, lb_, lf_, cb_, cf_, pdl})
      if (!aligned(r)) return false;
    for (Word r : {w(sb::digit_free), w(sb::name_end)})
      if (!even(r)) return false;
    // Symbols up to symbol_top, no atom gap, numbers, cells, the end at 16 V.
    if (w(sb::permanent_top) != kPermanentTop || st_ < kPermanentTop) return false;
    if (w(sb::number_bottom) != st_ || lb_ < st_ || lf_ < lb_) return false;
    if (w(sb::list_limit) != V16 || round16(lf_) != V16) return false;
    // The name segment: the atom table, no file records, names, no free space,
    // the digit area, the end at 16 C.
    const uint64_t table_end = uint64_t(s_.atom_table_base) + (lb_ - kFirstSlot);
    const Word na = w(sb::name_area), nf = w(sb::name_free), df = w(sb::digit_free), ne = w(sb::name_end);
    if (w(sb::file_area) != table_end || na != table_end) return false;
    if (nf < na || df < nf || df - nf > 1 || uint64_t(df) + kDigitBytes > ne || round16(ne) != C16) return false;
    if (w(sb::input_record) != 0 || w(sb::output_record) != 0) return false;
    // The definition segment: the push-down stack from list_base, then code
    // space right after it, the sentinel, the end at 16 D.
    if (pdl < lb_ || cb_ != pdl || w(sb::saved_machine_top) != pdl) return false;
    if (cf_ < cb_ || w(sb::code_limit) != round16(uint64_t(cf_) + kWordBytes) || w(sb::code_limit) != D16)
      return false;
    if (s_.ds[widx(cf_)] != 1) return false;
    if (s_.layout.B != (pdl & ~Word(15))) return false;
    return true;
  }

  // Settings that other parts trust without a check of their own.
  bool system_values() {
    Word radix = w(sb::radix);
    if (radix < 2 || radix > 36 || w(sb::radix_width) != radix_width_for(radix)) return false;
    return w(sb::line_length) >= 1;
  }

  // A workspace image is only meaningful with the interpreter that wrote it:
  // the permanent symbols name the names of its own primitive table.
  bool permanent_names() {
    for (Obj p = kFirstSlot; p < kPermanentTop; p += kWordBytes)
      if (s_.atom_word(p) != run_.atom_word(p)) return false;
    return true;
  }

  // The other symbols' names lie in the print-name area in slot order, each
  // one ended by its NUL, none overlapping the next; the collector slides
  // them on that assumption.
  bool print_names() {
    uint64_t from = w(sb::name_area);
    const uint64_t to = w(sb::name_free);
    for (Obj p = kPermanentTop; p < st_; p += kWordBytes) {
      Word a = s_.atom_word(p);
      if (a < from || a >= to) return false;
      const void* nul = std::memchr(s_.ns() + a, 0, to - a);
      if (!nul) return false;
      from = static_cast<uint64_t>(static_cast<const uint8_t*>(nul) - s_.ns()) + 1;
    }
    return true;
  }

  // Self-words, signs, the small numbers' odd table words, and the digit
  // vectors: inside the digit area, one below the other in number order
  // (the collector moves them on that assumption), with a nonzero top word.
  bool numbers() {
    uint64_t below = w(sb::name_end);  // the next vector ends under this
    const uint64_t floor = uint64_t(w(sb::digit_free)) + kDigitBytes;
    for (Obj n = lb_; n > st_;) {
      n -= kWordBytes;
      if (s_.vs[widx(n)] != n) return false;
      Word sign = s_.ps[widx(n)];
      if (sign != NIL && sign != T) return false;
      Word a = s_.atom_word(n);
      if (a & 1) {
        if (s_.ds[widx(n)] == 0 && sign != NIL) return false;
        ++small_;
        continue;
      }
      uint64_t count = s_.ds[widx(n)];
      if (count < 2 || uint64_t(a) + kDigitBytes > below || a < kDigitBytes * (count - 1)) return false;
      uint64_t low = a - kDigitBytes * (count - 1);  // the most significant word
      if (low < floor) return false;
      if (s_.digit_word(static_cast<Word>(low)) == 0) return false;
      below = low;
    }
    return true;
  }

  // Every reference is even and names a symbol, a number or a cell in use
  // (so no mark bit is left either). The saved form has no gaps: the numbers
  // follow the symbols, and code space the push-down stack.
  bool references() {
    RefRanges r;
    r.symbols_end = r.numbers_begin = st_;
    r.numbers_end = r.lists_begin = lb_;
    r.lists_end = lf_;
    r.pushdown_end = cb_;
    r.code_begin = cb_;
    r.code_end = cf_;
    r.code_atoms_lo = kFirstSlot;
    r.code_atoms_hi = lb_;
    bool sound = true;
    for_each_reference(s_, r, [&](RefPlace, Word, Obj& ref) { sound = sound && valid_ref(ref); });
    return sound;
  }

  // Each symbol sits in exactly one bucket, the one its name hashes to,
  // either alone or in a chain of distinct cells ending in a symbol.
  bool symbol_chains() {
    unsigned found = 0;
    auto take = [&](Obj sym, unsigned bucket) {
      if (!valid_ref(sym) || sym >= st_ || seen(sym)) return false;
      if (Heap::symbol_hash(s_.print_name(sym)) != bucket) return false;
      see(sym);
      ++found;
      return true;
    };
    for (unsigned b = 0; b < 256; ++b) {
      Obj c = s_.ps[b];
      if (c == 0) continue;
      while (c >= lb_) {
        if (!valid_ref(c) || seen(c)) return false;  // a cell met twice: shared or a cycle
        see(c);
        if (!take(s_.vs[widx(c)], b)) return false;
        c = s_.ps[widx(c)];
      }
      if (!take(c, b)) return false;
    }
    return found == (st_ - kFirstSlot) / kWordBytes;
  }

  // Each small number sits once in the chain of its bucket; the chains end.
  bool number_chains() {
    unsigned found = 0;
    for (unsigned b = 0; b < 256; ++b) {
      for (Obj n = s_.ds[b]; n != 0;) {
        if (!aligned(n) || n < st_ || n >= lb_ || seen(n) || !(s_.atom_word(n) & 1)) return false;
        if (uint64_t(s_.ds[widx(n)]) + 1 > 0x10000) return false;  // a small number's magnitude
        if (Heap::number_bucket(static_cast<uint16_t>(s_.ds[widx(n)]), s_.is_negative(n)) != b) return false;
        see(n);
        ++found;
        Word link = s_.atom_word(n);
        n = link == 1 ? 0 : static_cast<Obj>(link - 1);
      }
    }
    return found == small_;
  }

  bool run_start(uint64_t pos) const {
    return pos >= cb_ && pos < cf_ && aligned(pos) && (s_.ds[widx(static_cast<Word>(pos))] & 1);
  }

  // Runs from code_base to the sentinel: atoms are objects, sublist
  // positions name run starts, function cells hold primitive codes or
  // normalised positions of run starts, and no run contains itself.
  bool code_space() {
    if (cf_ > cb_ && !(s_.ds[widx(cb_)] & 1)) return false;
    for (Word p = cb_; p < cf_; p += kWordBytes) {
      Word e = s_.ds[widx(p)] & ~1u;
      if (e < kFirstSlot || !aligned(e)) return false;
      if (e >= lb_ && !run_start(e)) return false;
    }
    for (Obj p = kFirstSlot; p < st_; p += kWordBytes) {
      Word f = s_.ds[widx(p)];
      if (f >= kCodeFloor && !run_start(uint64_t(cb_) + (f - kCodeFloor))) return false;
    }
    return acyclic();
  }

  // A depth-first walk over runs: a sublist that leads back to a run still
  // being walked is a cycle, which would make unfolding and evaluation
  // endless.
  bool acyclic() {
    std::fill(mark_.begin(), mark_.end(), 0);  // 0 new, 1 on the path, 2 done
    struct Frame {
      Word run, at;
    };
    std::vector<Frame> path;
    for (Word r = cb_; r < cf_; r += kWordBytes) {
      if (!(s_.ds[widx(r)] & 1) || mark_[widx(r)]) continue;
      mark_[widx(r)] = 1;
      path.push_back({r, r});
      while (!path.empty()) {
        Frame& f = path.back();
        if (f.at >= cf_ || (f.at != f.run && (s_.ds[widx(f.at)] & 1))) {  // the run has ended
          mark_[widx(f.run)] = 2;
          path.pop_back();
          continue;
        }
        Word e = s_.ds[widx(f.at)] & ~1u;
        f.at += kWordBytes;
        if (e < lb_) continue;
        if (mark_[widx(e)] == 1) return false;
        if (mark_[widx(e)] == 0) {
          mark_[widx(e)] = 1;
          path.push_back({e, e});
        }
      }
    }
    return true;
  }

  Heap& s_;
  const Heap& run_;
  Word st_ = 0, lb_ = 0, lf_ = 0, cb_ = 0, cf_ = 0;
  unsigned small_ = 0;
  // Per reference (word index), over the larger of the value and the
  // definition segment.
  std::vector<uint8_t> mark_ = std::vector<uint8_t>(16 * size_t(std::max(s_.layout.V, s_.layout.D)) / kWordBytes + 1, 0);
};

}  // namespace

size_t image_length(const Heap& h, Word C, Word V, Word D) {
  return kImageHeaderBytes + (16 * size_t(C) - h.atom_table_base) + 32 * size_t(V) + 16 * size_t(D);
}

std::vector<uint8_t> save_image(Heap& h) {
  h.collect();
  compact(h);
  const Layout l = h.layout;
  std::vector<uint8_t> out(image_length(h, l.C, l.V, l.D), 0);
  write_header(out.data(), l);
  // Only the used parts: the padding and the free bytes stay zero.
  uint8_t* at = out.data() + kImageHeaderBytes;
  const Word atb = h.atom_table_base;
  const Word name_free = h.name_free(), digits = h.digit_free() + kDigitBytes, name_end = h.name_end();
  std::memcpy(at, h.ns() + atb, name_free - atb);
  std::memcpy(at + (digits - atb), h.ns() + digits, name_end - digits);
  at += 16 * l.C - atb;
  std::memcpy(at, h.vs, h.list_free());
  at += 16 * l.V;
  std::memcpy(at, h.ps, h.list_free());
  at += 16 * l.V;
  std::memcpy(at, h.ds, h.code_free() + size_t(kWordBytes));
  if constexpr (kWide) put32(out.data() + kCheckAt, check_value(out.data() + kImageHeaderBytes, out.size() - kImageHeaderBytes));
  write_header(h.ns() + atb - kImageHeaderBytes, l);
  size_memory(h);
  expand(h);
  record_free_amounts(h);
  return out;
}

ImageKind image_kind(const uint8_t* data, size_t size) {
  if (!data || size < 2) return ImageKind::none;
  if (get16(data) == kImageSignature16) return ImageKind::classic;
  if (size >= 4 && get32(data) == kImageSignatureWide) return ImageKind::wide;
  return ImageKind::none;
}

bool load_image(Heap& h, const uint8_t* data, size_t size) {
  if (!data || size < kImageHeaderBytes || get_word(data) != kImageSignature) return false;
  const Word C = get_word(data + kWordBytes), V = get_word(data + 2 * kWordBytes),
             D = get_word(data + 3 * kWordBytes), B = get_word(data + 4 * kWordBytes);
  const Word atb = h.atom_table_base;
  if (C > kMaxAreaParagraphs || V > kMaxAreaParagraphs || D > kMaxAreaParagraphs) return false;
  if (16u * uint64_t(C) <= atb || uint64_t(C) + 2u * uint64_t(V) + D > kMemoryParagraphs) return false;
  if (size < image_length(h, C, V, D)) return false;
  if constexpr (kWide) {
    if (get32(data + kCheckAt) != check_value(data + kImageHeaderBytes, image_length(h, C, V, D) - kImageHeaderBytes))
      return false;
  }

  auto s = std::make_unique<Heap>();  // zeroed
#ifdef KAI_WIDE
  if (uint64_t(C) + 2u * uint64_t(V) + D > memory_cap_paragraphs(h)) throw InsufficientMemory{};
  s->reserve_areas(area_bytes_for_cap(h.memory_cap));
  if (16u * uint64_t(std::max({C, V, D})) + 16 > s->area_bytes) throw InsufficientMemory{};
#endif
  s->atom_table_base = atb;
  s->static_end = h.static_end;
  s->atom_share = h.atom_share;
  s->name_share = h.name_share;
  s->memory_cap = h.memory_cap;
  s->stress = h.stress;
  s->apply = h.apply;
  std::memcpy(s->ns(), h.ns(), atb - kImageHeaderBytes);
  const uint8_t* at = data;
  std::memcpy(s->ns() + atb - kImageHeaderBytes, at, kImageHeaderBytes);
  at += kImageHeaderBytes;
  std::memcpy(s->ns() + atb, at, 16u * size_t(C) - atb);
  at += 16u * size_t(C) - atb;
  std::memcpy(s->vs, at, 16u * size_t(V));
  at += 16u * size_t(V);
  std::memcpy(s->ps, at, 16u * size_t(V));
  at += 16u * size_t(V);
  std::memcpy(s->ds, at, 16u * size_t(D));
  s->layout = Layout{C, V, D, B, 0, 0};

  s->sbw(sb::throw_tag) = 0;  // no throw is in progress in a loaded image
  {
    auto check = std::make_unique<ImageCheck>(*s, h);
    if (!check->sound()) return false;
  }
  s->pdl_top = s->sbw(sb::saved_pushdown_top);
  size_memory(*s);  // InsufficientMemory goes to the caller; h is untouched
  expand(*s);
  if (!verify(*s).empty()) return false;
  record_free_amounts(*s);

#ifdef KAI_WIDE
  h.swap_areas(*s);
#else
  std::memcpy(h.vs, s->vs, sizeof h.vs);
  std::memcpy(h.ps, s->ps, sizeof h.ps);
  std::memcpy(h.ds, s->ds, sizeof h.ds);
  std::memcpy(h.nsw, s->nsw, sizeof h.nsw);
#endif
  h.pdl_top = s->pdl_top;
  h.code_atoms.drop();
  h.small_numbers.drop();
  h.layout = s->layout;
  h.arith_demand = 0;
  h.interning = false;
  h.unwinding = false;
  h.eval_depth = 0;
  return true;
}

}  // namespace kai
