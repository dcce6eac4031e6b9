// `swordplay play --script S --record-audio FILE.wav` without a display: the frames run, the sound
// is mixed offline in step with them. One script and one seed give one file, and what the trace
// says was played is heard at that moment.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/audio/dsp.h"
#include "app/audio/recipe.h"
#include "app/audio/sound_bank.h"
#include "tests/support/data_folder.h"
#include "tests/support/run_program.h"

namespace app::audio {
namespace {

using testing_support::ReadFile;
using testing_support::RunProgram;

constexpr int kRate = 48000;
const char* kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

std::filesystem::path Scenario(const std::string& name) {
  return std::filesystem::path(SWORDPLAY_SOURCE_DIR) / "tests" / "scenarios" / name;
}

class RecordAudioTest : public ::testing::Test {
 protected:
  // A folder of this run's own: builds of other checkouts run the same tests at the same time.
  void SetUp() override { dir = folder.Path(); }
  testing_support::ProgramResult Record(const std::string& script, const std::string& file,
                                        const std::string& extra = "") {
    return RunProgram(
        SWORDPLAY_BINARY, dir,
        "play --script '" + Scenario(script).string() + "' --record-audio " + file + " " + extra,
        kNoDisplay);
  }
  testing_support::DataFolder folder;
  std::filesystem::path dir;
};

// The samples of a 16-bit stereo WAV, mixed to mono; empty when it is not one at 48 kHz.
std::vector<float> MonoOf(const std::string& wav) {
  if (wav.size() < 44 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 8, "WAVEfmt ") != 0) {
    return {};
  }
  auto u16 = [&](size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(wav[at]) |
                                 static_cast<unsigned char>(wav[at + 1]) << 8);
  };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  if (u16(22) != 2 || u32(24) != 48000 || u16(34) != 16 || u32(40) != wav.size() - 44) return {};
  std::vector<float> mono((wav.size() - 44) / 4);
  for (size_t i = 0; i < mono.size(); ++i) {
    auto l = static_cast<std::int16_t>(u16(44 + 4 * i)),
         r = static_cast<std::int16_t>(u16(46 + 4 * i));
    mono[i] = (l + r) / 65536.0f;
  }
  return mono;
}

TEST_F(RecordAudioTest, ALevelOneScriptGivesTheSameFileTwice) {
  auto a = Record("levels/training_lessons.scenario", "a.wav");
  ASSERT_EQ(a.status, 0) << a.err;
  auto b = Record("levels/training_lessons.scenario", "b.wav");
  ASSERT_EQ(b.status, 0) << b.err;
  const std::string first = ReadFile(dir / "a.wav"), second = ReadFile(dir / "b.wav");
  EXPECT_TRUE(first == second) << "the two recordings differ";
  std::vector<float> mono = MonoOf(first);
  ASSERT_FALSE(mono.empty()) << "not a 48 kHz stereo 16-bit WAV";
  // The script runs some 21 s of game time, and the music and the sounds are heard.
  EXPECT_GT(mono.size(), static_cast<size_t>(20 * kRate));
  float peak = 0;
  for (float v : mono) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 0.05f);
  // Another seed: the same script, the plays varied otherwise (the run itself is the same).
  auto c = Record("levels/training_lessons.scenario", "c.wav", "--seed 5");
  ASSERT_EQ(c.status, 0) << c.err;
  EXPECT_EQ(ReadFile(dir / "c.wav").size(), first.size());
}

TEST_F(RecordAudioTest, RecordingNeedsAScriptAndAWritableFile) {
  auto r = RunProgram(SWORDPLAY_BINARY, dir, "play --record-audio x.wav", kNoDisplay);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--script"), std::string::npos) << r.err;
  auto w = Record("levels/training_lessons.scenario", "/nonexistent-folder/x.wav");
  EXPECT_EQ(w.status, 2);
  EXPECT_NE(w.err.find("cannot write"), std::string::npos) << w.err;
}

