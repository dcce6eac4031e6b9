#pragma once
// PNG pictures to and from memory, through libpng's simplified API.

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

// Decodes a PNG to 8-bit RGBA. Any fault (not a PNG, truncated, corrupt, a side over `maxSide`,
// itself capped at kMaxPngSide) gives null and, when `error` is given, a one-line reason. Never
// throws, never crashes on bad input.
std::shared_ptr<Texture> DecodePng(const void* data, size_t size, std::string* error = nullptr,
                                   int maxSide = kMaxPngSide);

// Encodes an RGBA texture as PNG; empty on failure (bad size, pixel count not matching).
std::vector<std::uint8_t> EncodePng(const Texture& t);

}  // namespace engine
