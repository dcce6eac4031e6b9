#include "engine/png_image.h"

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <new>

namespace engine {

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string PngMessage(const png_image& image) {
  return image.message[0] ? std::string(image.message) : std::string("unknown libpng error");
}

std::uint32_t BigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// The bytes the picture's rows take once inflated (each row has its filter byte), interlaced or
// not. Sides are at most kMaxPngSide here, so nothing overflows.
std::uint64_t RawImageBytes(std::uint32_t width, std::uint32_t height, int bitsPerPixel,
                            bool interlaced) {
  auto rows = [bitsPerPixel](std::uint64_t w, std::uint64_t h) -> std::uint64_t {
    if (w == 0 || h == 0) return 0;
    return h * (1 + (w * static_cast<std::uint64_t>(bitsPerPixel) + 7) / 8);
  };
  if (!interlaced) return rows(width, height);
  // The seven passes of the interlacing: first column, first row, column step, row step.
  static const int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  std::uint64_t total = 0;
  for (const auto& p : kPasses) {
    std::uint64_t w =
        width > static_cast<std::uint32_t>(p[0]) ? (width - p[0] + p[2] - 1) / p[2] : 0;
    std::uint64_t h =
        height > static_cast<std::uint32_t>(p[1]) ? (height - p[1] + p[3] - 1) / p[3] : 0;
    total += rows(w, h);
  }
  return total;
}

enum class Measure { Fits, TooMuch, Cancelled };

// Walks the chunks and inflates the picture data into a small scratch buffer, stopping as soon as
// it runs past the rows the picture needs (plus kMaxPngExtraBytes). Structural faults are left to
// libpng, which reports them in its own words; this only keeps it from inflating without bound.
Measure MeasureCompressedData(const std::uint8_t* data, size_t size,
                              const std::atomic<bool>* cancel) {
  static const std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return Measure::Fits;
  z_stream z;
  std::memset(&z, 0, sizeof z);
  if (inflateInit(&z) != Z_OK) return Measure::Fits;
  std::uint64_t budget = 0;
  bool haveHeader = false;
  Measure result = Measure::Fits;
  std::uint8_t scratch[16384];
  size_t at = 8;
  bool ended = false;
  while (!ended && at + 12 <= size) {
    const std::uint32_t length = BigEndian(data + at);
    const std::uint8_t* type = data + at + 4;
    const std::uint8_t* body = data + at + 8;
    if (length > size - at - 12) break;  // truncated: libpng says so
    if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13) {
      static const int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};  // by colour type
      const int colourType = body[9];
      const int channels = colourType <= 6 ? kChannels[colourType] : 0;
      if (channels == 0) break;
      budget =
          RawImageBytes(BigEndian(body), BigEndian(body + 4), channels * body[8], body[12] != 0) +
          kMaxPngExtraBytes;
      haveHeader = true;
    } else if (std::memcmp(type, "IDAT", 4) == 0 && haveHeader) {
      z.next_in = const_cast<Bytef*>(body);
      z.avail_in = length;
      while (z.avail_in > 0) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
          result = Measure::Cancelled;
          ended = true;
          break;
        }
        z.next_out = scratch;
        z.avail_out = sizeof scratch;
        int ret = inflate(&z, Z_NO_FLUSH);
        if (z.total_out > budget) {
          result = Measure::TooMuch;
          ended = true;
          break;
        }
        if (ret != Z_OK) {  // the stream's end, or a fault libpng will report
          ended = true;
          break;
        }
      }
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    at += 12 + static_cast<size_t>(length);
  }
  inflateEnd(&z);
  return result;
}

}  // namespace

std::shared_ptr<Texture> DecodePng(const void* data, size_t size, std::string* error, int maxSide,
                                   const std::atomic<bool>* cancel) {
  const png_uint_32 side =
      static_cast<png_uint_32>(maxSide > 0 && maxSide < kMaxPngSide ? maxSide : kMaxPngSide);
  if (!data || size == 0) {
    SetError(error, "PNG: no data");
    return nullptr;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    SetError(error, "PNG: " + PngMessage(image));
    png_image_free(&image);
    return nullptr;
  }
  if (image.width == 0 || image.height == 0 || image.width > side || image.height > side) {
    SetError(error, "PNG: picture of " + std::to_string(image.width) + "x" +
                        std::to_string(image.height) + " exceeds the limit of " +
                        std::to_string(side) + "x" + std::to_string(side));
    png_image_free(&image);
    return nullptr;
  }
  // Checked before libpng inflates anything: it would otherwise inflate every byte after the
  // last row, however many there are.
  switch (MeasureCompressedData(static_cast<const std::uint8_t*>(data), size, cancel)) {
    case Measure::Fits:
      break;
    case Measure::TooMuch:
      SetError(error, "PNG: compressed data runs on past the picture");
      png_image_free(&image);
      return nullptr;
    case Measure::Cancelled:
      SetError(error, "PNG: cancelled");
      png_image_free(&image);
      return nullptr;
  }
  image.format = PNG_FORMAT_RGBA;
  std::shared_ptr<Texture> texture;
  try {
    texture = std::make_shared<Texture>();
    texture->rgba.resize(PNG_IMAGE_SIZE(image));
  } catch (const std::bad_alloc&) {
    SetError(error, "PNG: out of memory");
    png_image_free(&image);
    return nullptr;
  }
  // finish_read frees the libpng state on success and on failure.
  if (!png_image_finish_read(&image, nullptr, texture->rgba.data(), 0, nullptr)) {
    SetError(error, "PNG: " + PngMessage(image));
    png_image_free(&image);
    return nullptr;
  }
  texture->width = static_cast<int>(image.width);
  texture->height = static_cast<int>(image.height);
  if (error) error->clear();
  return texture;
}

std::vector<std::uint8_t> EncodePng(const Texture& t) {
  if (t.width <= 0 || t.height <= 0 ||
      t.rgba.size() != static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4) {
    return {};
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(t.width);
  image.height = static_cast<png_uint_32>(t.height);
  image.format = PNG_FORMAT_RGBA;
  // First pass measures, second writes.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, t.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, t.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  out.resize(size);
  return out;
}

}  // namespace engine
