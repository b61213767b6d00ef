// Machine access: the emulated memory, ports and registers, the services of
// INTERRUPT, child programs, the clock, cursor and screen, the memory gauge.
#include <stdlib.h>

#include <optional>
#include <string>

#include "interp/io/console.h"
#include "interp/io/machine.h"
#include "interp/memory/collector.h"
#include "interp/platform/clock.h"
#include "tests/unit/support.h"

namespace kai {
namespace {

using test::build;
using test::show;

struct RecordingScreen : Screen {
  bool is_present = false;
  std::string out;
  bool present() override { return is_present; }
  void write(const char* bytes, size_t n) override { out.append(bytes, n); }
};

// A console with no input: the read and poll calls return -1 at once, so nothing here can block.
// Screen output collects in `screen`, while printer output is dropped.
struct RecordingConsole : ConsoleDevice {
  std::string screen;
  int read_line(char*, size_t) override { return -1; }
  int read_key() override { return -1; }
  int poll_key() override { return -1; }
  bool input_waiting() override { return false; }
  void write(uint8_t c) override { screen += static_cast<char>(c); }
  void print(uint8_t) override {}
};

class MachineTest : public test::HeapTest {
 protected:
  void SetUp() override {
    HeapTest::SetUp();
    register_machine_primitives();
    register_machine_primitives();  // twice changes nothing
    reset_machine();
    set_screen(&screen);
    set_console_device(&console);
    // The value is copied into a string because the `setenv` below may invalidate the pointer from
    // `getenv`. An empty optional means SHELL was unset, which TearDown restores as unset and not
    // as an empty string.
    if (const char* s = getenv("SHELL")) shell_ = s;
    setenv("SHELL", "/bin/sh", 1);
  }
  void TearDown() override {
    if (shell_)
      setenv("SHELL", shell_->c_str(), 1);
    else
      unsetenv("SHELL");
    // Both devices are detached before the fixture's members are destroyed, so the machine is not
    // left holding pointers to dead objects.
    set_console_device(nullptr);
    set_screen(nullptr);
    HeapTest::TearDown();
  }

  // A primitive through the function table, on arguments in list notation.
  std::string run(Obj prim, const char* args = "()") {
    return test::call(h(), function_prim(kPrimitives[slot_index(prim)].code), args);
  }
  // EXECUTE with a program name and a command line given as print names
  // (no command line: FALSE).
  std::string execute(const char* program, const char* line = nullptr) {
    Root p(h(), h().intern(program));
    Root l(h(), line ? h().intern(line) : NIL);
    return show(h(), prim_execute(h(), p, l, NIL));
  }
  uint16_t& r(unsigned slot) { return machine_registers()[slot]; }
  uint8_t& byte(uint32_t address) { return machine_memory()[address]; }

  RecordingScreen screen;
  RecordingConsole console;

