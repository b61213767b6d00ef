// The mark-and-compact collector.
//
// Marking sets bit 0 of an object's value-segment word, from the roots: every
// symbol's value and property list, the push-down stack, the cells of the
// symbol hash chains and every atom named in code space. Compaction then
// slides symbols down (with their print names), numbers up toward list_base
// (with their digit vectors), and fills holes in the list area from its top
// (two fingers). Moved objects leave forwarding addresses in what they
// vacated, and one pass over every reference brings it up to date.
//
// Symbols, numbers, names and digit vectors keep their order, so creation
// order survives; list cells do not.
#include "interp/memory/collector.h"

#include "interp/memory/references.h"
#include "interp/memory/sizing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace kai {

namespace {

constexpr Word kPoisonWord = kWordMax;  // odd: never a reference
constexpr uint8_t kPoisonByte = 0xA5;

class Collector {
 public:
  explicit Collector(Heap& h) : h_(h) {}

  void run() {
    ptop_ = h_.permanent_top();
    lb_ = h_.list_base();
    old_lf_ = h_.list_free();
    old_symbol_top_ = h_.symbol_top();
    old_nb_ = h_.number_bottom();
    mark_roots();
    sweep_symbols();
    unlink_dead_numbers();
    compact_numbers();
    compact_lists();
    // Atoms that may have moved lie in one range: the symbols from the first
    // dead one, the gap (which nothing names) and the numbers below the first
    // dead one from the top.
    bool symbols_moved = first_moved_ != old_symbol_top_;
    bool numbers_moved = moved_numbers_top_ != 0;
    Obj lo = symbols_moved ? first_moved_ : old_nb_;
    Obj hi = numbers_moved ? moved_numbers_top_ : symbols_moved ? old_symbol_top_ : lo;
    if (lo != hi || lists_moved_) update_references([this](Obj r) { return forward(r); }, lo, hi);
    finish();
  }

  // Stress mode: every list cell changes place (the cell order is mirrored),
  // so a reference that missed the update above is caught at once. The
  // atoms' slide, already made, is followed in the same walk.
  void mirror_lists(const AtomSlide& slide) {
    const Obj lb = h_.list_base(), lf = h_.list_free();
    const bool mirror = Word(lf - lb) >= 2 * kWordBytes;
    if (mirror)
      for (Obj a = lb, b = lf - kWordBytes; a < b; a += kWordBytes, b -= kWordBytes) {
        std::swap(h_.vs[widx(a)], h_.vs[widx(b)]);
        std::swap(h_.ps[widx(b)], h_.ps[widx(a)]);
      }
    if (!mirror && slide.n == 0) return;
    const Obj sum = static_cast<Obj>(lb + lf - kWordBytes);
    RefRanges r = RefRanges::of(h_);
    r.code = slide.n != 0;  // code space names atoms only
    r.code_atoms_lo = slide.lo;
    r.code_atoms_hi = static_cast<Obj>(slide.hi + kWordBytes);
    forward_references(h_, r, [lb, lf, sum, mirror, &slide](Obj x) -> Obj {
      if (x >= lb) return (mirror && x < lf) ? static_cast<Obj>(sum - x) : x;
      return slide(x);
    });
  }

 private:
  // ---- marking
  // Follows a list along its CDRs; a CAR that is an atom is marked in
  // passing, one that is a cell waits on the stack. Each cell is pushed at
  // most once (when the cell that holds it is marked), so the stack holds at
  // most one entry per cell.
  void mark(Obj root) {
    const Obj ptop = ptop_, lb = lb_, lf = old_lf_;
    Word* const vs = h_.vs;
    const Word* const ps = h_.ps;
    Obj* const stack = mark_stack();
    size_t sp = 0;
    stack[sp++] = root;
    while (sp) {
      Obj r = stack[--sp];
      for (;;) {
        if (r < ptop) break;
        Word w = vs[widx(r)];
        if (w & 1) break;
        if (r < lb) {  // symbol or number
          vs[widx(r)] = w | 1;
          break;
        }
        if (r >= lf) break;  // not a cell in use: nothing to keep
        vs[widx(r)] = w | 1;
        Obj first = w;
        if (first >= lb) {
          if (first < lf && !(vs[widx(first)] & 1)) stack[sp++] = first;
        } else if (first >= ptop) {
          vs[widx(first)] |= 1;
        }
        r = ps[widx(r)];
      }
    }
  }

