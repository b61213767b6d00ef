// Replays the kept fuzz inputs (fuzz/regress/TARGET/*) through the targets'
// own bodies: each must run to its end without a fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/entries.h"

namespace {

namespace fs = std::filesystem;

// Runs every kept input of a target; the number run.
int replay(const char* target, void (*entry)(const uint8_t*, size_t)) {
  fs::path dir = fs::path(KAI_FUZZ_REGRESS_DIR) / target;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  fs::path here = fs::current_path();
  for (const fs::path& f : files) {
    SCOPED_TRACE(f.string());
    std::ifstream in(f, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    entry(bytes.data(), bytes.size());
  }
  fs::current_path(here);  // the targets work in a scratch directory
  return static_cast<int>(files.size());
}

TEST(FuzzRegress, Reader) { EXPECT_GT(replay("reader", kai::fuzz::reader_entry), 0); }

TEST(FuzzRegress, Surface) {
  if (!fs::exists(KAI_FUZZ_DEFAULT_WORKSPACE) && !std::getenv("KAI_FUZZ_WORKSPACE"))
    GTEST_SKIP() << "no workspace built";
  EXPECT_GT(replay("surface", kai::fuzz::surface_entry), 0);
}

TEST(FuzzRegress, Image) { EXPECT_GT(replay("image", kai::fuzz::image_entry), 0); }

TEST(FuzzRegress, Files) { EXPECT_GT(replay("files", kai::fuzz::files_entry), 0); }

}  // namespace
