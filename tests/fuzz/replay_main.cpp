// Runs a fuzz target as an ordinary program over files and folders of
// inputs: the corpus replayed as a regression test.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void replay(const std::filesystem::path& path, int& count) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
#ifdef DW_REPLAY_CUTS
  // For a data file, its every cut too, from nothing to one byte short: a
  // file may end anywhere.
  for (std::size_t size = 0; size < bytes.size(); size += 1 + size / 64)
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), size);
#endif
  ++count;
}

}  // namespace

int main(int argc, char** argv) {
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path path(argv[i]);
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::directory_iterator(path))
        if (entry.is_regular_file()) replay(entry.path(), count);
    } else if (std::filesystem::exists(path)) {
      replay(path, count);
    }
  }
  std::printf("replayed %d inputs\n", count);
  return 0;
}
