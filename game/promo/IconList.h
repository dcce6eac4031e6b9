#pragma once
// Reading the cross-promotion list the way the server writes it: a JSON array of flat objects,
// cut at every "}" and read one record at a time, then filtered.

#include <cstddef>
#include <string_view>
#include <vector>

#include "game/promo/IconAd.h"

namespace game {

class IconList {
 public:
  // Records read from one response at most; the rest of a longer list is ignored, so a hostile
  // body of millions of "{}" cannot fill memory with records (or start as many downloads).
  static constexpr size_t kMaxRecords = 32;

  // Cuts `body` into pieces at every "}". Every piece but the last loses its first character ("["
  // or ","), gets its "}" back and is read as one record, appended to `into` in order. Returns
  // false at the first piece that is not a JSON object: the records read before it stay in
  // `into` and nothing after it is read.
  static bool Read(std::string_view body, std::vector<IconAd>& into);

  // Keeps, in order, the records that are active, usable and advertise another app than
  // `ownPackageId`.
  static void Filter(std::vector<IconAd>& ads, std::string_view ownPackageId);
};

}  // namespace game
