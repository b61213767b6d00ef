// The primitive table: the 120 permanent symbols in their fixed order, their
// kinds and function-cell codes, and the C++ routines behind the codes.
//
// Slot n of the table is the symbol kFirstSlot + kWordBytes (n - 1) (0x200 + 2(n - 1) in 16 bits). FUNCTION-kind codes are
// the slot number (NOT shares EMPTY's code), SUBROUTINE-kind codes are
// 0x1FE6 + slot, so both obey the kind rule (below 0x1FE5, below 0x2370).
#pragma once

#include <cstdint>

#include "interp/memory/heap.h"

namespace kai {

// X(slot, identifier, print name, kind)   kind: P plain, F function, S subroutine
#define KAI_PRIMITIVES(X)                                                          \
  X(1, FALSE_, "FALSE", P) X(2, TRUE_, "TRUE", P) X(3, FUNCTION, "FUNCTION", P)     \
  X(4, SUBROUTINE, "SUBROUTINE", P) X(5, FIRST, "FIRST", F) X(6, REST, "REST", F)   \
  X(7, FFIRST, "FFIRST", F) X(8, SECOND, "SECOND", F) X(9, RFIRST, "RFIRST", F)     \
  X(10, RREST, "RREST", F) X(11, FFFIRST, "FFFIRST", F) X(12, FFREST, "FFREST", F)  \
  X(13, FRFIRST, "FRFIRST", F) X(14, THIRD, "THIRD", F) X(15, RFFIRST, "RFFIRST", F) \
  X(16, RFREST, "RFREST", F) X(17, RRFIRST, "RRFIRST", F) X(18, RRREST, "RRREST", F) \
  X(19, LASTNODE, "LASTNODE", F) X(20, NTHNODE, "NTHNODE", F)                       \
  X(21, ASSOC, "ASSOC", F) X(22, ADJOIN, "ADJOIN", F) X(23, LIST, "LIST", S)        \
  X(24, APPEND, "APPEND", F) X(25, REVERSE, "REVERSE", F) X(26, OBLIST, "OBLIST", F) \
  X(27, REPLACEF, "REPLACEF", F) X(28, REPLACER, "REPLACER", F)                     \
  X(29, CONCATEN, "CONCATEN", F) X(30, TADJOIN, "TADJOIN", F) X(31, NAME, "NAME", F) \
  X(32, INTEGER, "INTEGER", F) X(33, ATOM, "ATOM", F) X(34, EMPTY, "EMPTY", F)      \
  X(35, IDENTITY, "IDENTITY", F) X(36, POSITIVE, "POSITIVE", F)                     \
  X(37, NEGATIVE, "NEGATIVE", F) X(38, ZERO, "ZERO", F) X(39, ONE, "ONE", F)        \
  X(40, EVEN, "EVEN", F) X(41, EQ, "EQ", F) X(42, EQUAL, "=", F)                    \
  X(43, MEMBER, "MEMBER", F) X(44, GREATER, ">", F) X(45, LESS, "<", F)             \
  X(46, ORDERP, "ORDERP", F) X(47, ORDERED, "ORDERED", F) X(48, NOT, "NOT", F)      \
  X(49, AND, "AND", S) X(50, OR, "OR", S) X(51, ASSIGN, "ASSIGN", F)                \
  X(52, COLON, ":", S) X(53, POP, "POP", S) X(54, PUSH, "PUSH", S)                  \
  X(55, PUT, "PUT", F) X(56, GET, "GET", F) X(57, GETD, "GETD", F)                  \
  X(58, PUTD, "PUTD", F) X(59, MOVD, "MOVD", F) X(60, SUBSTRING, "SUBSTRING", F)    \
  X(61, FINDSTRING, "FINDSTRING", F) X(62, COMPRESS, "COMPRESS", F)                 \
  X(63, EXPLODE, "EXPLODE", F) X(64, LENGTH, "LENGTH", F) X(65, ASCII, "ASCII", F)  \
  X(66, PLUS, "+", F) X(67, MINUS, "-", F) X(68, TIMES, "*", F)                     \
  X(69, QUOTIENT, "QUOTIENT", F) X(70, MOD, "MOD", F) X(71, DIVIDE, "DIVIDE", F)    \
  X(72, GCD, "GCD", F) X(73, ZERODIVIDE, "ZERODIVIDE", F)                           \
  X(74, GRTTRAP, "GRTTRAP", P) X(75, LESTRAP, "LESTRAP", P)                         \
  X(76, PLSTRAP, "PLSTRAP", P) X(77, DIFTRAP, "DIFTRAP", P)                         \
  X(78, TIMTRAP, "TIMTRAP", P) X(79, QUOTRAP, "QUOTRAP", P)                         \
  X(80, MODTRAP, "MODTRAP", P) X(81, DIVTRAP, "DIVTRAP", P)                         \
  X(82, GCDTRAP, "GCDTRAP", P) X(83, RDS, "RDS", F) X(84, READPTR, "READPTR", F)    \
  X(85, READCHAR, "READCHAR", F) X(86, SCAN, "SCAN", F) X(87, READ, "READ", F)      \
  X(88, READSTAT, "READSTAT", F) X(89, ECHO, "ECHO", P) X(90, WRS, "WRS", F)        \
  X(91, WRITEPTR, "WRITEPTR", F) X(92, PRINT, "PRINT", F)                           \
  X(93, PRINTLINE, "PRINTLINE", F) X(94, NEWLINE, "NEWLINE", F)                     \
  X(95, SPACES, "SPACES", F) X(96, LINELENGTH, "LINELENGTH", F)                     \
  X(97, RADIX, "RADIX", F) X(98, QUOTE, "'", S) X(99, EVAL, "EVAL", F)              \
  X(100, APPLY, "APPLY", F) X(101, LOOP, "LOOP", S) X(102, COND, "COND", S)         \
  X(103, CATCH, "CATCH", S) X(104, THROW, "THROW", F) X(105, RECLAIM, "RECLAIM", F) \
  X(106, SAVE, "SAVE", F) X(107, LOAD, "LOAD", F) X(108, SYSTEM, "SYSTEM", F)       \
  X(109, DRIVER, "DRIVER", F) X(110, BREAK, "BREAK", F) X(111, RETURN, "RETURN", P) \
  X(112, EOF_, "EOF", F) X(113, MEMORY, "MEMORY", F) X(114, PORTIO, "PORTIO", F)    \
  X(115, REGISTER, "REGISTER", F) X(116, INTERRUPT, "INTERRUPT", F)                 \
  X(117, EXECUTE, "EXECUTE", F) X(118, CLRSCRN, "CLRSCRN", F)                       \
  X(119, CURSOR, "CURSOR", F) X(120, TIME, "TIME", F)

// The permanent symbols by name: sym::CATCH is 0x2CC.
namespace sym {
#define KAI_SYM_CONST(n, id, name, kind) constexpr Obj id = kFirstSlot + kWordBytes * ((n) - 1);
KAI_PRIMITIVES(KAI_SYM_CONST)
#undef KAI_SYM_CONST
}  // namespace sym

enum class Kind : uint8_t { Plain, Function, Subroutine };

struct PrimEntry {
  const char* name;
  Kind kind;
  uint16_t code;  // the function-cell code a fresh interpreter gives the symbol
};

extern const PrimEntry kPrimitives[kPermanentSymbols];

// Builds a fresh interpreter: the cell memory with the primitive table's
// symbols as its permanent ones.
void init_fresh(Heap& h);

// Codes of the memory-gauge entries, which the workspace binds to GCOFF and GCON.
constexpr uint16_t kGaugeOffCode = 121;
constexpr uint16_t kGaugeOnCode = 122;
// Code of the batch-run entry, which the workspace binds to #BATCH.
constexpr uint16_t kBatchCode = 123;
// Codes of the dependence test, the substitution and the shapes of forms,
// which the workspace binds to FREE, SUB, SUM, PRODUCT, POWER, RECIP, BASE
// and EXPON.
constexpr uint16_t kFreeCode = 124;
constexpr uint16_t kSubCode = 125;
constexpr uint16_t kSumCode = 126;
constexpr uint16_t kProductCode = 127;
constexpr uint16_t kPowerCode = 128;
constexpr uint16_t kRecipCode = 129;
constexpr uint16_t kBaseCode = 130;
constexpr uint16_t kExponCode = 131;
// 132 and 133: the polynomial product and form test (interp/prims/poly.h);
// 134: the integer square root (interp/prims/bignum.h).
constexpr uint16_t kSubroutineCodeBase = 0x1FE6;

// A FUNCTION-kind primitive: first argument, second argument, list of the
// rest; missing arguments are FALSE; one object returned.
using PrimFn = Obj (*)(Heap&, Obj a1, Obj a2, Obj rest);

constexpr unsigned kFunctionCodes = 192;
extern PrimFn g_function_prims[kFunctionCodes];
// The routine behind a FUNCTION-kind code, or nullptr for a code that names
// no routine (yet).
inline PrimFn function_prim(Word code) { return code < kFunctionCodes ? g_function_prims[code] : nullptr; }
// Lets a higher layer (the evaluator, the reader) fill in its primitives.
void set_function_prim(uint16_t code, PrimFn fn);

inline bool is_function_code(Word code) { return code < kUndefinedCode; }
inline bool is_subroutine_code(Word code) { return code > kUndefinedCode && code < kCodeFloor; }

}  // namespace kai
