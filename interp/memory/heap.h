// The cell memory: four parallel areas indexed by one reference (a word:
// 16 bits, or 32 in the wide model).
//
//   value segment      symbol value | number self-word | CAR   (system block below 0x200)
//   property segment   property list | sign            | CDR   (symbol hash table below 0x200)
//   definition segment function cell | magnitude/count | -     (number hash table below 0x200,
//                      then the push-down stack from list_base, the stack gap, code space)
//   name segment       static region, header, atom table, file records, print names,
//                      free name space, digit area (grows down from name_end)
//
// In the 16-bit model each area is a 64 KB array of words, so any reference
// indexes inside it. In the wide model each area is a reservation of address
// space as large as the memory cap, whose pages the system provides only as
// the layout reaches them, so memory in use follows the layout. The system block in the value segment is the source of truth for every
// pointer it lists; the push-down top alone lives in a C++ field and is written
// to the system block when memory is saved.
//
// Anything that may allocate (cons, interning, making a number) can move every
// symbol, number, list cell, print name and digit vector. A reference held in
// a C++ local across such a call must live on the push-down stack (Root).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "interp/memory/layout.h"

namespace kai {

struct Heap;

// Raised when no layout can give the minimum free space; the top level turns
// it into "Memory Space Exhausted".
struct MemoryExhausted {};

// Raised to leave the program (SYSTEM, the end of standard input at the
// console, a confirmed break): main closes the files and exits with the
// exit code.
struct LeaveProgram {};

// Raised by LOAD after a new heap is in place: the evaluation that called it
// is gone and the top level starts again on the loaded image.
struct RestartTopLevel {};

// Raised when the image cannot fit the memory the system gives: the program
// ends with "Insufficient Memory, Aborting".
struct InsufficientMemory {};

// Sizes that describe a layout: C, V, D in paragraphs (name, value and
// property, definition segment), B the compacted push-down top rounded down
// to 16, S the stack allowance and A the atom gap in bytes.
struct Layout {
  Word C = 0, V = 0, D = 0, B = 0, S = 0, A = 0;
};

// Applies a function symbol (or lambda list) to an argument list, as APPLY
// does. The evaluator installs the real one; arithmetic traps go through it.
using ApplyHook = Obj (*)(Heap&, Obj fn, Obj args);

// The atoms named in code space, each once, for the collector to mark from
// and to forward (code space holds many thousand words that name a few
// hundred atoms). The words below code_base + scanned are taken in; runs
// that PUTD appends later are taken in at the next collection. A side table,
// invisible to programs and images: it is dropped whenever atoms are
// renumbered outside a collection (LOAD, a re-partition that moves the atom
// gap) or list_base is not what it was, and then rebuilt by a full scan.
struct CodeAtoms {
  std::vector<Word> atoms;
  std::vector<uint8_t> listed;  // by slot (widx(atom)): 1 when in atoms
  Word scanned = 0;             // code bytes from code_base already taken in
  Word list_base = 0;           // list_base when the list was last brought up to date
  bool valid = false;
  void drop() { valid = false; }
};

// Where each small number stands, by value, and each number chain's last
// number: a side table outside the four areas, so that making a small number
// needs no walk along its hash chain. An entry is trusted only while it still
// names a small number of that value (or, for a tail, a chain's end in that
// bucket); a stale one is simply not used. While `exact`, every small number
// that exists is entered under its value, so a value whose entry is stale
// does not exist: the collector enters the numbers it moves, and anything
// else that renumbers numbers (LOAD, a re-partition) clears `exact`, after
// which the next miss enters every number again.
struct SmallNumbers {
  std::vector<Word> by_value;  // (negative << 16 | magnitude) -> number
  Word tails[256] = {};
  bool exact = false;
  void drop() { exact = false; }
  static uint32_t key(uint16_t magnitude, bool negative) { return (uint32_t(negative) << 16) | magnitude; }
};

struct Heap {
  static constexpr size_t kNameSlack = 8;  // NUL guard words past the name segment's end
#ifdef KAI_WIDE
  Heap();
  ~Heap();
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;
  Word* vs = nullptr;     // value segment
  Word* ps = nullptr;     // property segment
  Word* ds = nullptr;     // definition segment
  uint16_t* nsw = nullptr;  // name segment, as 16-bit words (digits)
  // Bytes of address space reserved for each area (the name segment has its
  // slack besides); every area position lies below it.
  size_t area_bytes = 0;
  // Reserves the four areas, zeroed: each as large as any index (4 GB), or
  // failing that `bytes`; areas already reserved are cleared instead.
  void reserve_areas(size_t bytes);
  // Exchanges the areas (and their reservations) with another heap's.
  void swap_areas(Heap& other);
  // Returns the pages above each area's end to the system.
  void trim_areas();
  void release_areas();
  size_t area_words() const { return area_bytes / kWordBytes; }
  // The highest end of each area (value, property, definition, name) since
  // its pages were last handed back: trim_areas returns the pages above an
  // area's end once it has shrunk below half of that.
  size_t high_water[4] = {};
#else
  static constexpr size_t kAreaWords = 32768;
  static constexpr size_t area_bytes = 2 * kAreaWords;
  Word vs[kAreaWords];                   // value segment
  Word ps[kAreaWords];                   // property segment
  Word ds[kAreaWords];                   // definition segment
  uint16_t nsw[kAreaWords + kNameSlack];  // name segment, as words
  static constexpr size_t area_words() { return kAreaWords; }
#endif

