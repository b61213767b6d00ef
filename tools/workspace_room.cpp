// Prints how much code space a saved workspace uses and how much it leaves:
//   workspace_room NAME FILE.SYS
// prints "NAME: code space N bytes used, M bytes left". The workspace is
// loaded as the program loads it; what is left is the code space that
// definitions made afterwards fill before the definition segment is full
// (measured by defining ever more functions of 128 bytes each until memory
// has no room for the next).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "interp/eval/codespace.h"
#include "interp/eval/eval.h"
#include "interp/memory/image.h"
#include "interp/prims/table.h"

namespace {

// A definition of its own, (FUNCTION () (QUOTE (...))) with a list of 64
// symbols T and FALSE that spells k in binary, so that no run is shared
// and no atom is made but the function's name.
kai::Obj probe_definition(kai::Heap& h, int k) {
  using kai::Root;
  Root body(h, kai::NIL), x(h, kai::NIL), yes(h, h.intern("T"));
  for (int i = 0; i < 64; ++i) body = h.cons((k >> (i % 24)) & 1 ? yes : kai::NIL, body);
  body = h.cons(body, kai::NIL);
  x = h.intern("QUOTE");
  body = h.cons(x, body);  // (QUOTE (...))
  body = h.cons(body, kai::NIL);
  body = h.cons(kai::NIL, body);  // (() (QUOTE (...)))
  x = h.intern("FUNCTION");
  return h.cons(x, body);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: workspace_room NAME FILE.SYS\n");
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto heap = std::make_unique<kai::Heap>();
  kai::Heap& h = *heap;
  kai::init_fresh(h);
  kai::install_evaluator(h);
  if (image.empty() || !kai::load_image(h, image.data(), image.size())) {
    std::fprintf(stderr, "workspace_room: %s is not a workspace this interpreter loads\n", argv[2]);
    return 1;
  }
  const unsigned used = h.code_free() - h.code_base();
  if (kai::kWide) {
    // The wide model's code space grows with its definitions up to the cap.
    std::printf("%s: code space %u bytes used, the rest up to the memory cap left\n", argv[1], used);
    return 0;
  }
  unsigned most = used;
  try {
    for (int k = 0; k < 100000; ++k) {
      std::string name = "#ROOM" + std::to_string(k);
      kai::Root def(h, probe_definition(h, k));
      kai::Root fn(h, h.intern(name.c_str()));
      if (kai::prim_putd(h, fn, def, kai::NIL) == kai::NIL) break;
      most = h.code_free() - h.code_base();
    }
  } catch (const kai::MemoryExhausted&) {
  }
  std::printf("%s: code space %u bytes used, %u bytes left\n", argv[1], used, most - used);
  return 0;
}
