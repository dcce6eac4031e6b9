#include "app/interrupt.h"

#include <atomic>
#include <csignal>

namespace app {

namespace {

// Written by the handler on whichever thread the signal lands, read by the frame loop: an
// atomic, lock-free so that the handler may touch it.
std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction oldInt = {}, oldTerm = {};
bool installed = false;

void OnSignal(int signal) { caught.store(signal, std::memory_order_relaxed); }

}  // namespace

void Interrupt::Catch() {
  caught = 0;
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &oldInt);
  sigaction(SIGTERM, &action, &oldTerm);
  installed = true;
}

void Interrupt::Release() {
  if (!installed) return;
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGTERM, &oldTerm, nullptr);
  installed = false;
}

int Interrupt::Caught() { return caught.load(std::memory_order_relaxed); }

}  // namespace app
