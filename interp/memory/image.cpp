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
uint32_t round16(uint32_t v) { return (v + 15) & ~15u; }

void record_free_amounts(Heap& h) {
  h.sbw(sb::free_atoms_then) = h.atom_gap();
  h.sbw(sb::free_names_then) = h.free_names();
  h.sbw(sb::free_lists_then) = h.free_lists();
}

void write_header(uint8_t* p, const Layout& l) {
  put16(p, kImageSignature);
  put16(p + 2, l.C);
  put16(p + 4, l.V);
  put16(p + 6, l.D);
  put16(p + 8, l.B);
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
  uint16_t w(uint16_t off) const { return s_.sbw(off); }
  static bool even(uint32_t v) { return (v & 1) == 0; }
  bool valid_ref(uint16_t r) const { return even(r) && r >= kFirstSlot && r < lf_; }
  bool seen(uint16_t r) const { return mark_[r >> 1] != 0; }
  void see(uint16_t r) { mark_[r >> 1] = 1; }

  // The area pointers of the system block against each other and the sizes.
  bool pointers() {
    st_ = w(sb::symbol_top);
    lb_ = w(sb::list_base);
    lf_ = w(sb::list_free);
    cb_ = w(sb::code_base);
    cf_ = w(sb::code_free);
    const uint32_t V16 = 16u * s_.layout.V, D16 = 16u * s_.layout.D, C16 = 16u * s_.layout.C;
    const uint16_t pdl = w(sb::saved_pushdown_top);
    for (uint16_t r : {st_, lb_, lf_, cb_, cf_, pdl, w(sb::digit_free), w(sb::name_end)})
      if (!even(r)) return false;
    // Symbols up to symbol_top, no atom gap, numbers, cells, the end at 16 V.
    if (w(sb::permanent_top) != kPermanentTop || st_ < kPermanentTop) return false;
    if (w(sb::number_bottom) != st_ || lb_ < st_ || lf_ < lb_) return false;
    if (w(sb::list_limit) != V16 || round16(lf_) != V16) return false;
    // The name segment: the atom table, no file records, names, no free space,
    // the digit area, the end at 16 C.
    const uint32_t table_end = uint32_t(s_.atom_table_base) + (lb_ - kFirstSlot);
    const uint16_t na = w(sb::name_area), nf = w(sb::name_free), df = w(sb::digit_free), ne = w(sb::name_end);
    if (w(sb::file_area) != table_end || na != table_end) return false;
    if (nf < na || df < nf || df - nf > 1 || uint32_t(df) + 2 > ne || round16(ne) != C16) return false;
    if (w(sb::input_record) != 0 || w(sb::output_record) != 0) return false;
    // The definition segment: the push-down stack from list_base, then code
    // space right after it, the sentinel, the end at 16 D.
    if (pdl < lb_ || cb_ != pdl || w(sb::saved_machine_top) != pdl) return false;
    if (cf_ < cb_ || w(sb::code_limit) != ((uint32_t(cf_) + 16) & ~15u) || w(sb::code_limit) != D16) return false;
    if (s_.ds[cf_ >> 1] != 1) return false;
    if (s_.layout.B != (pdl & ~15u)) return false;
    return true;
  }

  // Settings that other parts trust without a check of their own.
  bool system_values() {
    uint16_t radix = w(sb::radix);
    if (radix < 2 || radix > 36 || w(sb::radix_width) != radix_width_for(radix)) return false;
    return w(sb::line_length) >= 1;
  }

  // A workspace image is only meaningful with the interpreter that wrote it:
  // the permanent symbols name the names of its own primitive table.
  bool permanent_names() {
    for (Obj p = kFirstSlot; p < kPermanentTop; p += 2)
      if (s_.atom_word(p) != run_.atom_word(p)) return false;
    return true;
  }

  // The other symbols' names lie in the print-name area in slot order, each
  // one ended by its NUL, none overlapping the next; the collector slides
  // them on that assumption.
  bool print_names() {
    uint32_t from = w(sb::name_area);
    const uint32_t to = w(sb::name_free);
    for (Obj p = kPermanentTop; p < st_; p += 2) {
      uint16_t a = s_.atom_word(p);
      if (a < from || a >= to) return false;
      const void* nul = std::memchr(s_.ns() + a, 0, to - a);
      if (!nul) return false;
      from = static_cast<uint32_t>(static_cast<const uint8_t*>(nul) - s_.ns()) + 1;
    }
    return true;
  }

  // Self-words, signs, the small numbers' odd table words, and the digit
  // vectors: inside the digit area, one below the other in number order
  // (the collector moves them on that assumption), with a nonzero top word.
  bool numbers() {
    uint32_t below = w(sb::name_end);  // the next vector ends under this
    const uint32_t floor = uint32_t(w(sb::digit_free)) + 2;
    for (Obj n = lb_; n > st_;) {
      n -= 2;
      if (s_.vs[n >> 1] != n) return false;
      uint16_t sign = s_.ps[n >> 1];
      if (sign != NIL && sign != T) return false;
      uint16_t a = s_.atom_word(n);
      if (a & 1) {
        if (s_.ds[n >> 1] == 0 && sign != NIL) return false;
        ++small_;
        continue;
      }
      uint32_t count = s_.ds[n >> 1];
      uint32_t low = a - 2 * (count - 1);  // the most significant word
      if (count < 2 || a + 2u > below || a < 2 * (count - 1) || low < floor) return false;
      if (s_.nword(static_cast<uint16_t>(low)) == 0) return false;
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
    for_each_reference(s_, r, [&](RefPlace, uint16_t, Obj& ref) { sound = sound && valid_ref(ref); });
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
        if (!take(s_.vs[c >> 1], b)) return false;
        c = s_.ps[c >> 1];
      }
      if (!take(c, b)) return false;
    }
    return found == (st_ - kFirstSlot) / 2u;
  }

  // Each small number sits once in the chain of its bucket; the chains end.
  bool number_chains() {
    unsigned found = 0;
    for (unsigned b = 0; b < 256; ++b) {
      for (Obj n = s_.ds[b]; n != 0;) {
        if (!even(n) || n < st_ || n >= lb_ || seen(n) || !(s_.atom_word(n) & 1)) return false;
        if (Heap::number_bucket(s_.ds[n >> 1], s_.is_negative(n)) != b) return false;
        see(n);
        ++found;
        uint16_t link = s_.atom_word(n);
        n = link == 1 ? 0 : static_cast<Obj>(link - 1);
      }
    }
    return found == small_;
  }

  bool run_start(uint32_t pos) const { return pos >= cb_ && pos < cf_ && even(pos) && (s_.ds[pos >> 1] & 1); }

  // Runs from code_base to the sentinel: atoms are objects, sublist
  // positions name run starts, function cells hold primitive codes or
  // normalised positions of run starts, and no run contains itself.
  bool code_space() {
    if (cf_ > cb_ && !(s_.ds[cb_ >> 1] & 1)) return false;
    for (uint16_t p = cb_; p < cf_; p += 2) {
      uint16_t e = s_.ds[p >> 1] & ~1u;
      if (e < kFirstSlot) return false;
      if (e >= lb_ && !run_start(e)) return false;
    }
    for (Obj p = kFirstSlot; p < st_; p += 2) {
      uint16_t f = s_.ds[p >> 1];
      if (f >= kCodeFloor && !run_start(uint32_t(cb_) + (f - kCodeFloor))) return false;
    }
    return acyclic();
  }

  // A depth-first walk over runs: a sublist that leads back to a run still
  // being walked is a cycle, which would make unfolding and evaluation
  // endless.
  bool acyclic() {
    std::memset(mark_, 0, sizeof mark_);  // 0 new, 1 on the path, 2 done
    struct Frame {
      uint16_t run, at;
    };
    std::vector<Frame> path;
    for (uint16_t r = cb_; r < cf_; r += 2) {
      if (!(s_.ds[r >> 1] & 1) || mark_[r >> 1]) continue;
      mark_[r >> 1] = 1;
      path.push_back({r, r});
      while (!path.empty()) {
        Frame& f = path.back();
        if (f.at >= cf_ || (f.at != f.run && (s_.ds[f.at >> 1] & 1))) {  // the run has ended
          mark_[f.run >> 1] = 2;
          path.pop_back();
          continue;
        }
        uint16_t e = s_.ds[f.at >> 1] & ~1u;
        f.at += 2;
        if (e < lb_) continue;
        if (mark_[e >> 1] == 1) return false;
        if (mark_[e >> 1] == 0) {
          mark_[e >> 1] = 1;
          path.push_back({e, e});
        }
      }
    }
    return true;
  }

  Heap& s_;
  const Heap& run_;
  uint16_t st_ = 0, lb_ = 0, lf_ = 0, cb_ = 0, cf_ = 0;
  unsigned small_ = 0;
  uint8_t mark_[Heap::kAreaWords] = {};  // per reference (word index)
};

}  // namespace

