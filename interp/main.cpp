// The program entry: builds the interpreter, prints the banner and runs the
// top level until SYSTEM, the end of standard input or a confirmed abort.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "interp/eval/batch.h"
#include "interp/eval/eval.h"
#include "interp/eval/toplevel.h"
#include "interp/io/console.h"
#include "interp/io/io.h"
#include "interp/io/machine.h"
#include "interp/io/workspace.h"
#include "interp/memory/heap.h"
#include "interp/memory/sizing.h"
#include "interp/platform/stack.h"
#include "interp/platform/terminal.h"
#include "interp/prims/poly.h"
#include "interp/prims/table.h"

namespace {

constexpr const char* kVersion = "0.1";
constexpr const char* kBanner = "KAI 0.1 - symmetries of differential equations";
// The evaluator's depth limit and the native stack that holds it, with room
// to spare for the deepest frames (the sanitizers' are several times larger).
// The wide model's memory holds deeper recursion, and its stack is as much
// larger (address space only: the pages are taken as the stack grows). The
// address sanitizer's frames are several times larger, and it fails on a
// stack much over 1 GB: there the wide model goes a little deeper than the
// 16-bit one on a stack of the same size (1.5 GB and 150,000 levels failed).
#if defined(__SANITIZE_ADDRESS__)
constexpr uint32_t kEvalDepth = kai::kWide ? 120000 : 100000;
constexpr size_t kNativeStack = size_t(1) << 30;
#else
constexpr uint32_t kEvalDepth = kai::kWide ? 300000 : 100000;
constexpr size_t kNativeStack = (kai::kWide ? size_t(3) : size_t(1)) << 30;
#endif

struct Options {
  bool fresh = false;
  uint64_t memory_cap = 0;  // paragraphs; 0 for the model's default
  bool safe = false;
  std::string workspace;
  kai::BatchMode batch;
  std::string batch_file;  // empty or "-" for standard input
};

void usage() {
  std::printf(
      "usage: kai [--fresh] [--memory SIZE] [--safe] [NAME] [-b [FILE] [--stop-on-error]]\n"
      "  NAME             load the workspace file NAME.SYS at start-up\n"
      "  --fresh          start a fresh interpreter (list notation, built-in DRIVER)\n"
      "  --memory SIZE    the most memory the heap may take, as 64M, 2G, 512K or bytes\n"
      "                   (%s)\n"
      "  -b [FILE]        batch run: read the statements of FILE (standard input when\n"
      "                   FILE is - or left out), echo and answer each as at the\n"
      "                   console; an error or memory exhaustion is shown and abandons\n"
      "                   its statement without asking, redefinitions are made without\n"
      "                   asking; exit status 0 when nothing failed, 1 after an error,\n"
      "                   or the code given to SYSTEM\n"
      "  --stop-on-error  end a batch run at its first error (exit status 1)\n"
      "  --safe           for files from elsewhere: EXECUTE (and so DOS) and the\n"
      "                   machine-access writes (MEMORY, PORTIO, REGISTER, INTERRUPT)\n"
      "                   are refused with a message\n"
      "  --help           show this text\n"
      "  --version        show the version\n",
      kai::kWide ? "default 1G, at most 16G; the heap takes only what its contents need"
                 : "at most and by default 256K, the 16-bit model's whole memory");
}

// The signal can arrive in the middle of an allocation or a heap update, so the handler hands over
// to note_break_key and does no other work.
void on_break_key(int) { kai::note_break_key(); }

int run(void* p) {
  const Options& opt = *static_cast<const Options*>(p);
  auto heap = std::make_unique<kai::Heap>();
  kai::Heap& h = *heap;
  h.memory_cap = static_cast<kai::Word>(opt.memory_cap);
  try {
    kai::init_fresh(h);
    kai::install_evaluator(h);
    kai::register_io_primitives();
    kai::register_toplevel_primitives();
    kai::register_machine_primitives();
    kai::install_gauge(h);
    kai::register_workspace_primitives();
    kai::register_batch_primitive();
    kai::register_poly_primitives();
    kai::set_batch_mode(opt.batch);
    kai::set_safe_mode(opt.safe);
    kai::set_break_answer(kai::answer_break_key);
    kai::reset_io_state();
    h.max_eval_depth = kEvalDepth;
    kai::console_message(h, kBanner);
    kai::console_message(h, "\r\n");
    if (!opt.fresh) kai::load_builtin_workspace(h);
    if (opt.memory_cap) h.memory_cap = static_cast<kai::Word>(opt.memory_cap);  // over the image's own
    if (!opt.workspace.empty()) kai::load_command_line_workspace(h, opt.workspace.c_str());
    kai::run_top_level(h);
  } catch (const kai::LeaveProgram&) {
    return kai::leave_program(h);
  } catch (const kai::InsufficientMemory&) {
    kai::console_message(h, "\r\nInsufficient Memory, Aborting");
    return h.exit_code;
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      usage();
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("KAI %s\n", kVersion);
      return 0;
    }
    if (std::strcmp(argv[i], "--fresh") == 0) {
      opt.fresh = true;
    } else if (std::strcmp(argv[i], "--memory") == 0 || std::strncmp(argv[i], "--memory=", 9) == 0) {
      const char* size = argv[i][8] == '=' ? argv[i] + 9 : (i + 1 < argc ? argv[++i] : "");
      opt.memory_cap = kai::parse_memory_size(size);
      if (opt.memory_cap == 0) {
        std::fprintf(stderr, "kai: --memory needs a size such as 64M or 2G (%s)\n",
                     kai::kWide ? "from 256K to 16G" : "from 64K to 256K");
        return 2;
      }
    } else if (std::strcmp(argv[i], "--safe") == 0) {
      opt.safe = true;
    } else if (std::strcmp(argv[i], "-b") == 0) {
      opt.batch.on = true;
      if (i + 1 < argc && (argv[i + 1][0] != '-' || std::strcmp(argv[i + 1], "-") == 0)) opt.batch_file = argv[++i];
    } else if (std::strcmp(argv[i], "--stop-on-error") == 0) {
      opt.batch.stop_on_error = true;
    } else if (argv[i][0] == '-') {
      std::fprintf(stderr, "kai: unknown option %s\n", argv[i]);
      usage();
      return 2;
    } else {
      opt.workspace = argv[i];
    }
  }
  if (opt.batch.stop_on_error && !opt.batch.on) {
    std::fprintf(stderr, "kai: --stop-on-error needs -b\n");
    return 2;
  }
  if (!opt.batch_file.empty() && opt.batch_file != "-" && !kai::platform::use_input_file(opt.batch_file.c_str())) {
    std::fprintf(stderr, "kai: cannot read %s: %s\n", opt.batch_file.c_str(), std::strerror(errno));
    return 2;
  }
  // A batch run has no one to ask: the break key ends it at once.
  if (!opt.batch.on) std::signal(SIGINT, on_break_key);
  return kai::platform::run_with_stack(kNativeStack, run, &opt);
}
