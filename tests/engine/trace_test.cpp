// The trace: line format, number formatting, and which changes are recorded.

#include <cstdio>
#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// A number and the exact text that the trace must hold for it.
struct NumberCase {
  double value;
  const char* text;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << c.value << " as \"" << c.text << "\"";
}

class FormatNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumberTest, WritesIntegersAsIntegersAndOthersShortest) {
  EXPECT_EQ(FormatNumber(GetParam().value), GetParam().text);
}

// Minus zero loses its sign, and 100000 stays in full although 1e+05 would be shorter.
INSTANTIATE_TEST_SUITE_P(Trace, FormatNumberTest,
                         ::testing::Values(NumberCase{1, "1"}, NumberCase{0, "0"},
                                           NumberCase{-0.0, "0"}, NumberCase{-2, "-2"},
                                           NumberCase{0.8, "0.8"}, NumberCase{0.03, "0.03"},
                                           NumberCase{1.5, "1.5"}, NumberCase{100000, "100000"},
                                           NumberCase{-0.25, "-0.25"}),
                         [](const ::testing::TestParamInfo<NumberCase>& info) {
                           // -0.0 and 0 write the same text; the index keeps the names apart.
                           return CaseName(std::string(info.param.text)) + "_" +
                                  std::to_string(info.index);
                         });

class TraceTest : public EngineTest {
 protected:
  // Builds one shown and one hidden object. Hiding during the build leaves no line, so tests start
  // with only the scene.load line in the log.
  void SetUp() override {
    StartWith([](Scene& s) {
      s.Create("Shown");
      s.Create("Hidden").Hide();  // while building: not recorded
    });
    mark = engine.Log().Lines().size();
  }
  // Number of lines written by the time the scene stands, so TraceSince(mark) gives just what the
  // test caused. It is separate from the mark that the log keeps itself.
  size_t mark = 0;
};

TEST_F(TraceTest, TheFirstLineIsTheFirstSceneAtTimeZero) {
  // One line also proves that hiding an object during the build was not recorded.
  ASSERT_EQ(mark, 1u);
  EXPECT_EQ(engine.Log().Lines()[0].Full(), "0.000 0.000 scene.load Test");
}

TEST_F(TraceTest, LinesCarryScaledAndRealTimeWithThreeDecimals) {
  // The first 60 frames add 1 s to both clocks. At scale 0.5 the next 60 add 0.5 s of scaled and 1
  // s of real time, which gives 1.500 and 2.000.
  Frames(60);
  Time::SetScale(0.5);
  Frames(60);
  Platform::Log("hello there");
  EXPECT_EQ(engine.Log().Lines().back().Full(), "1.500 2.000 log hello there");
  EXPECT_EQ(engine.Log().Lines().back().Text(), "log hello there");
}

TEST_F(TraceTest, TimeScaleAndPauseAreRecordedOnlyOnChange) {
  // The scale starts at 1, so this call changes nothing and leaves no line. The later -1 is
  // recorded as the value it ends up as, 0.
  Time::SetScale(1);
  Time::SetScale(0);
  Time::SetScale(0);
  Time::SetScale(0.8);
  Time::SetScale(-1);  // below zero reads as 0
  Audio::SetPaused(false);
  Audio::SetPaused(true);
  Audio::SetPaused(true);
  Audio::SetPaused(false);
  EXPECT_EQ(TraceSince(mark),
            (Lines{"timescale 0", "timescale 0.8", "timescale 0", "pause on", "pause off"}));
  EXPECT_EQ(Time::Scale(), 0.0);
}

TEST_F(TraceTest, EveryChangeOfAShownFlagDuringPlayIsRecorded) {
  // The second Hide() finds the object hidden already and adds no line. SetShown(false) further
  // down is recorded in the same words as Hide().
  engine.Find("Shown")->Hide();
  engine.Find("Shown")->Hide();
  engine.Find("Hidden")->Show();
  engine.Find("Hidden")->SetShown(false);
  Platform::OpenAddress("https://swordplay.example/privacy");
  EXPECT_EQ(TraceSince(mark), (Lines{"hide Shown", "show Hidden", "hide Hidden",
                                     "url.open https://swordplay.example/privacy"}));
  // After the mark the earlier hide line no longer counts. ContainsSinceMark is satisfied by part
  // of a line, here the object's name.
  engine.Log().Mark();
  EXPECT_FALSE(engine.Log().HasLineSinceMark("hide Shown"));
  engine.Find("Shown")->Show();
  EXPECT_TRUE(engine.Log().HasLineSinceMark("show Shown"));
  EXPECT_TRUE(engine.Log().ContainsSinceMark("Shown"));
}

