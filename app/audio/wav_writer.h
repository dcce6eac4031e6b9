#pragma once
// Writes 16-bit stereo PCM as a WAV file, streamed: samples go to the file as they come and the
// header's sizes are filled in at the end.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app::audio {

class WavWriter {
 public:
  // Empty when the file is open for writing, else why not.
  std::string Open(const std::filesystem::path& path, int sampleRate);
  // Appends interleaved stereo frames in -1..1 (beyond is clipped).
  void Append(const float* stereo, int frames);
  // Writes the sizes into the header and closes; empty when all was written, else why not.
  std::string Finish();
  ~WavWriter();
  std::uint64_t Frames() const { return frames_; }

 private:
  std::ofstream file_;
  std::filesystem::path path_;
  std::vector<std::uint8_t> bytes_;
  std::uint64_t frames_ = 0;
  int rate_ = 48000;
  bool finished_ = false;
};

}  // namespace app::audio
