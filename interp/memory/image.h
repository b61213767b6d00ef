// Workspace images: the whole heap as one byte string, and back.
//
//   offset 0    signature 0xC412, then C, V, D, B (words, little-endian);
//               the wide model's images: signature 0xC432, C, V, D, B as
//               32-bit words and a 32-bit check value of all that follows
//               the header, then a zero word (24 bytes in all)
//   10 (or 24)  the name segment from atom_table_base up to 16 C
//   ...         16 V bytes of the value segment from byte 0 (system block included)
//   ...         16 V bytes of the property segment
//   ...         16 D bytes of the definition segment
//
// The image is memory in the saved form (compact): no atom gap, no free name
// space, no stack region, function cells holding normalised code positions.
// The padding after each area's used part is written as zeros, so an image
// depends on the heap's contents and layout only. A full image is the
// name-segment bytes [0, static_end) followed by a workspace image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "interp/memory/heap.h"

namespace kai {

// The length of a workspace image with these sizes on this interpreter.
size_t image_length(const Heap& h, Word C, Word V, Word D);

// Which program's image a file begins with, by its signature: the 16-bit
// program's, the wide program's, or neither.
enum class ImageKind { none, classic, wide };
ImageKind image_kind(const uint8_t* data, size_t size);
// The kind of image this program reads.
constexpr ImageKind kOwnImageKind = kWide ? ImageKind::wide : ImageKind::classic;

// Collects, brings memory into the saved form and returns the workspace
// image; then lays memory out again and records the free amounts, so the
// heap goes on with the same contents (possibly in a new layout). The
// signature and sizes are also left in the name segment's header words.
// Open files must be closed first: an image with file records in it is not
// one that load_image accepts.
// May throw MemoryExhausted (from the collection, before anything is
// written) or InsufficientMemory (when memory no longer fits afterwards).
std::vector<uint8_t> save_image(Heap& h);

// Replaces the heap's contents with an image that this interpreter wrote.
// Returns false, leaving the heap untouched, for anything that is not such
// an image: too short, a wrong signature, sizes beyond the limits, a wide
// image whose check value does not match its bytes, or areas
// that do not describe a sound heap in the saved form (pointers, print
// names, hash chains, numbers, references, code space). Every check is a
// bounded walk, so no input can make it loop or reach outside the areas.
// A sound image that does not fit the memory available throws
// InsufficientMemory, also with the heap untouched.
// On success the heap keeps its static state (shares, gauge switch, exit
// code, memory cap, stress mode, apply hook, evaluation limit), holds the
// image expanded by the sizing rule with the free amounts recorded, and has
// no evaluation in progress; the caller restarts the top level.
bool load_image(Heap& h, const uint8_t* data, size_t size);

}  // namespace kai
