// The error path, the interrupt poll and the stack check.
//
// Every error the interpreter detects is reported the same way: a line end
// and a fixed message on the console, then BREAK applied to the error's
// argument list in the dynamic context of the failing operation; what BREAK
// returns becomes the value of the failed operation.
//
// This unit sits below the reader, printer, console and files, which all
// report errors and poll the keyboard, and above the primitives; it reaches
// the console and the top level only through the services they set at
// start-up (set_error_console, set_break_key_answer), and BREAK through the
// heap's apply hook.
#pragma once

#include "interp/memory/heap.h"

namespace kai {

// The message texts.
inline constexpr const char* kMsgInterrupt = "Interrupt";
inline constexpr const char* kMsgEndOfFile = "End-Of-File";
inline constexpr const char* kMsgZeroDivide = "Zero Divide";
inline constexpr const char* kMsgDirectoryFull = "Directory Full";
inline constexpr const char* kMsgDiskFull = "Disk Full";
inline constexpr const char* kMsgMemoryExhausted = "Memory Space Exhausted";

// Writes CR LF and the message to the console, then applies BREAK to
// break_args (a list) and returns its value.
Obj raise_error(Heap& h, const char* message, Obj break_args);

// Run every 100 counted evaluation steps and after every token read: reloads
// the countdown, polls the keyboard when polling is enabled, raises
// "Interrupt" for an interrupt character and keeps any other key as the
// keyboard look-ahead.
void interrupt_poll(Heap& h);

// The stack check of the evaluator, reader and printer: makes room when the
// gap between the stacks is 512 bytes or less (or the native stack runs
// deep), or reports exhaustion.
void stack_check(Heap& h);

// The console's message output (a 0-terminated text, without the poll) and
// its keyboard poll (-1 for no key, else 0..255). Until they are set, a
// message goes nowhere and the poll finds no key.
using MessageFn = void (*)(Heap&, const char* text);
using PollFn = int (*)(Heap&);
void set_error_console(MessageFn message, PollFn poll);

// What the poll does first: the top level's question after the break key
// (it may leave the program). Nothing until it is set.
void set_break_key_answer(void (*answer)(Heap&));

}  // namespace kai