size_t image_length(const Heap& h, uint16_t C, uint16_t V, uint16_t D) {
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
  const uint16_t atb = h.atom_table_base;
  const uint16_t name_free = h.name_free(), digits = h.digit_free() + 2, name_end = h.name_end();
  std::memcpy(at, h.ns() + atb, name_free - atb);
  std::memcpy(at + (digits - atb), h.ns() + digits, name_end - digits);
  at += 16 * l.C - atb;
  std::memcpy(at, h.vs, h.list_free());
  at += 16 * l.V;
  std::memcpy(at, h.ps, h.list_free());
  at += 16 * l.V;
  std::memcpy(at, h.ds, h.code_free() + 2u);
  write_header(h.ns() + atb - kImageHeaderBytes, l);
  size_memory(h);
  expand(h);
  record_free_amounts(h);
  return out;
}

bool load_image(Heap& h, const uint8_t* data, size_t size) {
  if (!data || size < kImageHeaderBytes || get16(data) != kImageSignature) return false;
  const uint16_t C = get16(data + 2), V = get16(data + 4), D = get16(data + 6), B = get16(data + 8);
  const uint16_t atb = h.atom_table_base;
  if (C > kMaxAreaParagraphs || V > kMaxAreaParagraphs || D > kMaxAreaParagraphs) return false;
  if (16u * C <= atb || uint32_t(C) + 2u * V + D > kMemoryParagraphs) return false;
  if (size < image_length(h, C, V, D)) return false;

  auto s = std::make_unique<Heap>();  // zeroed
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
  std::memcpy(s->ns() + atb, at, 16u * C - atb);
  at += 16u * C - atb;
  std::memcpy(s->vs, at, 16u * V);
  at += 16u * V;
  std::memcpy(s->ps, at, 16u * V);
  at += 16u * V;
  std::memcpy(s->ds, at, 16u * D);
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

  std::memcpy(h.vs, s->vs, sizeof h.vs);
  std::memcpy(h.ps, s->ps, sizeof h.ps);
  std::memcpy(h.ds, s->ds, sizeof h.ds);
  std::memcpy(h.nsw, s->nsw, sizeof h.nsw);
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
