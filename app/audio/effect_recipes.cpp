// The effects: each a short mono buffer built from noise, filters, oscillators and envelopes.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "app/audio/dsp.h"
#include "app/audio/recipe.h"

namespace app::audio {

namespace {

// The sample buffer of one effect, written by adding layers to it.
class Sheet {
 public:
  Sheet(double seconds, int rate)
      : rate_(rate), samples_(static_cast<size_t>(std::ceil(seconds * rate)), 0.0f) {}
  int Rate() const { return rate_; }
  size_t Size() const { return samples_.size(); }
  double Seconds() const { return static_cast<double>(samples_.size()) / rate_; }
  double Time(size_t i) const { return static_cast<double>(i) / rate_; }
  void Add(size_t i, double v) {
    if (i < samples_.size()) samples_[i] += static_cast<float>(v);
  }
  // Adds fn(t) from `start` seconds on, for `length` seconds (to the end when negative).
  void Layer(double start, double length, const std::function<double(double)>& fn) {
    size_t from = static_cast<size_t>(std::max(0.0, start) * rate_);
    size_t to = length < 0
                    ? samples_.size()
                    : std::min(samples_.size(), static_cast<size_t>((start + length) * rate_) + 1);
    for (size_t i = from; i < to; ++i) Add(i, fn(Time(i) - start));
  }
  std::vector<float> Take() { return std::move(samples_); }

 private:
  int rate_;
  std::vector<float> samples_;
};

// A sine whose frequency follows `hz(t)`: the phase is integrated, so a slide stays smooth.
class Glide {
 public:
  Glide(double rate) : dt_(1.0 / rate) {}
  double Next(double hz) {
    phase_ += hz * dt_;
    phase_ -= std::floor(phase_);
    return phase_;
  }

