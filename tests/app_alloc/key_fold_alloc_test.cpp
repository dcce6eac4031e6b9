// Once its buffers have grown, folding a frame's key events allocates nothing, whatever the
// length of the key names. This folder is a program of its own because it counts every
// allocation by replacing the global operator new.

#include <gtest/gtest.h>

#include <string>

#include "app/key_fold.h"
#include "tests/support/counting_allocator.h"

using testing_support::g_allocations;
using testing_support::g_counting;

namespace {

using Event = app::KeyFold::Event;

// Takes the calls without keeping them, so that only the fold's own allocations are counted.
struct CallCount {
  int calls = 0;
  void ReleaseKey(const std::string&) { ++calls; }
  void HoldKey(const std::string&) { ++calls; }
  void PressKey(const std::string&) { ++calls; }
};

// Names too long to be kept inside a string itself, as some keys' are.
void PlayAFewFrames(app::KeyFold& fold, CallCount& input) {
  fold.Queue(Event::Down, "Keypad Backspace");
  fold.Queue(Event::Tap, "Left Windows Key");
  fold.Queue(Event::Down, "W");
  fold.Flush(input);
  fold.Queue(Event::Up, "Keypad Backspace");
  fold.Queue(Event::Down, "Keypad Backspace");
  fold.Queue(Event::Up, "W");
  fold.Flush(input);
  fold.Queue(Event::Up, "Keypad Backspace");
  fold.Queue(Event::Down, "Application Control Key");
  fold.Flush(input);
  fold.Queue(Event::Up, "Application Control Key");
  fold.Flush(input);
}

TEST(KeyFoldAlloc, AWarmFoldAllocatesNothing) {
  app::KeyFold fold;
  CallCount input;
  PlayAFewFrames(fold, input);
  const int warmCalls = input.calls;
  g_allocations = 0;
  g_counting = true;
  PlayAFewFrames(fold, input);
  g_counting = false;
  EXPECT_EQ(input.calls, 2 * warmCalls);  // the same calls again: the work was done
  EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