  // A reference that is already marked, permanent or an atom needs no walk.
  void mark_ref(Obj r) {
    if (r < ptop_) return;
    Word& w = h_.vs[widx(r)];
    if (w & 1) return;
    if (r < lb_) {
      w |= 1;
      return;
    }
    mark(r);
  }

  void mark_roots() {
    for (Obj s = kFirstSlot; s < old_symbol_top_; s += kWordBytes) {
      Obj v = h_.vs[widx(s)] & ~1u;
      if (v != s) mark_ref(v);
      mark_ref(h_.ps[widx(s)]);
    }
    for (Obj p = h_.pdl_top; p > lb_;) {
      p -= kWordBytes;
      mark(h_.ds[widx(p)]);
    }
    for (unsigned b = 0; b < 256; ++b)
      for (Obj c = h_.ps[b]; c >= lb_ && c < old_lf_; c = h_.ps[widx(c)]) h_.vs[widx(c)] |= 1;
    take_in_code_atoms();
    if (h_.stress) {
      check_code_atoms();
      mark_stress_pads(h_);
    }
    for (Obj x : h_.code_atoms.atoms) h_.vs[widx(x)] |= 1;
    Obj tag = h_.sbw(sb::throw_tag);
    if (tag) mark(tag);
  }

  // ---- the atoms named in code space
  static bool names_atom(Obj x, Obj ptop, Obj lb) { return x >= ptop && x < lb; }

  // Brings the code-space atom list up to date: rebuilt from a full scan when
  // in doubt, otherwise extended by the runs appended since the last time.
  void take_in_code_atoms() {
    CodeAtoms& ca = h_.code_atoms;
    Word used = h_.code_free() - h_.code_base();
    if (!ca.valid || ca.list_base != lb_ || ca.scanned > used || ca.listed.size() < widx(lb_)) {
      ca.atoms.clear();
      ca.listed.assign(widx(lb_), 0);
      ca.scanned = 0;
      ca.valid = true;
    }
    const Word* w = h_.ds + widx(h_.code_base() + ca.scanned);
    const Word* end = h_.ds + widx(h_.code_free());
    const Obj ptop = ptop_, lb = lb_;
    for (; w < end; ++w) {
      Obj x = *w & ~1u;
      if (names_atom(x, ptop, lb) && !ca.listed[widx(x)]) {
        ca.listed[widx(x)] = 1;
        ca.atoms.push_back(x);
      }
    }
    ca.scanned = used;
    ca.list_base = lb_;
  }

  // Stress mode: the list must hold exactly the atoms a full scan finds.
  void check_code_atoms() {
    const CodeAtoms& ca = h_.code_atoms;
    std::vector<uint8_t> seen(widx(lb_), 0);
    size_t distinct = 0;
    bool agree = true;
    for (Obj w = h_.code_base(); w < h_.code_free(); w += kWordBytes) {
      Obj x = h_.ds[widx(w)] & ~1u;
      if (!names_atom(x, ptop_, lb_) || seen[widx(x)]) continue;
      seen[widx(x)] = 1;
      ++distinct;
      agree = agree && ca.listed[widx(x)];
    }
    for (Obj x : ca.atoms) agree = agree && seen[widx(x)];
    if (agree && distinct == ca.atoms.size()) return;
    std::fprintf(stderr, "kai: the code-space atom list disagrees with code space at collection %u\n",
                 h_.sbw(sb::collection_count));
    std::abort();
  }

  // Whether an atom named in code space lies from lo up to hi (the list is
  // complete: it was brought up to date while marking).
  bool code_atoms_within(Obj lo, Obj hi) const {
    const Obj span = static_cast<Obj>(hi - lo);
    for (Obj x : h_.code_atoms.atoms)
      if (static_cast<Obj>(x - lo) < span) return true;
    return false;
  }

