// The mixer's cost: the time to mix one second of 48 kHz stereo audio (so the time per iteration
// is the CPU spent per second of sound), fed 60 times a second as the window feeds it, for
// `voices` sources at once: one music loop and the rest effects restarting in turn, panned. The
// limiter is included. AudioRecipes renders every recipe once (the bank's first-play cost).

#include <benchmark/benchmark.h>

#include <vector>

#include "app/audio/mixer.h"
#include "app/audio/recipe.h"
#include "app/audio/sound_bank.h"

namespace {

constexpr int kRate = 48000;

void AudioMixSecond(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  app::audio::SoundBank bank(kRate);
  app::audio::Mixer mixer(kRate, 1);
  const char* effects[] = {"MeleeController.hitEffects[0]",
                           "EnemySoundHandler.clips[0]",
                           "SoundController.enemyDeadClips[0]",
                           "MeleeController.defenceSounds[0]",
                           "world.step.grass",
                           "SoundController.playerHit"};
  std::vector<app::audio::VoiceRequest> requests(static_cast<size_t>(voices));
  for (int i = 0; i < voices; ++i) {
    auto& r = requests[static_cast<size_t>(i)];
    r.source = static_cast<std::uintptr_t>(i + 1);
    r.sound = &bank.ForClip(i == 0 ? "SoundController.arenaClips[1]" : effects[i % 6]);
    r.left = 0.3f + 0.05f * static_cast<float>(i % 8);
    r.right = 1.0f - r.left;
  }
  std::vector<float> out(2 * 800);
  int frame = 0;
  for (auto _ : state) {
    for (int f = 0; f < 60; ++f, ++frame) {
      for (int i = 0; i < voices; ++i) {
        auto& r = requests[static_cast<size_t>(i)];
        // Effects restart every second, each at its own moment; the music runs on.
        r.clipTime = i == 0 ? frame / 60.0 : ((frame + 7 * i) % 60) / 60.0;
      }
      mixer.SetAudible(requests);
      mixer.Render(out.data(), 800);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = voices;
}
BENCHMARK(AudioMixSecond)->Arg(1)->Arg(4)->Arg(12)->Arg(48)->Unit(benchmark::kMillisecond);

void AudioRecipes(benchmark::State& state) {
  for (auto _ : state) {
    app::audio::SoundBank bank(kRate);
    bank.RenderAll();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(AudioRecipes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
