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

constexpr uint16_t kPoisonWord = 0xFFFF;  // odd: never a reference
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
    const bool mirror = lf - lb >= 4;
    if (mirror)
      for (Obj a = lb, b = lf - 2; a < b; a += 2, b -= 2) {
        std::swap(h_.vs[a >> 1], h_.vs[b >> 1]);
        std::swap(h_.ps[b >> 1], h_.ps[a >> 1]);
      }
    if (!mirror && slide.n == 0) return;
    const Obj sum = static_cast<Obj>(lb + lf - 2);
    RefRanges r = RefRanges::of(h_);
    r.code = slide.n != 0;  // code space names atoms only
    r.code_atoms_lo = slide.lo;
    r.code_atoms_hi = static_cast<Obj>(slide.hi + 2);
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
    uint16_t* const vs = h_.vs;
    const uint16_t* const ps = h_.ps;
    size_t sp = 0;
    stack_[sp++] = root;
    while (sp) {
      Obj r = stack_[--sp];
      for (;;) {
        if (r < ptop) break;
        uint16_t w = vs[r >> 1];
        if (w & 1) break;
        if (r < lb) {  // symbol or number
          vs[r >> 1] = w | 1;
          break;
        }
        if (r >= lf) break;  // not a cell in use: nothing to keep
        vs[r >> 1] = w | 1;
        Obj first = w;
        if (first >= lb) {
          if (first < lf && !(vs[first >> 1] & 1)) stack_[sp++] = first;
        } else if (first >= ptop) {
          vs[first >> 1] |= 1;
        }
        r = ps[r >> 1];
      }
    }
  }

  // A reference that is already marked, permanent or an atom needs no walk.
  void mark_ref(Obj r) {
    if (r < ptop_) return;
    uint16_t& w = h_.vs[r >> 1];
    if (w & 1) return;
    if (r < lb_) {
      w |= 1;
      return;
    }
    mark(r);
  }

  void mark_roots() {
    for (Obj s = kFirstSlot; s < old_symbol_top_; s += 2) {
      Obj v = h_.vs[s >> 1] & ~1u;
      if (v != s) mark_ref(v);
      mark_ref(h_.ps[s >> 1]);
    }
    for (Obj p = h_.pdl_top; p > lb_;) {
      p -= 2;
      mark(h_.ds[p >> 1]);
    }
    for (unsigned b = 0; b < 256; ++b)
      for (Obj c = h_.ps[b]; c >= lb_ && c < old_lf_; c = h_.ps[c >> 1]) h_.vs[c >> 1] |= 1;
    take_in_code_atoms();
    if (h_.stress) {
      check_code_atoms();
      mark_stress_pads(h_);
    }
    for (Obj x : h_.code_atoms.atoms) h_.vs[x >> 1] |= 1;
    Obj tag = h_.sbw(sb::throw_tag);
    if (tag) mark(tag);
  }

  // ---- the atoms named in code space
  static bool names_atom(Obj x, Obj ptop, Obj lb) { return x >= ptop && x < lb; }

  // Brings the code-space atom list up to date: rebuilt from a full scan when
  // in doubt, otherwise extended by the runs appended since the last time.
  void take_in_code_atoms() {
    CodeAtoms& ca = h_.code_atoms;
    uint16_t used = h_.code_free() - h_.code_base();
    if (!ca.valid || ca.list_base != lb_ || ca.scanned > used || ca.listed.size() != Heap::kAreaWords) {
      ca.atoms.clear();
      ca.listed.assign(Heap::kAreaWords, 0);
      ca.scanned = 0;
      ca.valid = true;
    }
    const uint16_t* w = h_.ds + ((h_.code_base() + ca.scanned) >> 1);
    const uint16_t* end = h_.ds + (h_.code_free() >> 1);
    const Obj ptop = ptop_, lb = lb_;
    for (; w < end; ++w) {
      Obj x = *w & ~1u;
      if (names_atom(x, ptop, lb) && !ca.listed[x >> 1]) {
        ca.listed[x >> 1] = 1;
        ca.atoms.push_back(x);
      }
    }
    ca.scanned = used;
    ca.list_base = lb_;
  }

  // Stress mode: the list must hold exactly the atoms a full scan finds.
  void check_code_atoms() {
    const CodeAtoms& ca = h_.code_atoms;
    std::vector<uint8_t> seen(Heap::kAreaWords, 0);
    size_t distinct = 0;
    bool agree = true;
    for (Obj w = h_.code_base(); w < h_.code_free(); w += 2) {
      Obj x = h_.ds[w >> 1] & ~1u;
      if (!names_atom(x, ptop_, lb_) || seen[x >> 1]) continue;
      seen[x >> 1] = 1;
      ++distinct;
      agree = agree && ca.listed[x >> 1];
    }
    for (Obj x : ca.atoms) agree = agree && seen[x >> 1];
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
        ca.listed[x >> 1] = 0;
        x = fwd(x);
      }
    for (Obj x : ca.atoms) ca.listed[x >> 1] = 1;
  }

  // ---- symbols
  bool marked(Obj p) const { return h_.vs[p >> 1] & 1; }

  void unlink_symbol(Obj s) {
    uint8_t b = Heap::symbol_hash(h_.print_name(s));
    uint16_t* prev = &h_.ps[b];
    Obj c = *prev;
    if (c == s) {
      *prev = 0;
      return;
    }
    while (c >= lb_ && c < old_lf_) {
      Obj first = h_.vs[c >> 1] & ~1u;
      Obj next = h_.ps[c >> 1];
      if (first == s) {  // bypass the cell
        *prev = next;
        h_.vs[c >> 1] = first;
        return;
      }
      if (next == s) {  // s ends the chain: the last cell gives way to its symbol
        *prev = first;
        h_.vs[c >> 1] = first;
        return;
      }
      prev = &h_.ps[c >> 1];
      c = next;
    }
  }

  void sweep_symbols() {
    Obj dst = ptop_;
    first_moved_ = old_symbol_top_;
    uint16_t name_dst = 0;
    for (Obj s = ptop_; s < old_symbol_top_; s += 2) {
      uint16_t w = h_.vs[s >> 1];
      Obj v = w & ~1u;
      bool dead = !(w & 1) && v == s && h_.ps[s >> 1] == NIL && h_.ds[s >> 1] == kUndefinedCode;
      if (dead) {
        unlink_symbol(s);
        if (first_moved_ == old_symbol_top_) {
          first_moved_ = s;
          names_start_ = name_dst = h_.atom_word(s);
        }
        continue;
      }
      h_.vs[s >> 1] = v;
      if (first_moved_ == old_symbol_top_) {
        dst = s + 2;
        continue;
      }
      uint16_t src = h_.atom_word(s);
      size_t len = std::strlen(reinterpret_cast<const char*>(h_.ns() + src)) + 1;
      std::memmove(h_.ns() + name_dst, h_.ns() + src, len);
      name_dst = static_cast<uint16_t>(name_dst + len);
      h_.vs[dst >> 1] = v;
      h_.ps[dst >> 1] = h_.ps[s >> 1];
      h_.ds[dst >> 1] = h_.ds[s >> 1];
      h_.set_atom_word(s, dst);  // forwarding
      dst += 2;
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
        uint16_t link = h_.atom_word(n);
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
    uint16_t unmoved_bottom = static_cast<uint16_t>(h_.name_end() - 2);
    int n = lb_ - 2;
    for (; n >= old_nb_ && marked(static_cast<Obj>(n)); n -= 2) {
      h_.vs[n >> 1] = static_cast<uint16_t>(n);
      const uint16_t a = h_.atom_word(static_cast<Obj>(n));
      if (!(a & 1)) unmoved_bottom = static_cast<uint16_t>(a - 2 * h_.ds[n >> 1]);
      dst = static_cast<Obj>(n);
    }
    uint16_t dfree = h_.digit_free();
    if (n >= old_nb_) {
      moved_numbers_top_ = static_cast<Obj>(n + 2);
      dfree = unmoved_bottom;
    }
    for (; n >= old_nb_; n -= 2) {
      if (!marked(static_cast<Obj>(n))) continue;
      const uint16_t a = h_.atom_word(static_cast<Obj>(n));
      dst -= 2;
      h_.ps[dst >> 1] = h_.ps[n >> 1];
      h_.ds[dst >> 1] = h_.ds[n >> 1];
      if (!(a & 1)) {
        uint16_t count = h_.ds[n >> 1];
        for (uint16_t i = 0; i < count; ++i)  // upward move: least significant first
          h_.set_nword(static_cast<uint16_t>(dfree - 2 * i), h_.nword(static_cast<uint16_t>(a - 2 * i)));
        h_.set_atom_word(dst, dfree);
        dfree = static_cast<uint16_t>(dfree - 2 * count);
      } else {
        h_.set_atom_word(dst, a);
        h_.small_number_moved(dst);
      }
      h_.vs[n >> 1] = dst;  // forwarding; the new slot's own word stays for now
    }
    h_.number_bottom() = dst;
    h_.digit_free() = dfree;
  }

  // ---- list cells: two fingers
  void compact_lists() {
    Obj lo = lb_, hi = old_lf_;
    uint16_t* const vs = h_.vs;
    constexpr uint64_t kMarks = 0x0001000100010001u;  // the mark bits of four CARs
    for (;;) {
      while (hi - lo >= 8) {  // four marked cells at a time
        uint64_t q;
        std::memcpy(&q, vs + (lo >> 1), 8);
        if ((q & kMarks) != kMarks) break;
        q &= ~kMarks;
        std::memcpy(vs + (lo >> 1), &q, 8);
        lo += 8;
      }
      while (lo < hi && (vs[lo >> 1] & 1)) {
        vs[lo >> 1] &= ~1u;
        lo += 2;
      }
      while (hi > lo && !(h_.vs[(hi - 2) >> 1] & 1)) hi -= 2;
      if (hi <= lo) break;
      hi -= 2;
      h_.vs[lo >> 1] = h_.vs[hi >> 1] & ~1u;
      h_.ps[lo >> 1] = h_.ps[hi >> 1];
      h_.vs[hi >> 1] = lo;  // forwarding
      lists_moved_ = true;
      lo += 2;
    }
    new_lf_ = lo;
    h_.list_free() = lo;
  }

  // ---- references
  Obj forward(Obj r) const {
    if (r >= lb_) return r >= new_lf_ ? h_.vs[r >> 1] : r;
    if (r >= old_nb_) return h_.vs[r >> 1];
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
      uint16_t addr = names_start_;
      for (Obj s = first_moved_; s < new_symbol_top_; s += 2) {
        h_.set_atom_word(s, addr);
        addr = static_cast<uint16_t>(addr + std::strlen(reinterpret_cast<const char*>(h_.ns() + addr)) + 1);
      }
    }
    for (Obj n = h_.number_bottom(); n < lb_; n += 2) h_.vs[n >> 1] = n;
  }

  Heap& h_;
  Obj ptop_ = 0, lb_ = 0, old_lf_ = 0, new_lf_ = 0;
  Obj old_symbol_top_ = 0, new_symbol_top_ = 0, first_moved_ = 0, old_nb_ = 0;
  Obj moved_numbers_top_ = 0;  // numbers from old_nb_ up to here may have moved
  bool lists_moved_ = false;   // some cell was moved into a hole
  uint16_t names_start_ = 0;
  // Pending rests while marking: each cell is pushed at most once.
  static inline uint16_t stack_[Heap::kAreaWords + 1];
};

