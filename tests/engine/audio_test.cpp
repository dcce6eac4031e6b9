// Audio sources: playing in real time, the global audio pause, and what the trace records.

#include "engine/audio.h"

#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    StartWith([this](Scene& s) {
      music = &s.Create("Music").Add<AudioSource>();
      music->clip = MakeClip("menu", 10);
      music->loop = true;
      click = &s.Create("Click").Add<AudioSource>();
      click->clip = MakeClip("click", 0.5);
    });
    mark = engine.Log().Lines().size();
  }
  AudioSource* music = nullptr;
  AudioSource* click = nullptr;
  size_t mark = 0;
};

TEST_F(AudioTest, ANonLoopingClipStopsByItselfWithoutAStopLine) {
  click->Play();
  EXPECT_TRUE(click->IsPlaying());
  Frames(29);
  EXPECT_TRUE(click->IsPlaying());
  Frames(1);  // 0.5 s of real time
  EXPECT_FALSE(click->IsPlaying());
  EXPECT_EQ(TraceSince(mark), (Lines{"audio.play Click click"}));
}

TEST_F(AudioTest, ALoopingClipPlaysOnAndPlayRestartsIt) {
  music->Play();
  Frames(660);  // 11 s: past the end of the 10 s clip
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_NEAR(music->PlaybackTime(), 1.0, 1e-6);
  music->Play();
  EXPECT_EQ(music->PlaybackTime(), 0.0);
  EXPECT_EQ(TraceSince(mark), (Lines{"audio.play Music menu", "audio.play Music menu"}));
}

TEST_F(AudioTest, OnlyAnExplicitStopOfAPlayingSourceIsTraced) {
  click->Stop();  // not playing: nothing to record
  click->Play();
  click->Stop();
  EXPECT_FALSE(click->IsPlaying());
  click->Play();
  Frames(40);
  click->Stop();  // ended by itself already
  EXPECT_EQ(TraceSince(mark),
            (Lines{"audio.play Click click", "audio.stop Click", "audio.play Click click"}));
}

TEST_F(AudioTest, TheGlobalPauseHoldsSourcesExceptThoseThatIgnoreIt) {
  music->ignorePause = true;
  music->Play();
  click->Play();
  Audio::SetPaused(true);
  Audio::SetPaused(true);  // no change: no second line
  Frames(60);
  EXPECT_TRUE(click->IsPlaying());  // standing still, still counted as playing
  EXPECT_EQ(click->PlaybackTime(), 0.0);
  EXPECT_NEAR(music->PlaybackTime(), 1.0, 1e-6);
  Audio::SetPaused(false);
  EXPECT_FALSE(Audio::Paused());
  Frames(30);
  EXPECT_FALSE(click->IsPlaying());
  EXPECT_EQ(TraceSince(mark),
            (Lines{"audio.play Music menu", "audio.play Click click", "pause on", "pause off"}));
}

TEST_F(AudioTest, AudioPlaysInRealTimeWhateverTheTimeScale) {
  Time::SetScale(0);
  click->Play();
  Frames(15);
  EXPECT_TRUE(click->IsPlaying());
  EXPECT_NEAR(click->PlaybackTime(), 0.25, 1e-6);
  Frames(15);  // 0.5 s of real time: the clip is over though no scaled time has passed
  EXPECT_FALSE(click->IsPlaying());
}

TEST_F(AudioTest, VolumeAndMuteNeverChangePlayback) {
  click->Play();
  click->volume = 0;
  click->mute = true;
  Frames(15);
  EXPECT_TRUE(click->IsPlaying());
  EXPECT_NEAR(click->PlaybackTime(), 0.25, 1e-6);
}

TEST_F(AudioTest, ASourceWhoseObjectGoesInactiveStopsSilently) {
  music->Play();
  Frames(1);
  music->Object().Hide();
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(TraceSince(mark), (Lines{"audio.play Music menu", "hide Music"}));
}

struct SilentCase {
  const char* name;
  void (*silence)(AudioSource&);
  bool oneShot;
};

void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }

class SilentSources : public AudioTest, public ::testing::WithParamInterface<SilentCase> {};

// Nothing advances or ends a source that cannot play, so it must not start: it would read playing
// for ever after a trace line that no sound followed.
TEST_P(SilentSources, DoNotPlayAndDoNotStartWhenTheyCanPlayAgain) {
  const SilentCase& c = GetParam();
  c.silence(*click);
  mark = engine.Log().Lines().size();
  if (c.oneShot) {
    click->PlayOneShot(MakeClip("hit", 0.5));
  } else {
    click->Play();
  }
  EXPECT_FALSE(click->IsPlaying());
  EXPECT_TRUE(TraceSince(mark).empty());
  Frames(1);
  if (SceneObject* parent = click->Object().Parent()) parent->Show();
  click->Object().Show();
  click->SetEnabled(true);
  Frames(1);
  EXPECT_FALSE(click->IsPlaying());
  click->Play();
  EXPECT_TRUE(click->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Audio, SilentSources,
    ::testing::Values(
        SilentCase{"HiddenObject", [](AudioSource& s) { s.Object().Hide(); }, false},
        SilentCase{"HiddenParent",
                   [](AudioSource& s) {
                     SceneObject& parent = Objects::Create("Parent");
                     s.Object().SetParent(&parent);
                     parent.Hide();
                   },
                   false},
        SilentCase{"DisabledSource", [](AudioSource& s) { s.SetEnabled(false); }, false},
        SilentCase{"HiddenObjectOneShot", [](AudioSource& s) { s.Object().Hide(); }, true},
        SilentCase{"DisabledSourceOneShot", [](AudioSource& s) { s.SetEnabled(false); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