  Word pdl_top = 0;  // next free push-down slot (a definition-segment offset)
  Word atom_table_base = 0;  // first byte of the atom table in the name segment
  Word static_end = 0;       // end of the primitive table in the name segment
  Word arith_demand = 0;     // free name bytes a pending arithmetic step needs
  Word code_demand = 0;      // free code bytes a pending definition needs
  uint16_t atom_share = kInitialAtomShare;
  uint16_t name_share = kInitialNameShare;
  Layout layout;
  // Highest paragraph to use, 0 for the whole 256 KB (16 bits) or the
  // default cap (wide; see kDefaultMemoryCap in sizing.h).
  Word memory_cap = 0;
  bool stress = false;     // collect at every allocation point and verify
  // Sampled stress: a collection at every stress_every-th allocation point
  // only; stress_countdown counts down to the next one (KAI_GC_STRESS=N:PHASE).
  uint32_t stress_every = 1;
  uint32_t stress_countdown = 1;
  bool gc_enabled = true;  // false while a fresh interpreter is being built
  bool gauge_on = false;
  bool interning = false;  // a new symbol waits for its hash-chain cell
  bool unwinding = false;  // a throw is in progress: nothing is evaluated
  // Set by the abort after exhaustion: a collection that cannot restore the
  // minimums does not report exhaustion again until memory has recovered;
  // only an allocation that cannot be made does. Without it, live data that
  // fills memory would bring the prompt back at once for ever.
  bool exhaustion_grace = false;
  // Paragraphs of every area held back from the layout (see sizing.h): a
  // spare that an abort after exhaustion gives back, so that the user can
  // still type the statement that lets the data go.
  Word reserve = kMemoryReserve;
  uint8_t exit_code = 0;
  // Open NoCollection scopes: code that relies on nothing allocating. A
  // collection that starts while this is nonzero is a fault, reported (and
  // the program aborted) in stress mode and in builds with assertions.
  uint16_t no_collection = 0;
  uint32_t eval_depth = 0;  // nested evaluations on the native stack
  // Deeper evaluation than this counts as exhausted memory; the program runs
  // the interpreter on a thread whose stack holds this many levels.
  uint32_t max_eval_depth = 2000;
  ApplyHook apply = nullptr;
  CodeAtoms code_atoms;  // kept by the collector (collector.cpp)
  SmallNumbers small_numbers;
  void (*draw_gauge)(Heap&) = nullptr;  // the memory gauge, when the machine layer is in

