// The audio callback's work allocates nothing: once the clips have been heard, listening to a
// frame, handing its requests to the mixer and rendering allocate nothing, through starts,
// restarts, stops and fades. This folder is a program of its own because it counts every
// allocation by replacing the global operator new.

#include <gtest/gtest.h>

#include <vector>

#include "app/audio/mixer.h"
#include "app/audio/scene_listener.h"
#include "app/audio/sound_bank.h"
#include "app/audio/world_sounds.h"
#include "tests/support/counting_allocator.h"
#include "tests/support/live_level10.h"

using testing_support::g_allocations;
using testing_support::g_counting;

namespace app::audio {
namespace {

constexpr int kRate = 48000;

TEST(MixerAlloc, StartsRestartsAndStopsAllocateNothing) {
  SoundBank bank(kRate);
  Mixer mixer(kRate, 3);
  std::vector<VoiceRequest> requests;
  const char* clips[] = {"MeleeController.hitEffects[0]", "SoundController.arenaClips[1]",
                         "MainMenu.click", "SoundController.enemyDeadClips[1]"};
  for (int i = 0; i < 60; ++i) {
    VoiceRequest r;
    r.source = static_cast<std::uintptr_t>(i + 1);
    r.sound = &bank.ForClip(clips[i % 4]);
    requests.push_back(r);
  }
  std::vector<float> out(2 * 1024);
  auto play = [&] {
    for (int frame = 0; frame < 30; ++frame) {
      // A changing set: some sources stop, some restart, some carry on.
      const size_t count = static_cast<size_t>(10 + (frame * 7) % 50);
      for (size_t i = 0; i < count; ++i) requests[i].clipTime = (frame % 5) / 60.0;
      mixer.SetAudible({requests.data(), count});
      mixer.Render(out.data(), 800);
    }
  };
  play();
  g_allocations = 0;
  g_counting = true;
  play();
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
}

TEST(MixerAlloc, ListeningToALiveFightAllocatesNothingOnceWarm) {
  testing_support::LiveLevel10 level;
  engine::SceneObject* player = level.Player();
  ASSERT_NE(player, nullptr);
  level.StartChase(*player);
  SoundBank bank(kRate);
  Mixer mixer(kRate, 0);
  WorldSounds world;
  std::vector<VoiceRequest> audible;
  std::vector<float> out(2 * 800);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      level.Step(1);
      SceneListener::Gather(level.Engine(), bank, audible);
      world.Listen(level.Engine(), bank, audible);
      mixer.SetAudible(audible);
      mixer.Render(out.data(), 800);
    }
  };
  frames(30);
  // The chase is heard: feet on the ground, every enemy's.
  EXPECT_FALSE(audible.empty());
  g_allocations = 0;
  g_counting = true;
  // Only the listening is counted; the frames of the level are counted by their own test.
  for (int i = 0; i < 20; ++i) {
    g_counting = false;
    level.Step(1);
    g_counting = true;
    SceneListener::Gather(level.Engine(), bank, audible);
    world.Listen(level.Engine(), bank, audible);
    mixer.SetAudible(audible);
    mixer.Render(out.data(), 800);
  }
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
}  // namespace app::audio
