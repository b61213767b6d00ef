// Machine access over an emulated PC: memory, ports, the register image with
// a few DOS and BIOS services, child programs, the clock, cursor and screen
// through terminal control sequences, and the memory gauge.
#include "interp/io/machine.h"

#include <cctype>
#include <string>
#include <vector>

#include "interp/eval/errors.h"
#include "interp/io/console.h"
#include "interp/memory/sizing.h"
#include "interp/platform/process.h"
#include "interp/platform/terminal.h"
#include "interp/prims/bignum.h"
#include "interp/prims/table.h"

namespace kai {

namespace {

std::array<uint8_t, kMachineMemoryBytes> g_memory{};
std::array<uint8_t, 65536> g_ports{};
std::array<uint16_t, reg::count> g_registers{kLoadSegment};
unsigned g_cursor_row = 0;  // the row CURSOR last moved to (the terminal is never asked)

constexpr uint32_t kTicksPerDay = 0x1800B0;  // the BIOS timer's count from midnight to midnight
constexpr uint32_t kHundredthsPerDay = 8640000;
constexpr uint8_t kEsc = 27;
constexpr char kGaugeShown = '#';  // the block as the terminal shows it

class TerminalScreen final : public Screen {
 public:
  bool present() override { return platform::stdout_is_terminal(); }
  void write(const char* bytes, size_t n) override {
    for (size_t i = 0; i < n; ++i) platform::write_console(static_cast<uint8_t>(bytes[i]));
    platform::flush_console();
  }
};
TerminalScreen g_terminal_screen;
Screen* g_screen = &g_terminal_screen;

void screen_write(const std::string& s) { g_screen->write(s.data(), s.size()); }

// ---- arguments

// A non-negative integer below limit.
bool integer_below(Heap& h, Obj x, int64_t limit, uint32_t* out) {
  int64_t v;
  if (!h.is_number(x) || h.is_negative(x) || !number_to_int64(h, x, &v) || v < 0 || v >= limit) return false;
  *out = static_cast<uint32_t>(v);
  return true;
}

bool byte_value(Heap& h, Obj x, uint8_t* out) {
  uint32_t v;
  if (!integer_below(h, x, 256, &v)) return false;
  *out = static_cast<uint8_t>(v);
  return true;
}

Obj small(Heap& h, uint32_t v) { return h.make_small_number(static_cast<uint16_t>(v), false); }

// ---- registers

uint8_t high(unsigned slot) { return static_cast<uint8_t>(g_registers[slot] >> 8); }
uint8_t low(unsigned slot) { return static_cast<uint8_t>(g_registers[slot]); }
void set_high(unsigned slot, unsigned v) {
  g_registers[slot] = static_cast<uint16_t>((g_registers[slot] & 0x00FF) | ((v & 0xFF) << 8));
}
void set_low(unsigned slot, unsigned v) {
  g_registers[slot] = static_cast<uint16_t>((g_registers[slot] & 0xFF00) | (v & 0xFF));
}
void set_pair(unsigned slot, unsigned hi, unsigned lo) { g_registers[slot] = static_cast<uint16_t>(((hi & 0xFF) << 8) | (lo & 0xFF)); }

// ---- services

bool dos_service(Heap& h) {
  switch (high(reg::AX)) {
    case 0x02:  // character output
      console_char(h, low(reg::DX));
      set_low(reg::AX, low(reg::DX));
      return true;
    case 0x09: {  // '$'-terminated string at DS:DX; the offset wraps inside the segment
      uint32_t segment = uint32_t(g_registers[reg::DS]) << 4;
      for (uint32_t i = 0; i < 0x10000; ++i) {
        uint8_t c = g_memory[(segment + ((g_registers[reg::DX] + i) & 0xFFFF)) & (kMachineMemoryBytes - 1)];
        if (c == '$') break;
        console_char(h, c);
      }
      set_low(reg::AX, '$');
      return true;
    }
    case 0x2A: {  // date
      platform::LocalTime t = platform::local_time();
      g_registers[reg::CX] = static_cast<uint16_t>(t.year);
      set_pair(reg::DX, t.month, t.day);
      set_low(reg::AX, t.weekday);
      return true;
    }
    case 0x2C: {  // time
      platform::LocalTime t = platform::local_time();
      set_pair(reg::CX, t.hour, t.minute);
      set_pair(reg::DX, t.second, t.hundredths);
      return true;
    }
    case 0x30:  // version; OEM number and user serial number 0
      set_pair(reg::AX, kDosMinor, kDosMajor);
      g_registers[reg::BX] = 0;
      g_registers[reg::CX] = 0;
      return true;
    default:
      return false;
  }
}

bool video_service() {
  if (high(reg::AX) != 0x0F) return false;  // video mode: 80x25 colour text, page 0
  set_pair(reg::AX, kTextColumns, 3);
  set_high(reg::BX, 0);
  return true;
}

bool timer_service() {
  if (high(reg::AX) != 0x00) return false;  // ticks since midnight; midnight not passed
  platform::LocalTime t = platform::local_time();
  uint64_t hundredths = ((uint64_t(t.hour) * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths;
  uint32_t ticks = static_cast<uint32_t>(hundredths * kTicksPerDay / kHundredthsPerDay);
  g_registers[reg::CX] = static_cast<uint16_t>(ticks >> 16);
  g_registers[reg::DX] = static_cast<uint16_t>(ticks);
  set_low(reg::AX, 0);
  return true;
}

// ---- child programs

bool is_command_interpreter(std::string name) {
  if (!name.empty() && name[0] == '\\') name.erase(0, 1);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name == "COMMAND.COM" || name == "COMMAND";
}

// The shell for the command interpreter: "/C command" runs the command,
// anything else starts the shell on its own. Any other program gets the
// tail's words as its arguments.
std::vector<std::string> child_arguments(const std::string& program, const std::string& tail) {
  if (is_command_interpreter(program)) {
    std::vector<std::string> argv{platform::user_shell()};
    size_t i = tail.find_first_not_of(' ');
    if (i != std::string::npos && tail[i] == '/' && i + 1 < tail.size() && std::toupper(tail[i + 1]) == 'C') {
      size_t from = tail.find_first_not_of(' ', i + 2);
      argv.push_back("-c");
      argv.push_back(from == std::string::npos ? std::string() : tail.substr(from));
    }
    return argv;
  }
  std::vector<std::string> argv{program};
  for (size_t i = 0; i < tail.size();) {
    size_t end = tail.find(' ', i);
    if (end == std::string::npos) end = tail.size();
    if (end > i) argv.push_back(tail.substr(i, end - i));
    i = end + 1;
  }
  return argv;
}

}  // namespace

std::array<uint8_t, kMachineMemoryBytes>& machine_memory() { return g_memory; }
std::array<uint8_t, 65536>& machine_ports() { return g_ports; }
std::array<uint16_t, reg::count>& machine_registers() { return g_registers; }

void reset_machine() {
  g_memory.fill(0);
  g_ports.fill(0);
  g_registers.fill(0);
  g_registers[reg::AX] = kLoadSegment;
  g_cursor_row = 0;
}

void set_screen(Screen* screen) { g_screen = screen ? screen : &g_terminal_screen; }

uint32_t clock_count(const platform::LocalTime& t) {
  return ((uint32_t(t.day - 1) * 24 + t.hour) * 60 + t.minute) * 6000 + uint32_t(t.second) * 100 + t.hundredths;
}

// ---- the gauge

unsigned gauge_column(uint32_t free_bytes) {
  uint32_t f = (free_bytes + 2) / 2048;
  uint32_t b = 22 + (f + 1) / 2;
  return b < 78 ? b : 78;
}

void draw_gauge(Heap& h) {
  if (!h.gauge_on) return;
  unsigned b = gauge_column(h.free_total());
  for (uint32_t buffer : {kColourTextBuffer, kMonoTextBuffer}) {
    uint8_t* row = &g_memory[buffer + 2 * kGaugeRow * kTextColumns];
    row[2 * b] = kGaugeBlock;
    for (unsigned c = b + 1; c < kTextColumns; ++c) row[2 * c] = '.';
  }
  if (!g_screen->present()) return;
  std::string out = "\0337\033[5;1H";
  const uint8_t* row = &g_memory[kColourTextBuffer + 2 * kGaugeRow * kTextColumns];
  for (unsigned c = 0; c < kTextColumns; ++c) {
    uint8_t ch = row[2 * c];
    out += ch == kGaugeBlock ? kGaugeShown : (ch >= 32 && ch < 127) ? static_cast<char>(ch) : ' ';
  }
  out += "\0338";
  screen_write(out);
}

void install_gauge(Heap& h) { h.draw_gauge = &kai::draw_gauge; }

// ---- primitives

namespace {

bool g_safe = false;
std::string g_refusal;

// In a safe run: the refusal, through the error path; false otherwise.
bool refused(Heap& h, const char* what) {
  if (!g_safe) return false;
  g_refusal = std::string(what) + " is not allowed in a safe run (--safe)";
  raise_error(h, g_refusal.c_str(), NIL);
  return true;
}

}  // namespace

void set_safe_mode(bool on) { g_safe = on; }

// (MEMORY address byte): the byte before the write.
Obj prim_memory(Heap& h, Obj a1, Obj a2, Obj) {
  uint32_t address;
  if (!integer_below(h, a1, kMachineMemoryBytes, &address)) return NIL;
  uint8_t old = g_memory[address], b;
  if (byte_value(h, a2, &b)) {
    if (refused(h, "Writing with MEMORY")) return NIL;
    g_memory[address] = b;
  }
  return small(h, old);
}

// (PORTIO port byte): FALSE after a write, else the byte read.
Obj prim_portio(Heap& h, Obj a1, Obj a2, Obj) {
  uint32_t port;
  if (!integer_below(h, a1, 0x10000, &port)) return NIL;
  uint8_t b;
  if (byte_value(h, a2, &b)) {
    if (refused(h, "Writing with PORTIO")) return NIL;
    g_ports[port] = b;
    return NIL;
  }
  return small(h, g_ports[port]);
}

// (REGISTER slot value): FALSE after a store, else the slot.
Obj prim_register(Heap& h, Obj a1, Obj a2, Obj) {
  uint32_t slot, v;
  if (!integer_below(h, a1, reg::count, &slot)) return NIL;
  if (integer_below(h, a2, 0x10000, &v)) {
    if (refused(h, "Storing with REGISTER")) return NIL;
    g_registers[slot] = static_cast<uint16_t>(v);
    return NIL;
  }
  return small(h, g_registers[slot]);
}

// (INTERRUPT n): a service on the register image; carry set for one that
// is not provided (nothing else changes), clear for one that is.
Obj prim_interrupt(Heap& h, Obj a1, Obj, Obj) {
  uint8_t n;
  if (!byte_value(h, a1, &n)) return NIL;
  if (refused(h, "INTERRUPT")) return NIL;
  bool done = false;
  switch (n) {
    case 0x21: done = dos_service(h); break;
    case 0x10: done = video_service(); break;
    case 0x1A: done = timer_service(); break;
    default: break;
  }
  uint16_t& flags = g_registers[reg::FLAGS];
  flags = static_cast<uint16_t>(done ? flags & ~kCarryFlag : flags | kCarryFlag);
  return NIL;
}

// (EXECUTE program command-line): the child's termination kind times 256
// plus its code, or FALSE when it cannot be run.
Obj prim_execute(Heap& h, Obj a1, Obj a2, Obj) {
  if (refused(h, "EXECUTE")) return NIL;
  if (!h.is_symbol(a1) || !h.is_symbol(a2)) return NIL;
  const std::string program = h.print_name(a1);
  const std::string tail = a2 == NIL ? std::string() : std::string(h.print_name(a2));
  if (tail.size() > kCommandTailMax) return NIL;
  const std::vector<std::string> argv = child_arguments(program, tail);

  // The child runs with the workspace in its saved form; the terminal is
  // its own until it ends (the console takes raw mode again at its next read).
  compact(h);
  platform::flush_console();
  platform::leave_raw_mode();
  const platform::ChildResult r = platform::run_child(argv);
  size_memory(h);
  expand(h);
  h.sbw(sb::free_atoms_then) = h.atom_gap();
  h.sbw(sb::free_names_then) = h.free_names();
  h.sbw(sb::free_lists_then) = h.free_lists();

  int kind;
  switch (r.ending) {
    case platform::ChildResult::NotStarted: return NIL;
    case platform::ChildResult::Exited: kind = 0; break;
    case platform::ChildResult::Interrupted: kind = 1; break;
    default: kind = 2; break;
  }
  return small(h, kind * 256 + (r.code & 0xFF));
}

// (TIME flag): with a flag the clock becomes the reference (FALSE);
// without, the hundredths since the reference.
Obj prim_time(Heap& h, Obj a1, Obj, Obj) {
  uint32_t now = clock_count(platform::local_time());
  if (a1 != NIL) {
    for (int i = 0; i < 4; ++i) h.sbb(static_cast<uint16_t>(sb::clock_reference + i)) = static_cast<uint8_t>(now >> (8 * i));
    return NIL;
  }
  uint32_t ref = 0;
  for (int i = 0; i < 4; ++i) ref |= uint32_t(h.sbb(static_cast<uint16_t>(sb::clock_reference + i))) << (8 * i);
  return h.make_number(int64_t(uint32_t(now - ref)));
}

// (CURSOR row column): moves to a row 0..24 and column 0..79; the row.
Obj prim_cursor(Heap& h, Obj a1, Obj a2, Obj) {
  if (!g_screen->present()) return NIL;
  uint32_t row, col;
  if (integer_below(h, a1, kTextRows, &row) && integer_below(h, a2, kTextColumns, &col)) {
    screen_write("\033[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H");
    h.sbw(sb::console_column) = static_cast<uint16_t>(col);
    g_cursor_row = row;
  }
  return small(h, g_cursor_row);
}

// (CLRSCRN): clears the screen and homes the cursor; TRUE.
Obj prim_clrscrn(Heap& h, Obj, Obj, Obj) {
  if (!g_screen->present()) return NIL;
  screen_write("\033[2J\033[H");
  h.sbw(sb::console_column) = 0;
  g_cursor_row = 0;
  return T;
}

Obj prim_gauge_on(Heap& h, Obj, Obj, Obj) {
  h.gauge_on = true;
  return NIL;
}

Obj prim_gauge_off(Heap& h, Obj, Obj, Obj) {
  h.gauge_on = false;
  return NIL;
}

void register_machine_primitives() {
  struct {
    Obj sym;
    PrimFn fn;
  } const entries[] = {
      {sym::MEMORY, prim_memory},   {sym::PORTIO, prim_portio},   {sym::REGISTER, prim_register},
      {sym::INTERRUPT, prim_interrupt}, {sym::EXECUTE, prim_execute}, {sym::CLRSCRN, prim_clrscrn},
      {sym::CURSOR, prim_cursor},   {sym::TIME, prim_time},
  };
  for (const auto& e : entries) set_function_prim(kPrimitives[slot_index(e.sym)].code, e.fn);
  set_function_prim(kGaugeOnCode, prim_gauge_on);
  set_function_prim(kGaugeOffCode, prim_gauge_off);
}

}  // namespace kai
