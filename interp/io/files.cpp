// File records, their block buffers, and finishing and closing files.
#include "interp/io/files.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "interp/prims/bignum.h"
#include "interp/prims/table.h"

namespace kai {

namespace {

// Each record holds one buffer of this size, shared by reading and writing, so a read sees bytes
// that were written but have not reached the disk yet. A position p lives in block p / 256 at
// offset p % 256: byte 600 is block 2, offset 88.
constexpr uint32_t kBlockBytes = 256;
// The buffered block number is kept in three bytes; this value has the upper 16 bits set that
// block_loaded tests for.
constexpr uint32_t kNoBlock = 0xFFFFFF;
// Punctuation kept as it is in a file name.
constexpr char kKeptPunctuation[] = "!@#$%&'-_(){}`~^";

int record_handle(Heap& h, Word rec) {
  int32_t fd;
  std::memcpy(&fd, record(h, rec) + fr::handle, sizeof fd);
  return fd;
}

void set_record_handle(Heap& h, Word rec, int32_t fd) { std::memcpy(record(h, rec) + fr::handle, &fd, sizeof fd); }

uint32_t buffered_block(Heap& h, Word rec) {
  const uint8_t* r = record(h, rec) + fr::block;
  return r[0] | (r[1] << 8) | (uint32_t(r[2]) << 16);
}

void set_buffered_block(Heap& h, Word rec, uint32_t block) {
  uint8_t* r = record(h, rec) + fr::block;
  r[0] = block & 0xFF;
  r[1] = (block >> 8) & 0xFF;
  r[2] = (block >> 16) & 0xFF;
}

bool block_loaded(Heap& h, Word rec) { return (buffered_block(h, rec) >> 8) != 0xFFFF; }

// Bytes of a block that lie within the file's length.
uint32_t bytes_in_block(Heap& h, Word rec, uint32_t block) {
  uint64_t start = uint64_t(block) * kBlockBytes, len = record_u32(h, rec, fr::length);
  if (len <= start) return 0;
  return len - start >= kBlockBytes ? kBlockBytes : static_cast<uint32_t>(len - start);
}

// Writes the buffer back if it is dirty; false when the platform fails.
bool write_back(Heap& h, Word rec) {
  uint8_t* r = record(h, rec);
  if (!r[fr::dirty]) return true;
  r[fr::dirty] = 0;
  if (!block_loaded(h, rec)) return true;
  uint32_t block = buffered_block(h, rec);
  uint32_t n = bytes_in_block(h, rec, block);
  return n == 0 || platform::write_at(record_handle(h, rec), block * kBlockBytes, r + fr::buffer, n);
}

// Brings a block into the buffer; false when writing back the old one failed.
bool bring_block(Heap& h, Word rec, uint32_t block) {
  if (block_loaded(h, rec) && buffered_block(h, rec) == block) return true;
  if (!write_back(h, rec)) return false;
  uint8_t* buf = record(h, rec) + fr::buffer;
  std::memset(buf, 0, kBlockBytes);
  uint32_t n = bytes_in_block(h, rec, block);
  if (n != 0) platform::read_at(record_handle(h, rec), block * kBlockBytes, buf, n);  // failures unreported
  set_buffered_block(h, rec, block);
  return true;
}

// Stores a byte at the write position, which is within the length or at it.
bool store_byte(Heap& h, Word rec, uint8_t b) {
  uint32_t pos = record_u32(h, rec, fr::write_pos);
  if (!bring_block(h, rec, pos / kBlockBytes)) return false;
  uint8_t* r = record(h, rec);
  r[fr::buffer + pos % kBlockBytes] = b;
  r[fr::dirty] = 1;
  ++pos;
  set_record_u32(h, rec, fr::write_pos, pos);
  if (pos > record_u32(h, rec, fr::length)) set_record_u32(h, rec, fr::length, pos);
  return true;
}

// A write position beyond the length: fill the gap with bytes of 26.
bool pad_to_write_position(Heap& h, Word rec) {
  uint32_t target = record_u32(h, rec, fr::write_pos);
  uint32_t len = record_u32(h, rec, fr::length);
  if (target <= len) return true;
  set_record_u32(h, rec, fr::write_pos, len);
  while (record_u32(h, rec, fr::write_pos) < target)
    if (!store_byte(h, rec, kPadByte)) return false;
  return true;
}

// Drives count from 1 here: the symbol A and the number 0 both give 1. A symbol must be exactly
// one letter, in either case; anything else fails and leaves out unset.
bool drive_number(Heap& h, Obj drive, uint8_t* out) {
  if (drive == NIL) {
    *out = platform::current_drive();
    return true;
  }
  if (h.is_symbol(drive)) {
    const char* n = h.print_name(drive);
    char c = n[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z' || n[1] != 0) return false;
    *out = static_cast<uint8_t>(c - 'A' + 1);
    return true;
  }
  if (h.is_number(drive) && h.is_small_number(drive) && !h.is_negative(drive) && h.magnitude(drive) < 256) {
    *out = static_cast<uint8_t>(h.magnitude(drive) + 1);  // 255 wraps to 0, the current drive
    return true;
  }
  return false;
}

// Up to `width` file-name characters of a text, padded with spaces.
void fill_field(const char* text, uint8_t* field, size_t width) {
  std::memset(field, ' ', width);
  size_t n = 0;
  // Dropped characters do not use up the width, so "a.b c" gives ABC followed by spaces. The loop
  // stops at the 0 byte, which strchr would otherwise find as the end of its own list.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p && n < width; ++p) {
    unsigned char c = *p;
    if (std::strchr(kKeptPunctuation, c)) {
      field[n++] = c;
      continue;
    }
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 127) field[n++] = c;
  }
}

// Fills only the drive and the name; the extension is left to the caller.
bool build_name_and_drive(Heap& h, Obj name, Obj drive, FileName* out) {
  if (!h.is_symbol(name) || !drive_number(h, drive, &out->drive)) return false;
  fill_field(h.print_name(name), out->name, 8);
  return true;
}

FileName with_ext(FileName f, const char* ext) {
  fill_field(ext, f.ext, 3);
  return f;
}

}  // namespace