  // After compaction: the listed atoms that moved take their new places.
  template <class F>
  void forward_code_atoms(F fwd, Obj lo, Obj hi) {
    CodeAtoms& ca = h_.code_atoms;
    for (Obj& x : ca.atoms)
      if (static_cast<Obj>(x - lo) < static_cast<Obj>(hi - lo)) {
        ca.listed[widx(x)] = 0;
        x = fwd(x);
      }
    for (Obj x : ca.atoms) ca.listed[widx(x)] = 1;
  }

  // ---- symbols
  bool marked(Obj p) const { return h_.vs[widx(p)] & 1; }

  void unlink_symbol(Obj s) {
    uint8_t b = Heap::symbol_hash(h_.print_name(s));
    Word* prev = &h_.ps[b];
    Obj c = *prev;
    if (c == s) {
      *prev = 0;
      return;
    }
    while (c >= lb_ && c < old_lf_) {
      Obj first = h_.vs[widx(c)] & ~1u;
      Obj next = h_.ps[widx(c)];
      if (first == s) {  // bypass the cell
        *prev = next;
        h_.vs[widx(c)] = first;
        return;
      }
      if (next == s) {  // s ends the chain: the last cell gives way to its symbol
        *prev = first;
        h_.vs[widx(c)] = first;
        return;
      }
      prev = &h_.ps[widx(c)];
      c = next;
    }
  }

  void sweep_symbols() {
    Obj dst = ptop_;
    first_moved_ = old_symbol_top_;
    Word name_dst = 0;
    for (Obj s = ptop_; s < old_symbol_top_; s += kWordBytes) {
      Word w = h_.vs[widx(s)];
      Obj v = w & ~1u;
      bool dead = !(w & 1) && v == s && h_.ps[widx(s)] == NIL && h_.ds[widx(s)] == kUndefinedCode;
      if (dead) {
        unlink_symbol(s);
        if (first_moved_ == old_symbol_top_) {
          first_moved_ = s;
          names_start_ = name_dst = h_.atom_word(s);
        }
        continue;
      }
      h_.vs[widx(s)] = v;
      if (first_moved_ == old_symbol_top_) {
        dst = s + kWordBytes;
        continue;
      }
      Word src = h_.atom_word(s);
      size_t len = std::strlen(reinterpret_cast<const char*>(h_.ns() + src)) + 1;
      std::memmove(h_.ns() + name_dst, h_.ns() + src, len);
      name_dst = static_cast<Word>(name_dst + len);
      h_.vs[widx(dst)] = v;
      h_.ps[widx(dst)] = h_.ps[widx(s)];
      h_.ds[widx(dst)] = h_.ds[widx(s)];
      h_.set_atom_word(s, dst);  // forwarding
      dst += kWordBytes;
    }
    new_symbol_top_ = first_moved_ == old_symbol_top_ ? old_symbol_top_ : dst;
    h_.sbw(sb::gc_first_moved) = first_moved_;
    h_.sbw(sb::gc_symbol_top) = new_symbol_top_;
    if (first_moved_ != old_symbol_top_) h_.name_free() = name_dst;
  }

  // ---- numbers
  // Dead small numbers leave their hash chains before anything moves, while
  // the chain links still name the numbers where they stand.
  void unlink_dead_numbers() {
    for (unsigned b = 0; b < 256; ++b) {
      Obj prev = 0;
      for (Obj n = h_.ds[b]; n != 0;) {
        Word link = h_.atom_word(n);
        Obj next = link == 1 ? 0 : link - 1;
        if (!marked(n)) {
          if (prev)
            h_.set_atom_word(prev, next ? next + 1 : 1);
          else
            h_.ds[b] = next;
        } else {
          prev = n;
        }
        n = next;
      }
    }
  }

