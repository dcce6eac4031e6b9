// The music: loops whose length is a whole number of bars and divides the clips' two minutes, so
// that a source looping its clip loops the music seamlessly too. Every note is written modulo the
// loop's length (a note still ringing at the end sounds on at the start), and the continuous
// layers (wind) are cross-faded across the join.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "app/audio/dsp.h"
#include "app/audio/recipe.h"

namespace app::audio {

namespace {

class Loop {
 public:
  Loop(double seconds, int rate)
      : rate_(rate), samples_(static_cast<size_t>(std::llround(seconds * rate)), 0.0f) {}
  int Rate() const { return rate_; }
  // Adds fn(t) for `length` seconds from `start`, wrapping past the end to the start.
  void Event(double start, double length, const std::function<double(double)>& fn) {
    const size_t n = samples_.size();
    const size_t from = static_cast<size_t>(std::llround(start * rate_));
    const size_t count = static_cast<size_t>(length * rate_);
    for (size_t i = 0; i < count; ++i) {
      samples_[(from + i) % n] += static_cast<float>(fn(static_cast<double>(i) / rate_));
    }
  }
  // Adds a continuous layer fn(t) over the whole loop, cross-faded over `fade` seconds across the
  // join (fn is called for the loop's length plus the fade, in order).
  void Continuous(double fade, const std::function<double(double)>& fn) {
    const size_t n = samples_.size();
    const size_t f = static_cast<size_t>(fade * rate_);
    std::vector<float> layer(n + f);
    for (size_t i = 0; i < layer.size(); ++i) {
      layer[i] = static_cast<float>(fn(static_cast<double>(i) / rate_));
    }
    for (size_t i = 0; i < n; ++i) {
      double v = layer[i];
      if (i < f) {
        // Equal-power: the two ends are unrelated noise, so their powers add.
        double a = std::sin(0.5 * std::numbers::pi * static_cast<double>(i) / f);
        v = layer[i] * a + layer[n + i] * std::sqrt(std::max(0.0, 1.0 - a * a));
      }
      samples_[i] += static_cast<float>(v);
    }
  }
  std::vector<float> Take() { return std::move(samples_); }

