// The file layer: 316-byte file records in the name segment, byte reading
// and writing through one 256-byte block buffer per file, and the opening,
// finishing and closing that RDS, WRS, SAVE, LOAD and SYSTEM use.
//
// Records lie between sb::file_area (the end of the atom table) and
// sb::name_area; making one slides the print-name area up by a record,
// releasing one slides it down. A record is named by its name-segment
// address (sb::input_record and sb::output_record hold such addresses, 0 for
// none), and every address is stale after anything that may allocate or
// make or release a record: read it again from the system block.
#pragma once

#include <cstdint>
#include <string>

#include "interp/memory/heap.h"
#include "interp/platform/files.h"

namespace kai {

using platform::FileName;

// Field offsets of a file record.
namespace fr {
enum : uint16_t {
  control = 0,        // 37 bytes: drive, 8 name and 3 extension characters, platform fields
  handle = 12,        //   platform field: the open file's handle (32-bit, -1 when closed)
  mode = 16,          //   platform field: how the file is written (OutputMode)
  reading = 37,       // 255 while open for reading
  writing = 38,       // 255 while open for writing
  requested_ext = 39, // first extension character asked for (the block may hold $)
  lookahead = 40,     // the reader's raw look-ahead
  pushback = 41,      // the reader's scanner push-back
  column = 42,        // 16-bit output column
  dirty = 44,         // the buffer holds changes not yet written
  block = 45,         // 24-bit number of the buffered block; all ones in the upper 16 bits: none
  read_pos = 48,      // 32-bit
  write_pos = 52,     // 32-bit
  length = 56,        // 32-bit, in bytes
  buffer = 60,        // 256 bytes
  size = 316,
};
}  // namespace fr
static_assert(fr::size == kFileRecordSize);
static_assert(fr::buffer + 256 == fr::size);

constexpr uint8_t kOpenMark = 255;

// How an output file reaches the disk. An ordinary file is written in place
// (or as a new version). A whole file is written under a name of its own and
// replaces the old one, with an end mark holding its length and check value,
// only when its writer closes it as complete; a record is appended to the
// file in one flushed write when its writer closes it as complete. Either is
// dropped, the old file untouched, when it is closed any other way (an
// error, an abort, SYSTEM) or a write fails.
enum OutputMode : uint8_t { kOrdinary = 0, kWhole = 1, kRecord = 2 };

// The end mark of a whole file: a byte 26 (where reading text stops), the
// tag, the length of what comes before as 8 hexadecimal digits, a space, the
// check value of those bytes as 8 more, and CR LF.
constexpr char kEndMarkTag[] = "KAI-END ";
constexpr uint32_t kEndMarkBytes = 1 + 8 + 8 + 1 + 8 + 2;
// The check value: 32-bit FNV-1a.
uint32_t check_value(const uint8_t* p, uint32_t n);
// True when the file's bytes end with an end mark that fits them.
bool end_mark_fits(const uint8_t* p, uint32_t n);

// NAME.EXT of a control block.
std::string file_text(const FileName& f);
// A message naming a file, kept until the next one is made.
const char* file_message(const FileName& f, const char* before, const char* after);

// The message for a file that may not be written, from the platform's
// reason, or `otherwise`.
const char* write_fault_message(const char* otherwise);
constexpr uint8_t kPadByte = 26;  // fills a gap written past the end; ends text input

// Record fields.
inline uint8_t* record(Heap& h, Word rec) { return h.ns() + rec; }
uint16_t record_u16(Heap& h, Word rec, uint16_t field);
void set_record_u16(Heap& h, Word rec, uint16_t field, uint16_t v);
uint32_t record_u32(Heap& h, Word rec, uint16_t field);
void set_record_u32(Heap& h, Word rec, uint16_t field, uint32_t v);
const FileName& record_name(Heap& h, Word rec);

// A non-negative integer below 2^32: a byte offset READPTR and WRITEPTR accept.
bool file_position(Heap& h, Obj x, uint32_t* out);

// Builds a file name from a name symbol, an extension symbol (FALSE is the
// name "FALSE") and a drive (FALSE: the current drive; a one-letter symbol;
// a number 0..255, 0 for A). False when an argument is unusable.
bool build_file_name(Heap& h, Obj name, Obj ext, Obj drive, FileName* out);
// The same with an extension text in place of a symbol (SAVE, LOAD).
bool build_file_name(Heap& h, Obj name, const char* ext_text, Obj drive, FileName* out);

// The first open record for the same drive, name, requested extension
// character and other two extension characters; 0 when there is none.
Word find_record(Heap& h, const FileName& f);
// Makes a record for a file opened with `handle` under the name `disk` (in
// which the extension may start with $); `requested_ext` is the extension
// character asked for. May collect.
Word make_record(Heap& h, const FileName& disk, int handle, uint8_t requested_ext);
// Closes the record's file if open and removes the record.
void release_record(Heap& h, Word rec);

// The byte at the record's read position (advancing it), or -1 at its end.
int read_file_byte(Heap& h, Word rec);
// Stores a byte at the write position (padding a gap with 26 first); false
// when an earlier block could not be written back.
bool write_file_byte(Heap& h, Word rec, uint8_t b);
// Pads to the write position, writes the buffer back, cuts the file at the
// write position (deletes it when that is 0) and, for a new version, turns
// the old file into NAME.BAK and the temporary file into the name asked for.
// For a whole file or a record, `complete` says the writer finished it: it
// is then committed; otherwise it is dropped. False when a whole file or a
// record could not be committed (the old file stands as it was).
bool finish_output_file(Heap& h, Word rec, bool complete = false);

// RDS FALSE: forget the current input file, releasing its record unless it
// is open for writing too; RDS's value becomes FALSE.
void close_input(Heap& h);
// WRS FALSE: finish the current output file and forget it, releasing its
// record unless it is open for reading too; WRS's value becomes FALSE.
// False when a whole file or a record was not committed.
bool close_output(Heap& h, bool complete = false);
// Finishes every file open for writing, releases every record, and leaves
// input and output on the console (RDS and WRS FALSE).
void close_all_files(Heap& h);

}  // namespace kai