  // The live numbers above the first dead one stay; the rest slide up
  // against them, their digit vectors with them.
  void compact_numbers() {
    Obj dst = lb_;
    Word unmoved_bottom = static_cast<Word>(h_.name_end() - kDigitBytes);
    SWord n = SWord(lb_) - kWordBytes;
    for (; n >= old_nb_ && marked(static_cast<Obj>(n)); n -= kWordBytes) {
      h_.vs[widx(n)] = static_cast<Word>(n);
      const Word a = h_.atom_word(static_cast<Obj>(n));
      if (!(a & 1)) unmoved_bottom = static_cast<Word>(a - kDigitBytes * h_.ds[widx(n)]);
      dst = static_cast<Obj>(n);
    }
    Word dfree = h_.digit_free();
    if (n >= old_nb_) {
      moved_numbers_top_ = static_cast<Obj>(n + kWordBytes);
      dfree = unmoved_bottom;
    }
    for (; n >= old_nb_; n -= kWordBytes) {
      if (!marked(static_cast<Obj>(n))) continue;
      const Word a = h_.atom_word(static_cast<Obj>(n));
      dst -= kWordBytes;
      h_.ps[widx(dst)] = h_.ps[widx(n)];
      h_.ds[widx(dst)] = h_.ds[widx(n)];
      if (!(a & 1)) {
        Word count = h_.ds[widx(n)];
        for (Word i = 0; i < count; ++i)  // upward move: least significant first
          h_.set_digit_word(static_cast<Word>(dfree - kDigitBytes * i),
                            h_.digit_word(static_cast<Word>(a - kDigitBytes * i)));
        h_.set_atom_word(dst, dfree);
        dfree = static_cast<Word>(dfree - kDigitBytes * count);
      } else {
        h_.set_atom_word(dst, a);
        h_.small_number_moved(dst);
      }
      h_.vs[widx(n)] = dst;  // forwarding; the new slot's own word stays for now
    }
    h_.number_bottom() = dst;
    h_.digit_free() = dfree;
  }

  // ---- list cells: two fingers
  void compact_lists() {
    Obj lo = lb_, hi = old_lf_;
    Word* const vs = h_.vs;
    // The mark bits of the CARs in eight bytes of the value segment (four
    // cells, or two of the wide model).
    constexpr uint64_t kMarks = kWide ? 0x0000000100000001u : 0x0001000100010001u;
    for (;;) {
      while (hi - lo >= 8) {  // eight bytes of marked cells at a time
        uint64_t q;
        std::memcpy(&q, vs + widx(lo), 8);
        if ((q & kMarks) != kMarks) break;
        q &= ~kMarks;
        std::memcpy(vs + widx(lo), &q, 8);
        lo += 8;
      }
      while (lo < hi && (vs[widx(lo)] & 1)) {
        vs[widx(lo)] &= ~1u;
        lo += kWordBytes;
      }
      while (hi > lo && !(h_.vs[widx(hi - kWordBytes)] & 1)) hi -= kWordBytes;
      if (hi <= lo) break;
      hi -= kWordBytes;
      h_.vs[widx(lo)] = h_.vs[widx(hi)] & ~1u;
      h_.ps[widx(lo)] = h_.ps[widx(hi)];
      h_.vs[widx(hi)] = lo;  // forwarding
      lists_moved_ = true;
      lo += kWordBytes;
    }
    new_lf_ = lo;
    h_.list_free() = lo;
  }

  // ---- references
  Obj forward(Obj r) const {
    if (r >= lb_) return r >= new_lf_ ? h_.vs[widx(r)] : r;
    if (r >= old_nb_) return h_.vs[widx(r)];
    if (r >= first_moved_ && r < old_symbol_top_) return h_.atom_word(r);
    return r;
  }

  // Every reference takes its forwarding address. Code space names atoms
  // only, and only those from lo up to hi can have moved: when it names none
  // of them, it is passed over.
  template <class F>
  void update_references(F fwd, Obj lo, Obj hi) {
    RefRanges r;
    r.symbols_end = h_.sbw(sb::gc_symbol_top);
    r.numbers_begin = h_.number_bottom();
    r.numbers_end = r.lists_begin = lb_;
    r.lists_end = new_lf_;
    r.pushdown_end = h_.pdl_top;
    r.code_begin = h_.code_base();
    r.code_end = h_.code_free();
    r.code_atoms_lo = lo;
    r.code_atoms_hi = hi;
    r.code = lo != hi && code_atoms_within(lo, hi);
    forward_references(h_, r, fwd);
    if (r.code) forward_code_atoms(fwd, lo, hi);
  }