 private:
  std::optional<std::string> shell_;
};

struct Case {
  const char* args;
  const char* result;
};

// ---- memory, ports, registers (each table runs in order: later rows see
// what earlier rows stored)

TEST_F(MachineTest, MemoryAddressesAndBytes) {
  // The result is the byte held before the call, even when storing: (65536 7) gives 0 and the next
  // row gives 7. Addresses run from 0 to 1048575. A second argument that is not a number from 0 to
  // 255 leaves the byte alone and the call acts as a read. The last two rows show that the
  // neighbours of 65536 were not touched.
  const Case cases[] = {
      {"(1048576)", "FALSE"},       {"(-1)", "FALSE"},          {"(X)", "FALSE"},
      {"(4294967296)", "FALSE"},    {"()", "FALSE"},            {"(1048575)", "0"},
      {"(1048575 255)", "0"},       {"(1048575)", "255"},       {"(65536 7)", "0"},
      {"(65536 256)", "7"},         {"(65536 -1)", "7"},        {"(65536 X)", "7"},
      {"(65536)", "7"},             {"(983040 9)", "0"},        {"(753664 65)", "0"},
      {"(65535)", "0"},             {"(65537)", "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(sym::MEMORY, c.args), c.result) << c.args;
  EXPECT_EQ(byte(0xFFFFF), 255);
  EXPECT_EQ(byte(0x10000), 7);
  EXPECT_EQ(byte(0xF0000), 9);  // high word 15
  EXPECT_EQ(byte(kColourTextBuffer), 'A');
}

TEST_F(MachineTest, PortsReadAndWrite) {
  // Unlike MEMORY, a successful store returns FALSE, not the old value. A value of 256 does not
  // fit a byte, so (97 256) just reads back 42. Ports end at 65535.
  const Case cases[] = {
      {"(97 42)", "FALSE"}, {"(97)", "42"},      {"(97 256)", "42"},   {"(98)", "0"},
      {"(65535 1)", "FALSE"}, {"(65535)", "1"}, {"(65536)", "FALSE"}, {"(65536 3)", "FALSE"},
      {"(-1 3)", "FALSE"},  {"(X 3)", "FALSE"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(sym::PORTIO, c.args), c.result) << c.args;
  EXPECT_EQ(machine_ports()[97], 42);
}

TEST_F(MachineTest, RegisterSlots) {
  // The string is a named local because the table keeps only its `c_str()` pointer, which must
  // stay valid through the loop.
  const std::string load = std::to_string(kLoadSegment);
  // Slots 0 to 9 exist and hold 16-bit values. A store returns FALSE, so a following read row
  // proves it happened; 65536 and -1 are out of range and only read the 65535 stored before.
  const Case cases[] = {
      {"(0)", load.c_str()}, {"(10)", "FALSE"},    {"(10 5)", "FALSE"}, {"(-1)", "FALSE"},
      {"(9)", "0"},          {"(3 65535)", "FALSE"}, {"(3)", "65535"}, {"(3 65536)", "65535"},
      {"(3 -1)", "65535"},   {"(3 0)", "FALSE"},   {"(3)", "0"},       {"(9 1)", "FALSE"},
      {"(9)", "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(sym::REGISTER, c.args), c.result) << c.args;
}

// ---- INTERRUPT

TEST_F(MachineTest, InterruptDateAndTime) {
  platform::LocalTime before = platform::local_time();
  // The high byte of AX selects the service, here the date. The flags start with the carry bit set
  // so that the check below shows the call clearing it.
  r(reg::AX) = 0x2A00;
  r(reg::FLAGS) = 0x0201;
  EXPECT_EQ(run(sym::INTERRUPT, "(33)"), "FALSE");
  EXPECT_EQ(r(reg::FLAGS), 0x0200);  // carry clear, other flags kept
  EXPECT_EQ(r(reg::CX), before.year);
  EXPECT_EQ(r(reg::DX) >> 8, before.month);
  EXPECT_EQ(r(reg::DX) & 0xFF, before.day);
  EXPECT_EQ(r(reg::AX) & 0xFF, before.weekday);
  EXPECT_EQ(r(reg::AX) >> 8, 0x2A);

  r(reg::AX) = 0x2C00;
  r(reg::FLAGS) = 1;
  run(sym::INTERRUPT, "(33)");
  platform::LocalTime after = platform::local_time();
  EXPECT_EQ(r(reg::FLAGS), 0);
  // The time comes back as byte pairs: hour and minute in CX, second and hundredths in DX.
  unsigned hour = r(reg::CX) >> 8, minute = r(reg::CX) & 0xFF, second = r(reg::DX) >> 8,
           hundredths = r(reg::DX) & 0xFF;
  ASSERT_LT(hour, 24u);
  ASSERT_LT(minute, 60u);
  ASSERT_LT(second, 60u);
  ASSERT_LT(hundredths, 100u);
  // Hundredths since midnight, so that times compare as plain integers: 1:02:03.04 gives ((1 * 60
  // + 2) * 60 + 3) * 100 + 4 = 372304.
  auto of_day = [](unsigned h, unsigned m, unsigned s, unsigned c) { return ((h * 60 + m) * 60 + s) * 100 + c; };
  unsigned t = of_day(hour, minute, second, hundredths);
  unsigned t0 = of_day(before.hour, before.minute, before.second, before.hundredths);
  unsigned t1 = of_day(after.hour, after.minute, after.second, after.hundredths);
  if (t1 >= t0) {  // not across midnight
    EXPECT_GE(t, t0);
    EXPECT_LE(t, t1);
  }
}

TEST_F(MachineTest, InterruptVersionVideoAndTicks) {
  r(reg::AX) = 0x3000;
  // Filled with ones so that the zero expected in BX must have been written by the call.
  r(reg::BX) = r(reg::CX) = 0xFFFF;
  run(sym::INTERRUPT, "(33)");
  EXPECT_EQ(r(reg::AX), (kDosMinor << 8) | kDosMajor);
  EXPECT_EQ(r(reg::BX), 0);

  r(reg::AX) = 0x0F00;
  r(reg::BX) = 0x1234;
  r(reg::FLAGS) = 1;
  run(sym::INTERRUPT, "(16)");
  EXPECT_EQ(r(reg::AX), 0x5003);  // 80 columns, mode 3
  EXPECT_EQ(r(reg::BX), 0x0034);  // page 0, BL kept
  EXPECT_EQ(r(reg::FLAGS), 0);

  // High byte 0 asks for the tick count. The low byte starts as FF so that the final check shows
  // it was cleared.
  r(reg::AX) = 0x00FF;
  run(sym::INTERRUPT, "(26)");
  uint32_t ticks = (uint32_t(r(reg::CX)) << 16) | r(reg::DX);
  // The tick counter runs at about 18.2 a second and starts again at midnight; 0x1800B0 is the
  // number of ticks in a day.
  EXPECT_LT(ticks, 0x1800B0u);
  EXPECT_EQ(r(reg::AX) & 0xFF, 0);
}

TEST_F(MachineTest, InterruptCharacterAndStringOutput) {
  r(reg::AX) = 0x0200;
  r(reg::DX) = 'K';
  run(sym::INTERRUPT, "(33)");
  EXPECT_EQ(r(reg::AX) & 0xFF, 'K');

  r(reg::DS) = 0x1000;
  r(reg::DX) = 0x0010;
  const std::string text = "Hi!$x";
  // A real-mode address is segment * 16 + offset, so 1000:0010 is 0x10010. The `$` ends the text
  // and is not shown; the `x` behind it would appear if output ran on.
  for (size_t i = 0; i < text.size(); ++i) byte(0x10010 + i) = static_cast<uint8_t>(text[i]);
  r(reg::AX) = 0x0900;
  run(sym::INTERRUPT, "(33)");
  EXPECT_EQ(r(reg::AX) & 0xFF, '$');

  // The offset wraps inside the segment: 2000:FFFF is followed by 2000:0000.
  r(reg::DS) = 0x2000;
  r(reg::DX) = 0xFFFF;
  byte(0x2FFFF) = 'A';
  byte(0x20000) = 'B';
  byte(0x20001) = '$';
  // This is the byte that plain address arithmetic would reach after 0x2FFFF. A Z in the output
  // would mean the offset had carried into the next segment.
  byte(0x30000) = 'Z';
  r(reg::AX) = 0x0900;
  run(sym::INTERRUPT, "(33)");
  // The console gathers the output of all three calls: K, then Hi!, then AB.
  EXPECT_EQ(console.screen, "KHi!AB");
}

TEST_F(MachineTest, UnprovidedServicesSetCarryAndChangeNothingElse) {
  struct {
    const char* n;
    uint16_t ax;
  } const cases[] = {{"(33)", 0x4C00}, {"(33)", 0x0100}, {"(33)", 0x0000}, {"(16)", 0x0000},
                     {"(26)", 0x0100}, {"(3)", 0x0000},  {"(255)", 0x2A00}, {"(0)", 0x2C00}};
  for (const auto& c : cases) {
    // A different pattern in each register makes an overwritten or swapped one show up. AX is set
    // afterwards because this loop overwrites it.
    for (unsigned s = 0; s < reg::FLAGS; ++s) r(s) = static_cast<uint16_t>(0x1111 * (s + 1));
    r(reg::AX) = c.ax;
    r(reg::FLAGS) = 0x0200;
    auto before = machine_registers();
    EXPECT_EQ(run(sym::INTERRUPT, c.n), "FALSE");
    // The expected state is the earlier snapshot with only the carry bit added to the flags, so a
    // single comparison covers all registers.
    before[reg::FLAGS] = 0x0201;
    EXPECT_EQ(machine_registers(), before) << c.n << " AX=" << c.ax;
  }
  // An argument that is not an interrupt number from 0 to 255 is refused outright: the carry stays
  // clear, unlike for a valid number whose service is not provided.
  for (const char* bad : {"(256)", "(-1)", "(X)", "()"}) {
    r(reg::FLAGS) = 0;
    EXPECT_EQ(run(sym::INTERRUPT, bad), "FALSE");
    EXPECT_EQ(r(reg::FLAGS), 0) << bad;
  }
  EXPECT_EQ(console.screen, "");
}

// ---- TIME

TEST_F(MachineTest, ClockCountsHundredthsFromTheMonthStart) {
  // Days count from 1, so day 2 at 1:02:03.04 is 25 hours and 2 minutes, or 1502 * 6000 + 304 =
  // 9012304. The last row is one less than 31 days of 8640000 hundredths.
  struct {
    int day, hour, minute, second, hundredths;
    uint32_t count;
  } const cases[] = {
      {1, 0, 0, 0, 0, 0},
      {1, 0, 0, 0, 99, 99},
      {1, 0, 0, 59, 0, 5900},
      {1, 0, 1, 0, 0, 6000},
      {2, 1, 2, 3, 4, ((24u + 1) * 60 + 2) * 6000 + 304},
      {31, 23, 59, 59, 99, 267839999},
  };
  for (const auto& c : cases) {
    platform::LocalTime t;
    t.day = c.day;
    t.hour = c.hour;
    t.minute = c.minute;
    t.second = c.second;
    t.hundredths = c.hundredths;
    EXPECT_EQ(clock_count(t), c.count) << c.day << " " << c.hour << ":" << c.minute;
  }
}

TEST_F(MachineTest, TimeRestartThenElapsed) {
  uint32_t c0 = clock_count(platform::local_time());
  EXPECT_EQ(run(sym::TIME, "(TRUE)"), "FALSE");
  uint32_t c1 = clock_count(platform::local_time());
  uint32_t ref = 0;
  // The reference is stored as four bytes, lowest first. It must lie between the clock readings
  // taken before and after the restart.
  for (int i = 0; i < 4; ++i) ref |= uint32_t(h().sbb(static_cast<uint16_t>(sb::clock_reference + i))) << (8 * i);
  EXPECT_GE(ref, c0);
  EXPECT_LE(ref, c1);
  long long elapsed = std::stoll(run(sym::TIME));
  EXPECT_GE(elapsed, 0);
  EXPECT_LT(elapsed, 100);

  // A reference ahead of the clock: the difference is taken modulo 2^32.
  for (int i = 0; i < 4; ++i) h().sbb(static_cast<uint16_t>(sb::clock_reference + i)) = 0xFF;
  uint32_t before = clock_count(platform::local_time());
  long long wrapped = std::stoll(run(sym::TIME, "(FALSE)"));
  uint32_t after = clock_count(platform::local_time());
  // Four FF bytes make the reference 2^32 - 1, which is -1 modulo 2^32, so the elapsed count is
  // the current count plus 1.
  EXPECT_GE(wrapped, before + 1LL);
  EXPECT_LE(wrapped, after + 1LL);
}

// ---- the screen

TEST_F(MachineTest, CursorAndClearScreenOnATerminal) {
  screen.is_present = true;
  h().sbw(sb::console_column) = 33;
  EXPECT_EQ(run(sym::CURSOR), "0");
  EXPECT_EQ(run(sym::CURSOR, "(3 10)"), "3");
  // CURSOR counts rows and columns from 0 while the terminal sequence counts from 1, so (3 10) is
  // sent as 4;11. The console's own column has to follow, as the next check shows.
  EXPECT_EQ(screen.out, "\033[4;11H");
  EXPECT_EQ(h().sbw(sb::console_column), 10);
  // Row 25 and column 80 are just past the edge, and the others are negative, incomplete or not
  // numbers. Each returns the current row and sends nothing, which the output check after (24 79)
  // confirms.
  for (const char* stays : {"(25 0)", "(2 80)", "(-1 0)", "(2)", "()", "(X 1)"}) {
    EXPECT_EQ(run(sym::CURSOR, stays), "3") << stays;
  }
  EXPECT_EQ(run(sym::CURSOR, "(24 79)"), "24");
  EXPECT_EQ(screen.out, "\033[4;11H\033[25;80H");
  EXPECT_EQ(h().sbw(sb::console_column), 79);

  screen.out.clear();
  EXPECT_EQ(run(sym::CLRSCRN), "TRUE");
  EXPECT_EQ(screen.out, "\033[2J\033[H");
  EXPECT_EQ(h().sbw(sb::console_column), 0);
  EXPECT_EQ(run(sym::CURSOR), "0");
}

TEST_F(MachineTest, CursorAndClearScreenWithoutATerminal) {
  // A nonzero column shows that the refused calls leave the console's column alone as well.
  h().sbw(sb::console_column) = 5;
  EXPECT_EQ(run(sym::CURSOR, "(3 10)"), "FALSE");
  EXPECT_EQ(run(sym::CURSOR), "FALSE");
  EXPECT_EQ(run(sym::CLRSCRN), "FALSE");
  EXPECT_EQ(screen.out, "");
  EXPECT_EQ(h().sbw(sb::console_column), 5);
}

// ---- the gauge

TEST_F(MachineTest, GaugeColumn) {
  // With k = (free + 2) / 2048 rounded down, the expected column is 22 + (k + 1) / 2, held at 78.
  // So 4094 gives k = 2 and column 23, and 6142 gives k = 3 and column 24. The largest value
  // checks that the limit holds far beyond the scale.
  const struct {
    uint32_t free;
    unsigned column;
  } cases[] = {
      {0, 22},   {2045, 22},  {2046, 23},           {4094, 23},           {6142, 24},
      {8190, 24}, {2048 * 110 - 2, 77}, {2048 * 111 - 2, 78}, {2048 * 112 - 2, 78}, {4000000000u, 78},
  };
  for (const auto& c : cases) EXPECT_EQ(gauge_column(c.free), c.column) << c.free;
}

TEST_F(MachineTest, GaugeDrawsIntoBothBuffers) {
  screen.is_present = true;
  // Each text cell takes two bytes, the character and then its attribute, hence the factor 2 here
  // and the `+ 1` for attributes below.
  const uint32_t row = 2 * kGaugeRow * kTextColumns;
  for (uint32_t buffer : {kColourTextBuffer, kMonoTextBuffer}) {
    // Column 0 is not part of the gauge, so this X must survive the drawing and also be copied to
    // the terminal.
    byte(buffer + row) = 'X';
    for (unsigned c = 0; c < kTextColumns; ++c) byte(buffer + row + 2 * c + 1) = 0x07;
  }
  draw_gauge(h());  // off: nothing
  EXPECT_EQ(byte(kColourTextBuffer + row + 2 * 79), 0);
  EXPECT_EQ(screen.out, "");

  EXPECT_EQ(show(h(), function_prim(kGaugeOnCode)(h(), NIL, NIL, NIL)), "FALSE");
  EXPECT_TRUE(h().gauge_on);
  // Worked out right before the draw, so that both use the same amount of free memory.
  const unsigned b = gauge_column(h().free_total());
  draw_gauge(h());
  std::string shown;
  for (uint32_t buffer : {kColourTextBuffer, kMonoTextBuffer}) {
    std::string chars;
    for (unsigned c = 0; c < kTextColumns; ++c) {
      chars += static_cast<char>(byte(buffer + row + 2 * c));
      EXPECT_EQ(byte(buffer + row + 2 * c + 1), 0x07) << "attribute of column " << c;
    }
    // Column 0 keeps its X, columns 1 to b - 1 are zero, the block stands at column b and dots
    // fill the rest. With b = 30 that is 1 + 29 + 1 + 49 = 80 cells.
    EXPECT_EQ(chars, "X" + std::string(b - 1, '\0') + "\xDB" + std::string(79 - b, '.')) << std::hex << buffer;
  }
  // Rows around it are untouched.
  EXPECT_EQ(byte(kColourTextBuffer + row - 2), 0);
  EXPECT_EQ(byte(kColourTextBuffer + row + 160), 0);
  // The terminal copy saves the cursor with ESC 7 and restores it with ESC 8, so drawing does not
  // disturb the user's position. Zero cells are sent as spaces and the block as `#`. An octal
  // escape takes at most three digits, so `\0337` is ESC followed by the digit 7.
  EXPECT_EQ(screen.out, "\0337\033[5;1HX" + std::string(b - 1, ' ') + "#" + std::string(79 - b, '.') + "\0338");

  EXPECT_EQ(show(h(), function_prim(kGaugeOffCode)(h(), NIL, NIL, NIL)), "FALSE");
  EXPECT_FALSE(h().gauge_on);
}

// Once the heap carries the collector's hook, a collection draws the gauge.
template <class H>
bool heap_has_gauge_hook(H&) {
  // The heap type has to be a template parameter: a missing member then makes the expression false
  // instead of stopping the compilation.
  return requires(H& x) { x.draw_gauge; };
}

TEST_F(MachineTest, CollectionDrawsTheGaugeThroughTheHook) {
  if (!heap_has_gauge_hook(h())) GTEST_SKIP() << "the heap has no gauge hook";
  install_gauge(h());
  h().gauge_on = true;
  h().collect();
  // The block goes no further than column 78, so column 79 holds a dot whatever amount is free. No
  // terminal is present in this test, so the text buffers are filled without one.
  EXPECT_EQ(byte(kColourTextBuffer + 2 * kGaugeRow * kTextColumns + 2 * 79), '.');
  EXPECT_EQ(byte(kMonoTextBuffer + 2 * kGaugeRow * kTextColumns + 2 * 79), '.');
}

// ---- EXECUTE

TEST_F(MachineTest, ExecuteResults) {
  // A program that runs to its end gives its exit status, and one that cannot be started gives
  // FALSE. Death by signal gives a number above 255: 1 * 256 + 2 = 258 for INT and 2 * 256 + 15 =
  // 527 for TERM. The command interpreter's name is matched without regard to case, with or
  // without the backslash or .COM, and its /C text goes to a shell, so `false ; true` yields 0.
  struct {
    const char* program;
    const char* line;
    const char* result;
  } const cases[] = {
      {"true", nullptr, "0"},
      {"false", nullptr, "1"},
      {"kai-no-such-program", nullptr, "FALSE"},
      {"kai-no-such-program", "x", "FALSE"},
      {"", nullptr, "FALSE"},
      {"test", "7 -eq 7", "0"},
      {"test", "  7  -eq   7 ", "0"},  // runs of spaces separate words
      {"test", "7 -eq 8", "1"},
      {"false", "; true", "1"},  // no shell: the words are only arguments
      {"\\COMMAND.COM", "/C exit 7", "7"},
      {"command.com", "/c exit 3", "3"},
      {"COMMAND", "  /C   exit 4", "4"},
      {"\\command", "/Cexit 5", "5"},
      {"\\COMMAND.COM", "/C false ; true", "0"},
      {"\\COMMAND.COM", "/C", "0"},
      {"\\COMMAND.COM", "/C kill -INT $$", "258"},   // 1 * 256 + the signal
      {"\\COMMAND.COM", "/C kill -TERM $$", "527"},  // 2 * 256 + the signal
      {"COMMAND.EXE", "/C exit 7", "FALSE"},       // an ordinary (missing) program
  };
  for (const auto& c : cases)
    EXPECT_EQ(execute(c.program, c.line), c.result) << c.program << " " << (c.line ? c.line : "");
}

TEST_F(MachineTest, ExecuteShellFromTheEnvironment) {
  // An unset or empty SHELL still leads to a working shell. Using `true` and `false` as shells
  // shows which program was started, since they ignore their arguments and return a fixed status.
  struct {
    const char* shell;  // nullptr: unset
    const char* line;
    const char* result;
  } const cases[] = {
      {nullptr, "/C exit 7", "7"},
      {"", "/C exit 6", "6"},
      {"/bin/sh", "/C exit 8", "8"},
      {"false", nullptr, "1"},        // no /C: the shell on its own
      {"false", "/X exit 7", "1"},    // other switches do not make a command
      {"true", "/C exit 7", "0"},     // the shell named by $SHELL runs it
      {"kai-no-such-shell", "/C exit 7", "FALSE"},
  };
  for (const auto& c : cases) {
    if (c.shell)
      setenv("SHELL", c.shell, 1);
    else
      unsetenv("SHELL");
    EXPECT_EQ(execute("\\COMMAND.COM", c.line), c.result) << (c.shell ? c.shell : "(unset)") << " " << c.line;
  }
}

TEST_F(MachineTest, ExecuteArguments) {
  // A number or a list is refused both as program and as command line, whereas a symbol such as
  // TRUE is accepted as the command line.
  EXPECT_EQ(run(sym::EXECUTE, "(X 12)"), "FALSE");
  EXPECT_EQ(run(sym::EXECUTE, "(12)"), "FALSE");
  EXPECT_EQ(run(sym::EXECUTE, "(\"true\" (A))"), "FALSE");
  EXPECT_EQ(run(sym::EXECUTE, "((\"true\"))"), "FALSE");
  EXPECT_EQ(run(sym::EXECUTE, "(\"true\" TRUE)"), "0");
  // The longest command line allowed and one character more. `true` ignores its arguments, so 0
  // shows that the program was really started.
  EXPECT_EQ(execute("true", std::string(kCommandTailMax, 'x').c_str()), "0");
  EXPECT_EQ(execute("true", std::string(kCommandTailMax + 1, 'x').c_str()), "FALSE");
}

TEST_F(MachineTest, ExecuteKeepsTheHeap) {
  const char* text = "(A (B 70000) -5 \"x y\" 123456789012345678901234567890)";
  Root keep(h(), build(h(), text));
  Root kept(h(), h().intern("KEPT"));
  {
    Obj v = build(h(), "(1 2 3)");
    h().value(kept) = v;
  }
  for (const char* line : {"/C exit 0", "/C exit 1"}) {
    execute("\\COMMAND.COM", line);
    ASSERT_EQ(verify(h()), "") << line;
    EXPECT_EQ(show(h(), keep), text);
    EXPECT_EQ(show(h(), h().value(kept)), "(1 2 3)");
    EXPECT_LE(h().sbw(sb::free_atoms_then) - h().atom_gap(), kWordBytes) << "only the result's slot taken since";
    EXPECT_EQ(h().sbw(sb::free_names_then), h().free_names());
    EXPECT_EQ(h().sbw(sb::free_lists_then), h().free_lists());
    EXPECT_GE(h().atom_gap(), kMinAtomGap);
    EXPECT_GE(h().stack_gap(), kMinStackGap);
  }
  EXPECT_EQ(execute("kai-no-such-program"), "FALSE");
  ASSERT_EQ(verify(h()), "");
  EXPECT_EQ(show(h(), keep), text);
}

}  // namespace
}  // namespace kai
