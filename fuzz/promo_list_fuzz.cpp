// The icon list as any server could send it: cutting at "}", reading each piece and filtering
// must never crash, leak or throw, and must keep only what the filter promises.
//
// clang-format off
// fuzz-sources: game/promo/IconList.cpp game/promo/IconAd.cpp engine/*.cpp
// fuzz-libs: libcurl libpng zlib
// Seeds (an empty list, a list with a kept, an own and an inactive record, a space before a
// comma, odd values):
// fuzz-seed: W10=
// fuzz-seed: W3siaWQiOjEsImJ1bmRsZV9pZCI6ImNvbS5leGFtcGxlLmEiLCJpbWFnZV91cmwiOiIiLCJhY3RpdmUiOnRydWUsImltYWdlX2xpbmsiOiJodHRwOi8vMTI3LjAuMC4xL2EucG5nIiwiaGl0X2xpbmsiOiIifSwKeyJpZCI6MiwiYnVuZGxlX2lkIjoiY29tLnN3b3JkcGxheS5nYW1lIiwiYWN0aXZlIjp0cnVlfSx7ImlkIjozLCJidW5kbGVfaWQiOiJiIiwiYWN0aXZlIjpmYWxzZX1d
// fuzz-seed: W3siYnVuZGxlX2lkIjoiYSIsImFjdGl2ZSI6dHJ1ZX0gLHsiYnVuZGxlX2lkIjoiYiIsImFjdGl2ZSI6dHJ1ZX1d
// fuzz-seed: W3siaWQiOjIxNDc0ODM2NDgsIngiOltbW3sieSI6bnVsbH1dXV19XQ==
// clang-format on

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/promo/IconList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  constexpr std::string_view kOwn = "com.swordplay.game";
  std::string_view body(reinterpret_cast<const char*>(data), size);
  std::vector<game::IconAd> ads;
  game::IconList::Read(body, ads);  // must not throw
  if (ads.size() > game::IconList::kMaxRecords) std::abort();
  // Every record read stands in the body: its texts come from it, so none can be longer.
  for (const game::IconAd& ad : ads) {
    if (ad.bundle_id.size() > size || ad.image_link.size() > size || ad.ready) std::abort();
  }
  std::vector<game::IconAd> kept = ads;
  game::IconList::Filter(kept, kOwn);
  // What stays is active, usable, not this app, and in the order read.
  size_t next = 0;
  for (const game::IconAd& ad : kept) {
    if (!ad.active || !ad.usable || ad.bundle_id == kOwn) std::abort();
    while (next < ads.size() && (ads[next].bundle_id != ad.bundle_id || !ads[next].active ||
                                 ads[next].image_link != ad.image_link)) {
      ++next;
    }
    if (next == ads.size()) std::abort();
    ++next;
  }
  return 0;
}