  void finish() {
    h_.symbol_top() = new_symbol_top_;
    if (first_moved_ != old_symbol_top_) {
      Word addr = names_start_;
      for (Obj s = first_moved_; s < new_symbol_top_; s += kWordBytes) {
        h_.set_atom_word(s, addr);
        addr = static_cast<Word>(addr + std::strlen(reinterpret_cast<const char*>(h_.ns() + addr)) + 1);
      }
    }
    for (Obj n = h_.number_bottom(); n < lb_; n += kWordBytes) h_.vs[widx(n)] = n;
  }

  Heap& h_;
  Obj ptop_ = 0, lb_ = 0, old_lf_ = 0, new_lf_ = 0;
  Obj old_symbol_top_ = 0, new_symbol_top_ = 0, first_moved_ = 0, old_nb_ = 0;
  Obj moved_numbers_top_ = 0;  // numbers from old_nb_ up to here may have moved
  bool lists_moved_ = false;   // some cell was moved into a hole
  Word names_start_ = 0;
  // Pending rests while marking: each cell is pushed at most once.
#ifdef KAI_WIDE
  static inline std::vector<Obj> stack_;
  Obj* mark_stack() {
    const size_t need = widx(old_lf_ - lb_) + 2;
    if (stack_.size() < need) stack_.resize(need);
    return stack_.data();
  }
#else
  static inline Obj stack_[Heap::kAreaWords + 1];
  static Obj* mark_stack() { return stack_; }
#endif
};

// Learns how consumption divides among atoms, names and list cells, from the
// free amounts recorded after the last collection.
void learn_shares(Heap& h) {
  auto drop = [](SWord then, SWord now) { return then > now ? then - now : 0; };
  uint64_t dl = drop(h.sbw(sb::free_lists_then), h.free_lists()) / 2;
  uint64_t da = drop(h.sbw(sb::free_atoms_then), h.atom_gap());
  uint64_t dn = drop(h.sbw(sb::free_names_then), h.free_names()) / 4;
  uint64_t t = dl + da + dn + 1;
  h.atom_share = static_cast<uint16_t>(std::min<uint64_t>(0xFFFF, uint64_t(da) * 65536 / t));
  h.name_share = static_cast<uint16_t>(std::min<uint64_t>(0xFFFF, uint64_t(dn) * 65536 / t));
}

void poison_free_space(Heap& h) {
  for (Obj c = h.list_free(); c < h.list_limit(); c += kWordBytes) {
    h.vs[widx(c)] = kPoisonWord;
    h.ps[widx(c)] = kPoisonWord;
  }
  for (Obj s = h.symbol_top(); s < h.number_bottom(); s += kWordBytes) {
    h.vs[widx(s)] = kPoisonWord;
    h.ps[widx(s)] = kPoisonWord;
    h.ds[widx(s)] = kPoisonWord;
    h.set_atom_word(s, kPoisonWord);
  }
  Word from = h.name_free(), to = static_cast<Word>(h.digit_free() + kDigitBytes);
  if (to > from) std::memset(h.ns() + from, kPoisonByte, to - from);
}

}  // namespace

void check_after_collection(Heap& h) {
  poison_free_space(h);
  std::string fault = verify(h);
  if (!fault.empty()) {
    std::fprintf(stderr, "kai: heap damaged after collection %u: %s\n", h.sbw(sb::collection_count), fault.c_str());
    std::abort();
  }
}

Word minimum_name_space(const Heap& h) {
  return h.arith_demand > kMinNameSpace ? h.arith_demand : kMinNameSpace;
}

bool below_minimum(Heap& h) {
  return h.atom_gap() < kMinAtomGap || h.free_lists() < kMinListSpace ||
         h.free_names() < minimum_name_space(h) || h.stack_gap() < kMinStackGap;
}

namespace {

#ifdef NDEBUG
constexpr bool kAssertions = false;
#else
constexpr bool kAssertions = true;
#endif

[[noreturn]] void collection_in_guarded_scope(Heap& h) {
  std::fprintf(stderr,
               "kai: collection %u started inside %u scope(s) that rely on nothing allocating "
               "(NoCollection); a reference or mark held there would be lost\n",
               h.sbw(sb::collection_count) + 1u, unsigned(h.no_collection));
  std::abort();
}

}  // namespace

