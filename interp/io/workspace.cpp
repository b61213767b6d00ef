#include "interp/io/workspace.h"

#include <cctype>
#include <cstring>
#include <string>

#include "interp/eval/errors.h"
#include "interp/io/console.h"
#include "interp/io/files.h"
#include "interp/memory/image.h"
#include "interp/platform/files.h"
#include "interp/platform/self.h"
#include "interp/prims/table.h"

namespace kai {

namespace {

constexpr char kTrailerMagic[8] = {'K', 'A', 'I', 'F', 'U', 'L', 'L', '1'};
constexpr size_t kTrailerBytes = 8 + 3 * 4;
// write_statics fills eight of these bytes and leaves the rest zero. parse_trailer accepts no
// other length, so a new value here makes full images already written count as plain programs.
constexpr size_t kStaticBytes = 16;
constexpr const char* kSysNotFound = "SYS file NOT found";

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Low byte first, matching put_u32. The top byte is widened before its shift because a byte of 128
// or more shifted by 24 does not fit a signed int.
uint32_t get_u32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

// Where a file's full-image trailer says the program part ends, or the whole
// length when there is no trailer.
struct Parts {
  // The parts lie end to end, so program is also the offset of the statics, and program + statics
  // that of the image.
  size_t program = 0, statics = 0, image = 0;
  bool has_image = false;
};
// The parts of a file of `size` bytes whose last kTrailerBytes are at t.
Parts parse_trailer(const uint8_t* t, uint64_t size) {
  Parts p;
  p.program = static_cast<size_t>(size);
  if (std::memcmp(t, kTrailerMagic, 8) != 0) return p;
  // Held in 64 bits so that the sum of three u32 lengths cannot wrap round to a matching size. A
  // program of 1000, statics of 16 and an image of 500 need a file of exactly 1536 bytes, the
  // trailer being 20.
  uint64_t prog = get_u32(t + 8), stat = get_u32(t + 12), img = get_u32(t + 16);
  if (prog + stat + img + kTrailerBytes != size || stat != kStaticBytes) return p;
  p.program = static_cast<size_t>(prog);
  p.statics = static_cast<size_t>(stat);
  p.image = static_cast<size_t>(img);
  p.has_image = true;
  return p;
}
Parts split(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < kTrailerBytes) return Parts{bytes.size(), 0, 0, false};
  return parse_trailer(bytes.data() + bytes.size() - kTrailerBytes, bytes.size());
}

// The static values a full image carries: the learned shares, the gauge
// switch, the exit code, the memory cap.
void write_statics(const Heap& h, std::vector<uint8_t>& out) {
  size_t start = out.size();
  out.push_back(static_cast<uint8_t>(h.atom_share));
  out.push_back(static_cast<uint8_t>(h.atom_share >> 8));
  out.push_back(static_cast<uint8_t>(h.name_share));
  out.push_back(static_cast<uint8_t>(h.name_share >> 8));
  out.push_back(h.gauge_on ? 1 : 0);
  out.push_back(h.exit_code);
  for (unsigned i = 0; i < kWordBytes; ++i) out.push_back(static_cast<uint8_t>(h.memory_cap >> (8 * i)));
  out.resize(start + kStaticBytes, 0);
}
void read_statics(Heap& h, const uint8_t* p) {
  uint16_t a = p[0] | (p[1] << 8), n = p[2] | (p[3] << 8);
  if (uint32_t(a) + n < 0x10000) {  // shares that make sense, else keep ours
    h.atom_share = a;
    h.name_share = n;
  }
  h.gauge_on = p[4] != 0;
  h.exit_code = p[5];
  Word cap = 0;
  for (unsigned i = 0; i < kWordBytes; ++i) cap |= static_cast<Word>(Word(p[6 + i]) << (8 * i));
  h.memory_cap = cap;
}

bool read_whole(int handle, std::vector<uint8_t>& out) {
  uint32_t size = platform::file_size(handle);
  out.resize(size);
  return platform::read_at(handle, 0, out.data(), size) == size;
}

bool signature_ok(const std::vector<uint8_t>& bytes) {
  // The length test comes first, so a short or empty file is turned down before its bytes are
  // looked at.
  return bytes.size() >= kImageHeaderBytes && bytes[0] == (kImageSignature & 0xFF) &&
         bytes[1] == (kImageSignature >> 8);
}

// Why an image was not loaded, in a line of its own: another program's
// image, one that is damaged or cut short, or a file that is no image.
void say_not_loaded(Heap& h, const std::string& file, const std::vector<uint8_t>& bytes) {
  std::string why;
  switch (image_kind(bytes.data(), bytes.size())) {
    case ImageKind::classic:
      why = kWide ? " is a workspace of the 16-bit program (build/kai16); this program cannot read it"
                  : " is damaged or cut short: it is not loaded";
      break;
    case ImageKind::wide:
      why = kWide ? " is damaged or cut short: it is not loaded"
                  : " is a workspace of the wide program (build/kai); this program cannot read it";
      break;
    case ImageKind::none:
      why = " is not a workspace image";
      break;
  }
  console_message(h, "\r\n");
  console_message(h, (file + why).c_str());
  console_message(h, "\r\n");
}

std::string sys_name(Heap& h, Obj name) { return std::string(h.print_name(name)) + ".SYS"; }

}  // namespace