TEST(TraceLog, KeepsEveryLineByDefault) {
  TraceLog log;
  for (int i = 0; i < 5; ++i) log.Write(0, 0, "log", std::to_string(i));
  log.Mark();
  log.Write(0, 0, "log", "after");
  EXPECT_EQ(log.Lines().size(), 6u);
  // The mark is the index of the first line written after it: five lines came before, at 0 to 4.
  EXPECT_EQ(log.MarkIndex(), 5u);
}

// A long session with a check now and then holds only the lines since the last mark.
TEST(TraceLog, KeepingSinceTheMarkDropsEarlierLinesAtEachMark) {
  TraceLog log;
  log.Write(0, 0, "log", "before keeping");
  // Switching the mode drops nothing by itself; the first Mark() does. From then on the log never
  // holds more than the ten lines of one round.
  log.SetKeeping(TraceLog::Keeping::SinceMark);
  EXPECT_EQ(log.Lines().size(), 1u) << "no mark yet: everything is still needed";
  for (int round = 0; round < 1000; ++round) {
    for (int i = 0; i < 10; ++i) log.Write(0, 0, "log", std::to_string(i));
    log.Mark();
    EXPECT_TRUE(log.Lines().empty());
  }
  log.Write(0, 0, "log", "last");
  ASSERT_EQ(log.Lines().size(), 1u);
  // The lines before the mark are gone, so the mark sits at the start of what is left.
  EXPECT_EQ(log.MarkIndex(), 0u);
  EXPECT_TRUE(log.HasLineSinceMark("log last"));
  // Each round wrote this line, so not finding it shows that the old rounds are out of reach.
  EXPECT_FALSE(log.ContainsSinceMark("log 9"));
}

TEST(TraceLog, DroppingTheFirstLinesMovesTheMarkWithThem) {
  TraceLog log;
  for (int i = 0; i < 4; ++i) log.Write(0, 0, "log", std::to_string(i));
  log.Mark();
  log.Write(0, 0, "log", "4");
  log.DropFirst(3);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].Text(), "log 3");
  EXPECT_EQ(log.MarkIndex(), 1u);
  EXPECT_TRUE(log.HasLineSinceMark("log 4"));
  EXPECT_FALSE(log.HasLineSinceMark("log 3"));
  // Asks for more than the two lines left: the log empties and the mark stops at 0.
  log.DropFirst(10);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(log.MarkIndex(), 0u);
}

TEST(TraceLog, KeepingNoneKeepsNoLine) {
  TraceLog log;
  log.Write(0, 0, "log", "before");
  // Unlike SinceMark, this mode also drops at once what was already held.
  log.SetKeeping(TraceLog::Keeping::None);
  EXPECT_TRUE(log.Lines().empty());
  for (int i = 0; i < 100; ++i) log.Write(0, 0, "log", std::to_string(i));
  EXPECT_TRUE(log.Lines().empty());
}

// The echo stream (a --trace file) gets every line, whatever is kept.
TEST(TraceLog, TheEchoGetsEveryLineWhateverIsKept) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  TraceLog log;
  log.SetKeeping(TraceLog::Keeping::SinceMark);
  log.SetEcho(out);
  // One line before a mark, one after it and one while nothing is kept: each must reach the
  // stream.
  log.Write(1.5, 2, "log", "one");
  log.Mark();
  log.Write(1.5, 2, "log", "two");
  log.SetKeeping(TraceLog::Keeping::None);
  log.Write(1.5, 2, "log", "three");
  EXPECT_TRUE(log.Lines().empty());
  // Detached before the file is closed, because the log outlives the stream.
  log.SetEcho(nullptr);
  // A stream that was written to must be repositioned before it can be read.
  std::rewind(out);
  char buf[128] = {};
  size_t n = std::fread(buf, 1, sizeof buf - 1, out);
  std::fclose(out);
  EXPECT_EQ(std::string(buf, n),
            "1.500 2.000 log one\n1.500 2.000 log two\n1.500 2.000 log three\n");
}

}  // namespace
}  // namespace engine::testing
