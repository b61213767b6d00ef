#include "fuzz/entries.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "interp/eval/eval.h"
#include "interp/eval/toplevel.h"
#include "interp/io/console.h"
#include "interp/io/files.h"
#include "interp/io/io.h"
#include "interp/io/machine.h"
#include "interp/io/printer.h"
#include "interp/io/reader.h"
#include "interp/io/workspace.h"
#include "interp/memory/collector.h"
#include "interp/memory/heap.h"
#include "interp/memory/image.h"
#include "interp/platform/stack.h"
#include "interp/prims/table.h"

namespace kai::fuzz {

namespace {

// Ends a run that has done its share of work; never escapes an entry.
struct StepLimit {};

// The console of a fuzz run: output goes nowhere, keystrokes find the end
// of input (so prompts and menus leave the program), and console lines come
// from the input text when there is one. Each keyboard poll (one per 100
// evaluation steps) counts; past the limit the run is stopped.
struct FuzzConsole : ConsoleDevice {
  std::vector<std::string> lines;
  size_t next = 0, at = 0;  // the line being delivered and the position in it
  bool continues = false;
  long polls = 0, poll_limit = -1;

  int read_line(char* buf, size_t max) override {
    if (next >= lines.size()) return -1;
    const std::string& l = lines[next];
    size_t n = std::min(max, l.size() - at);
    std::memcpy(buf, l.data() + at, n);
    at += n;
    continues = at < l.size();
    if (!continues) ++next, at = 0;
    return static_cast<int>(n);
  }
  bool line_continues() override { return continues; }
  int read_key() override { return -1; }
  int poll_key() override {
    if (poll_limit >= 0 && ++polls > poll_limit) throw StepLimit{};
    return -1;
  }
  bool input_waiting() override { return false; }
  void write(uint8_t) override {}
  void print(uint8_t) override {}
};

// Every run works in one scratch directory (the current drive), made at the
// first run and emptied at the start of each; the caller's directory comes
// back at the end of the run.
class Scratch {
 public:
  Scratch() : caller_(std::filesystem::current_path()) {
    static std::string dir;
    if (dir.empty()) {
      std::string tmpl = (std::filesystem::temp_directory_path() / "kai-fuzz-XXXXXX").string();
      if (!mkdtemp(tmpl.data())) std::abort();
      dir = tmpl;
    }
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
    std::filesystem::current_path(dir);
  }
  ~Scratch() { std::filesystem::current_path(caller_); }

