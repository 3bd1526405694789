// Work shared out over the machine's cores: a site of many seasons is made
// of pages that need nothing of each other, and of files that are written
// and flushed to disk each on its own.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace dw {

// Calls work(i) for every i below `count`, on as many threads as there are
// cores (at most `most`), each taking the next i left; returns once all are
// done. `work` must not touch what another call of it changes.
template <typename Work>
void parallel_for(std::size_t count, Work work, unsigned most = 8) {
  unsigned threads = std::min<std::size_t>({count, std::max(1u, std::thread::hardware_concurrency()), most});
  if (threads <= 1) {
    for (std::size_t i = 0; i < count; ++i) work(i);
    return;
  }
  std::atomic<std::size_t> next{0};
  auto run = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < count;) work(i);
  };
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads; ++t) {
    // A thread the system will not start leaves its share to the others.
    try {
      helpers.emplace_back(run);
    } catch (const std::system_error&) {
      break;
    }
  }
  run();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace dw
