/*
 * Streams float stereo frames into a 16-bit PCM file whose sizes are known only at the end. Open
 * writes a header with a data size of 0, Append converts and writes a block and adds to frames_,
 * and Finish overwrites the header from that count. The destructor calls Finish too, but drops its
 * message.
 */
#include "app/audio/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app::audio {

namespace {

void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v & 0xff);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Lowest byte first, as RIFF wants it whatever the machine's own order: 192000 (0x0002EE00)
// becomes 00 EE 02 00.
void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xff);
}

constexpr int kHeader = 44;
constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;

void Header(std::uint8_t* h, int rate, std::uint32_t dataBytes) {
  std::copy_n("RIFF", 4, h);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
  Put32(h + 4, 36 + dataBytes);
  std::copy_n("WAVEfmt ", 8, h + 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);  // PCM
  Put16(h + 22, kChannels);
  Put32(h + 24, static_cast<std::uint32_t>(rate));
  Put32(h + 28, static_cast<std::uint32_t>(rate * kChannels * kBytesPerSample));
  Put16(h + 32, kChannels * kBytesPerSample);
  Put16(h + 34, 8 * kBytesPerSample);
  std::copy_n("data", 4, h + 36);
  Put32(h + 40, dataBytes);
}

}  // namespace

std::string WavWriter::Open(const std::filesystem::path& path, int sampleRate) {
  path_ = path;
  file_.open(path, std::ios::binary | std::ios::trunc);
  if (!file_) return "cannot write " + path.string();
  std::uint8_t h[kHeader];
  Header(h, sampleRate, 0);
  file_.write(reinterpret_cast<const char*>(h), kHeader);
  rate_ = sampleRate;
  return file_ ? std::string() : "cannot write " + path.string();
}

void WavWriter::Append(const float* stereo, int frames) {
  if (!file_.is_open()) return;
  bytes_.resize(static_cast<size_t>(frames) * kChannels * kBytesPerSample);
  for (int i = 0; i < frames * kChannels; ++i) {
    float x = std::clamp(stereo[i], -1.0f, 1.0f);
    // A NaN fails both comparisons in clamp and comes through unchanged; it becomes silence here,
    // since lround has no defined result for it.
    if (!(x == x)) x = 0.0f;
    auto v = static_cast<std::int16_t>(std::lround(x * 32767.0f));
    Put16(&bytes_[static_cast<size_t>(i) * 2], static_cast<std::uint16_t>(v));
  }
  file_.write(reinterpret_cast<const char*>(bytes_.data()),
              static_cast<std::streamsize>(bytes_.size()));
  frames_ += static_cast<std::uint64_t>(frames);
}

std::string WavWriter::Finish() {
  if (finished_) return {};
  finished_ = true;
  if (!file_.is_open()) return "cannot write " + path_.string();
  const std::uint64_t data = frames_ * kChannels * kBytesPerSample;
  // A WAV's sizes are 32-bit: a recording past about six hours keeps its samples, and its header
  // says the most it can.
  const auto clipped = static_cast<std::uint32_t>(
      std::min<std::uint64_t>(data, std::numeric_limits<std::uint32_t>::max() - 36));
  std::uint8_t h[kHeader];
  // With clipped at most 4294967259, the header's 36 + dataBytes reaches 4294967295 and cannot
  // wrap to a small number.
  Header(h, rate_, clipped);
  file_.seekp(0);
  file_.write(reinterpret_cast<const char*>(h), kHeader);
  file_.close();
  // Stream errors stick, so a write that failed in an earlier Append is reported here as well.
  return file_ ? std::string() : "cannot write " + path_.string();
}

WavWriter::~WavWriter() { Finish(); }

}  // namespace app::audio
