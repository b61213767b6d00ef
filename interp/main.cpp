// The program entry: for now a fresh cell memory is built and checked, and
// the program says that the interactive interpreter is still to come.
#include <cstdio>
#include <cstring>
#include <memory>

#include "interp/memory/collector.h"
#include "interp/memory/heap.h"

namespace {

constexpr const char* kVersion = "0.1";

void usage() {
  std::printf(
      "usage: kai [--fresh] [NAME]\n"
      "  NAME      load the workspace file NAME.SYS\n"
      "  --fresh   start a fresh interpreter\n"
      "  --help    show this text\n"
      "  --version show the version\n");
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      usage();
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("KAI %s\n", kVersion);
      return 0;
    }
  }
  std::printf("KAI %s - symmetries of differential equations\n", kVersion);
  auto heap = std::make_unique<kai::Heap>();
  kai::init_fresh(*heap);
  std::string fault = kai::verify(*heap);
  if (!fault.empty()) {
    std::fprintf(stderr, "kai: fresh memory is damaged: %s\n", fault.c_str());
    return 1;
  }
  std::printf(
      "The cell memory, the data primitives and the collector are built; the\n"
      "interactive interpreter (reader, evaluator, top level) is not there yet.\n");
  return 0;
}