 private:
  std::filesystem::path caller_;
};

void fault(const char* what, const std::string& detail) {
  std::fprintf(stderr, "kai fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

// The heap must be sound, and stay sound through a collection.
void check_heap(Heap& h, const char* where) {
  std::string v = verify(h);
  if (!v.empty()) fault(where, v);
  try {
    h.collect();
  } catch (const MemoryExhausted&) {
    return;  // a full heap is an answer, not a fault
  }
  v = verify(h);
  if (!v.empty()) fault(where, "after a collection: " + v);
}

// A fresh interpreter with the evaluator, the I/O and top-level primitives
// and the fuzz console.
void prepare(Heap& h, FuzzConsole& con) {
  set_console_device(&con);
  init_fresh(h);
  install_evaluator(h);
  register_io_primitives();
  register_toplevel_primitives();
  reset_io_state();
  reset_reader();
  h.max_eval_depth = 400;
  // As the built-in DRIVER starts: console input and output, no echo.
  h.value(sym::RDS) = NIL;
  h.value(sym::WRS) = NIL;
  h.value(sym::ECHO) = NIL;
}

void finish(Heap& h) {
  try {
    close_all_files(h);
  } catch (...) {
  }
  set_console_device(nullptr);
}

Obj call(Heap& h, PrimFn fn, Obj a1 = NIL, Obj a2 = NIL, Obj rest = NIL) { return fn(h, a1, a2, rest); }

// ---- reader

ApplyHook g_next_apply = nullptr;
int g_eofs = 0;

// EOF ends the reading: the read returns NIL and the loop stops; an EOF met
// again and again inside one read stops the run.
Obj eof_watch(Heap& h, Obj fn, Obj args) {
  if (fn == sym::EOF_) {
    if (++g_eofs > 64) throw StepLimit{};
    return NIL;
  }
  return g_next_apply(h, fn, args);
}

void watch_eof(Heap& h) {
  g_next_apply = h.apply;
  h.apply = eof_watch;
  g_eofs = 0;
}

// Runs body past the ends a run may meet (exhaustion, leaving the program,
// a new heap, the step limit); true when the body ran to its own end.
template <class F>
bool ran_through(F&& body) {
  try {
    body();
    return true;
  } catch (const MemoryExhausted&) {
  } catch (const LeaveProgram&) {
  } catch (const RestartTopLevel&) {
  } catch (const InsufficientMemory&) {
  } catch (const StepLimit&) {
  }
  return false;
}

struct Run {
  const uint8_t* data;
  size_t size;
};

int reader_body(void* p) {
  const Run& in = *static_cast<Run*>(p);
  Scratch scratch;
  auto heap = std::make_unique<Heap>();
  Heap& h = *heap;
  FuzzConsole con;
  con.poll_limit = 100000;
  bool sound = ran_through([&] {
    prepare(h, con);
    watch_eof(h);
    uint8_t mix = in.size ? in.data[0] : 0;
    {
      std::ofstream out("IN.TXT", std::ios::binary);
      if (in.size > 1) out.write(reinterpret_cast<const char*>(in.data + 1), static_cast<std::streamsize>(in.size - 1));
    }
    Root name(h, h.intern("IN"));
    Root ext(h, h.intern("TXT"));
    call(h, prim_rds, name, ext);
    if (h.value(sym::RDS) == NIL) fault("reader", "RDS did not open the input file");
    for (size_t i = 0; g_eofs == 0 && i < 4 * in.size + 16; ++i) {
      switch ((mix >> (2 * (i % 4))) & 3) {
        case 0:
        case 3:
          call(h, prim_read);
          break;
        case 1:
          call(h, prim_scan);
          break;
        case 2:
          call(h, prim_readchar);
          break;
      }
      if (h.value(sym::RDS) == NIL) break;  // input went back to the console
    }
  });
  if (sound) check_heap(h, "reader");
  finish(h);
  return 0;
}

// The deeper targets run on a stack that holds the evaluation depth allowed.
[[maybe_unused]] constexpr size_t kStack = size_t(256) << 20;

// ---- surface

std::vector<uint8_t> load_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The shipped workspace the surface and image targets start from.
std::string workspace_path() {
  const char* path = std::getenv("KAI_FUZZ_WORKSPACE");
  return path && *path ? path : KAI_FUZZ_DEFAULT_WORKSPACE;
}

const std::vector<uint8_t>& workspace_bytes() {
  static std::vector<uint8_t> bytes = [] {
    std::string p = workspace_path();
    std::vector<uint8_t> b = load_file(p.c_str());
    if (b.empty()) fault("surface", "no workspace at " + p);
    return b;
  }();
  return bytes;
}

int surface_body(void* p) {
  const Run& in = *static_cast<Run*>(p);
  Scratch scratch;
  auto heap = std::make_unique<Heap>();
  Heap& h = *heap;
  FuzzConsole con;
  con.poll_limit = 5000;  // half a million evaluation steps
  std::string line;
  for (size_t i = 0; i < in.size; ++i) {
    char c = static_cast<char>(in.data[i]);
    if (c == '\n') {
      con.lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  if (!line.empty()) con.lines.push_back(line);
  ran_through([&] {
    prepare(h, con);
    register_machine_primitives();
    register_workspace_primitives();
    h.max_eval_depth = 2000;
    const std::vector<uint8_t>& ws = workspace_bytes();
    if (!load_image(h, ws.data(), ws.size())) fault("surface", "the workspace did not load");
    // Polling is what bounds the steps: keep it on whatever the image says.
    if (h.sbb(sb::poll_enabled) == 0) h.sbb(sb::poll_enabled) = 1;
    try {
      run_top_level(h);
    } catch (const LeaveProgram&) {
      // The input ran out: the top level must leave a sound heap.
      check_heap(h, "surface");
    }
  });
  finish(h);
  return 0;
}

// ---- image

// Images to mutate: a fresh interpreter's and the shipped workspace.
const std::vector<std::vector<uint8_t>>& base_images() {
  static std::vector<std::vector<uint8_t>> images = [] {
    std::vector<std::vector<uint8_t>> v;
    auto heap = std::make_unique<Heap>();
    init_fresh(*heap);
    v.push_back(save_image(*heap));
    std::vector<uint8_t> ws = load_file(workspace_path().c_str());
    if (!ws.empty()) v.push_back(ws);
    return v;
  }();
  return images;
}


// The fuzzer counts coverage on its own thread only, so there the bodies run
// directly (scripts/fuzz lifts the stack limit); elsewhere on a thread with
// a stack of their own.
int on_stack(int (*body)(void*), Run* r) {
#ifdef KAI_FUZZ_DIRECT
  return body(r);
#else
  return platform::run_with_stack(kStack, body, r);
#endif
}

}  // namespace

void reader_entry(const uint8_t* data, size_t size) {
  Run r{data, size};
  on_stack(reader_body, &r);
}

void surface_entry(const uint8_t* data, size_t size) {
  Run r{data, size};
  on_stack(surface_body, &r);
}

void image_entry(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes;
  if (size > 0 && (data[0] & 1)) {
    // Mutation: a base image, then (offset, xor) triples from the input.
    const auto& bases = base_images();
    bytes = bases[(data[0] >> 1) % bases.size()];
    for (size_t i = 1; i + 2 < size; i += 3) {
      size_t at = (data[i] | (data[i + 1] << 8)) % bytes.size();
      bytes[at] ^= data[i + 2];
    }
  } else if (size > 0) {
    bytes.assign(data + 1, data + size);
  }
  auto heap = std::make_unique<Heap>();
  Heap& h = *heap;
  FuzzConsole con;
  set_console_device(&con);
  init_fresh(h);
  install_evaluator(h);
  try {
    bool untouched = size > 0 && (data[0] & 1) && size < 4;
    if (load_image(h, bytes.data(), bytes.size()))
      check_heap(h, "image");
    else if (untouched)
      fault("image", "a saved image was refused");
  } catch (const InsufficientMemory&) {
  } catch (const MemoryExhausted&) {
  }
  set_console_device(nullptr);
}

void files_entry(const uint8_t* data, size_t size) {
  Scratch scratch;
  auto heap = std::make_unique<Heap>();
  Heap& h = *heap;
  FuzzConsole con;
  con.poll_limit = 100000;
  size_t i = 0;
  auto byte = [&]() -> uint8_t { return i < size ? data[i++] : 0; };
  bool sound = ran_through([&] {
    prepare(h, con);
    watch_eof(h);
    const char* names[] = {"A", "B", "C", "A.TXT"};
    const char* exts[] = {"TXT", "LSP"};
    while (i < size) {
      uint8_t op = byte();
      switch (op % 10) {
        case 0:
        case 1: {  // open for reading or writing (appending when the bit says)
          Obj name = h.intern(names[(op >> 4) & 3]);
          Root rn(h, name);
          Obj ext = (op & 0x40) ? h.intern(exts[(op >> 7) & 1]) : NIL;
          Root re(h, ext);
          if (op % 10 == 0) {
            call(h, prim_rds, rn, re);
          } else {
            Root rest(h, (op & 0x80) ? h.cons(NIL, h.cons(T, NIL)) : NIL);  // drive NIL, append
            call(h, prim_wrs, rn, re, rest);
          }
          break;
        }
        case 2:
        case 3: {  // a position, the end, or a question
          uint8_t b = byte();
          Root pos(h, (b & 0xC0) == 0xC0 ? sym::EOF_ : (b & 0xC0) == 0x80 ? NIL : h.make_number(b & 0x7F));
          call(h, op % 10 == 2 ? prim_readptr : prim_writeptr, pos);
          break;
        }
        case 4:
        case 5:  // reads, from a file only (the console has no more input)
          if (h.value(sym::RDS) != NIL) {
            g_eofs = 0;
            call(h, (op >> 4) & 1 ? prim_readchar : (op >> 5) & 1 ? prim_scan : prim_read);
          }
          break;
        case 6: {  // PRINT or PRINTLINE of a small number or symbol
          uint8_t b = byte();
          char text[3] = {static_cast<char>('A' + (b % 26)), static_cast<char>(b & 0x40 ? '(' : 'Z'), 0};
          Root x(h, (b & 0x80) ? h.make_number(static_cast<int8_t>(b << 1) * 1000003LL) : h.intern(text));
          if (h.value(sym::WRS) != NIL) call(h, (op >> 4) & 1 ? prim_printline : prim_print, x);
          break;
        }
        case 7:
          if (h.value(sym::WRS) != NIL) call(h, prim_newline);
          break;
        case 8:
          call(h, (op >> 4) & 1 ? prim_wrs : prim_rds);  // back to the console
          break;
        case 9:
          call(h, prim_readstat);
          break;
      }
    }
  });
  if (sound) check_heap(h, "files");
  finish(h);
}

}  // namespace kai::fuzz
