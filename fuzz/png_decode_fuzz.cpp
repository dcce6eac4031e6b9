// Decoding arbitrary bytes as a picture must never crash, leak or read out of bounds; a picture
// that does decode has exactly width x height RGBA pixels.
//
// clang-format off
// fuzz-sources: engine/png_image.cpp
// fuzz-libs: libpng zlib
// Seeds (small valid pictures: RGBA, grey, palette with transparency, 16-bit grey and alpha,
// interlaced RGB):
// fuzz-seed: iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAE0lEQVR4nGNgYGRiZmFlY2eEMQABvwA6GtGYWQAAAABJRU5ErkJggg==
// fuzz-seed: iVBORw0KGgoAAAANSUhEUgAAAAMAAAABCAAAAAA+i0toAAAADElEQVR4nGMQaPgPAAIzAZDtHsO2AAAAAElFTkSuQmCC
// fuzz-seed: iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAMAAABFaP0WAAAACVBMVEX/AAAA/wAAAP8tSs2KAAAAAnRSTlMAgJsrThgAAAAOSURBVHicY2BgZGBiAAAADgAExoh8+AAAAABJRU5ErkJggg==
// fuzz-seed: iVBORw0KGgoAAAANSUhEUgAAAAEAAAACEAQAAABjGKLvAAAABGdBTUEAALGPC/xhBQAAABJJREFUeJxjEDL5/5+JgaGBAQAQSQLHJHvuZQAAAABJRU5ErkJggg==
// fuzz-seed: iVBORw0KGgoAAAANSUhEUgAAAAMAAAADCAIAAAGuTRJ+AAAADElEQVR4nGNgoAwAAABAAAG3NHzvAAAAAElFTkSuQmCC
// clang-format on

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/png_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::string error;
  auto picture = engine::DecodePng(data, size, &error);
  if (picture) {
    if (picture->width <= 0 || picture->height <= 0 || picture->width > engine::kMaxPngSide ||
        picture->height > engine::kMaxPngSide ||
        picture->rgba.size() != static_cast<size_t>(picture->width) * picture->height * 4) {
      std::abort();
    }
  } else if (error.empty()) {
    std::abort();  // every failure says why
  }
  return 0;
}