  // ---- raw views
  uint8_t* ns() { return reinterpret_cast<uint8_t*>(nsw); }
  const uint8_t* ns() const { return reinterpret_cast<const uint8_t*>(nsw); }
  uint8_t* vs_bytes() { return reinterpret_cast<uint8_t*>(vs); }

  // ---- system block
  Word& sbw(Word off) { return vs[off >> 1]; }
  Word sbw(Word off) const { return vs[off >> 1]; }
  uint8_t& sbb(Word off) { return vs_bytes()[kSystemBytesAt + off]; }

  Word& symbol_top() { return vs[sb::symbol_top >> 1]; }
  Word& list_base() { return vs[sb::list_base >> 1]; }
  Word& permanent_top() { return vs[sb::permanent_top >> 1]; }
  Word& number_bottom() { return vs[sb::number_bottom >> 1]; }
  Word& name_area() { return vs[sb::name_area >> 1]; }
  Word& name_free() { return vs[sb::name_free >> 1]; }
  Word& digit_free() { return vs[sb::digit_free >> 1]; }
  Word& name_end() { return vs[sb::name_end >> 1]; }
  Word& code_base() { return vs[sb::code_base >> 1]; }
  Word& code_free() { return vs[sb::code_free >> 1]; }
  Word& code_limit() { return vs[sb::code_limit >> 1]; }
  Word& list_free() { return vs[sb::list_free >> 1]; }
  Word& list_limit() { return vs[sb::list_limit >> 1]; }
  Word& radix() { return vs[sb::radix >> 1]; }
  Word symbol_top() const { return vs[sb::symbol_top >> 1]; }
  Word list_base() const { return vs[sb::list_base >> 1]; }

  // ---- classes by range
  bool is_atom(Obj p) const { return p < list_base(); }
  bool is_list(Obj p) const { return p >= list_base(); }
  bool is_symbol(Obj p) const { return p < symbol_top(); }
  bool is_number(Obj p) const { return p >= symbol_top() && p < list_base(); }

  // ---- fields (all objects have the first two)
  Word& car(Obj p) { return vs[widx(p)]; }
  Word& cdr(Obj p) { return ps[widx(p)]; }
  Word& value(Obj p) { return vs[widx(p)]; }
  Word& plist(Obj p) { return ps[widx(p)]; }
  Word& fcell(Obj p) { return ds[widx(p)]; }
  Word car(Obj p) const { return vs[widx(p)]; }
  Word cdr(Obj p) const { return ps[widx(p)]; }

  // Name-segment words (the atom table, the image header) at word-aligned
  // byte addresses.
  Word nword(Word addr) const {
    if constexpr (kWide) {
      Word w;
      std::memcpy(&w, ns() + addr, sizeof w);
      return w;
    } else {
      return nsw[addr >> 1];
    }
  }
  void set_nword(Word addr, Word w) {
    if constexpr (kWide)
      std::memcpy(ns() + addr, &w, sizeof w);
    else
      nsw[addr >> 1] = w;
  }
  // The 16-bit digit words of the digit area, at even byte addresses.
  uint16_t digit_word(Word addr) const { return nsw[addr >> 1]; }
  void set_digit_word(Word addr, uint16_t w) { nsw[addr >> 1] = w; }
  // The atom-table word of an atom: print-name address, chain link or digits.
  Word atom_word(Obj p) const { return nword(atom_table_base + (p - kFirstSlot)); }
  void set_atom_word(Obj p, Word w) { set_nword(atom_table_base + (p - kFirstSlot), w); }
  const char* print_name(Obj sym) const {
    return reinterpret_cast<const char*>(ns() + atom_word(sym));
  }

  // ---- numbers
  bool is_negative(Obj n) const { return (ps[widx(n)] & 0xFF) != 0; }
  bool is_small_number(Obj n) const { return (atom_word(n) & 1) != 0; }
  uint16_t magnitude(Obj n) const { return ds[widx(n)]; }  // small numbers only
  Word word_count(Obj n) const { return ds[widx(n)]; }  // big numbers only
  Word digits_addr(Obj n) const { return atom_word(n); }  // big: LSW address
  // Pointer to the least significant digit word; word i is at p[-i].
  uint16_t* digits(Obj n) { return nsw + (atom_word(n) >> 1); }
  bool is_zero(Obj n) const { return is_number(n) && (atom_word(n) & 1) && ds[widx(n)] == 0; }