 private:
  double dt_, phase_ = 0;
};

// A sawtooth with its steps smoothed (PolyBLEP), so that buzzing voices do not alias.
double BlepSaw(double phase, double inc) {
  double v = 2.0 * phase - 1.0;
  if (phase < inc) {
    double t = phase / inc;
    v -= t + t - t * t - 1.0;
  } else if (phase > 1.0 - inc) {
    double t = (phase - 1.0) / inc;
    v -= t * t + t + t + 1.0;
  }
  return v;
}

// Band-passed noise whose centre follows `centre(t)`: a whoosh or a scrape.
void NoiseSweep(Sheet& s, double start, double length, double q, std::uint32_t seed,
                const std::function<double(double)>& centre,
                const std::function<double(double)>& envelope) {
  Noise noise(seed);
  Biquad band;
  int n = 0;
  s.Layer(start, length, [&](double t) {
    if (n++ % 16 == 0) band.BandPass(centre(t), q, s.Rate());
    return band.Process(noise.Next()) * envelope(t);
  });
}

struct Formant {
  double hz, q, gain;
};

struct VoiceShape {
  double length;
  std::function<double(double)> pitch;  // fundamental in Hz over time
  std::array<Formant, 3> formants;
  double attack, release;
  double growlHz = 0, growlDepth = 0;  // a rough, rattling throat
  double breath = 0;                   // noise mixed into the buzz
};

// A buzz (the vocal folds) through three formant filters (the mouth): roars, grunts and cries.
void Voice(Sheet& s, const VoiceShape& v, std::uint32_t seed) {
  Glide glide(s.Rate());
  Noise noise(seed);
  std::array<Biquad, 3> mouth;
  for (size_t k = 0; k < mouth.size(); ++k) {
    mouth[k].BandPass(v.formants[k].hz, v.formants[k].q, s.Rate());
  }
  s.Layer(0, v.length, [&](double t) {
    double hz = v.pitch(t);
    double phase = glide.Next(hz);
    double buzz = BlepSaw(phase, hz / s.Rate()) + v.breath * noise.Next();
    double out = 0;
    for (size_t k = 0; k < mouth.size(); ++k) {
      out += mouth[k].Process(static_cast<float>(buzz)) * v.formants[k].gain;
    }
    double env = std::min(1.0, t / v.attack) * std::clamp((v.length - t) / v.release, 0.0, 1.0);
    double growl = 1.0 - v.growlDepth * (0.5 + 0.5 * std::sin(kTwoPi * v.growlHz * t));
    return out * env * growl;
  });
}

// Struck metal: inharmonic partials, each dying at its own rate, and a burst of noise at the hit.
void Metal(Sheet& s, double base, const std::vector<std::array<double, 3>>& partials, double burst,
           std::uint32_t seed) {
  for (const auto& p : partials) {  // ratio, amplitude, decay time
    double hz = base * p[0];
    s.Layer(0, -1, [&](double t) {
      return p[1] * std::sin(kTwoPi * hz * t) * Percussive(t, 0.0005, p[2]);
    });
  }
  Noise noise(seed);
  Biquad high;
  high.HighPass(3000, 0.7, s.Rate());
  s.Layer(0, 0.03, [&](double t) { return burst * high.Process(noise.Next()) * Decay(t, 0.004); });
}

// A low knock: a sine whose pitch drops fast, as a body or a hoof landing.
void Knock(Sheet& s, double start, double fromHz, double toHz, double tau, double amplitude) {
  Glide glide(s.Rate());
  s.Layer(start, tau * 8, [&](double t) {
    double hz = toHz + (fromHz - toHz) * std::exp(-t / (tau * 0.4));
    return amplitude * std::sin(kTwoPi * glide.Next(hz)) * Percussive(t, 0.001, tau);
  });
}

// Low-passed noise: the dull part of an impact.
void Thud(Sheet& s, double start, double cutoff, double tau, double amplitude, std::uint32_t seed) {
  Noise noise(seed);
  Biquad low;
  low.LowPass(cutoff, 0.7, s.Rate());
  s.Layer(start, tau * 8, [&](double t) {
    return amplitude * low.Process(noise.Next()) * Percussive(t, 0.001, tau);
  });
}

// A plucked or struck note: a few harmonics (or bell partials) under a percussive envelope.
void Note(Sheet& s, double start, double hz, double length, double tau, double amplitude,
          const std::vector<std::array<double, 2>>& partials) {
  s.Layer(start, length, [&](double t) {
    double v = 0;
    for (const auto& p : partials) v += p[1] * std::sin(kTwoPi * hz * p[0] * t);
    double fade = std::clamp((length - t) / 0.02, 0.0, 1.0);  // no click at the cut
    return amplitude * v * Percussive(t, 0.003, tau) * fade;
  });
}

const std::vector<std::array<double, 2>> kBright = {{1, 1.0}, {2, 0.35}, {3, 0.15}, {4, 0.08}};
const std::vector<std::array<double, 2>> kBell = {{1, 1.0}, {2.76, 0.4}, {5.4, 0.2}};

std::vector<float> Swing(int rate, double length, double low, double high, std::uint32_t seed) {
  Sheet s(length, rate);
  // The blade cuts the air fastest a quarter of the way in: the band rises to its highest and
  // loudest there, then falls away as the swing slows.
  const double top = 0.25 * length;
  auto shape = [=](double t) {
    return t < top ? std::pow(t / top, 1.5)
                   : std::pow(std::max(0.0, (length - t) / (length - top)), 2.0);
  };
  NoiseSweep(
      s, 0, length, 0.7, seed, [=](double t) { return low + (high - low) * shape(t); }, shape);
  return s.Take();
}

std::vector<float> FleshHit(int rate) {
  Sheet s(0.35, rate);
  Knock(s, 0, 140, 55, 0.07, 1.0);
  Thud(s, 0, 350, 0.04, 2.5, 11);
  NoiseSweep(
      s, 0, 0.03, 1.0, 12, [](double) { return 1200.0; },
      [](double t) { return 0.3 * Decay(t, 0.008); });
  return s.Take();
}

std::vector<float> StepGrass(int rate) {
  Sheet s(0.16, rate);
  auto crunch = [](double t) { return 0.8 * Percussive(t, 0.004, 0.025); };
  NoiseSweep(
      s, 0, 0.12, 0.8, 21, [](double) { return 3500.0; }, crunch);
  NoiseSweep(
      s, 0.035, 0.1, 0.8, 22, [](double) { return 4200.0; }, crunch);
  Thud(s, 0, 220, 0.02, 1.5, 23);
  return s.Take();
}

std::vector<float> StepStone(int rate) {
  Sheet s(0.12, rate);
  Knock(s, 0, 260, 170, 0.015, 1.0);
  NoiseSweep(
      s, 0, 0.03, 2.0, 31, [](double) { return 2500.0; },
      [](double t) { return 1.2 * Decay(t, 0.004); });
  NoiseSweep(
      s, 0, 0.06, 0.7, 32, [](double) { return 6000.0; },
      [](double t) { return 0.3 * Decay(t, 0.01); });
  return s.Take();
}

std::vector<float> Gallop(int rate) {
  Sheet s(0.62, rate);
  // Three hooves land close together, then a pause: the gallop's rhythm.
  const double hits[3][2] = {{0.0, 0.7}, {0.1, 0.8}, {0.22, 1.0}};
  for (const auto& h : hits) {
    Knock(s, h[0], 160, 85, 0.03, h[1]);
    Thud(s, h[0], 600, 0.012, 1.2 * h[1], 41 + static_cast<std::uint32_t>(h[0] * 100));
  }
  return s.Take();
}

std::vector<float> Melody(int rate, double length,
                          const std::vector<std::array<double, 4>>& notes,  // start, midi, len, tau
                          const std::vector<std::array<double, 2>>& timbre) {
  Sheet s(length, rate);
  for (const auto& n : notes)
    Note(s, n[0], NoteHz(static_cast<int>(n[1])), n[2], n[3], 1.0, timbre);
  return s.Take();
}

std::vector<float> FailSting(int rate) {
  Sheet s(1.0, rate);
  // Three falling steps and a long low note that sags: a sad horn.
  const double notes[4][3] = {
      {0.0, 67, 0.17}, {0.18, 66, 0.17}, {0.36, 65, 0.17}, {0.54, 64, 0.42}};
  for (const auto& n : notes) {
    double hz = NoteHz(static_cast<int>(n[1]));
    Glide glide(rate);
    Biquad soft;
    soft.LowPass(1400, 0.7, rate);
    s.Layer(n[0], n[2], [&, hz, len = n[2]](double t) {
      double sag = len > 0.3 ? 1.0 - 0.03 * t / len + 0.006 * std::sin(kTwoPi * 5.5 * t) : 1.0;
      double f = hz * sag;
      double v = BlepSaw(glide.Next(f), f / rate);
      double env = std::min(1.0, t / 0.02) * std::clamp((len - t) / 0.05, 0.0, 1.0);
      return soft.Process(static_cast<float>(v)) * env;
    });
  }
  return s.Take();
}

std::vector<float> GateOpen(int rate) {
  Sheet s(1.0, rate);
  // Hinges creak (stick and slip: a buzz that catches and lets go), the gate rumbles, and it
  // lands against its stop.
  Glide glide(rate);
  Biquad body;
  body.BandPass(900, 3.0, rate);
  Noise slip(51);
  double catchAmount = 1.0;
  int n = 0;
  s.Layer(0, 0.8, [&](double t) {
    if (n++ % 2400 == 0) catchAmount = 0.55 + 0.45 * std::abs(slip.Next());
    double hz = 48 + 22 * std::sin(std::numbers::pi * t / 0.8);
    double buzz = BlepSaw(glide.Next(hz), hz / rate);
    return 1.5 * body.Process(static_cast<float>(buzz)) * catchAmount * Hump(t, 0.8);
  });
  Noise rumbleNoise(52);
  Biquad low;
  low.LowPass(140, 0.8, rate);
  s.Layer(0, 0.9, [&](double t) { return 3.0 * low.Process(rumbleNoise.Next()) * Hump(t, 0.9); });
  Knock(s, 0.82, 110, 55, 0.05, 1.0);
  return s.Take();
}

std::vector<float> SwordScrape(int rate, bool drawing) {
  Sheet s(drawing ? 0.55 : 0.45, rate);
  // Steel sliding on the scabbard's mouth: a narrow band of noise that rises as the blade comes
  // out (drawn: it rings free at the end) or falls as it goes in (sheathed: the hilt knocks home).
  const double len = 0.36;
  NoiseSweep(
      s, 0, len, 4.0, drawing ? 61 : 62,
      [=](double t) { return drawing ? 2500 + 3500 * t / len : 5000 - 3000 * t / len; },
      [=](double t) { return Hump(t, len); });
  if (drawing) {
    s.Layer(0.33, -1, [](double t) {
      return 0.25 *
             (std::sin(kTwoPi * 1800 * t) + 0.6 * std::sin(kTwoPi * 4150 * t) +
              0.3 * std::sin(kTwoPi * 6900 * t)) *
             Percussive(t, 0.002, 0.08);
    });
  } else {
    Knock(s, 0.36, 420, 280, 0.012, 0.5);
  }
  return s.Take();
}

void Normalise(std::vector<float>& v) {
  float peak = 0;
  for (float x : v) peak = std::max(peak, std::abs(x));
  if (peak <= 0) return;
  for (float& x : v) x /= peak;
}

}  // namespace

std::vector<float> RenderEffect(Recipe recipe, int rate) {
  std::vector<float> out;
  switch (recipe) {
    case Recipe::NeutralClick:
    case Recipe::ButtonClick: {
      bool button = recipe == Recipe::ButtonClick;
      Sheet s(button ? 0.05 : 0.03, rate);
      double hz = button ? 1900 : 1000;
      s.Layer(0, -1, [=](double t) { return std::sin(kTwoPi * hz * t) * Decay(t, 0.005); });
      if (button) {
        NoiseSweep(
            s, 0, 0.01, 1.5, 71, [](double) { return 4000.0; },
            [](double t) { return 0.5 * Decay(t, 0.002); });
      }
      out = s.Take();
      break;
    }
    case Recipe::SwingWeak:
      out = Swing(rate, 0.22, 900, 3200, 1);
      break;
    case Recipe::SwingStrong:
      out = Swing(rate, 0.42, 380, 1700, 2);
      break;
    case Recipe::FleshHit:
      out = FleshHit(rate);
      break;
    case Recipe::BladeClash: {
      Sheet s(0.7, rate);
      Metal(s, 620,
            {{1.0, 1.0, 0.30},
             {2.32, 0.8, 0.22},
             {3.87, 0.6, 0.16},
             {5.41, 0.45, 0.11},
             {7.13, 0.3, 0.08}},
            0.6, 81);
      out = s.Take();
      break;
    }
    case Recipe::BlockedBlow: {
      Sheet s(0.45, rate);
      Metal(s, 430, {{1.0, 1.0, 0.16}, {2.61, 0.7, 0.11}, {4.18, 0.5, 0.07}, {6.05, 0.3, 0.05}},
            0.4, 82);
      Knock(s, 0, 200, 110, 0.03, 0.5);
      out = s.Take();
      break;
    }
    case Recipe::EnemyRoar:
    case Recipe::EnemyRoarLow: {
      bool low = recipe == Recipe::EnemyRoarLow;
      Sheet s(0.95, rate);
      VoiceShape v;
      v.length = 0.92;
      const double base = low ? 72 : 92, rise = low ? 30 : 45;
      v.pitch = [=](double t) {
        return (base + rise * std::sin(std::numbers::pi * std::min(t / 0.92, 1.0) * 0.8)) *
               (1.0 + 0.03 * std::sin(kTwoPi * 6.0 * t));
      };
      v.formants = low ? std::array<Formant, 3>{{{500, 5, 1.0}, {850, 7, 0.6}, {2400, 9, 0.25}}}
                       : std::array<Formant, 3>{{{750, 5, 1.0}, {1150, 7, 0.6}, {2500, 9, 0.25}}};
      v.attack = 0.03;
      v.release = 0.35;
      v.growlHz = 28;
      v.growlDepth = 0.5;
      v.breath = 0.3;
      Voice(s, v, low ? 91 : 92);
      out = s.Take();
      break;
    }
    case Recipe::EnemyGrunt:
    case Recipe::PlayerHurt:
    case Recipe::Death: {
      VoiceShape v;
      if (recipe == Recipe::EnemyGrunt) {
        v.length = 0.26;
        v.pitch = [](double t) { return 130 - 35 * t / 0.26; };
        v.formants = {{{600, 5, 1.0}, {1050, 7, 0.5}, {2400, 9, 0.2}}};
        v.attack = 0.01;
        v.release = 0.15;
        v.growlHz = 35;
        v.growlDepth = 0.3;
        v.breath = 0.2;
      } else if (recipe == Recipe::PlayerHurt) {
        v.length = 0.32;
        v.pitch = [](double t) { return t < 0.05 ? 200 + 800 * t : 240 - 60 * (t - 0.05) / 0.27; };
        v.formants = {{{530, 6, 1.0}, {1850, 8, 0.5}, {2500, 9, 0.3}}};
        v.attack = 0.008;
        v.release = 0.18;
        v.breath = 0.25;
      } else {
        v.length = 0.98;
        v.pitch = [](double t) { return 65 + 105 * std::exp(-t / 0.35); };
        v.formants = {{{500, 5, 1.0}, {900, 7, 0.5}, {2500, 9, 0.2}}};
        v.attack = 0.03;
        v.release = 0.6;
        v.growlHz = 9;
        v.growlDepth = 0.4;
        v.breath = 0.35;
      }
      Sheet s(v.length, rate);
      Voice(s, v, 100 + static_cast<std::uint32_t>(recipe));
      out = s.Take();
      break;
    }
    case Recipe::StepGrass:
      out = StepGrass(rate);
      break;
    case Recipe::StepStone:
      out = StepStone(rate);
      break;
    case Recipe::Gallop:
      out = Gallop(rate);
      break;
    case Recipe::Coin:
      out = Melody(rate, 0.5, {{0.0, 83, 0.08, 0.05}, {0.08, 88, 0.42, 0.15}}, kBright);
      break;
    case Recipe::WinTune:
      // A rising major arpeggio that rings on its top note.
      out = Melody(rate, 1.0,
                   {{0.0, 72, 0.13, 0.2},
                    {0.11, 76, 0.13, 0.2},
                    {0.22, 79, 0.13, 0.2},
                    {0.33, 84, 0.65, 0.3},
                    {0.33, 79, 0.65, 0.3},
                    {0.33, 76, 0.65, 0.3}},
                   kBright);
      break;
    case Recipe::FailSting:
      out = FailSting(rate);
      break;
    case Recipe::KeyPickup:
      out = Melody(rate, 0.6,
                   {{0.0, 88, 0.6, 0.2},
                    {0.06, 92, 0.54, 0.2},
                    {0.12, 95, 0.48, 0.2},
                    {0.18, 100, 0.42, 0.25}},
                   kBell);
      break;
    case Recipe::GateOpen:
      out = GateOpen(rate);
      break;
    case Recipe::SwordDraw:
    case Recipe::SwordSheathe:
      out = SwordScrape(rate, recipe == Recipe::SwordDraw);
      break;
    case Recipe::MenuTheme:
    case Recipe::LevelAmbience:
    case Recipe::ArenaBattle:
      return RenderMusic(recipe, rate);
  }
  Normalise(out);
  return out;
}

}  // namespace app::audio
