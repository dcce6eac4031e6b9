// How a frame's key events reach the input: each sequence, given between two frames to keys
// that may already be held, against the calls the input gets and the keys held afterwards.

#include "app/key_fold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/input.h"

namespace app {
namespace {

using Event = KeyFold::Event;

// Stands in for the engine's input and writes down its calls in order.
struct CallRecord {
  std::vector<std::string> calls;
  void ReleaseKey(const std::string& key) { calls.push_back("release " + key); }
  void HoldKey(const std::string& key) { calls.push_back("hold " + key); }
  void PressKey(const std::string& key) { calls.push_back("press " + key); }
};

struct FoldCase {
  const char* name;
  std::vector<std::string> heldBefore;  // held by an earlier frame
  std::vector<std::pair<Event, std::string>> events;
  std::vector<std::string> calls;
  std::vector<std::string> heldAfter;
};

// Names the case in messages rather than dumping its bytes.
void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.name; }

class KeyFoldTable : public testing::TestWithParam<FoldCase> {};

TEST_P(KeyFoldTable, FoldsTheEventsIntoTheInput) {
  const FoldCase& c = GetParam();
  KeyFold fold;
  CallRecord earlier;
  for (const std::string& key : c.heldBefore) fold.Queue(Event::Down, key);
  fold.Flush(earlier);

  CallRecord record;
  for (const auto& [event, key] : c.events) fold.Queue(event, key);
  fold.Flush(record);
  EXPECT_EQ(record.calls, c.calls);
  for (const char* key : {"W", "J", "K"}) {
    bool expected = std::find(c.heldAfter.begin(), c.heldAfter.end(), key) != c.heldAfter.end();
    EXPECT_EQ(fold.Held(key), expected) << key;
  }

  // Flushed events are forgotten: the next frame starts from the keys held.
  CallRecord next;
  fold.Flush(next);
  EXPECT_TRUE(next.calls.empty());
}

const FoldCase kCases[] = {
    {"NothingQueued", {}, {}, {}, {}},
    {"TapOfAFreeKey", {}, {{Event::Tap, "W"}}, {"press W"}, {}},
    {"DownStays", {}, {{Event::Down, "W"}}, {"hold W"}, {"W"}},
    {"UpOfAFreeKey", {}, {{Event::Up, "W"}}, {}, {}},
    {"DownAndUpIsOnePress", {}, {{Event::Down, "W"}, {Event::Up, "W"}}, {"press W"}, {}},
    {"TwoDownsAreOneHold", {}, {{Event::Down, "W"}, {Event::Down, "W"}}, {"hold W"}, {"W"}},
    {"DownUpDownIsOneHold",
     {},
     {{Event::Down, "W"}, {Event::Up, "W"}, {Event::Down, "W"}},
     {"hold W"},
     {"W"}},
    {"TapThenDownIsOneHold", {}, {{Event::Tap, "W"}, {Event::Down, "W"}}, {"hold W"}, {"W"}},
    {"TapOfAHeldKeyChangesNothing", {"W"}, {{Event::Tap, "W"}}, {}, {"W"}},
    {"DownOfAHeldKeyChangesNothing", {"W"}, {{Event::Down, "W"}}, {}, {"W"}},
    {"UpOfAHeldKey", {"W"}, {{Event::Up, "W"}}, {"release W"}, {}},
    {"UpThenDownIsANewHold",
     {"W"},
     {{Event::Up, "W"}, {Event::Down, "W"}},
     {"release W", "hold W"},
     {"W"}},
    {"UpThenTapIsANewPress",
     {"W"},
     {{Event::Up, "W"}, {Event::Tap, "W"}},
     {"release W", "press W"},
     {}},
    {"UpDownUpIsANewPress",
     {"W"},
     {{Event::Up, "W"}, {Event::Down, "W"}, {Event::Up, "W"}},
     {"release W", "press W"},
     {}},
    {"KeysInTheOrderTheyFirstCome",
     {},
     {{Event::Down, "W"}, {Event::Tap, "J"}, {Event::Up, "W"}},
     {"press W", "press J"},
     {}},
    {"OtherKeysHeldStayHeld",
     {"W", "J"},
     {{Event::Up, "J"}, {Event::Down, "K"}},
     {"release J", "hold K"},
     {"W", "K"}},
    {"NamesAreExact", {"W"}, {{Event::Up, "w"}}, {}, {"W"}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, KeyFoldTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FoldCase>& info) {
                           return std::string(info.param.name);
                         });

// The same through the engine's own input, frame by frame.
TEST(KeyFold, DrivesTheEngineInput) {
  engine::InputState input;
  KeyFold fold;
  fold.Queue(Event::Down, "W");
  fold.Queue(Event::Tap, "J");
  fold.Flush(input);
  input.BeginFrame();
  EXPECT_TRUE(input.KeyDown("W"));
  EXPECT_TRUE(input.KeyDown("J"));

  fold.Flush(input);
  input.BeginFrame();
  EXPECT_TRUE(input.KeyHeld("W"));
  EXPECT_FALSE(input.KeyDown("W"));
  EXPECT_FALSE(input.KeyHeld("J"));  // a tap is down for one frame

  // Let go and pressed again between two frames: a new press.
  fold.Queue(Event::Up, "W");
  fold.Queue(Event::Down, "W");
  fold.Flush(input);
  input.BeginFrame();
  EXPECT_TRUE(input.KeyDown("W"));

  fold.Queue(Event::Up, "W");
  fold.Flush(input);
  input.BeginFrame();
  EXPECT_FALSE(input.KeyHeld("W"));
}

}  // namespace
}  // namespace app