uint16_t record_u16(Heap& h, Word rec, uint16_t field) {
  uint16_t v;
  std::memcpy(&v, record(h, rec) + field, sizeof v);
  return v;
}
void set_record_u16(Heap& h, Word rec, uint16_t field, uint16_t v) {
  std::memcpy(record(h, rec) + field, &v, sizeof v);
}
uint32_t record_u32(Heap& h, Word rec, uint16_t field) {
  uint32_t v;
  std::memcpy(&v, record(h, rec) + field, sizeof v);
  return v;
}
void set_record_u32(Heap& h, Word rec, uint16_t field, uint32_t v) {
  std::memcpy(record(h, rec) + field, &v, sizeof v);
}
const FileName& record_name(Heap& h, Word rec) {
  return *reinterpret_cast<const FileName*>(record(h, rec) + fr::control);
}

// Accepts 0 to 0xFFFFFFFF, the range of the 32-bit position fields; out is written only on
// success.
bool file_position(Heap& h, Obj x, uint32_t* out) {
  int64_t v;
  if (!h.is_number(x) || !number_to_int64(h, x, &v) || v < 0 || v > 0xFFFFFFFFll) return false;
  *out = static_cast<uint32_t>(v);
  return true;
}

bool build_file_name(Heap& h, Obj name, Obj ext, Obj drive, FileName* out) {
  if (!h.is_symbol(ext) || !build_name_and_drive(h, name, drive, out)) return false;
  fill_field(h.print_name(ext), out->ext, 3);
  return true;
}

bool build_file_name(Heap& h, Obj name, const char* ext_text, Obj drive, FileName* out) {
  if (!build_name_and_drive(h, name, drive, out)) return false;
  fill_field(ext_text, out->ext, 3);
  return true;
}

Word find_record(Heap& h, const FileName& f) {
  for (Word rec = h.sbw(sb::file_area); rec < h.name_area(); rec += fr::size) {
    const FileName& r = record_name(h, rec);
    if (r.drive == f.drive && std::memcmp(r.name, f.name, 8) == 0 &&
        record(h, rec)[fr::requested_ext] == f.ext[0] && r.ext[1] == f.ext[1] && r.ext[2] == f.ext[2])
      return rec;
  }
  return 0;
}

Word make_record(Heap& h, const FileName& disk, int handle, uint8_t requested_ext) {
  h.ensure_name_space(fr::size);
  Word rec = h.name_area();
  std::memmove(h.ns() + rec + fr::size, h.ns() + rec, h.name_free() - rec);
  for (Obj s = h.permanent_top(); s < h.symbol_top(); s += kWordBytes)
    h.set_atom_word(s, static_cast<Word>(h.atom_word(s) + fr::size));
  h.name_area() += fr::size;
  h.name_free() += fr::size;

  uint8_t* r = record(h, rec);
  std::memset(r, 0, fr::size);
  std::memcpy(r + fr::control, &disk, sizeof disk);
  set_record_handle(h, rec, handle);
  r[fr::requested_ext] = requested_ext;
  set_buffered_block(h, rec, kNoBlock);
  set_record_u32(h, rec, fr::length, platform::file_size(handle));
  return rec;
}