void Heap::collect() {
  if (no_collection && (stress || kAssertions)) collection_in_guarded_scope(*this);
  if (!gc_enabled) return;
  sbw(sb::collection_count)++;
  sbb(sb::poll_countdown) = 1;
  if (draw_gauge) draw_gauge(*this);
  if (below_minimum(*this)) learn_shares(*this);
  Collector c(*this);
  c.run();
  if (stress) {
    AtomSlide slide = slide_atoms(*this);
    c.mirror_lists(slide);
    atoms_slid(*this, slide);
    check_after_collection(*this);
  }
  // The aftermath: a layout short of a minimum, or out of balance with what
  // the current contents need, is laid out anew.
  if (draw_gauge) draw_gauge(*this);
  if (below_minimum(*this) || layout_out_of_balance(*this)) {
    repartition(*this);
    if (stress) check_after_collection(*this);
    if (draw_gauge) draw_gauge(*this);
  }
  bool short_of_space = below_minimum(*this);
  if (!short_of_space && refill_reserve(*this)) {
    if (stress) check_after_collection(*this);
    if (draw_gauge) draw_gauge(*this);
  }
  sbw(sb::free_atoms_then) = atom_gap();
  sbw(sb::free_names_then) = free_names();
  sbw(sb::free_lists_then) = free_lists();
  arith_demand = 0;
  if (!short_of_space) exhaustion_grace = false;
  if (short_of_space && !exhaustion_grace) exhausted();
}

uint64_t Heap::free_total() {
  return 4u * uint64_t(atom_gap()) + free_names() + free_code() + 2u * uint64_t(free_lists()) + stack_gap();
}

// ---- verification

namespace {

struct Verifier {
  Heap& h;
  std::string fault;
  // The area pointers, read once: nothing here changes them.
  Obj st_ = h.symbol_top(), nb_ = h.number_bottom(), lf_ = h.list_free();

  bool fail(const std::string& what) {
    if (fault.empty()) fault = what;
    return false;
  }
  static std::string hex(unsigned v) {
    char b[16];
    std::snprintf(b, sizeof b, "%04X", v);
    return b;
  }
  bool valid(Obj r) const {
    if (r & 1) return false;
    if (r >= kFirstSlot && r < st_) return true;
    return r >= nb_ && r < lf_;
  }
  bool check_ref(Obj r, const char* where, unsigned at) {
    if (valid(r)) return true;
    return fail(std::string("bad reference ") + hex(r) + " in " + where + " " + hex(at));
  }
  bool name_ok(Obj s) {
    Word a = h.atom_word(s);
    bool permanent = s < h.permanent_top();
    Word lo = permanent ? 0 : h.name_area();
    Word hi = permanent ? h.static_end : h.name_free();
    if (a < lo || a >= hi) return fail("print name of " + hex(s) + " outside its area");
    if (!std::memchr(h.ns() + a, 0, hi - a)) return fail("unterminated print name of " + hex(s));
    return true;
  }

  // Every reference the collector would update names a live object, and a
  // number chain stays among the small numbers.
  void references() {
    const Obj nb = h.number_bottom(), lb = h.list_base();
    for_each_reference(h, RefRanges::of(h), [this, nb, lb](RefPlace place, Word at, Obj& r) {
      if (place == RefPlace::number_link) {
        if (!(r >= nb && r < lb)) fail("number chain of " + hex(at) + " leaves the numbers");
        return;
      }
      if (valid(r) || place == RefPlace::symbol_bucket || place == RefPlace::number_bucket) return;
      switch (place) {
        case RefPlace::car: check_ref(r, "CAR of", at); break;
        case RefPlace::cdr: check_ref(r, "CDR of", at); break;
        case RefPlace::value: check_ref(r, "value of", at); break;
        case RefPlace::plist: check_ref(r, "property list of", at); break;
        case RefPlace::pushdown: check_ref(r, "push-down slot", at); break;
        case RefPlace::throw_tag: check_ref(r, "the throw tag", at); break;
        case RefPlace::code:
          fail("code space names a dead atom at " + hex(at));
          break;
        case RefPlace::number_link:
        case RefPlace::symbol_bucket:
        case RefPlace::number_bucket:
          break;  // the chains are walked whole below
      }
    });
  }