 private:
  int rate_;
  std::vector<float> samples_;
};

double Pluck(double hz, double t, double tau) {
  return (std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * 2 * hz * t) +
          0.1 * std::sin(kTwoPi * 3 * hz * t)) *
         Percussive(t, 0.004, tau);
}

// A soft pad note: a few detuned harmonics that swell in and fade out.
double Pad(double hz, double t, double length) {
  double v = 0;
  for (int h = 1; h <= 4; ++h) {
    v += std::sin(kTwoPi * hz * h * t * (1.0 + 0.0015 * h)) / (h * h);
  }
  double env = std::min(1.0, t / 0.6) * std::clamp((length - t) / 0.9, 0.0, 1.0);
  return v * env;
}

std::vector<float> MenuTheme(int rate) {
  // 80 beats a minute, eight bars of four: 24 s. A-minor chords under a slow plucked arpeggio.
  const double beat = 60.0 / 80.0, bar = 4 * beat;
  Loop loop(8 * bar, rate);
  const std::array<std::array<int, 3>, 8> chords = {{{57, 60, 64},
                                                     {53, 57, 60},
                                                     {48, 52, 55},
                                                     {55, 59, 62},
                                                     {57, 60, 64},
                                                     {53, 57, 60},
                                                     {55, 59, 62},
                                                     {52, 56, 59}}};
  const int pattern[8] = {0, 1, 2, 3, 2, 1, 0, 1};  // chord tones, 3 = the root an octave up
  for (size_t b = 0; b < chords.size(); ++b) {
    const double start = b * bar;
    for (int note : chords[b]) {
      const double hz = NoteHz(note);
      loop.Event(start, bar + 0.9, [=](double t) { return 0.16 * Pad(hz, t, bar + 0.9); });
    }
    const double bass = NoteHz(chords[b][0] - 12);
    loop.Event(start, bar, [=](double t) { return 0.35 * Pluck(bass, t, 1.2); });
    for (int e = 0; e < 8; ++e) {
      int k = pattern[e];
      int note = (k == 3 ? chords[b][0] + 12 : chords[b][k]) + 12;
      const double hz = NoteHz(note), accent = e % 2 == 0 ? 0.22 : 0.15;
      loop.Event(start + e * beat / 2, 1.2, [=](double t) { return accent * Pluck(hz, t, 0.35); });
    }
  }
  return loop.Take();
}

std::vector<float> LevelAmbience(int rate) {
  // 20 s of open country: wind that swells and drops every ten seconds, a low drone on D and A,
  // and now and then a bird.
  const double length = 20.0;
  Loop loop(length, rate);
  Noise noise(201);
  Biquad wind;
  int n = 0;
  loop.Continuous(0.5, [&](double t) {
    double gust = 0.5 + 0.5 * std::sin(kTwoPi * t / 10.0);
    if (n++ % 32 == 0) wind.LowPass(250 + 450 * gust, 0.9, rate);
    return 0.5 * wind.Process(noise.Next()) * (0.4 + 0.6 * gust);
  });
  for (double hz : {NoteHz(50), NoteHz(57), NoteHz(62)}) {
    loop.Event(0, length, [=](double t) {
      return 0.05 * std::sin(kTwoPi * hz * t) * (0.75 + 0.25 * std::sin(kTwoPi * t / 5.0));
    });
  }
  const double chirps[] = {2.3, 2.45, 6.1, 11.7, 11.85, 12.0, 15.2, 18.0};
  for (double at : chirps) {
    const double base = 2800 + 400 * std::fmod(at * 7.3, 1.0);
    loop.Event(at, 0.09, [=](double t) {
      return 0.12 * std::sin(kTwoPi * (base * t + 4000 * t * t)) * Hump(t, 0.09);
    });
  }
  return loop.Take();
}

std::vector<float> ArenaBattle(int rate) {
  // 120 beats a minute, four bars of four: 8 s. A kick on every beat, a snare on two and four,
  // eighth-note hats, a driving bass in D minor and brass stabs on the first beat of bars one and
  // three.
  const double beat = 0.5, bar = 4 * beat;
  Loop loop(4 * bar, rate);
  for (int b = 0; b < 16; ++b) {
    const double at = b * beat;
    loop.Event(at, 0.4, [](double t) {
      // The pitch falls from 158 Hz to 48 Hz; the phase is its integral over t.
      double phase = 48 * t + 110 * 0.02 * (1.0 - std::exp(-t / 0.02));
      return 1.0 * std::sin(kTwoPi * phase) * Percussive(t, 0.001, 0.11);
    });
    if (b % 2 == 1) {
      Noise snare(300 + b);
      Biquad bright;
      bright.HighPass(1500, 0.7, rate);
      loop.Event(at, 0.25, [&](double t) {
        return 0.45 * bright.Process(snare.Next()) * Decay(t, 0.05) +
               0.25 * std::sin(kTwoPi * 190 * t) * Decay(t, 0.03);
      });
    }
  }
  for (int e = 0; e < 32; ++e) {
    Noise hat(400 + e);
    Biquad bright;
    bright.HighPass(7000, 0.7, rate);
    loop.Event(e * beat / 2, 0.08, [&](double t) {
      return (e % 2 ? 0.12 : 0.07) * bright.Process(hat.Next()) * Decay(t, 0.015);
    });
  }
  const int bassLine[8] = {38, 38, 41, 38, 43, 38, 41, 40};
  for (int e = 0; e < 32; ++e) {
    const double hz = NoteHz(bassLine[e % 8]);
    Biquad tone;
    tone.LowPass(700, 0.9, rate);
    loop.Event(e * beat / 2, 0.24, [&](double t) {
      double v = 0;
      for (int h = 1; h <= 8; ++h) v += std::sin(kTwoPi * hz * h * t) / h;
      double env = Percussive(t, 0.004, 0.12) * std::clamp((0.24 - t) / 0.02, 0.0, 1.0);
      return 0.3 * tone.Process(static_cast<float>(v)) * env;
    });
  }
  for (double at : {0.0, 2 * bar}) {
    for (int note : {62, 65, 69}) {
      const double hz = NoteHz(note);
      loop.Event(at, 0.45, [hz](double t) {
        double v = 0;
        for (int h = 1; h <= 6; ++h) v += std::sin(kTwoPi * hz * h * t) / h;
        return 0.07 * v * Percussive(t, 0.02, 0.18);
      });
    }
  }
  return loop.Take();
}

void Level(std::vector<float>& v, float peak) {
  float p = 0;
  for (float x : v) p = std::max(p, std::abs(x));
  if (p <= 0) return;
  for (float& x : v) x *= peak / p;
}

}  // namespace

std::vector<float> RenderMusic(Recipe recipe, int rate) {
  std::vector<float> out;
  switch (recipe) {
    case Recipe::MenuTheme:
      out = MenuTheme(rate);
      break;
    case Recipe::LevelAmbience:
      out = LevelAmbience(rate);
      break;
    case Recipe::ArenaBattle:
      out = ArenaBattle(rate);
      break;
    default:
      return RenderEffect(recipe, rate);
  }
  Level(out, 1.0f);
  return out;
}

}  // namespace app::audio
