// Test support for input and output: a console device that plays a script
// and records the screen, and a fixture that registers the I/O primitives,
// installs that device and runs each test in a scratch directory (the
// current drive) that is removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "interp/eval/errors.h"
#include "interp/io/console.h"
#include "interp/io/files.h"
#include "interp/io/io.h"
#include "interp/platform/terminal.h"
#include "interp/prims/table.h"
#include "tests/unit/support.h"

namespace kai::test {

struct ScriptedConsole : ConsoleDevice {
  std::deque<std::string> lines;  // what line input returns, in order
  std::deque<int> keys;           // what a key read waits for and gets
  std::deque<int> typed;          // keys a poll finds (typed while a program runs)
  bool waiting = false;           // the answer of input_waiting
  std::string screen;             // everything written to the screen
  std::string printer;            // everything sent to the printer device
  int line_reads = 0, polls = 0;
  bool continues = false;

  int read_line(char* buf, size_t max) override {
    if (lines.empty()) return -1;
    ++line_reads;
    std::string& l = lines.front();
    size_t n = l.size() < max ? l.size() : max;  // a longer line arrives in pieces
    std::memcpy(buf, l.data(), n);
    continues = n < l.size();
    if (continues)
      l.erase(0, n);
    else
      lines.pop_front();
    return static_cast<int>(n);
  }
  bool line_continues() override { return continues; }
  int read_key() override {
    if (keys.empty()) return -1;
    int k = keys.front();
    keys.pop_front();
    return k;
  }
  int poll_key() override {
    ++polls;
    if (typed.empty()) return -1;
    int k = typed.front();
    typed.pop_front();
    return k;
  }
  bool input_waiting() override { return waiting; }
  void write(uint8_t c) override { screen += static_cast<char>(c); }
  void print(uint8_t c) override { printer += static_cast<char>(c); }
};

class IoTest : public HeapTest {
 protected:
  void SetUp() override {
    HeapTest::SetUp();
    register_io_primitives();
    reset_io_state();
    set_console_device(&con);
    // As the built-in DRIVER starts: console input and output, no echo.
    h().value(sym::RDS) = NIL;
    h().value(sym::WRS) = NIL;
    h().value(sym::ECHO) = NIL;
    old_dir_ = std::filesystem::current_path();
    std::string tmpl = (std::filesystem::temp_directory_path() / "kai-io-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    close_all_files(h());
    set_console_device(nullptr);
    std::filesystem::current_path(old_dir_);
    std::filesystem::remove_all(dir);
    HeapTest::TearDown();
  }

  // Calls a primitive by its symbol on arguments in list notation.
  std::string run(Obj prim, const char* args = "()") {
    return call(h(), function_prim(kPrimitives[slot_index(prim)].code), args);
  }
  // The raw result, for tests that look at the object itself.
  Obj raw(Obj prim, const char* args = "()") {
    Root list(h(), build(h(), args));
    Args a = spread(h(), list);
    return function_prim(kPrimitives[slot_index(prim)].code)(h(), a.a1, a.a2, a.rest);
  }
  void set(Obj symbol, Obj value) { h().value(symbol) = value; }

  void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
  }
  std::string read_file(const std::string& name) {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool exists(const std::string& name) { return std::filesystem::exists(dir + "/" + name); }
  // The file records now open.
  int records() { return (h().name_area() - h().sbw(sb::file_area)) / fr::size; }
  // How often an error message has been shown on the console.
  int shown(const char* message) {
    std::string m = std::string("\r\n") + message;
    int n = 0;
    for (size_t at = con.screen.find(m); at != std::string::npos; at = con.screen.find(m, at + 1)) ++n;
    return n;
  }
  int eofs() {
    int n = 0;
    for (const HookCall& c : calls_) n += c.fn == sym::EOF_;
    return n;
  }

  ScriptedConsole con;
  std::string dir;

 private:
  std::filesystem::path old_dir_;
};

}  // namespace kai::test
