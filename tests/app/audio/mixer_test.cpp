// The mixer as a player hears it: sources start, restart, stop and fade; a sound from the world
// sits where its object is; repeats differ a little but one seed gives one result; many sounds at
// once never pass the ceiling.

#include "app/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/audio/scene_listener.h"
#include "tests/app/audio/spectrum.h"

namespace app::audio {
namespace {

constexpr int kRate = 48000;

std::vector<float> Render(Mixer& mixer, double seconds) {
  std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2);
  mixer.Render(out.data(), static_cast<int>(out.size() / 2));
  return out;
}

double ChannelEnergy(const std::vector<float>& stereo, int channel) {
  double e = 0;
  for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2)
    e += stereo[i] * stereo[i];
  return e;
}

class MixerTest : public ::testing::Test {
 protected:
  VoiceRequest Request(std::uintptr_t id, const char* clip, float volume = 1.0f) {
    VoiceRequest r;
    r.source = id;
    r.sound = &bank.ForClip(clip);
    r.volume = volume;
    return r;
  }
  SoundBank bank{kRate};
};

TEST_F(MixerTest, NothingAudibleIsSilenceAndAStoppedSourceFadesAtOnce) {
  Mixer mixer(kRate, 0);
  EXPECT_EQ(testing::Peak(Render(mixer, 0.05)), 0.0);
  VoiceRequest r = Request(1, "SoundController.levelWin");
  mixer.SetAudible({&r, 1});
  EXPECT_GT(testing::Peak(Render(mixer, 0.1)), 0.05);
  // Stopped, paused or muted: the listener leaves it out; within 20 ms it is silent.
  mixer.SetAudible({});
  Render(mixer, 0.02);
  EXPECT_LT(testing::Peak(Render(mixer, 0.05)), 1e-3);
  EXPECT_EQ(mixer.Voices(), 0);
}

TEST_F(MixerTest, VolumeScalesTheSound) {
  Mixer loud(kRate, 0), soft(kRate, 0);
  VoiceRequest a = Request(1, "SoundController.levelWin");
  VoiceRequest b = Request(1, "SoundController.levelWin", 0.25f);
  loud.SetAudible({&a, 1});
  soft.SetAudible({&b, 1});
  EXPECT_NEAR(testing::Peak(Render(soft, 0.3)) / testing::Peak(Render(loud, 0.3)), 0.25, 0.01);
}

TEST_F(MixerTest, ARestartedSourceStartsItsSoundAgain) {
  Mixer mixer(kRate, 0);
  VoiceRequest r = Request(1, "MainMenu.click");
  r.clipTime = 0.5;  // the click is long over by then
  mixer.SetAudible({&r, 1});
  EXPECT_EQ(testing::Peak(Render(mixer, 0.05)), 0.0);
  r.clipTime = 1.0 / 60.0;  // Play() again (the engine has advanced it by its first frame)
  mixer.SetAudible({&r, 1});
  EXPECT_GT(testing::Peak(Render(mixer, 0.03)), 0.05);
}

TEST_F(MixerTest, ASoundOnTheCamerasLeftIsLouderOnTheLeft) {
  Ears ears;  // at the origin, looking along +z, right is +x
  struct Place {
    engine::Vec3 at;
    int louder;  // 0 left, 1 right
  };
  for (const Place& p : {Place{{-5.0f, 0.0f, 2.0f}, 0}, Place{{6.0f, 1.0f, 1.0f}, 1}}) {
    Mixer mixer(kRate, 0);
    VoiceRequest r = Request(1, "MeleeController.hitEffects[0]");
    ears.Place(p.at, r.left, r.right);
    mixer.SetAudible({&r, 1});
    std::vector<float> s = Render(mixer, 0.3);
    const double louder = ChannelEnergy(s, p.louder), other = ChannelEnergy(s, 1 - p.louder);
    EXPECT_GE(10.0 * std::log10(louder / other), 6.0);
  }
  // Straight ahead: centred; far away: quieter.
  float l = 0, r = 0, farL = 0, farR = 0;
  ears.Place({0.0f, 0.0f, 3.0f}, l, r);
  EXPECT_FLOAT_EQ(l, r);
  ears.Place({0.0f, 0.0f, 40.0f}, farL, farR);
  EXPECT_LT(farL, l * 0.2f);
}

TEST_F(MixerTest, RepeatsDifferButOneSeedGivesOneResult) {
  auto twoPlays = [&](std::uint32_t seed) {
    Mixer mixer(kRate, seed);
    VoiceRequest r = Request(1, "MeleeController.defenceSounds[0]");
    mixer.SetAudible({&r, 1});
    std::vector<float> first = Render(mixer, 0.3);
    r.clipTime = 0.0;
    mixer.SetAudible({});
    Render(mixer, 0.05);
    mixer.SetAudible({&r, 1});
    std::vector<float> second = Render(mixer, 0.3);
    return std::make_pair(first, second);
  };
  auto [a1, a2] = twoPlays(7);
  auto [b1, b2] = twoPlays(7);
  EXPECT_EQ(a1, b1);
  EXPECT_EQ(a2, b2);
  EXPECT_NE(a1, a2);  // the second strike is pitched or levelled a little differently
  auto [c1, c2] = twoPlays(8);
  EXPECT_NE(a1, c1);
}

TEST_F(MixerTest, ManySoundsAtOnceNeverPassTheCeiling) {
  Mixer mixer(kRate, 0);
  std::vector<VoiceRequest> many;
  const char* clips[] = {"MeleeController.hitEffects[0]", "SoundController.enemyDeadClips[0]",
                         "SoundController.levelWin", "SoundController.arenaClips[1]"};
  for (int i = 0; i < Mixer::kMaxVoices + 20; ++i) {
    many.push_back(Request(static_cast<std::uintptr_t>(i + 1), clips[i % 4]));
  }
  mixer.SetAudible(many);
  EXPECT_EQ(mixer.Voices(), Mixer::kMaxVoices);
  const double peak = testing::Peak(Render(mixer, 0.5));
  EXPECT_LE(peak, Limiter::kCeiling);
  EXPECT_GT(peak, Limiter::kCeiling * 0.8);
}

TEST_F(MixerTest, MusicCarriesOnAcrossItsClipsLoop) {
  // The clip loops at 120 s; the music's own loop divides it, so the wrap is not a restart.
  Mixer wrapped(kRate, 0), straight(kRate, 0);
  VoiceRequest r = Request(1, "SoundController.arenaClips[1]");
  r.clipTime = 119.9;
  wrapped.SetAudible({&r, 1});
  VoiceRequest s = r;
  s.clipTime = 7.9;  // the same place in an 8 s loop
  straight.SetAudible({&s, 1});
  std::vector<float> a = Render(wrapped, 0.1), b = Render(straight, 0.1);
  r.clipTime = 0.0;
  s.clipTime = 8.0;
  wrapped.SetAudible({&r, 1});
  straight.SetAudible({&s, 1});
  a = Render(wrapped, 0.2);
  b = Render(straight, 0.2);
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace app::audio