// The loudness over time of `s` in one band, in 1 ms steps.
std::vector<double> Envelope(const std::vector<float>& s, double lowHz, double highHz) {
  Biquad low, high;
  low.LowPass(highHz, 0.7, kRate);
  high.HighPass(lowHz, 0.7, kRate);
  const size_t hop = kRate / 1000;
  std::vector<double> env(s.size() / hop, 0.0);
  for (size_t i = 0; i < env.size() * hop; ++i) {
    const double x = low.Process(high.Process(s[i]));
    env[i / hop] += x * x;
  }
  return env;
}

// Where, within `search` seconds of `around`, the recording's band loudness best matches the
// beginning of the sound's own (normalised correlation): the sound's start, in seconds.
double FindStart(const std::vector<float>& recording, const std::vector<float>& sound,
                 double around, double search, double lowHz, double highHz) {
  const std::vector<double> rec = Envelope(recording, lowHz, highHz);
  std::vector<double> tpl = Envelope(sound, lowHz, highHz);
  // Its first 150 ms: its onset, before other sounds of the moment join in.
  tpl.resize(std::min<size_t>(tpl.size(), 150));
  for (double& v : tpl) v = std::sqrt(v);
  double best = -2, bestAt = -1;
  const long centre = std::lround(around * 1000), reach = std::lround(search * 1000);
  for (long at = centre - reach; at <= centre + reach; ++at) {
    if (at < 0 || at + static_cast<long>(tpl.size()) > static_cast<long>(rec.size())) continue;
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    const double n = static_cast<double>(tpl.size());
    for (size_t k = 0; k < tpl.size(); ++k) {
      const double a = std::sqrt(rec[static_cast<size_t>(at) + k]), b = tpl[k];
      sa += a;
      sb += b;
      saa += a * a;
      sbb += b * b;
      sab += a * b;
    }
    const double cov = sab - sa * sb / n;
    const double den = std::sqrt((saa - sa * sa / n) * (sbb - sb * sb / n));
    const double corr = den > 0 ? cov / den : -1;
    if (corr > best) {
      best = corr;
      bestAt = at / 1000.0;
    }
  }
  return bestAt;
}

// The time of the first (or last) `audio.play` line of the trace that ends with `clip`.
double PlayedAt(const std::string& trace, const std::string& clip, bool last) {
  std::istringstream in(trace);
  std::string line;
  double at = -1;
  while (std::getline(in, line)) {
    if (line.find("audio.play") == std::string::npos) continue;
    if (line.size() < clip.size() || line.compare(line.size() - clip.size(), clip.size(), clip)) {
      continue;
    }
    // The second column is the real time, the recording's.
    const size_t second = line.find(' ') + 1;
    at = std::stod(line.substr(second, line.find(' ', second) - second));
    if (!last) break;
  }
  return at;
}

TEST_F(RecordAudioTest, AFightsSoundsAreHeardWhereTheTraceSaysTheyWerePlayed) {
  // A fight in the live world, where the camera follows the player: the blows land near it.
  auto r = Record("live/strong_swings.scenario", "fight.wav", "--trace trace.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<float> recording = MonoOf(ReadFile(dir / "fight.wav"));
  ASSERT_FALSE(recording.empty());
  const std::string trace = ReadFile(dir / "trace.txt");
  SoundBank bank(kRate);
  struct Heard {
    const char* what;
    std::string clip;  // as the trace line ends
    bool last;         // its last play, else its first
    Recipe recipe;
    double lowHz, highHz;  // the band it stands out in
  };
  const Heard heard[] = {
      {"the hit", "MeleeController.hitEffects[1]", false, Recipe::FleshHit, 20, 300},
      {"the swing", "EnemySoundHandler.clips[0]", false, Recipe::SwingStrong, 400, 2000},
      {"the roar", "SoundController.enemyDeadClips[1]", true, Recipe::EnemyRoarLow, 400, 1200},
  };
  for (const Heard& h : heard) {
    SCOPED_TRACE(h.what);
    const double played = PlayedAt(trace, h.clip, h.last);
    ASSERT_GT(played, 0) << "the trace has no play of " << h.clip;
    std::span<const float> s = bank.ForRecipe(h.recipe).samples;
    const double start = FindStart(recording, std::vector<float>(s.begin(), s.end()), played, 0.3,
                                   h.lowHz, h.highHz);
    EXPECT_NEAR(start, played, 1.0 / 60.0);
  }
}

}  // namespace
}  // namespace app::audio
