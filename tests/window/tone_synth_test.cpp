/*
 * Renders short stretches of sound from a ToneSynth into memory and judges them by peak level and
 * zero crossings, with no audio device involved. Each test describes its sources as ToneRequests,
 * passes the whole audible set to SetAudible and then renders. Rendering moves the synth's time
 * on, so the order and length of the Render calls decide which part of a tone is measured.
 */
#include "app/window/tone_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace app::window {
namespace {

// Samples per second for the synths and the measurements alike; half of it, 4000 Hz, is far above
// the highest note, below 880 Hz.
constexpr int kRate = 8000;

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

std::vector<float> Render(ToneSynth& synth, double seconds) {
  std::vector<float> out(static_cast<size_t>(seconds * kRate));
  synth.Render(out.data(), static_cast<int>(out.size()));
  return out;
}

// Zero crossings per second: twice the frequency of a plain tone.
double Crossings(const std::vector<float>& s) {
  // Zero counts as positive here, so a silent stretch has no crossings. A plain 440 Hz tone gives
  // about 880.
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n / (static_cast<double>(s.size()) / kRate);
}

ToneRequest Effect(std::uintptr_t id, const char* clip, float volume = 1.0f) {
  ToneRequest r;
  r.source = id;
  r.frequency = ToneSynth::FrequencyFor(clip);
  r.length = 1.0;
  r.volume = volume;
  return r;
}

TEST(ToneSynthTest, ANameAlwaysGivesTheSameNoteAndNamesDiffer) {
  EXPECT_EQ(ToneSynth::FrequencyFor("SoundController.levelWin"),
            ToneSynth::FrequencyFor("SoundController.levelWin"));
  EXPECT_NE(ToneSynth::FrequencyFor("SoundController.levelWin"),
            ToneSynth::FrequencyFor("SoundController.levelFail"));
  // The range spans two octaves, 220 to 440 to 880, with the upper end left out.
  for (const char* name : {"", "a", "MainMenu.click", "menu music"}) {
    float f = ToneSynth::FrequencyFor(name);
    EXPECT_GE(f, 220.0f);
    EXPECT_LT(f, 880.0f);
  }
}

TEST(ToneSynthTest, NothingAudibleIsSilence) {
  ToneSynth synth(kRate);
  EXPECT_EQ(Peak(Render(synth, 0.1)), 0.0f);
  ToneRequest r = Effect(1, "x");
  synth.SetAudible({&r, 1});
  EXPECT_GT(Peak(Render(synth, 0.1)), 0.05f);
  // The source stops, pauses or is muted: the window leaves it out and it falls silent at once.
  synth.SetAudible({});
  EXPECT_EQ(Peak(Render(synth, 0.1)), 0.0f);
}

TEST(ToneSynthTest, AnEffectIsAShortToneAtItsPitchAndVolume) {
  ToneSynth loud(kRate), soft(kRate);
  ToneRequest a = Effect(1, "SoundController.levelWin");
  ToneRequest b = Effect(1, "SoundController.levelWin", 0.25f);
  loud.SetAudible({&a, 1});
  soft.SetAudible({&b, 1});
  // Both synths play the same note from the same start, so the peaks differ by volume alone. At
  // 400 samples, one crossing more or less shifts the measured pitch by 10 Hz.
  std::vector<float> l = Render(loud, 0.05), s = Render(soft, 0.05);
  EXPECT_NEAR(Peak(s) / Peak(l), 0.25f, 0.05f);
  // Mostly the named note (a weaker overtone rides on it).
  EXPECT_NEAR(Crossings(l) / 2.0, a.frequency, a.frequency * 0.35);
  // It dies away within the longest tone.
  Render(loud, ToneSynth::kMaxToneLength);
  // The request is still in the audible set; the silence comes from the tone having run out.
  EXPECT_EQ(Peak(Render(loud, 0.1)), 0.0f);
}

TEST(ToneSynthTest, MusicLoopsSoftlyForAsLongAsItPlays) {
  // Music has to be both long and looping; either one alone is not enough.
  EXPECT_TRUE(ToneSynth::IsMusic(120.0, true));
  EXPECT_FALSE(ToneSynth::IsMusic(120.0, false));
  EXPECT_FALSE(ToneSynth::IsMusic(1.0, true));
  ToneSynth synth(kRate);
  ToneRequest m = Effect(1, "AudioSource");
  m.music = true;
  m.length = 120.0;
  synth.SetAudible({&m, 1});
  // The first three seconds are thrown away, so the peak below is that of music still sounding,
  // not of its opening.
  Render(synth, 3.0);
  float later = Peak(Render(synth, 0.5));
  EXPECT_GT(later, 0.01f);
  // The same clip name gives the same note, and a synth of its own keeps the music out of this
  // measurement.
  ToneRequest e = Effect(2, "AudioSource");
  ToneSynth effect(kRate);
  effect.SetAudible({&e, 1});
  EXPECT_LT(later, Peak(Render(effect, 0.05)));  // softer than an effect
}

TEST(ToneSynthTest, ARestartedSourceStartsItsToneAgain) {
  ToneSynth synth(kRate);
  ToneRequest r = Effect(1, "x");
  r.clipTime = 0.9;  // near the end: the tone is over
  synth.SetAudible({&r, 1});
  EXPECT_EQ(Peak(Render(synth, 0.05)), 0.0f);
  // The source id stays the same; the clip time going back from 0.9 to 0 is what marks the
  // restart.
  r.clipTime = 0.0;  // Play() again
  synth.SetAudible({&r, 1});
  EXPECT_GT(Peak(Render(synth, 0.05)), 0.05f);
}

TEST(ToneSynthTest, ManySourcesNeverClipNorOverflowTheVoices) {
  ToneSynth synth(kRate);
  std::vector<ToneRequest> many;
  // Twenty sources more than there are voices, each with its own id but all on one note at full
  // volume, which makes the mix as loud as it gets here.
  for (int i = 0; i < ToneSynth::kMaxVoices + 20; ++i) {
    many.push_back(Effect(static_cast<std::uintptr_t>(i + 1), "same"));
  }
  synth.SetAudible(many);
  EXPECT_EQ(synth.Voices(), ToneSynth::kMaxVoices);
  EXPECT_LT(Peak(Render(synth, 0.05)), 1.0f);
}

}  // namespace
}  // namespace app::window