// Learns how consumption divides among atoms, names and list cells, from the
// free amounts recorded after the last collection.
void learn_shares(Heap& h) {
  auto drop = [](int32_t then, int32_t now) { return then > now ? then - now : 0; };
  uint32_t dl = drop(h.sbw(sb::free_lists_then), h.free_lists()) / 2;
  uint32_t da = drop(h.sbw(sb::free_atoms_then), h.atom_gap());
  uint32_t dn = drop(h.sbw(sb::free_names_then), h.free_names()) / 4;
  uint32_t t = dl + da + dn + 1;
  h.atom_share = static_cast<uint16_t>(std::min<uint64_t>(0xFFFF, uint64_t(da) * 65536 / t));
  h.name_share = static_cast<uint16_t>(std::min<uint64_t>(0xFFFF, uint64_t(dn) * 65536 / t));
}

void poison_free_space(Heap& h) {
  for (Obj c = h.list_free(); c < h.list_limit(); c += 2) {
    h.vs[c >> 1] = kPoisonWord;
    h.ps[c >> 1] = kPoisonWord;
  }
  for (Obj s = h.symbol_top(); s < h.number_bottom(); s += 2) {
    h.vs[s >> 1] = kPoisonWord;
    h.ps[s >> 1] = kPoisonWord;
    h.ds[s >> 1] = kPoisonWord;
    h.set_atom_word(s, kPoisonWord);
  }
  uint16_t from = h.name_free(), to = static_cast<uint16_t>(h.digit_free() + 2);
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

uint16_t minimum_name_space(const Heap& h) {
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

uint32_t Heap::free_total() {
  return 4u * atom_gap() + free_names() + free_code() + 2u * free_lists() + stack_gap();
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
    uint16_t a = h.atom_word(s);
    bool permanent = s < h.permanent_top();
    uint16_t lo = permanent ? 0 : h.name_area();
    uint16_t hi = permanent ? h.static_end : h.name_free();
    if (a < lo || a >= hi) return fail("print name of " + hex(s) + " outside its area");
    if (!std::memchr(h.ns() + a, 0, hi - a)) return fail("unterminated print name of " + hex(s));
    return true;
  }

  // Every reference the collector would update names a live object, and a
  // number chain stays among the small numbers.
  void references() {
    const Obj nb = h.number_bottom(), lb = h.list_base();
    for_each_reference(h, RefRanges::of(h), [this, nb, lb](RefPlace place, uint16_t at, Obj& r) {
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
    for (Obj s = kFirstSlot; s < h.symbol_top(); s += 2, ++symbols) {
      if (h.vs[s >> 1] & 1) fail("mark left on symbol " + hex(s));
      name_ok(s);
    }
    unsigned small = 0;
    for (Obj n = h.number_bottom(); n < h.list_base(); n += 2) {
      if (h.vs[n >> 1] != n) fail("number " + hex(n) + " lost its self-word");
      if (h.ps[n >> 1] != NIL && h.ps[n >> 1] != T) fail("number " + hex(n) + " has a bad sign");
      uint16_t a = h.atom_word(n);
      if (a & 1) {
        ++small;
        if (h.ds[n >> 1] == 0 && h.ps[n >> 1] != NIL) fail("negative zero");
      } else {
        uint16_t count = h.ds[n >> 1];
        uint32_t low = a - 2u * (count - 1);
        if (count < 2 || a >= h.name_end() || low < uint32_t(h.digit_free()) + 2)
          fail("digit vector of " + hex(n) + " outside the digit area");
        else if (h.nword(static_cast<uint16_t>(low)) == 0)
          fail("big number " + hex(n) + " has a zero top word");
      }
    }
    references();
    unsigned hashed = 0;
    for (unsigned b = 0; b < 256 && fault.empty(); ++b) {
      Obj c = h.ps[b];
      while (c >= h.list_base()) {
        if (!check_ref(c, "symbol chain", b)) break;
        Obj s = h.vs[c >> 1];
        if (!h.is_symbol(s)) fail("symbol chain " + hex(b) + " holds a non-symbol");
        else if (Heap::symbol_hash(h.print_name(s)) != b) fail("symbol in the wrong bucket");
        ++hashed;
        c = h.ps[c >> 1];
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
        if (Heap::number_bucket(h.magnitude(n), h.is_negative(n)) != b) fail("number in the wrong bucket");
        ++chained;
        uint16_t link = h.atom_word(n);
        n = link == 1 ? 0 : link - 1;
      }
    }
    if (fault.empty() && chained != small) fail("number hash table and small numbers disagree");
    if (h.ds[h.code_free() >> 1] != 1) fail("code-space sentinel missing");
  }
};

}  // namespace

std::string verify(Heap& h) {
  Verifier v{h, {}};
  v.run();
  return v.fault;
}

}  // namespace kai
