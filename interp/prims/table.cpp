#include "interp/prims/table.h"

#include "interp/prims/arith.h"
#include "interp/prims/bignum.h"
#include "interp/prims/lists.h"
#include "interp/prims/shapes.h"
#include "interp/prims/strings.h"

namespace kai {

namespace {

// FIRST in slot 5 gets code 5, and LIST in slot 23 gets 0x1FE6 + 23 = 0x1FFD. NOT in slot 48 gets
// 34, so registering EMPTY serves both.
constexpr uint16_t code_for(unsigned slot, Kind kind) {
  if (kind == Kind::Plain) return kUndefinedCode;
  if (kind == Kind::Subroutine) return static_cast<uint16_t>(kSubroutineCodeBase + slot);
  return static_cast<uint16_t>(slot == 48 ? 34 : slot);  // NOT is EMPTY
}

struct Registrar {
  Registrar() {
    struct {
      Obj sym;
      PrimFn fn;
    } const entries[] = {
        {sym::FIRST, prim_first},       {sym::REST, prim_rest},
        {sym::FFIRST, prim_ffirst},     {sym::SECOND, prim_second},
        {sym::RFIRST, prim_rfirst},     {sym::RREST, prim_rrest},
        {sym::FFFIRST, prim_fffirst},   {sym::FFREST, prim_ffrest},
        {sym::FRFIRST, prim_frfirst},   {sym::THIRD, prim_third},
        {sym::RFFIRST, prim_rffirst},   {sym::RFREST, prim_rfrest},
        {sym::RRFIRST, prim_rrfirst},   {sym::RRREST, prim_rrrest},
        {sym::LASTNODE, prim_lastnode}, {sym::NTHNODE, prim_nthnode},
        {sym::ASSOC, prim_assoc},       {sym::ADJOIN, prim_adjoin},
        {sym::APPEND, prim_append},     {sym::REVERSE, prim_reverse},
        {sym::OBLIST, prim_oblist},     {sym::REPLACEF, prim_replacef},
        {sym::REPLACER, prim_replacer}, {sym::CONCATEN, prim_concaten},
        {sym::TADJOIN, prim_tadjoin},   {sym::NAME, prim_name},
        {sym::INTEGER, prim_integer},   {sym::ATOM, prim_atom},
        {sym::EMPTY, prim_empty},       {sym::IDENTITY, prim_identity},
        {sym::POSITIVE, prim_positive}, {sym::NEGATIVE, prim_negative},
        {sym::ZERO, prim_zero},         {sym::ONE, prim_one},
        {sym::EVEN, prim_even},         {sym::EQ, prim_eq},
        {sym::EQUAL, prim_equal},       {sym::MEMBER, prim_member},
        {sym::GREATER, prim_greater},   {sym::LESS, prim_less},
        {sym::ORDERP, prim_orderp},     {sym::ORDERED, prim_ordered},
        {sym::ASSIGN, prim_assign},     {sym::PUT, prim_put},
        {sym::GET, prim_get},           {sym::SUBSTRING, prim_substring},
        {sym::FINDSTRING, prim_findstring}, {sym::COMPRESS, prim_compress},
        {sym::EXPLODE, prim_explode},   {sym::LENGTH, prim_length},
        {sym::ASCII, prim_ascii},       {sym::PLUS, prim_plus},
        {sym::MINUS, prim_minus},       {sym::TIMES, prim_times},
        {sym::QUOTIENT, prim_quotient}, {sym::MOD, prim_mod},
        {sym::DIVIDE, prim_divide},     {sym::GCD, prim_gcd},
        {sym::RECLAIM, prim_reclaim},
    };
    for (const auto& e : entries) {
      unsigned slot = slot_index(e.sym) + 1;
      g_function_prims[code_for(slot, Kind::Function)] = e.fn;
    }
    g_function_prims[kFreeCode] = prim_free;
    g_function_prims[kSubCode] = prim_sub;
    g_function_prims[kSumCode] = prim_sum;
    g_function_prims[kProductCode] = prim_product;
    g_function_prims[kPowerCode] = prim_power;
    g_function_prims[kRecipCode] = prim_recip;
    g_function_prims[kBaseCode] = prim_base;
    g_function_prims[kExponCode] = prim_expon;
    g_function_prims[kIsqrtCode] = prim_isqrt;
  }
};
// The constructor can write to g_function_prims, defined further down, because that array is
// constant-initialized before dynamic initializers run. A run-time initializer there would wipe
// these entries.
const Registrar g_registrar;

}  // namespace

PrimFn g_function_prims[kFunctionCodes] = {};

// Row i must describe slot i + 1: init_fresh goes by position, while the code comes from the slot
// number.
const PrimEntry kPrimitives[kPermanentSymbols] = {
#define KAI_ENTRY(n, id, name, kind) {name, Kind::kind, code_for(n, Kind::kind)},
#define P Plain
#define F Function
#define S Subroutine
    KAI_PRIMITIVES(KAI_ENTRY)
#undef P
#undef F
#undef S
#undef KAI_ENTRY
};

// A code of 128 or more is dropped silently; a second call for the same code replaces the routine.
void set_function_prim(uint16_t code, PrimFn fn) {
  if (code < kFunctionCodes) g_function_prims[code] = fn;
}

void init_fresh(Heap& h) {
  // Built on the first call and reused for later heaps.
  static const auto permanent = [] {
    struct Table {
      PermanentSymbol at[kPermanentSymbols];
    } t{};
    for (unsigned i = 0; i < kPermanentSymbols; ++i) t.at[i] = {kPrimitives[i].name, kPrimitives[i].code};
    return t;
  }();
  init_memory(h, permanent.at);
}

}  // namespace kai
