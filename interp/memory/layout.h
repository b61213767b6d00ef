// The fixed layout of the cell memory: object references, the class ranges,
// the system block offsets and the interpreter's tuning constants.
//
// Saved images carry the system block byte for byte, so every offset here is
// part of the image format. The host must be little-endian so that the words
// of the areas are the bytes of the image.
#pragma once

#include <bit>
#include <cstdint>

namespace kai {

static_assert(std::endian::native == std::endian::little,
              "the cell memory is stored little-endian, as images are");

// The word of the cell memory, chosen when the program is built: 16 bits
// (the classic model, whose images and limits are fixed) or, with KAI_WIDE,
// 32 bits (every area limited only by the memory cap). Object references,
// code words, function cells, area positions and the system block's
// pointers are all words; the digits of numbers are 16 bits in both.
#ifdef KAI_WIDE
using Word = uint32_t;
#else
using Word = uint16_t;
#endif
constexpr bool kWide = sizeof(Word) == 4;
constexpr unsigned kWordBytes = sizeof(Word);      // one slot of an area
constexpr unsigned kWordShift = kWide ? 2 : 1;     // reference -> word index
// A signed type wide enough for the difference of two words.
using SWord = int64_t;

// An object reference: a word-aligned byte offset naming a symbol, a number
// or a list cell by its range; bit 0 is free for the collector's mark.
using Obj = Word;

// The word index of a reference, an area position or a code position.
constexpr size_t widx(Word r) { return r >> kWordShift; }

// References below 256 slots are never objects: the system block, the
// symbol hash table and the number hash table sit there.
constexpr Obj kFirstSlot = 256 * kWordBytes;
constexpr Obj NIL = kFirstSlot;            // FALSE, the empty list
constexpr Obj T = kFirstSlot + kWordBytes;  // TRUE

// Function-cell codes.
constexpr uint16_t kUndefinedCode = 0x1FE5;  // no definition
constexpr uint16_t kCodeFloor = 0x2370;      // code positions start here
constexpr unsigned kPermanentSymbols = 120;
constexpr Obj kPermanentTop = kFirstSlot + kWordBytes * kPermanentSymbols;  // 0x2F0 in 16 bits
// The index of a symbol among the slots from kFirstSlot (0 for FALSE).
constexpr unsigned slot_index(Obj s) { return (s - kFirstSlot) / kWordBytes; }
// The n-th permanent symbol (from 0).
constexpr Obj permanent_slot(unsigned n) { return static_cast<Obj>(kFirstSlot + kWordBytes * n); }

// Offsets of the system block (the first 512 bytes of the value segment in
// the 16-bit model). Word fields are named by their 16-bit byte offset, so
// field i is value-segment word i in both models (Heap::sbw); the byte
// fields from clock_reference on are bytes of the block (Heap::sbb), which the
// wide model keeps above its word fields, at kSystemBytesAt + offset.
namespace sb {
enum : uint16_t {
  symbol_top = 0x00,
  list_base = 0x02,
  permanent_top = 0x04,
  gc_symbol_top = 0x06,
  gc_first_moved = 0x08,
  number_bottom = 0x0A,
  file_area = 0x0C,
  name_area = 0x0E,
  name_free = 0x10,
  digit_free = 0x12,
  name_end = 0x14,
  code_base = 0x16,
  code_free = 0x18,
  code_limit = 0x1A,
  list_free = 0x1C,
  list_limit = 0x1E,
  saved_pushdown_top = 0x20,
  saved_machine_top = 0x22,
  far_return = 0x24,  // two words
  input_record = 0x28,
  output_record = 0x2A,
  arith_scratch = 0x2C,
  arith_kept = 0x2E,
  throw_tag = 0x30,
  radix = 0x32,
  radix_width = 0x34,
  line_length = 0x36,
  console_column = 0x38,
  printer_column = 0x3A,
  collection_count = 0x3C,
  string_scratch = 0x3E,
  free_atoms_then = 0x40,
  free_names_then = 0x42,
  free_lists_then = 0x44,
  clock_reference = 0x46,  // 4 bytes
  output_scratch = 0x4A,   // byte
  pending_key = 0x4B,      // byte
  poll_countdown = 0x4C,   // byte
  poll_enabled = 0x4D,     // byte
  console_line = 0x4E,     // 258 bytes: read index, length, 255 chars, CR
  reserved = 0x150,        // 48 bytes
  char_classes = 0x180,    // 128 bytes
  size = 0x200,
};
}  // namespace sb

// Where the system block's byte fields start in the value segment, and the
// block's size: the wide block holds twice the bytes of its 16-bit word
// fields, so its byte fields sit in its upper half.
constexpr unsigned kSystemBytesAt = kWide ? sb::size : 0;
constexpr unsigned kSystemBlockBytes = kSystemBytesAt + sb::size;
static_assert(kSystemBlockBytes == kFirstSlot, "the system block fills the slots below the first object");
static_assert((sb::clock_reference / 2) * kWordBytes <= kSystemBytesAt + sb::clock_reference,
              "word fields stay below the byte fields");

static_assert(sb::console_line + 258 == sb::reserved);
static_assert(sb::reserved + 48 == sb::char_classes);
static_assert(sb::char_classes + 128 == sb::size);

// Character classes (bits of the class table).
namespace cc {
enum : uint8_t {
  separator = 1,
  delimiter = 2,
  string_quote = 4,
  comment = 8,
  interrupt = 128,
};
}

// Tuning constants of the interpreter's static region. The minimums of the
// word areas count words (64 atom slots, 128 cells, 512 stack words), so
// the wide model keeps as many objects in hand in twice the bytes.
constexpr unsigned kWordScale = kWordBytes / 2;      // bytes of a word over 2
constexpr Word kMinAtomGap = 128 * kWordScale;       // bytes of atom gap (64 slots)
constexpr Word kMinListSpace = 256 * kWordScale;     // bytes of free list space (128 cells)
constexpr Word kMinNameSpace = 512;                  // bytes of free name space
constexpr Word kMinStackGap = 1024 * kWordScale;     // bytes between the two stacks
// Paragraphs of each area kept in reserve while memory is plentiful.
constexpr Word kMemoryReserve = 64 * kWordScale;
constexpr Word kStackCheckGap = 512 * kWordScale;    // the stack check widens the gap here
constexpr uint16_t kInitialAtomShare = 0x055F;
constexpr uint16_t kInitialNameShare = 0x03EA;
constexpr uint16_t kInitialRadix = 10;
// The digit-group width the system block keeps beside the radix (digits of
// 65535 in it); RADIX sets both and an image must carry a matching pair.
constexpr uint16_t radix_width_for(uint16_t radix) {
  if (radix <= 2) return 16;
  if (radix == 3) return 11;
  if (radix == 4) return 8;
  if (radix <= 6) return 7;
  if (radix <= 9) return 6;
  if (radix <= 15) return 5;
  return 4;
}
constexpr uint16_t kInitialLineLength = 79;
constexpr uint8_t kInputMask = 0x7F;
constexpr uint8_t kBellChar = 7;
constexpr uint8_t kPollInterval = 100;
// The signature of a workspace image: the 16-bit model's, or the wide
// model's own (whose header words are 32 bits and carry a check value).
constexpr uint16_t kImageSignature16 = 0xC412;
constexpr uint16_t kImageSignatureWide = 0xC432;
constexpr uint16_t kImageSignature = kWide ? kImageSignatureWide : kImageSignature16;
// The image header in front of the atom table: the signature and the four
// sizes C, V, D, B as words; the wide header adds a 32-bit check value of
// everything that follows it, and a word of padding.
constexpr unsigned kImageHeaderBytes = kWide ? 6 * 4 : 10;
constexpr Word kWordMax = static_cast<Word>(~Word(0));
constexpr unsigned kDigitBytes = 2;  // a digit word of a number, in both models
constexpr uint16_t kArithReserveWords = 10;  // kept free beyond a result's need
constexpr uint16_t kNameSpaceCheck = 6;      // collect when fewer bytes remain
constexpr uint16_t kFileRecordSize = 316;

}  // namespace kai
