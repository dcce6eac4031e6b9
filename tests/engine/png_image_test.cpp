/*
 * Checks DecodePng and EncodePng on pictures built in memory, so no sample files are needed.
 * Gradient supplies pixels for EncodePng, and WithClaimedSize patches the header of such a
 * picture. WithTrailingData instead assembles a PNG chunk by chunk through PutChunk, since it
 * needs formats and surplus data under its own control. Both paths write their numbers with
 * PutBigEndian, and a chunk's checksum has to be computed once its bytes are final.
 */
#include "engine/png_image.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

// Each channel follows its own rule, so swapped channels, rows or columns change the bytes. The
// casts wrap modulo 256: at x = 37, x * 7 = 259 is stored as 3.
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

// Overwrites four bytes in place, most significant first: 5000 is 0x1388 and becomes 00 00 13 88.
// Nothing is resized or bounds-checked, so the vector must already reach at + 4.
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
  // A chunk's checksum covers its type and data but not its length: here bytes 12 to 28. It must
  // follow both size writes, and it is stored right after them, at 12 + 17 = 29.
  uLong crc = crc32(0, png.data() + 12, 4 + 13);
  PutBigEndian(png, 29, static_cast<std::uint32_t>(crc));
  return png;
}

// Appends one chunk; the 12 extra bytes are length, type and checksum. Three bytes of palette grow
// the vector by 15. Empty data works too, as for IEND: the checksum then covers the type alone.
void PutChunk(std::vector<std::uint8_t>& png, const char* type,
              const std::vector<std::uint8_t>& data) {
  size_t at = png.size();
  png.resize(at + 12 + data.size());
  PutBigEndian(png, at, static_cast<std::uint32_t>(data.size()));
  std::memcpy(&png[at + 4], type, 4);
  std::copy(data.begin(), data.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8));
  uLong crc = crc32(0, &png[at + 4], static_cast<uInt>(4 + data.size()));
  PutBigEndian(png, at + 8 + data.size(), static_cast<std::uint32_t>(crc));
}

struct Format {
  const char* name;
  int colourType;
  int bitDepth;
  bool interlaced;
  // Sizes the rows, while the two numbers above go into the header, so it must equal channels
  // times bitDepth: 3 x 16 = 48 for 16-bit RGB.
  int bitsPerPixel;
};

// GoogleTest finds this overload by argument type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const Format& f, std::ostream* os) { *os << f.name; }

// An all-black picture of `side` x `side` whose compressed data carries `extra` zero bytes after
// its last row, all in one zlib stream (how a decompression bomb hides in a small file).
std::vector<std::uint8_t> WithTrailingData(const Format& f, std::uint32_t side, size_t extra) {
  std::vector<std::uint8_t> raw;
  auto rows = [&](std::uint32_t w, std::uint32_t h) {
    // An empty interlace pass stores nothing. Without this return, a width of 0 would still add
    // one filter byte per row.
    if (w == 0 || h == 0) return;
    // A row is one filter byte plus its pixels rounded up to whole bytes: 13 one-bit pixels take
    // (13 + 7) / 8 = 2, so 3 in all. Filter byte 0 means unfiltered, which keeps zero-filled rows
    // valid.
    raw.resize(raw.size() + h * (1 + (static_cast<size_t>(w) * f.bitsPerPixel + 7) / 8), 0);
  };
  if (!f.interlaced) {
    rows(side, side);
  } else {
    // The Adam7 passes in stored order, each as first column, first row, column step, row step.
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& p : passes) {
      auto count = [side](int start, int step) {
        // Rounds up: side 13, start 4, step 8 gives (13 - 4 + 7) / 8 = 2, for columns 4 and 12.
        // The comparison keeps the unsigned subtraction from wrapping when the pass starts beyond
        // the picture.
        return side > static_cast<std::uint32_t>(start) ? (side - start + step - 1) / step : 0u;
      };
      rows(count(p[0], p[2]), count(p[1], p[3]));
    }
  }
  raw.resize(raw.size() + extra, 0);
  std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(raw.size())));
  uLongf packedSize = static_cast<uLongf>(packed.size());
  // ASSERT_EQ would not compile here: it returns without a value, and this function returns a
  // vector.
  EXPECT_EQ(compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9),
            Z_OK);
  packed.resize(packedSize);

  std::vector<std::uint8_t> png = {137, 80, 78, 71, 13, 10, 26, 10};
  std::vector<std::uint8_t> header(13, 0);
  PutBigEndian(header, 0, side);
  PutBigEndian(header, 4, side);
  header[8] = static_cast<std::uint8_t>(f.bitDepth);
  header[9] = static_cast<std::uint8_t>(f.colourType);
  header[12] = f.interlaced ? 1 : 0;
  PutChunk(png, "IHDR", header);
  // Colour type 3 needs a palette ahead of the image data. One entry is enough, as every pixel is
  // index 0.
  if (f.colourType == 3) PutChunk(png, "PLTE", {10, 20, 30});
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

class TrailingDataTest : public ::testing::TestWithParam<Format> {};

