// File records, their block buffers, and finishing and closing files.
#include "interp/io/files.h"

#include <cstring>
#include <initializer_list>

#include "interp/prims/bignum.h"
#include "interp/prims/table.h"

namespace kai {

namespace {

constexpr uint32_t kBlockBytes = 256;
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

void finish_output_file(Heap& h, Word rec) {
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

void close_output(Heap& h) {
  Word rec = h.sbw(sb::output_record);
  if (rec) {
    finish_output_file(h, rec);
    record(h, rec)[fr::writing] = 0;
    h.sbw(sb::output_record) = 0;
    if (!record(h, rec)[fr::reading]) release_record(h, rec);
  }
  h.value(sym::WRS) = NIL;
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
