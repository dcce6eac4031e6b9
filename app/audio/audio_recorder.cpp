#include "app/audio/audio_recorder.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace app::audio {

AudioRecorder::AudioRecorder(std::uint32_t seed, RunFrontEnd* shown)
    : shown_(shown), mixer_(kRate, seed) {}

std::string AudioRecorder::Open(const std::filesystem::path& file) {
  return wav_.Open(file, kRate);
}

std::string AudioRecorder::Finish() { return wav_.Finish(); }

void AudioRecorder::Attach(engine::Engine& engine) {
  if (shown_) shown_->Attach(engine);
}

void AudioRecorder::AfterFrame(engine::Engine& engine) {
  if (shown_) shown_->AfterFrame(engine);
  if (!started_) {
    // The file's time is the trace's: what a frame at time T starts is heard from T in the file
    // (the frame's share of audio follows it), so the time before the first frame is silence.
    started_ = true;
    const double before = engine.GetClock().RealTime();
    const int silent = static_cast<int>(std::lround(std::max(0.0, before) * kRate));
    block_.assign(static_cast<size_t>(silent) * 2, 0.0f);
    if (silent > 0) wav_.Append(block_.data(), silent);
  }
  SceneListener::Gather(engine, bank_, audible_);
  world_.Listen(engine, bank_, audible_);
  mixer_.SetAudible(audible_);
  // A frame's share of real time, in samples: 800 for a 1/60 s frame.
  due_ += engine.GetClock().RealDeltaTime() * kRate;
  const int frames = static_cast<int>(std::floor(due_));
  if (frames <= 0) return;
  due_ -= frames;
  block_.resize(static_cast<size_t>(frames) * 2);
  mixer_.Render(block_.data(), frames);
  wav_.Append(block_.data(), frames);
}

std::string AudioRecorder::Screenshot(engine::Engine& engine, const std::string& name) {
  // Without a window there is nothing to show: the command does nothing, as headless.
  return shown_ ? shown_->Screenshot(engine, name) : std::string();
}

}  // namespace app::audio
