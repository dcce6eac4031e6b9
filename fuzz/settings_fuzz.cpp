// settings.json as the game reads it: any text must leave every setting usable (an address is an
// http or https address without white space, the package identifier is made of its allowed
// characters), and every complaint is one warning line.
//
// clang-format off
// fuzz-sources: engine/*.cpp game/core/GameSettings.cpp
// fuzz-libs: libcurl libpng zlib
// Seeds (a list address, every key, values that cannot be used, not JSON, white space):
// fuzz-seed: eyJwcm9tb0xpc3RVcmwiOiAiaHR0cDovLzEyNy4wLjAuMTo4MDgwL2xpc3QifQ==
// fuzz-seed: eyJwYWNrYWdlSWQiOiAib3JnLmV4YW1wbGUuZ2FtZSIsICJzdG9yZVBhZ2VCYXNlIjogImh0dHBzOi8veC5leGFtcGxlL3N0b3JlL2FwcHMvZGV0YWlscyIsICJwcml2YWN5UG9saWN5VXJsIjogImh0dHBzOi8veC5leGFtcGxlL3ByaXZhY3ktcG9saWN5Lmh0bWwifQ==
// fuzz-seed: eyJwYWNrYWdlSWQiOiAiYmFkIGlkISIsICJwcm9tb0xpc3RVcmwiOiAiZnRwOi8veCIsICJ1bmtub3duIjogMSwgInN0b3JlUGFnZUJhc2UiOiAzfQ==
// fuzz-seed: bm90IGpzb24=
// fuzz-seed: eyJwcml2YWN5UG9saWN5VXJsIjogImh0dHA6Ly9hIGIifQ==
// clang-format on

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/services.h"
#include "game/core/GameSettings.h"

namespace {

bool IsAddress(const std::string& v) {
  return (v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0) &&
         v.find_first_of(" \t\r\n") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // The settings belong to an engine's services: each input gets its own, and none is kept.
  engine::Services services;
  std::ostringstream warnings;
  game::GameSettings::LoadTextForTests(text, warnings);
  if (!IsAddress(game::GameSettings::PrivacyPolicyUrl()) ||
      !IsAddress(game::GameSettings::StorePageBase()) ||
      (!game::GameSettings::PromoListUrl().empty() &&
       !IsAddress(game::GameSettings::PromoListUrl()))) {
    std::abort();
  }
  const std::string& id = game::GameSettings::PackageId();
  if (id.empty() || id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                         "0123456789._") != std::string::npos) {
    std::abort();
  }
  const std::string out = warnings.str();
  if (!out.empty() && (out.back() != '\n' || out.rfind("warning: ", 0) != 0)) std::abort();
  return 0;
}
