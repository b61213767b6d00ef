// The console services: keyboard poll, keystroke read, status probe, the
// console line buffer, console and printer output, messages and the bell.
//
// The console line buffer lives in the system block at sb::console_line:
// the read index, the count, up to 255 characters and the CR after them.
// The keyboard look-ahead is sb::pending_key (0 when empty). Every service
// reaches the keyboard and screen through a ConsoleDevice, the terminal of
// the platform unless a test installs its own.
//
// When standard input ends at the console (a line read or a keystroke read
// finds nothing more) the program ends as SYSTEM does: LeaveProgram is
// thrown.
#pragma once

#include <cstddef>
#include <cstdint>

#include "interp/memory/heap.h"

namespace kai {

// What the console services stand on.
class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;
  // An edited, echoed line of at most `max` characters into buf (its length,
  // or -1 when input has ended); the echo ends with a CR, not a line feed.
  virtual int read_line(char* buf, size_t max) = 0;
  // True when the last line read is a piece of a longer (piped) line that
  // goes on: no CR was echoed, and the next read_line brings the rest.
  virtual bool line_continues() { return false; }
  // Waits for a key without echo: a byte, or platform::kExtendedKey plus the
  // second code of a cursor or function key; -1 when input has ended.
  virtual int read_key() = 0;
  // A key if one has been typed, else -1; never takes piped input.
  virtual int poll_key() = 0;
  // True when a read would find input at once; takes nothing.
  virtual bool input_waiting() = 0;
  virtual void write(uint8_t c) = 0;  // the screen
  virtual void print(uint8_t c) = 0;  // the printer device
};

// Installs a device; nullptr puts the platform terminal back.
void set_console_device(ConsoleDevice* device);

// The column rule, shared with the printer: CR returns to 0, backspace steps
// back (not below 0), form feed and every code from 32 up except 127 advance
// by one, other control codes leave the column as it is.
uint16_t next_column(uint16_t col, uint8_t c);

// Keyboard poll without waiting or echo: -1 for no key, else 0..255. An
// extended key is 255 and its second code comes with the next poll.
int keyboard_poll(Heap& h);
// The keyboard look-ahead if it holds a key, else a key waited for.
int keystroke(Heap& h);
// True when a key is held or waiting; a key found is kept as the look-ahead.
bool console_status(Heap& h);
// The next character of the console line buffer (a new line is read when
// the last one is used up), 7 bits, through the input translation table. A
// piped line longer than the buffer is read piece by piece with no CR
// between the pieces, so its tokens are not split.
uint8_t console_line_char(Heap& h);
// The top level's discarding of a partly read line: the next console line
// character reads a new line.
void discard_console_line(Heap& h);

// Console output of one character: poll for Ctrl-S (when READCHAR's value is
// not FALSE and interrupt characters exist), pause on Ctrl-S until a key,
// keep the console column, translate, write.
void console_char(Heap& h, uint8_t c);
// A 0-terminated text through console output, without the poll, whatever
// the output destination is.
void console_message(Heap& h, const char* text);
// Printer output: the printer column and the printer device.
void printer_char(Heap& h, uint8_t c);
// The bell character through console output (nothing when it is 0).
void console_bell(Heap& h);

// What to do when the break key (a signal) interrupts a wait for console
// input: the top level asks whether to leave the program. Runs before the
// wait goes on; it may throw.
void set_break_answer(void (*answer)(Heap& h));

// With `on`, the first time console line input ends the reader gets an end
// of input (code 0) in place of leaving the program; every later read leaves
// as usual. Batch runs use it to see a statement cut off by the end.
void set_console_end_as_eof(bool on);
// True once console line input has ended under set_console_end_as_eof.
bool console_input_ended();

// Forgets a half-delivered extended key (start-up state).
void reset_console();

}  // namespace kai