  void run() {
    if (!(kFirstSlot <= h.symbol_top() && h.symbol_top() <= h.number_bottom() &&
          h.number_bottom() <= h.list_base() && h.list_base() <= h.list_free() &&
          h.list_free() <= h.list_limit()))
      fail("area pointers out of order");
    if (!(h.name_area() <= h.name_free() && h.name_free() <= h.digit_free() &&
          h.digit_free() < h.name_end()))
      fail("name segment pointers out of order");
    if (!fault.empty()) return;
    unsigned symbols = 0;
    for (Obj s = kFirstSlot; s < h.symbol_top(); s += kWordBytes, ++symbols) {
      if (h.vs[widx(s)] & 1) fail("mark left on symbol " + hex(s));
      name_ok(s);
    }
    unsigned small = 0;
    for (Obj n = h.number_bottom(); n < h.list_base(); n += kWordBytes) {
      if (h.vs[widx(n)] != n) fail("number " + hex(n) + " lost its self-word");
      if (h.ps[widx(n)] != NIL && h.ps[widx(n)] != T) fail("number " + hex(n) + " has a bad sign");
      Word a = h.atom_word(n);
      if (a & 1) {
        ++small;
        if (h.ds[widx(n)] == 0 && h.ps[widx(n)] != NIL) fail("negative zero");
      } else {
        Word count = h.ds[widx(n)];
        uint64_t low = uint64_t(a) - kDigitBytes * (uint64_t(count) - 1);
        if (count < 2 || a >= h.name_end() || low < uint64_t(h.digit_free()) + kDigitBytes)
          fail("digit vector of " + hex(n) + " outside the digit area");
        else if (h.digit_word(static_cast<Word>(low)) == 0)
          fail("big number " + hex(n) + " has a zero top word");
      }
    }
    references();
    unsigned hashed = 0;
    for (unsigned b = 0; b < 256 && fault.empty(); ++b) {
      Obj c = h.ps[b];
      while (c >= h.list_base()) {
        if (!check_ref(c, "symbol chain", b)) break;
        Obj s = h.vs[widx(c)];
        if (!h.is_symbol(s)) fail("symbol chain " + hex(b) + " holds a non-symbol");
        else if (Heap::symbol_hash(h.print_name(s)) != b) fail("symbol in the wrong bucket");
        ++hashed;
        c = h.ps[widx(c)];
      }
      if (c != 0) {
        if (!h.is_symbol(c)) fail("symbol chain " + hex(b) + " ends badly");
        else if (Heap::symbol_hash(h.print_name(c)) != b) fail("symbol in the wrong bucket");
        ++hashed;
      }
    }
    if (h.interning) ++hashed;  // the symbol being made is not chained yet
    if (fault.empty() && hashed != symbols) fail("symbol hash table and symbol slots disagree");
    unsigned chained = 0;
    for (unsigned b = 0; b < 256 && fault.empty(); ++b) {
      for (Obj n = h.ds[b]; n != 0 && chained <= small;) {
        if (!h.is_number(n) || !h.is_small_number(n)) {
          fail("number chain " + hex(b) + " holds a non-number");
          break;
        }
        if (Heap::number_bucket(h.magnitude(n), h.is_negative(n)) != b) fail("number in the wrong bucket " + hex(n) + " mag " + hex(h.magnitude(n)) + " bucket " + hex(b) + " sign " + hex(h.ps[widx(n)]));
        ++chained;
        Word link = h.atom_word(n);
        n = link == 1 ? 0 : link - 1;
      }
    }
    if (fault.empty() && chained != small) fail("number hash table and small numbers disagree");
    if (h.ds[widx(h.code_free())] != 1) fail("code-space sentinel missing");
  }
};

}  // namespace

std::string verify(Heap& h) {
  Verifier v{h, {}};
  v.run();
  return v.fault;
}

}  // namespace kai
