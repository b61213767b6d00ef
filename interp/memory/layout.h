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

// An object reference: an even 16-bit value naming a symbol, a number or a
// list cell by its range.
using Obj = uint16_t;

constexpr Obj kFirstSlot = 0x200;  // references below are never objects
constexpr Obj NIL = 0x200;         // FALSE, the empty list
constexpr Obj T = 0x202;           // TRUE

// Function-cell codes.
constexpr uint16_t kUndefinedCode = 0x1FE5;  // no definition
constexpr uint16_t kCodeFloor = 0x2370;      // code positions start here
constexpr unsigned kPermanentSymbols = 120;
constexpr Obj kPermanentTop = kFirstSlot + 2 * kPermanentSymbols;  // 0x2F0

// Byte offsets of the system block (the first 512 bytes of the value segment).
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

// Tuning constants of the interpreter's static region.
constexpr uint16_t kMinAtomGap = 128;      // bytes of atom gap (64 slots)
constexpr uint16_t kMinListSpace = 256;    // bytes of free list space (128 cells)
constexpr uint16_t kMinNameSpace = 512;    // bytes of free name space
constexpr uint16_t kMinStackGap = 1024;    // bytes between the two stacks
// Paragraphs of each area kept in reserve while memory is plentiful.
constexpr uint16_t kMemoryReserve = 64;
constexpr uint16_t kStackCheckGap = 512;   // the stack check widens the gap here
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
constexpr uint16_t kImageSignature = 0xC412;
constexpr uint16_t kArithReserveWords = 10;  // kept free beyond a result's need
constexpr uint16_t kNameSpaceCheck = 6;      // collect when fewer bytes remain
constexpr uint16_t kFileRecordSize = 316;

}  // namespace kai
