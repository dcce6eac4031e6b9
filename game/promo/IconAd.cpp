#include "game/promo/IconAd.h"

#include <curl/curl.h>

#include <climits>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/settings.h"

namespace game {

namespace {

void ReadText(const nlohmann::json& record, const char* key, std::string& field) {
  auto it = record.find(key);
  if (it != record.end()) field = it->get<std::string>();  // throws for any other type
}

void ReadBool(const nlohmann::json& record, const char* key, bool& field) {
  auto it = record.find(key);
  if (it != record.end()) field = it->get<bool>();
}

// The library would quietly truncate a fraction and overflow on a huge number; neither is an id.
void ReadInt(const nlohmann::json& record, const char* key, int& field) {
  auto it = record.find(key);
  if (it == record.end()) return;
  if (it->is_number_unsigned()) {
    auto v = it->get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      field = static_cast<int>(v);
      return;
    }
  } else if (it->is_number_integer()) {
    auto v = it->get<std::int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
      field = static_cast<int>(v);
      return;
    }
  }
  throw std::invalid_argument(std::string("\"") + key +
                              "\" is not a whole number in the int range");
}

}  // namespace

IconAd IconAd::CreateIconFromJSON(const std::string& json) {
  // A record is flat, so deep nesting is never a record; stopping at once keeps a body of a few
  // megabytes of "[" from growing into hundreds of megabytes of nested arrays.
  auto shallow = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > kMaxDepth) throw std::invalid_argument("nested too deeply for a record");
    return true;
  };
  nlohmann::json record = nlohmann::json::parse(json, shallow);
  if (!record.is_object()) throw std::invalid_argument("not a JSON object");
  IconAd ad;
  ReadInt(record, "id", ad.id);
  ReadText(record, "bundle_id", ad.bundle_id);
  ReadText(record, "image_url", ad.image_url);
  ReadBool(record, "active", ad.active);
  ReadText(record, "image_link", ad.image_link);
  ReadText(record, "hit_link", ad.hit_link);
  return ad;
}

void IconAd::CallIcon() const {
  std::string address = StorePageAddress(engine::Settings::StorePageBase(), bundle_id);
  if (!address.empty()) engine::Platform::OpenAddress(address);
}

std::string IconAd::StorePageAddress(const std::string& base, const std::string& bundleId) {
  if (bundleId.size() > static_cast<size_t>(INT_MAX)) return {};
  // Everything but RFC 3986's unreserved characters is percent-encoded.
  char* escaped = curl_easy_escape(nullptr, bundleId.data(), static_cast<int>(bundleId.size()));
  if (!escaped) return {};
  std::string address = base + "?id=" + escaped;
  curl_free(escaped);
  return address;
}

}  // namespace game
