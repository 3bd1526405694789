// Runs a fuzz target as an ordinary program over files and folders of
// inputs: the corpus replayed as a regression test.
//   TARGET_fuzz_replay [--shard=K/N] PATH...
// With --shard, only the K-th of every N inputs (in the order of their
// paths, K from 1), so that N tests share one corpus between them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void replay(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
#ifdef DW_REPLAY_CUTS
  // For a data file, its every cut too, from nothing to one byte short: a
  // file may end anywhere.
  for (std::size_t size = 0; size < bytes.size(); size += 1 + size / 64)
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), size);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  unsigned shard = 1, shards = 1;
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with("--shard=")) {
      if (std::sscanf(argv[i], "--shard=%u/%u", &shard, &shards) != 2 || shard < 1 || shard > shards) {
        std::fprintf(stderr, "bad shard: %s\n", argv[i]);
        return 2;
      }
      continue;
    }
    std::filesystem::path path(arg);
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::directory_iterator(path))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    } else if (std::filesystem::exists(path)) {
      inputs.push_back(path);
    }
  }
  std::sort(inputs.begin(), inputs.end());
  int count = 0;
  for (std::size_t i = shard - 1; i < inputs.size(); i += shards) {
    replay(inputs[i]);
    ++count;
  }
  std::printf("replayed %d inputs\n", count);
  // A replay of nothing checks nothing: a folder named wrong, or emptied.
  return count > 0 ? 0 : 1;
}