  // ---- free amounts (bytes)
  Word atom_gap() { return number_bottom() - symbol_top(); }
  Word free_names() { return digit_free() - name_free(); }
  Word free_lists() { return list_limit() - list_free(); }
  Word free_code() { return code_limit() - code_free(); }
  Word stack_gap() { return code_base() - pdl_top; }

  // ---- the push-down stack
  void push(Obj p) {
    if (pdl_top >= code_base()) stack_overflow();
    ds[widx(pdl_top)] = p;
    pdl_top += kWordBytes;
  }
  Obj pop() {
    pdl_top -= kWordBytes;
    return ds[widx(pdl_top)];
  }
  [[noreturn]] void stack_overflow();

  // ---- allocation
  Obj cons(Obj a, Obj d) {
    if (list_free() >= list_limit() || stress) return cons_slow(a, d);
    Obj c = list_free();
    vs[widx(c)] = a;
    ps[widx(c)] = d;
    list_free() = c + kWordBytes;
    return c;
  }
  Obj cons_slow(Obj a, Obj d);
  // In stress mode: true when this allocation point collects (every one, or
  // every stress_every-th in sampled stress).
  bool stress_due() {
    if (!stress || --stress_countdown != 0) return false;
    stress_countdown = stress_every;
    return true;
  }
  // The symbol named by the NUL-terminated text at name_free (made if new).
  Obj intern();
  // Copies text to name_free (reserving room first) and interns it.
  Obj intern(const char* text, size_t len);
  Obj intern(const char* text) { return intern(text, std::strlen(text)); }
  // The shared object for a one-word magnitude and a sign. The first number
  // of its bucket is tried in line: counters and indices mostly hit it.
  Obj make_small_number(uint16_t magnitude, bool negative) {
    if (magnitude == 0) negative = false;
    Obj n = ds[number_bucket(magnitude, negative)];
    if (n != 0 && ds[widx(n)] == magnitude) return n;
    return find_or_make_small_number(magnitude, negative);
  }
  Obj find_or_make_small_number(uint16_t magnitude, bool negative);
  // True when n is a small number of that value (n may be any word).
  bool names_small_number(Obj n, uint16_t magnitude, bool negative) const {
    return n >= vs[sb::number_bottom >> 1] && n < list_base() && (atom_word(n) & 1) && ds[widx(n)] == magnitude &&
           is_negative(n) == negative;
  }
  // The collector moved small number n (its fields are in place).
  void small_number_moved(Obj n) {
    if (small_numbers.exact) small_numbers.by_value[SmallNumbers::key(ds[widx(n)], is_negative(n))] = n;
  }
  // The caller wrote `count` words downward from digit_free (least
  // significant first): zero, the shared small number, or a new big number.
  Obj make_number_from_digits(Word count, bool negative);
  // A number from a machine integer (used for counts and positions).
  Obj make_number(int64_t v);
  // A number of magnitude below 2^32, as a sum of two such numbers gives it:
  // the shared small number, or a new two-word one made in place when the
  // room a sum asks for (three words) is free, as make_number_from_digits
  // would make it after ensure_digit_space(3).
  Obj make_word_number(uint32_t magnitude, bool negative) {
    if (magnitude < 0x10000) return make_small_number(static_cast<uint16_t>(magnitude), negative);
    if (stress || free_names() / kDigitBytes <= 3 + kArithReserveWords || atom_gap() < 2 * kWordBytes)
      return make_word_number_slow(magnitude, negative);
    // Two atom slots and more than four name bytes stay free after it: no
    // collection is due.
    const Word df = digit_free();
    nsw[df >> 1] = static_cast<uint16_t>(magnitude);
    nsw[(df >> 1) - 1] = static_cast<uint16_t>(magnitude >> 16);
    Obj n = number_bottom() - kWordBytes;
    vs[widx(n)] = n;
    ps[widx(n)] = negative ? T : NIL;
    ds[widx(n)] = 2;
    set_atom_word(n, df);
    digit_free() = static_cast<Word>(df - 2 * kDigitBytes);
    number_bottom() = n;
    return n;
  }
  [[gnu::noinline]] Obj make_word_number_slow(uint32_t magnitude, bool negative);
  // Guarantees more than `words` + 10 free digit words of name space and two free
  // atom slots, collecting first if needed. Operands must be rooted.
  void ensure_digit_space(uint32_t words);
  // Guarantees `bytes` of free name space at name_free (collecting if needed).
  void ensure_name_space(uint32_t bytes);

