#include "game/promo/IconAd.h"

#include <climits>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/url_escape.h"
#include "game/core/GameSettings.h"

namespace game {

namespace {

// Each reader leaves the field at its default when the key is missing, and also when the value
// has another type (or was dropped while reading because it was a list or an object); it returns
// false only in that second case.
bool ReadText(const nlohmann::json& record, const char* key, std::string& field) {
  auto it = record.find(key);
  if (it == record.end()) return true;
  if (!it->is_string()) return false;
  field = it->get<std::string>();
  return true;
}

bool ReadBool(const nlohmann::json& record, const char* key, bool& field) {
  auto it = record.find(key);
  if (it == record.end()) return true;
  if (!it->is_boolean()) return false;
  field = it->get<bool>();
  return true;
}

// The library would quietly truncate a fraction and overflow on a huge number; neither is an id.
bool ReadInt(const nlohmann::json& record, const char* key, int& field) {
  auto it = record.find(key);
  if (it == record.end()) return true;
  if (it->is_number_unsigned()) {
    auto v = it->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    field = static_cast<int>(v);
    return true;
  }
  if (it->is_number_integer()) {
    auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    field = static_cast<int>(v);
    return true;
  }
  return false;
}

bool IsField(const std::string& key) {
  return key == "id" || key == "bundle_id" || key == "image_url" || key == "active" ||
         key == "image_link" || key == "hit_link";
}

}  // namespace

IconAd IconAd::CreateIconFromJSON(const std::string& json) {
  // Only the record's own keys are kept while reading: the values of other keys are checked and
  // dropped at once, so a piece of a few megabytes (lists of empty lists under some other key)
  // cannot grow into hundreds of megabytes of values nobody reads. A record is flat: a list or an
  // object under one of its keys is a value of the wrong type, dropped as soon as it begins (the
  // field keeps its default); deep nesting or a list at the top is refused.
  bool ownKey = false;  // the key just read at the record's top level is one of its fields
  auto reader = [&ownKey](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (depth > kMaxDepth) throw std::invalid_argument("nested too deeply for a record");
    if (event == Event::key && depth == 1) {
      ownKey = IsField(parsed.get_ref<const std::string&>());
      return ownKey;
    }
    if (event == Event::array_start || event == Event::object_start) {
      if (depth == 0 && event == Event::array_start) {
        throw std::invalid_argument("not a JSON object");
      }
      if (depth == 1 && ownKey) return false;  // mistyped: dropped unbuilt
    }
    return true;
  };
  nlohmann::json record = nlohmann::json::parse(json, reader);
  if (record.is_discarded() || !record.is_object())
    throw std::invalid_argument("not a JSON object");
  IconAd ad;
  ReadInt(record, "id", ad.id);
  bool bundleRead = ReadText(record, "bundle_id", ad.bundle_id);
  ReadText(record, "image_url", ad.image_url);
  ReadBool(record, "active", ad.active);
  bool imageRead = ReadText(record, "image_link", ad.image_link);
  ReadText(record, "hit_link", ad.hit_link);
  // Without a usable app or icon address the record can neither be shown nor tapped.
  ad.usable = bundleRead && imageRead;
  return ad;
}

void IconAd::CallIcon() const {
  std::string address = StorePageAddress(GameSettings::StorePageBase(), bundle_id);
  if (!address.empty()) engine::Platform::OpenAddress(address);
}

std::string IconAd::StorePageAddress(const std::string& base, const std::string& bundleId) {
  if (bundleId.size() > static_cast<size_t>(INT_MAX)) return {};
  // Everything but RFC 3986's unreserved characters is percent-encoded.
  return base + "?id=" + engine::EscapeUrlPart(bundleId);
}

}  // namespace game
