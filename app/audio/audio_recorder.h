#pragma once
// Records a scenario run's sound: after every frame it hears the engine's sources as the window
// would and mixes that frame's share of audio offline, in step with the frames, into a 48 kHz
// stereo 16-bit WAV. Nothing depends on the wall clock or a device, so one script and one seed
// give one file. It shows the run through another front-end when given one (the window), and is
// the run's only front-end without a display.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/audio/mixer.h"
#include "app/audio/scene_listener.h"
#include "app/audio/sound_bank.h"
#include "app/audio/wav_writer.h"
#include "app/audio/world_sounds.h"
#include "app/run_front_end.h"

namespace app::audio {

class AudioRecorder : public RunFrontEnd {
 public:
  static constexpr int kRate = 48000;

  AudioRecorder(std::uint32_t seed, RunFrontEnd* shown);
  // Empty when `file` is open for writing, else why not.
  std::string Open(const std::filesystem::path& file);
  // Completes the file; empty when it is written, else why not.
  std::string Finish();

  void Attach(engine::Engine& engine) override;
  void AfterFrame(engine::Engine& engine) override;
  std::string Screenshot(engine::Engine& engine, const std::string& name) override;

 private:
  RunFrontEnd* shown_;
  SoundBank bank_{kRate};
  Mixer mixer_;
  WorldSounds world_;
  WavWriter wav_;
  std::vector<VoiceRequest> audible_;
  std::vector<float> block_;
  bool started_ = false;
  double due_ = 0;  // samples owed to the frames so far, carried between frames
};

}  // namespace app::audio