  // ---- collection (collector.cpp)
  void collect();
  uint64_t free_total();  // free bytes of the whole memory, as RECLAIM counts
  [[noreturn]] void exhausted();

  // ---- hashing
  static uint8_t symbol_hash(const char* name);
  static uint8_t number_bucket(uint16_t magnitude, bool negative) {
    uint8_t b = magnitude & 0xFF;
    return (negative && magnitude != 0) ? static_cast<uint8_t>(~b) : b;
  }

 private:
  // After making an atom: collects when the atom gap or name space has run out.
  Obj atom_space_check(Obj fresh) {
    if (!stress_due() && free_names() >= kNameSpaceCheck && atom_gap() != 0) return fresh;
    return atom_space_collect(fresh);
  }
  Obj atom_space_collect(Obj fresh);
  [[gnu::noinline]] Obj make_new_small_number(uint16_t magnitude, bool negative);
  void index_small_numbers();
  Obj chain_tail(uint8_t bucket);
};

// A push-down stack slot that keeps one reference alive and current across
// allocations. It records its depth above list_base, because the base itself
// moves when memory is re-partitioned. Guards nest strictly (C++ scope).
class Root {
 public:
  Root(Heap& h, Obj o) : h_(h), depth_(static_cast<Word>(h.pdl_top - h.list_base())) { h.push(o); }
  ~Root() { h_.pdl_top = static_cast<Word>(h_.list_base() + depth_); }
  Root(const Root&) = delete;
  Root& operator=(const Root&) = delete;
  Obj get() const { return h_.ds[widx((h_.list_base() + depth_))]; }
  void set(Obj o) { h_.ds[widx((h_.list_base() + depth_))] = o; }
  operator Obj() const { return get(); }
  Root& operator=(Obj o) {
    set(o);
    return *this;
  }

 private:
  Heap& h_;
  Word depth_;
};

// Marks a scope that relies on nothing allocating (references held in C++
// locals, marks left in cells, a walk over an area): a collection inside it
// aborts with a report in stress mode and in builds with assertions. Scopes
// nest; the count is the heap's.
class NoCollection {
 public:
  explicit NoCollection(Heap& h) : h_(h) { ++h_.no_collection; }
  ~NoCollection() { --h_.no_collection; }
  NoCollection(const NoCollection&) = delete;
  NoCollection& operator=(const NoCollection&) = delete;

 private:
  Heap& h_;
};

// A permanent symbol as a fresh memory receives it: its print name (kept in
// the static region) and the code its function cell starts with.
struct PermanentSymbol {
  const char* name;
  uint16_t code;
};

// Builds a fresh cell memory: the 120 permanent symbols in the order given,
// empty code space, fixed generous area sizes. KAI_GC_STRESS in the
// environment switches on the stress mode (set_stress_mode). (init_fresh,
// with the primitive table, is the usual way in.)
void init_memory(Heap& h, const PermanentSymbol (&permanent)[kPermanentSymbols]);
// Stress mode from a KAI_GC_STRESS setting (null, "0" or junk: off): "1"
// collects at every allocation point, "N:PHASE" at every Nth from PHASE.
void set_stress_mode(Heap& h, const char* setting);

}  // namespace kai
