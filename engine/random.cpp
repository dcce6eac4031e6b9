#include "engine/random.h"

#include <cmath>

namespace engine {

float UnitFromWord(std::uint32_t word) {
  // The word rounds to the nearest float; the quotient by 2^32 is exact, but may round up to 1.
  const float unit = static_cast<float>(word) / 4294967296.0f;
  return unit >= 1.0f ? std::nextafter(1.0f, 0.0f) : unit;
}

float UniformFloat(std::mt19937& generator, float min, float max) {
  const float unit = UnitFromWord(static_cast<std::uint32_t>(generator()));
  const float span = max - min;
  const float scaled = unit * span;  // two roundings, as the library does, never one fused step
  return scaled + min;
}

int UniformInt(std::mt19937& generator, int min, int max) {
  const std::uint32_t range =
      static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min) + 1u;
  std::uint64_t product = 0;
  if (range == 0) {  // the whole 32-bit span: the word itself
    product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(generator())) << 32;
  } else {
    product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(generator())) * range;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < range) {
      // Words whose low half falls under 2^32 mod range would make some results likelier.
      const std::uint32_t threshold = (0u - range) % range;
      while (low < threshold) {
        product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(generator())) * range;
        low = static_cast<std::uint32_t>(product);
      }
    }
  }
  const std::uint32_t offset = static_cast<std::uint32_t>(product >> 32);
  return static_cast<int>(static_cast<std::uint32_t>(min) + offset);
}

}  // namespace engine
