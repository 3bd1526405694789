// What a program leaves half made when a signal ends it, removed first.
// A thread of its own waits for the signals that end the program, so one
// is answered at once, even while the program waits in a read, a write or
// a lock, or is busy with work of its own: it runs the cleanup, then ends
// the process by the signal, so whoever waits for it sees the signal.
//
// The steps that make what the cleanup removes, or move it into place, run
// through this object, so that the cleanup never comes in their middle:
// many side by side through unless_ending(), one at a time through alone().
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <thread>

#include "system/signals.h"

namespace dw {

class SignalCleanup {
 public:
  // Starts the thread that takes SIGINT, SIGTERM and SIGQUIT and answers
  // each with `cleanup` and the end of the process.
  explicit SignalCleanup(std::function<void()> cleanup);
  // Stops the thread; a signal that came meanwhile then ends the program.
  ~SignalCleanup();
  SignalCleanup(const SignalCleanup&) = delete;
  SignalCleanup& operator=(const SignalCleanup&) = delete;

  // Runs `step` and returns true, unless a signal is being answered: then
  // `step` is not run, and the answer is false. Steps run so may run side
  // by side; the cleanup waits for those that have begun, and once a
  // signal came no new one begins, so the cleanup is never kept waiting
  // for long.
  template <typename Step>
  bool unless_ending(Step step) {
    std::shared_lock lock(mutex_);
    if (ending_.load()) return false;
    step();
    return true;
  }

  // Runs `step` with no other step and no cleanup meanwhile, and returns
  // what it returns. It is run even once a signal came, so that what the
  // cleanup finds is what the step left.
  template <typename Step>
  auto alone(Step step) {
    std::unique_lock lock(mutex_);
    return step();
  }

 private:
  void watch();

  SignalWatch signals_{false};
  std::function<void()> cleanup_;
  std::shared_mutex mutex_;
  std::atomic<bool> ending_{false};
  int stop_[2] = {-1, -1};  // a pipe: readable when the thread is to end
  std::thread thread_;
};

}  // namespace dw
