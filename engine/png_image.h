#pragma once
// PNG pictures to and from memory, through libpng's simplified API.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/texture.h"

namespace engine {

// Largest width or height a decoded picture may have; checked before any pixel buffer exists, so
// a forged header cannot make us allocate gigabytes.
inline constexpr int kMaxPngSide = 4096;

// How many inflated bytes past the picture's own rows a PNG may carry (some encoders leave a
// little); more is refused, as inflating it would only burn time.
inline constexpr size_t kMaxPngExtraBytes = 64u << 10;

// Decodes a PNG to 8-bit RGBA. Any fault (not a PNG, truncated, corrupt, a side over `maxSide`,
// itself capped at kMaxPngSide, compressed data running on past the picture) gives null and, when
// `error` is given, a one-line reason. Work is bounded by the picture's size: the compressed data
// is measured first and never inflated past the rows the picture needs. When `cancel` becomes
// true the decode gives up early ("cancelled"). Never throws, never crashes on bad input.
std::shared_ptr<Texture> DecodePng(const void* data, size_t size, std::string* error = nullptr,
                                   int maxSide = kMaxPngSide,
                                   const std::atomic<bool>* cancel = nullptr);

// Encodes an RGBA texture as PNG; empty on failure (bad size, pixel count not matching).
std::vector<std::uint8_t> EncodePng(const Texture& t);

}  // namespace engine