// Up to kMaxPngExtraBytes past the last row decodes (some encoders leave a little); one byte more
// is refused before libpng inflates it, so a small file cannot make the decoder inflate for long.
TEST_P(TrailingDataTest, IsAcceptedUpToTheAllowanceAndRefusedPastIt) {
  const Format& f = GetParam();
  // Side 1 leaves six of the seven interlace passes empty, 13 ends low-depth rows inside a byte,
  // and 64 fills the 8 x 8 interlace grid evenly.
  for (std::uint32_t side : {1u, 13u, 64u}) {
    std::vector<std::uint8_t> fits = WithTrailingData(f, side, kMaxPngExtraBytes);
    std::string error;
    auto picture = DecodePng(fits.data(), fits.size(), &error);
    ASSERT_NE(picture, nullptr) << side << ": " << error;
    EXPECT_EQ(picture->width, static_cast<int>(side));

    std::vector<std::uint8_t> over = WithTrailingData(f, side, kMaxPngExtraBytes + 1);
    EXPECT_EQ(DecodePng(over.data(), over.size(), &error), nullptr) << side;
    EXPECT_EQ(error, "PNG: compressed data runs on past the picture") << side;
  }
}

INSTANTIATE_TEST_SUITE_P(PngImage, TrailingDataTest,
                         ::testing::Values(Format{"Rgba8", 6, 8, false, 32},
                                           Format{"Grey8", 0, 8, false, 8},
                                           Format{"Palette4", 3, 4, false, 4},
                                           Format{"Rgb16Interlaced", 2, 16, true, 48},
                                           Format{"GreyAlpha16Interlaced", 4, 16, true, 32},
                                           Format{"Grey1Interlaced", 0, 1, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngImage, ALargeBombIsRefused) {
  // 16 MiB of zeros after a 512 x 512 picture: a few KiB on the wire.
  std::vector<std::uint8_t> bomb =
      WithTrailingData(Format{"Rgba8", 6, 8, false, 32}, 512, 16u << 20);
  EXPECT_LT(bomb.size(), 200u << 10);
  std::string error;
  EXPECT_EQ(DecodePng(bomb.data(), bomb.size(), &error), nullptr);
  EXPECT_EQ(error, "PNG: compressed data runs on past the picture");
}

TEST(PngImage, ACancelledDecodeGivesUp) {
  std::vector<std::uint8_t> png = EncodePng(Gradient(64, 64));
  std::atomic<bool> cancel{true};
  std::string error;
  EXPECT_EQ(DecodePng(png.data(), png.size(), &error, kMaxPngSide, &cancel), nullptr);
  EXPECT_EQ(error, "PNG: cancelled");
  cancel = false;
  EXPECT_NE(DecodePng(png.data(), png.size(), &error, kMaxPngSide, &cancel), nullptr) << error;
}

TEST(PngImage, EncodeThenDecodeGivesTheSamePixels) {
  Texture original = Gradient(37, 19);
  std::vector<std::uint8_t> png = EncodePng(original);
  ASSERT_FALSE(png.empty());
  // The preset text shows that a successful decode clears the error.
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
  // The cuts fall before, inside and right after the signature, inside the header, right after the
  // header chunk (8 + 25 = 33) and halfway. IEND takes 12 bytes, so the last cut also removes a
  // byte of the chunk before it.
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
  // Starts behind the type and stops before the 12-byte IEND, so the chunk's length stays intact.
  // XOR with a nonzero value changes every byte it touches.
  for (auto p = at + 4; p < png.end() - 12; p += 3) *p ^= 0x5a;
  std::string error;
  EXPECT_EQ(DecodePng(png.data(), png.size(), &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(PngImage, HugeDimensionsAreRefusedBeforeDecoding) {
  struct Case {
    std::uint32_t width, height;
  };
  // The first two cases are oversized on one side only, so each side has to be checked by itself.
  // For 40000 x 40000, four bytes a pixel come to 6.4 billion, more than 32 bits hold.
  for (Case c : {Case{5000, 1}, Case{1, 4097}, Case{40000, 40000}, Case{0x7fffffff, 0x7fffffff}}) {
    std::vector<std::uint8_t> png = WithClaimedSize(c.width, c.height);
    std::string error;
    EXPECT_EQ(DecodePng(png.data(), png.size(), &error), nullptr) << c.width << "x" << c.height;
    EXPECT_FALSE(error.empty()) << c.width << "x" << c.height;
  }
  std::vector<std::uint8_t> png = WithClaimedSize(5000, 1);
  std::string error;
  DecodePng(png.data(), png.size(), &error);
  // The loop above takes any error text; this pins the refusal to the size limit.
  EXPECT_NE(error.find("limit"), std::string::npos) << error;
}

TEST(PngImage, CallerLimitOnTheSideIsHonouredAndCapped) {
  std::vector<std::uint8_t> png = EncodePng(Gradient(8, 4));
  std::string error;
  // The limit is inclusive: a longest side of 8 passes at 8 and fails at 7.
  EXPECT_NE(DecodePng(png.data(), png.size(), &error, 8), nullptr) << error;
  EXPECT_EQ(DecodePng(png.data(), png.size(), &error, 7), nullptr);
  EXPECT_NE(error.find("exceeds the limit of 7x7"), std::string::npos) << error;
  // A caller cannot raise the limit past the built-in one.
  std::vector<std::uint8_t> huge = WithClaimedSize(5000, 1);
  EXPECT_EQ(DecodePng(huge.data(), huge.size(), &error, 100000), nullptr);
}

}  // namespace
}  // namespace engine
