/*
 * Writes three stereo frames to a WAV file, then reads it back as raw bytes to check header fields
 * and samples at fixed offsets; an empty string from Open or Finish means success.
 */
#include "app/audio/wav_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/support/data_folder.h"

namespace app::audio {
namespace {

std::vector<unsigned char> Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned U32(const std::vector<unsigned char>& b, size_t at) {
  // The top byte is cast before its shift because, promoted to int, 128 or more would reach the
  // sign bit.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<unsigned>(b[at + 3]) << 24;
}

TEST(WavWriterTest, Writes48kStereo16BitWithItsSizes) {
  testing_support::DataFolder folder;
  const std::filesystem::path file = folder.Path() / "test.wav";
  WavWriter wav;
  ASSERT_EQ(wav.Open(file, 48000), "");
  const float frames[] = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};  // beyond 1 is clipped
  wav.Append(frames, 3);
  ASSERT_EQ(wav.Finish(), "");
  std::vector<unsigned char> b = Bytes(file);
  // 3 frames of 2 channels at 2 bytes make 12 data bytes after the 44-byte header.
  ASSERT_EQ(b.size(), 44u + 12u);
  EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
  // The RIFF size leaves out the first 8 bytes: 56 - 8 = 48.
  EXPECT_EQ(U32(b, 4), 36u + 12u);
  EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(b[22], 2);            // channels
  EXPECT_EQ(U32(b, 24), 48000u);  // rate
  EXPECT_EQ(b[34], 16);           // bits
  EXPECT_EQ(U32(b, 40), 12u);     // data bytes
  auto sample = [&](int i) {
    return static_cast<std::int16_t>(b[44 + 2 * i] | b[45 + 2 * i] << 8);
  };
  EXPECT_EQ(sample(0), 0);
  EXPECT_EQ(sample(1), 32767);
  EXPECT_EQ(sample(2), -32767);
  // 0.5 * 32767 is 16383.5, so this expects rounding, not truncation.
  EXPECT_EQ(sample(3), 16384);
  EXPECT_EQ(sample(4), 32767);
  EXPECT_EQ(sample(5), -32767);
}

TEST(WavWriterTest, AFolderThatCannotBeWrittenSaysSo) {
  WavWriter wav;
  EXPECT_NE(wav.Open("/nonexistent-folder/x.wav", 48000), "");
  // After a failed Open, Finish must report an error too.
  EXPECT_NE(wav.Finish(), "");
}

}  // namespace
}  // namespace app::audio
