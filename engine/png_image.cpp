#include "engine/png_image.h"

#include <png.h>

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

}  // namespace

std::shared_ptr<Texture> DecodePng(const void* data, size_t size, std::string* error, int maxSide) {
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
