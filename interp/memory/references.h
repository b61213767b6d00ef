// The one walk over every reference the cell memory holds.
//
// The collector's update pass, the atom-gap shift of re-partition, stress
// mode's sliding of the atoms, the heap verifier and the image check all go
// through for_each_reference, so that a place that holds references is
// listed once and none of them can miss it. The walk is a template: the
// visitor is inlined and the collector pays nothing for the sharing.
//
// The places, in walk order:
//   list cells        CAR and CDR of every cell in use
//   symbols           value and property list (a symbol without a value
//                     holds itself)
//   number chains     the odd atom-table word of a small number, which
//                     names the next number of its hash chain (stored + 1)
//   push-down stack   every slot from list_base up to its top
//   hash tables       the head of each symbol and number bucket (0: empty)
//   code space        every word naming an atom (bit 0 is a run mark)
//   throw tag         the tag of a throw in progress (0: none)
// Side tables outside the areas (the code-space atom list, the small-number
// table) are not references: each is kept or dropped by its owner.
#pragma once

#include <cstdint>

#include "interp/memory/heap.h"

namespace kai {

enum class RefPlace : uint8_t {
  car,
  cdr,
  value,
  plist,
  number_link,
  pushdown,
  symbol_bucket,
  number_bucket,
  code,
  throw_tag,
};

// Where the walk looks. The defaults describe the running heap; a walk in
// the middle of a collection or over a saved image narrows them.
struct RefRanges {
  Obj symbols_end;  // symbols from kFirstSlot up to here
  Obj numbers_begin, numbers_end;
  Obj lists_begin, lists_end;
  Word pushdown_end;  // slots from lists_begin up to here
  Word code_begin, code_end;
  // Only code words naming an atom from lo up to hi are visited (hi 0 for
  // no upper bound); the collector narrows it to the atoms that can have
  // moved, or clears `code`. The atom-gap shift alone asks for every word
  // from number_bottom up: code space moves with the gap, and the sublist
  // positions in it with it.
  Obj code_atoms_lo, code_atoms_hi;
  bool code = true;

  static RefRanges of(const Heap& h) {
    RefRanges r;
    r.symbols_end = h.symbol_top();
    r.numbers_begin = h.sbw(sb::number_bottom);
    r.numbers_end = r.lists_begin = h.list_base();
    r.lists_end = h.sbw(sb::list_free);
    r.pushdown_end = h.pdl_top;
    r.code_begin = h.sbw(sb::code_base);
    r.code_end = h.sbw(sb::code_free);
    r.code_atoms_lo = kFirstSlot;
    r.code_atoms_hi = h.list_base();
    return r;
  }
};

// The atom hook of a walk that needs none.
struct NoAtomHook {
  void operator()(Obj, bool) const {}
};

// Calls visit(place, at, ref) for every reference, where `at` is the object,
// slot, bucket or code word holding it and `ref` an Obj& the visitor may
// change (the walk stores it back in its encoded form). each_atom(a, number)
// is called once for every symbol and number in range, after its references:
// a caller that renumbers atoms moves what an atom holds besides references
// (its print-name address, self-word or digit vector) in the same walk.
template <class Visit, class EachAtom = NoAtomHook>
inline void for_each_reference(Heap& h, const RefRanges& r, Visit&& visit, EachAtom&& each_atom = EachAtom{}) {
  Word* const vs = h.vs;
  Word* const ps = h.ps;
  Word* const ds = h.ds;
  for (Obj c = r.lists_begin; c < r.lists_end; c += kWordBytes) {
    visit(RefPlace::car, c, vs[widx(c)]);
    visit(RefPlace::cdr, c, ps[widx(c)]);
  }
  for (Obj s = kFirstSlot; s < r.symbols_end; s += kWordBytes) {
    visit(RefPlace::value, s, vs[widx(s)]);
    visit(RefPlace::plist, s, ps[widx(s)]);
    each_atom(s, false);
  }
  for (Obj n = r.numbers_begin; n < r.numbers_end; n += kWordBytes) {
    Word link = h.atom_word(n);
    if ((link & 1) && link != 1) {
      Obj next = static_cast<Obj>(link - 1);
      visit(RefPlace::number_link, n, next);
      if (next != link - 1) h.set_atom_word(n, static_cast<Word>(next + 1));
    }
    each_atom(n, true);
  }
  for (Word p = r.lists_begin; p < r.pushdown_end; p += kWordBytes) visit(RefPlace::pushdown, p, ds[widx(p)]);
  for (Word b = 0; b < 256; ++b) {
    if (ps[b]) visit(RefPlace::symbol_bucket, b, ps[b]);
    if (ds[b]) visit(RefPlace::number_bucket, b, ds[b]);
  }
  if (r.code && r.code_atoms_lo != r.code_atoms_hi) {
    const Obj lo = r.code_atoms_lo, span = static_cast<Obj>(r.code_atoms_hi - r.code_atoms_lo);
    for (Word at = r.code_begin; at < r.code_end; at += kWordBytes) {
      Word word = ds[widx(at)];
      Obj x = word & ~1u;
      if (static_cast<Obj>(x - lo) >= span) continue;
      visit(RefPlace::code, at, x);
      if (x != (word & ~1u)) ds[widx(at)] = static_cast<Word>(x | (word & 1));
    }
  }
  Word& tag = h.sbw(sb::throw_tag);
  if (tag) visit(RefPlace::throw_tag, sb::throw_tag, tag);
}

// The same walk with a forwarding function: every reference r becomes fwd(r).
template <class Forward>
inline void forward_references(Heap& h, const RefRanges& r, Forward&& fwd) {
  for_each_reference(h, r, [&fwd](RefPlace, Word, Obj& ref) { ref = fwd(ref); });
}

}  // namespace kai