std::vector<uint8_t> full_image(Heap& h, const std::vector<uint8_t>& workspace) {
  std::vector<uint8_t> self = platform::read_self();
  // A running program that already carries a workspace gives only its program part, so repeated
  // full saves replace the image instead of stacking them.
  Parts parts = split(self);
  std::vector<uint8_t> out(self.begin(), self.begin() + static_cast<ptrdiff_t>(parts.program));
  write_statics(h, out);
  out.insert(out.end(), workspace.begin(), workspace.end());
  out.insert(out.end(), kTrailerMagic, kTrailerMagic + 8);
  put_u32(out, static_cast<uint32_t>(parts.program));
  put_u32(out, static_cast<uint32_t>(kStaticBytes));
  put_u32(out, static_cast<uint32_t>(workspace.size()));
  return out;
}

Obj prim_save(Heap& h, Obj name, Obj drive, Obj rest) {
  Obj full_flag = h.is_list(rest) ? h.car(rest) : NIL;
  bool full = h.is_list(full_flag);
  Root rn(h, name), rd(h, drive);
  close_all_files(h);
  platform::FileName f;
  if (!build_file_name(h, rn, full ? "COM" : "SYS", rd, &f)) return NIL;
  // Written whole under a name of its own and renamed over the old file
  // only when complete and flushed: a failure keeps the old file as it was.
  int handle = platform::create_replacement(f);
  if (handle < 0) return raise_error(h, write_fault_message(kMsgDirectoryFull), NIL);
  std::vector<uint8_t> bytes;
  try {
    bytes = save_image(h);
  } catch (...) {
    platform::abandon_replacement(handle, f);
    throw;
  }
  if (full) bytes = full_image(h, bytes);
  bool ok = platform::write_at(handle, 0, bytes.data(), static_cast<uint32_t>(bytes.size()));
  if (!ok) platform::abandon_replacement(handle, f);
  if (ok && !platform::commit_replacement(handle, f)) ok = false;
  if (!ok) return raise_error(h, write_fault_message(kMsgDiskFull), NIL);
  if (full) platform::make_runnable(f);
  return T;
}

Obj prim_load(Heap& h, Obj name, Obj drive, Obj) {
  Root rn(h, name), rd(h, drive);
  close_all_files(h);
  platform::FileName f;
  if (!build_file_name(h, rn, "SYS", rd, &f)) return NIL;
  int handle = platform::open_file(f);
  if (handle < 0) return NIL;
  std::vector<uint8_t> bytes;
  bool read = read_whole(handle, bytes);
  platform::close_file(handle);
  // The console line is what the user has typed, not part of a workspace:
  // the rest of the line that called LOAD stays to be read on the loaded
  // heap, and the line the saved heap was reading when SAVE wrote it (whose
  // rest may be this very LOAD) is not read again.
  uint8_t line[sb::reserved - sb::console_line];
  for (unsigned i = 0; i < sizeof line; ++i) line[i] = h.sbb(sb::console_line + i);
  if (!read || !signature_ok(bytes) || !load_image(h, bytes.data(), bytes.size())) {
    if (h.is_symbol(rn)) say_not_loaded(h, sys_name(h, rn), bytes);
    return NIL;
  }
  for (unsigned i = 0; i < sizeof line; ++i) h.sbb(sb::console_line + i) = line[i];
  throw RestartTopLevel{};
}

void load_command_line_workspace(Heap& h, const char* argument) {
  // A drive letter and colon in front name the drive; the extension goes.
  std::string text = argument;
  Obj drive = NIL;
  if (text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0]))) {
    drive = h.intern(text.substr(0, 1).c_str());
    text = text.substr(2);
  }
  size_t dot = text.find('.');
  if (dot != std::string::npos) text.resize(dot);
  Root rd(h, drive);
  Obj name = h.intern(text.c_str(), text.size());
  platform::FileName f;
  int handle = build_file_name(h, name, "SYS", rd, &f) ? platform::open_file(f) : -1;
  if (handle < 0) {
    console_message(h, "\r\n");
    console_message(h, kSysNotFound);
    console_bell(h);
    return;
  }
  std::vector<uint8_t> bytes;
  bool read = read_whole(handle, bytes);
  platform::close_file(handle);
  if (read && signature_ok(bytes) && load_image(h, bytes.data(), bytes.size())) return;
  // The program goes on with the workspace it has, and says so.
  say_not_loaded(h, text + ".SYS", bytes);
  console_message(h, "The program starts on its own workspace.");
  console_message(h, "\r\n");
}

bool load_builtin_workspace(Heap& h) {
  // Only the trailer and the part it names are read, not the whole program.
  uint64_t size = platform::self_size();
  std::vector<uint8_t> tail;
  // The size test also keeps the unsigned subtraction from wrapping on a tiny file.
  if (size < kTrailerBytes || !platform::read_self_at(size - kTrailerBytes, kTrailerBytes, tail)) return false;
  Parts parts = parse_trailer(tail.data(), size);
  if (!parts.has_image) return false;
  std::vector<uint8_t> part;
  if (!platform::read_self_at(parts.program, parts.statics + parts.image, part)) return false;
  std::vector<uint8_t> before;
  // The stored statics are in force while load_image runs, so the present ones are kept in the
  // same byte form and read back if it fails.
  write_statics(h, before);
  read_statics(h, part.data());
  if (load_image(h, part.data() + parts.statics, parts.image)) return true;
  read_statics(h, before.data());
  return false;
}

void register_workspace_primitives() {
  set_function_prim(kPrimitives[slot_index(sym::SAVE)].code, prim_save);
  set_function_prim(kPrimitives[slot_index(sym::LOAD)].code, prim_load);
}

}  // namespace kai
