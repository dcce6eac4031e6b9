#include "engine/png_image.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

Texture Gradient(int width, int height) {
  Texture t;
  t.width = width;
  t.height = height;
  t.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &t.rgba[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 7);
      p[1] = static_cast<std::uint8_t>(y * 13);
      p[2] = static_cast<std::uint8_t>(x + y);
      p[3] = static_cast<std::uint8_t>(255 - x);
    }
  }
  return t;
}

void PutBigEndian(std::vector<std::uint8_t>& png, size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) png[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// A valid PNG whose header claims another size, with the header's checksum made right again so
// only the size check can refuse it.
std::vector<std::uint8_t> WithClaimedSize(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> png = EncodePng(Gradient(4, 4));
  // Signature (8), IHDR length (4) and type (4), then width and height.
  PutBigEndian(png, 16, width);
  PutBigEndian(png, 20, height);
  uLong crc = crc32(0, png.data() + 12, 4 + 13);
  PutBigEndian(png, 29, static_cast<std::uint32_t>(crc));
  return png;
}

TEST(PngImage, EncodeThenDecodeGivesTheSamePixels) {
  Texture original = Gradient(37, 19);
  std::vector<std::uint8_t> png = EncodePng(original);
  ASSERT_FALSE(png.empty());
  std::string error = "untouched";
  auto decoded = DecodePng(png.data(), png.size(), &error);
  ASSERT_NE(decoded, nullptr) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(decoded->width, 37);
  EXPECT_EQ(decoded->height, 19);
  EXPECT_EQ(decoded->rgba, original.rgba);
}

TEST(PngImage, EncodeRefusesATextureWhosePixelsDoNotMatchItsSize) {
  Texture t = Gradient(4, 4);
  t.rgba.pop_back();
  EXPECT_TRUE(EncodePng(t).empty());
  EXPECT_TRUE(EncodePng(Texture{}).empty());
}

TEST(PngImage, TruncatedDataFailsCleanly) {
  std::vector<std::uint8_t> png = EncodePng(Gradient(16, 16));
  ASSERT_GT(png.size(), 60u);
  for (size_t keep :
       {size_t{0}, size_t{4}, size_t{8}, size_t{20}, size_t{33}, png.size() / 2, png.size() - 13}) {
    std::string error;
    EXPECT_EQ(DecodePng(png.data(), keep, &error), nullptr) << "kept " << keep << " bytes";
    EXPECT_FALSE(error.empty()) << "kept " << keep << " bytes";
  }
}

TEST(PngImage, NotAPngFailsCleanly) {
  const std::string text = "<html>not found</html>";
  std::string error;
  EXPECT_EQ(DecodePng(text.data(), text.size(), &error), nullptr);
  EXPECT_NE(error.find("PNG"), std::string::npos) << error;
  EXPECT_EQ(DecodePng(nullptr, 0), nullptr);
}

TEST(PngImage, CorruptPixelDataFailsCleanly) {
  std::vector<std::uint8_t> png = EncodePng(Gradient(32, 32));
  const std::string idat = "IDAT";
  auto at = std::search(png.begin(), png.end(), idat.begin(), idat.end());
  ASSERT_NE(at, png.end());
  for (auto p = at + 4; p < png.end() - 12; p += 3) *p ^= 0x5a;
  std::string error;
  EXPECT_EQ(DecodePng(png.data(), png.size(), &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(PngImage, HugeDimensionsAreRefusedBeforeDecoding) {
  struct Case {
    std::uint32_t width, height;
  };
  for (Case c : {Case{5000, 1}, Case{1, 4097}, Case{40000, 40000}, Case{0x7fffffff, 0x7fffffff}}) {
    std::vector<std::uint8_t> png = WithClaimedSize(c.width, c.height);
    std::string error;
    EXPECT_EQ(DecodePng(png.data(), png.size(), &error), nullptr) << c.width << "x" << c.height;
    EXPECT_FALSE(error.empty()) << c.width << "x" << c.height;
  }
  std::vector<std::uint8_t> png = WithClaimedSize(5000, 1);
  std::string error;
  DecodePng(png.data(), png.size(), &error);
  EXPECT_NE(error.find("limit"), std::string::npos) << error;
}

TEST(PngImage, CallerLimitOnTheSideIsHonouredAndCapped) {
  std::vector<std::uint8_t> png = EncodePng(Gradient(8, 4));
  std::string error;
  EXPECT_NE(DecodePng(png.data(), png.size(), &error, 8), nullptr) << error;
  EXPECT_EQ(DecodePng(png.data(), png.size(), &error, 7), nullptr);
  EXPECT_NE(error.find("exceeds the limit of 7x7"), std::string::npos) << error;
  // A caller cannot raise the limit past the built-in one.
  std::vector<std::uint8_t> huge = WithClaimedSize(5000, 1);
  EXPECT_EQ(DecodePng(huge.data(), huge.size(), &error, 100000), nullptr);
}

}  // namespace
}  // namespace engine
