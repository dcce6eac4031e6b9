#include "game/promo/IconList.h"

#include <exception>
#include <string>

namespace game {

bool IconList::Read(std::string_view body, std::vector<IconAd>& into) {
  size_t start = 0;  // where the current piece begins
  size_t read = 0;
  for (size_t end = body.find('}'); end != std::string_view::npos; end = body.find('}', start)) {
    if (read == kMaxRecords) break;
    std::string_view piece = body.substr(start, end - start);
    std::string record(piece.empty() ? piece : piece.substr(1));
    record += '}';
    try {
      into.push_back(IconAd::CreateIconFromJSON(record));
    } catch (const std::exception&) {
      return false;  // not JSON, or not an object
    }
    ++read;
    start = end + 1;
  }
  return true;  // the text after the last "}" (normally "]") is ignored
}

void IconList::Filter(std::vector<IconAd>& ads, std::string_view ownPackageId) {
  std::erase_if(ads, [ownPackageId](const IconAd& ad) {
    return !ad.active || !ad.usable || ad.bundle_id == ownPackageId;
  });
}

}  // namespace game
