#include "framework/VQTParallel.h"

#include <exception>
#include <system_error>
#include <thread>
#include <vector>

void VQTRunParts(size_t parts, const std::function<void(size_t)>& work) {
  if (parts == 0) return;
  std::vector<std::exception_ptr> failures(parts);
  auto run = [&](size_t p) {
    try {
      work(p);
    } catch (...) {
      failures[p] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  size_t started = 1;  // work(1) .. work(started - 1) have a thread each
  // Whichever way this leaves, the threads are joined first.
  struct Joiner {
    std::vector<std::thread>& threads;
    ~Joiner() {
      for (std::thread& t : threads)
        if (t.joinable()) t.join();
    }
  } joiner{threads};
  try {
    threads.reserve(parts - 1);
    for (; started < parts; ++started) threads.emplace_back(run, started);
  } catch (const std::system_error&) {
    // No more threads: the parts left run here.
  } catch (const std::bad_alloc&) {
  }
  run(0);
  for (size_t p = started; p < parts; ++p) run(p);
  for (std::thread& t : threads) t.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}
