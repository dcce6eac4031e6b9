// A store file as the game reads it at opening: any text must be either refused with a reason or
// read as one flat object of numbers and texts, and what the store writes back from it must read
// again as the same values (so a store never turns its own file unusable).
//
// clang-format off
// fuzz-sources: engine/*.cpp
// fuzz-libs: libcurl libpng zlib
// Seeds (an empty store, a usual one, nesting, odd numbers, a list, a cut file, escaped text):
// fuzz-seed: e30=
// fuzz-seed: eyJMZXZlbCI6IDMsICJWb2x1bWUiOiAwLjgsICJOYW1lIjogIktuaWdodCIsICJDb2lucyI6IDEyMH0=
// fuzz-seed: eyJhIjogeyJiIjogMX19
// fuzz-seed: eyJCaWciOiA5OTk5OTk5OTk5OSwgIngiOiAtMWUzMDAsICJlIjogIiJ9
// fuzz-seed: WzFd
// fuzz-seed: eyJMZXZlbCI6IDMsICJDbw==
// fuzz-seed: eyJrIjogIlx1MDBlOVx1ZDgzZFx1ZGUwMCJ9
// clang-format on

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/preference_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json values;
  std::string problem = engine::PreferenceStore::ParseFileText(text, values);
  if (!problem.empty()) {
    if (!values.is_null()) std::abort();  // a refused text leaves nothing behind
    return 0;
  }
  if (!values.is_object()) std::abort();
  for (const auto& [key, value] : values.items()) {
    if (!value.is_number() && !value.is_string()) std::abort();
  }
  // What a write would put on disk reads back as the same values.
  std::string written = values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  nlohmann::json again;
  if (!engine::PreferenceStore::ParseFileText(written, again).empty() || again != values) {
    std::abort();
  }
  return 0;
}