void release_record(Heap& h, Word rec) {
  platform::close_file(record_handle(h, rec));
  Word end = rec + fr::size;
  std::memmove(h.ns() + rec, h.ns() + end, h.name_free() - end);
  for (Obj s = h.permanent_top(); s < h.symbol_top(); s += kWordBytes)
    h.set_atom_word(s, static_cast<Word>(h.atom_word(s) - fr::size));
  h.name_area() -= fr::size;
  h.name_free() -= fr::size;
  for (Word field : {Word(sb::input_record), Word(sb::output_record)}) {
    Word& ref = h.sbw(field);
    if (ref == rec)
      ref = 0;
    else if (ref > rec)
      ref -= fr::size;
  }
}

int read_file_byte(Heap& h, Word rec) {
  uint32_t pos = record_u32(h, rec, fr::read_pos);
  if (pos >= record_u32(h, rec, fr::length)) return -1;
  // A block that cannot be written back loses its changes; reading goes on.
  if (!bring_block(h, rec, pos / kBlockBytes)) bring_block(h, rec, pos / kBlockBytes);
  set_record_u32(h, rec, fr::read_pos, pos + 1);
  return record(h, rec)[fr::buffer + pos % kBlockBytes];
}

bool write_file_byte(Heap& h, Word rec, uint8_t b) {
  return pad_to_write_position(h, rec) && store_byte(h, rec, b);
}

uint32_t check_value(const uint8_t* p, uint32_t n) {
  uint32_t v = 2166136261u;
  for (uint32_t i = 0; i < n; ++i) v = (v ^ p[i]) * 16777619u;
  return v;
}

namespace {

void hex8(uint32_t v, char* out) {
  for (int i = 7; i >= 0; --i, v >>= 4) out[i] = "0123456789ABCDEF"[v & 15];
}

bool read_hex8(const uint8_t* p, uint32_t* v) {
  *v = 0;
  for (int i = 0; i < 8; ++i) {
    int d = p[i] >= '0' && p[i] <= '9' ? p[i] - '0' : p[i] >= 'A' && p[i] <= 'F' ? p[i] - 'A' + 10 : -1;
    if (d < 0) return false;
    *v = *v << 4 | static_cast<uint32_t>(d);
  }
  return true;
}

void end_mark(const uint8_t* p, uint32_t n, uint8_t* out) {
  char* o = reinterpret_cast<char*>(out);
  o[0] = kPadByte;
  std::memcpy(o + 1, kEndMarkTag, 8);
  hex8(n, o + 9);
  o[17] = ' ';
  hex8(check_value(p, n), o + 18);
  o[26] = '\r';
  o[27] = '\n';
}

// Reads the first n bytes of an open file.
bool read_prefix(int fd, uint32_t n, std::vector<uint8_t>* out) {
  out->resize(n);
  return platform::read_at(fd, 0, out->data(), n) == n;
}

// A whole file: the end mark goes after what was written, then the new file
// replaces the old.
bool commit_whole(int fd, const FileName& disk, uint32_t end) {
  std::vector<uint8_t> bytes;
  uint8_t mark[kEndMarkBytes];
  if (!read_prefix(fd, end, &bytes)) return platform::abandon_replacement(fd, disk), false;
  end_mark(bytes.data(), end, mark);
  if (!platform::write_at(fd, end, mark, kEndMarkBytes) || !platform::set_file_size(fd, end + kEndMarkBytes))
    return platform::abandon_replacement(fd, disk), false;
  return platform::commit_replacement(fd, disk);
}

// A record: appended to the file in one write. When the file already ends
// with the line the record ends with (a closing statement), the record goes
// in that line's place, so that the closing line stays last.
bool commit_record(int fd, const FileName& disk, uint32_t end) {
  std::vector<uint8_t> rec;
  bool read = read_prefix(fd, end, &rec);
  platform::abandon_replacement(fd, disk);
  if (!read) return false;
  int target = platform::open_file(disk);
  if (target < 0) target = platform::create_file(disk);
  if (target < 0) return false;
  uint32_t old_size = platform::file_size(target), last = end;
  if (last >= 2 && rec[last - 1] == '\n') last -= 2;
  while (last > 0 && rec[last - 1] != '\n') --last;
  uint32_t closing = end - last, offset = old_size;
  std::vector<uint8_t> tail(closing);
  if (closing && closing < end && old_size >= closing &&
      platform::read_at(target, old_size - closing, tail.data(), closing) == closing &&
      std::memcmp(tail.data(), rec.data() + last, closing) == 0)
    offset = old_size - closing;
  uint32_t restore_n = old_size - offset;
  bool ok = platform::write_record_at(target, offset, rec.data(), end, old_size, tail.data(), restore_n);
  platform::close_file(target);
  return ok;
}

}  // namespace

