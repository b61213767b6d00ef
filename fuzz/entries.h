// The bodies of the fuzz targets, shared by the libFuzzer programs and the
// replay of kept inputs in the unit tests. Each takes one input and returns
// normally unless it finds a fault, which it reports by aborting.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kai::fuzz {

// Bytes from the second on as an input file, read through READ, SCAN and
// READCHAR in a mix chosen by the first byte, until the end of the file.
void reader_entry(const uint8_t* data, size_t size);
// Text run as console lines by the shipped workspace's DRIVER, with a
// bounded number of evaluation steps.
void surface_entry(const uint8_t* data, size_t size);
// LOAD of the bytes as a workspace image, or of a saved image mutated by the
// bytes (first byte odd); an accepted image must verify and collect.
void image_entry(const uint8_t* data, size_t size);
// Sequences of RDS, WRS, READPTR, WRITEPTR, reads and writes against a
// scratch directory; the heap must verify afterwards.
void files_entry(const uint8_t* data, size_t size);

}  // namespace kai::fuzz
