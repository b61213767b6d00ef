// Machine access on a host that has no PC underneath: an emulated first
// megabyte of memory (with the two text video buffers), a 64 K port space,
// the ten-slot register image and a small set of DOS and BIOS services on
// it, child programs, the clock, the cursor and the screen, and the memory
// gauge.
//
// The emulated machine lives outside the cell memory, once per program:
// memory, ports and registers start as reset_machine() leaves them.
//
// Screen controls (CURSOR, CLRSCRN and the gauge's on-screen row) go to a
// Screen: by default the terminal when standard output is one, else none.
// Without a screen CURSOR and CLRSCRN answer FALSE and write nothing, as
// they do without a suitable video BIOS.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "interp/memory/heap.h"
#include "interp/platform/clock.h"

namespace kai {

constexpr uint32_t kMachineMemoryBytes = uint32_t(1) << 20;
constexpr uint32_t kColourTextBuffer = 0xB8000;
constexpr uint32_t kMonoTextBuffer = 0xB0000;
constexpr unsigned kTextColumns = 80, kTextRows = 25;
constexpr unsigned kGaugeRow = 4;
constexpr uint8_t kGaugeBlock = 219;  // the solid block of the PC character set

// Register slots.
namespace reg {
enum : unsigned { AX, BX, CX, DX, SI, DI, BP, DS, ES, FLAGS, count };
}
constexpr uint16_t kCarryFlag = 1;
// The segment slot 0 holds at start, where the program is taken to be loaded.
constexpr uint16_t kLoadSegment = 0x1000;
// The version INT 21h AH=30h reports: 5.0.
constexpr uint8_t kDosMajor = 5, kDosMinor = 0;
// The longest command line EXECUTE passes (the command tail); longer ones
// are refused.
constexpr size_t kCommandTailMax = 126;

std::array<uint8_t, kMachineMemoryBytes>& machine_memory();
std::array<uint8_t, 65536>& machine_ports();
std::array<uint16_t, reg::count>& machine_registers();
// Memory and ports zero, slot 0 the load segment and the other slots zero,
// the cursor row 0.
void reset_machine();

// Where screen controls are written.
class Screen {
 public:
  virtual ~Screen() = default;
  virtual bool present() = 0;
  virtual void write(const char* bytes, size_t n) = 0;
};
// Installs a screen; nullptr puts the terminal back.
void set_screen(Screen* screen);

// The clock TIME keeps: hundredths of a second since midnight at the start
// of the current month.
uint32_t clock_count(const platform::LocalTime& t);

// The gauge's block column for a free amount counted as RECLAIM counts it.
unsigned gauge_column(uint32_t free_bytes);
// Draws the gauge into both text buffers (and on the screen) when it is on.
void draw_gauge(Heap& h);
// Gives the collector the gauge to draw, where the heap has a hook for it.
void install_gauge(Heap& h);

Obj prim_memory(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_portio(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_register(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_interrupt(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_execute(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_time(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_cursor(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_clrscrn(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_gauge_on(Heap& h, Obj a1, Obj a2, Obj rest);
Obj prim_gauge_off(Heap& h, Obj a1, Obj a2, Obj rest);

// Puts MEMORY, PORTIO, REGISTER, INTERRUPT, EXECUTE, CLRSCRN, CURSOR, TIME
// and the two gauge entries into the primitive table. Calling it again
// changes nothing.
void register_machine_primitives();

// A safe run (--safe), for files from elsewhere: EXECUTE (and so DOS), the
// writes of MEMORY, PORTIO and REGISTER, and INTERRUPT are refused through
// the error path, naming the primitive; reading stays allowed.
void set_safe_mode(bool on);

}  // namespace kai
