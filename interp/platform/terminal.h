// The terminal and the printer device: what the console services stand on.
//
// Standard input may be a terminal or a pipe (or a file).
// - On a terminal, the console switches to raw mode at its first use and
//   stays there until the program ends or leave_raw_mode() is called; the
//   terminal is restored at exit and on the signals that end or stop the
//   program. Lines are read with the editor below, keys are read singly
//   without echo, and a poll takes a key only when one has been typed.
// - From a pipe, lines and keys are taken as they come; the poll never takes
//   anything (nothing piped in is lost to it) and always reports no key.
// Console output to a terminal is written as it is (the interpreter writes
// CR LF line ends); to anything else, a CR LF pair is written as LF alone so
// that the text is ordinary.
//
// Keys: plain keys are their byte (Enter is 13, also from a pipe). Cursor and
// function keys are kExtendedKey plus their second code in the PC keyboard's
// numbering (up 72, down 80, left 75, right 77, home 71, end 79, page up 73,
// page down 81, insert 82, delete 83, F1..F10 59..68).
#pragma once

#include <cstddef>
#include <cstdint>

namespace kai::platform {

constexpr int kNoKey = -1;           // poll: nothing is waiting
constexpr int kEndOfInput = -1;      // read: standard input has ended
constexpr int kExtendedKey = 0x100;  // added to the second code of a cursor or function key
constexpr size_t kLineMax = 255;     // longest console line

// Reads one line of at most `max` characters (no line end, not terminated)
// into buf and returns its length, or kEndOfInput when input has ended
// before any character. On a terminal the line is edited: left/right,
// home/end (also Ctrl-A/Ctrl-E), backspace/delete, up/down through the
// earlier lines of the session, Esc clears the line, Ctrl-D on an empty line
// ends input. The text is echoed and so is the CR of its end (the cursor
// returns to column 0); the line feed is the caller's. A line longer than
// `max` arrives in pieces, each but the last followed by line_continues()
// true: piped, each is echoed as it comes (without the CR but for the last);
// edited, the whole line is shown while it is typed, and the pieces come
// with no further echo. A piped CR, LF or CR LF ends a line.
int read_line(char* buf, size_t max);
// True when the last line read was a piece of a longer line.
bool line_continues();
// Waits for one key without echo; kEndOfInput when input has ended.
int read_key();
// A key typed on the terminal if there is one, else kNoKey; never waits.
// From a pipe always kNoKey.
int poll_key();
// True when a read would find input at once (on a terminal: a key has been
// typed; from a pipe: data or the end of input is there). Takes nothing.
bool input_waiting();

// One byte of console output.
void write_console(uint8_t c);
// Pushes buffered console output out (done before every wait for input).
void flush_console();
// One byte for the printer device: appended to the file named by the
// environment variable KAI_PRINTER, dropped when it is unset.
void write_printer(uint8_t c);

// Called (outside any signal handler) when a signal interrupts a wait for
// console input, before the wait goes on; the top level answers the break
// key there. It may throw; a line being edited is shown again after it.
void set_wait_interrupted_hook(void (*hook)());

// Gives the terminal back in the mode it had (for a child program); the
// next console read or poll takes raw mode again.
void leave_raw_mode();
// Everything the program's end does to the console: the last output is
// written out, the printer file flushed, the terminal restored. Also run
// at exit.
void finish_console();
// Makes the file at `path` standard input (for a batch run); false when it
// cannot be opened, with errno telling why.
bool use_input_file(const char* path);
// Forgets what is known about standard input and output (read-ahead bytes,
// whether each is a terminal), for when they have been replaced.
void reopen_console();

}  // namespace kai::platform