bool end_mark_fits(const uint8_t* p, uint32_t n) {
  if (n < kEndMarkBytes) return false;
  const uint8_t* m = p + n - kEndMarkBytes;
  uint32_t len, check;
  return m[0] == kPadByte && std::memcmp(m + 1, kEndMarkTag, 8) == 0 && read_hex8(m + 9, &len) && m[17] == ' ' &&
         read_hex8(m + 18, &check) && m[26] == '\r' && m[27] == '\n' && len == n - kEndMarkBytes &&
         check == check_value(p, len);
}

namespace {
std::string g_message;  // a message naming a file, kept while the error path shows it
}  // namespace

std::string file_text(const FileName& f) {
  std::string s(reinterpret_cast<const char*>(f.name), 8);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  std::string e(reinterpret_cast<const char*>(f.ext), 3);
  while (!e.empty() && e.back() == ' ') e.pop_back();
  return e.empty() ? s : s + "." + e;
}

const char* file_message(const FileName& f, const char* before, const char* after) {
  g_message = before + file_text(f) + after;
  return g_message.c_str();
}

const char* write_fault_message(const char* otherwise) {
  switch (platform::last_fault()) {
    case platform::FileFault::read_only_file:
      return "Read-Only File";
    case platform::FileFault::read_only_directory:
      return "Read-Only Directory";
    case platform::FileFault::full:
      return "Disk Full";
    default:
      return otherwise;
  }
}

bool finish_output_file(Heap& h, Word rec, bool complete) {
  uint8_t mode = record(h, rec)[fr::mode];
  if (mode != kOrdinary) {
    bool written = pad_to_write_position(h, rec) && write_back(h, rec);
    uint32_t end = record_u32(h, rec, fr::write_pos);
    FileName disk = record_name(h, rec);
    int fd = record_handle(h, rec);
    set_record_handle(h, rec, -1);
    set_record_u32(h, rec, fr::length, end);
    if (!complete || !written || end == 0) {
      platform::abandon_replacement(fd, disk);
      return !complete || end == 0;
    }
    return mode == kWhole ? commit_whole(fd, disk, end) : commit_record(fd, disk, end);
  }
  pad_to_write_position(h, rec);  // failures here are not reported
  write_back(h, rec);
  uint32_t end = record_u32(h, rec, fr::write_pos);
  FileName disk = record_name(h, rec);
  int fd = record_handle(h, rec);
  bool still_reading = record(h, rec)[fr::reading] != 0;
  if (end != 0) platform::set_file_size(fd, end);
  set_record_u32(h, rec, fr::length, end);
  if (!still_reading) {  // a file also being read stays open for it
    platform::close_file(fd);
    set_record_handle(h, rec, -1);
  }
  if (end == 0) platform::delete_file(disk);
  if (disk.ext[0] == '$') {  // a new version
    FileName wanted = disk;
    wanted.ext[0] = record(h, rec)[fr::requested_ext];
    platform::rename_file(wanted, with_ext(disk, "BAK"));
    platform::rename_file(disk, wanted);
  }
  return true;
}

void close_input(Heap& h) {
  Word rec = h.sbw(sb::input_record);
  if (rec) {
    record(h, rec)[fr::reading] = 0;
    h.sbw(sb::input_record) = 0;
    if (!record(h, rec)[fr::writing]) release_record(h, rec);
  }
  h.value(sym::RDS) = NIL;
}

bool close_output(Heap& h, bool complete) {
  Word rec = h.sbw(sb::output_record);
  bool ok = true;
  if (rec) {
    ok = finish_output_file(h, rec, complete);
    record(h, rec)[fr::writing] = 0;
    h.sbw(sb::output_record) = 0;
    if (!record(h, rec)[fr::reading]) release_record(h, rec);
  }
  h.value(sym::WRS) = NIL;
  return ok;
}

void close_all_files(Heap& h) {
  for (Word rec = h.sbw(sb::file_area); rec < h.name_area(); rec += fr::size)
    if (record(h, rec)[fr::writing]) finish_output_file(h, rec);
  while (h.name_area() > h.sbw(sb::file_area)) release_record(h, h.sbw(sb::file_area));
  h.sbw(sb::input_record) = 0;
  h.sbw(sb::output_record) = 0;
  h.value(sym::RDS) = NIL;
  h.value(sym::WRS) = NIL;
}

}  // namespace kai
