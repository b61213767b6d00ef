// List, predicate and property primitives. They work on the two fields every
// object has: CAR/CDR of a cell, value/property list of a symbol, the number
// itself and its sign for a number. None reports an error.
#pragma once

#include "interp/memory/heap.h"

namespace kai {

// Shared helpers.
bool eq(Heap& h, Obj x, Obj y);     // same object, or numbers of equal value
bool equal(Heap& h, Obj x, Obj y);  // EQ, or lists equal element by element
bool orderp(Heap& h, Obj x, Obj y);
bool ordered(Heap& h, Obj x, Obj y);
// x matches key: identity for a symbol key, = otherwise.
bool key_matches(Heap& h, Obj key, Obj x);
// A queue header (CAR: the list built, CDR: its last cell) with x appended.
Obj tadjoin(Heap& h, Obj queue, Obj x);

#define KAI_LIST_PRIM(name) Obj name(Heap& h, Obj a1, Obj a2, Obj rest);
KAI_LIST_PRIM(prim_first)
KAI_LIST_PRIM(prim_rest)
KAI_LIST_PRIM(prim_ffirst)
KAI_LIST_PRIM(prim_second)
KAI_LIST_PRIM(prim_rfirst)
KAI_LIST_PRIM(prim_rrest)
KAI_LIST_PRIM(prim_fffirst)
KAI_LIST_PRIM(prim_ffrest)
KAI_LIST_PRIM(prim_frfirst)
KAI_LIST_PRIM(prim_third)
KAI_LIST_PRIM(prim_rffirst)
KAI_LIST_PRIM(prim_rfrest)
KAI_LIST_PRIM(prim_rrfirst)
KAI_LIST_PRIM(prim_rrrest)
KAI_LIST_PRIM(prim_lastnode)
KAI_LIST_PRIM(prim_nthnode)
KAI_LIST_PRIM(prim_assoc)
KAI_LIST_PRIM(prim_adjoin)
KAI_LIST_PRIM(prim_append)
KAI_LIST_PRIM(prim_reverse)
KAI_LIST_PRIM(prim_oblist)
KAI_LIST_PRIM(prim_replacef)
KAI_LIST_PRIM(prim_replacer)
KAI_LIST_PRIM(prim_concaten)
KAI_LIST_PRIM(prim_tadjoin)
KAI_LIST_PRIM(prim_name)
KAI_LIST_PRIM(prim_integer)
KAI_LIST_PRIM(prim_atom)
KAI_LIST_PRIM(prim_empty)  // also NOT
KAI_LIST_PRIM(prim_identity)
KAI_LIST_PRIM(prim_positive)
KAI_LIST_PRIM(prim_negative)
KAI_LIST_PRIM(prim_zero)
KAI_LIST_PRIM(prim_one)
KAI_LIST_PRIM(prim_even)
KAI_LIST_PRIM(prim_eq)
KAI_LIST_PRIM(prim_equal)
KAI_LIST_PRIM(prim_member)
KAI_LIST_PRIM(prim_orderp)
KAI_LIST_PRIM(prim_ordered)
KAI_LIST_PRIM(prim_assign)
KAI_LIST_PRIM(prim_put)
KAI_LIST_PRIM(prim_get)
KAI_LIST_PRIM(prim_free)
KAI_LIST_PRIM(prim_sub)
#undef KAI_LIST_PRIM

}  // namespace kai
