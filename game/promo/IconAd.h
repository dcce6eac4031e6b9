#pragma once
// One record of the cross-promotion list: the advertised app, the address of its icon and, once
// the icon has been downloaded, the sprite its slot shows.

#include <memory>
#include <string>

#include "engine/texture.h"

namespace game {

class IconAd {
 public:
  // From the server.
  int id = 0;
  std::string bundle_id;
  std::string image_url;
  bool active = false;
  std::string image_link;
  std::string hit_link;
  // False when the server sent `bundle_id` or `image_link` as a value of another type: such a
  // record is skipped like an inactive one.
  bool usable = true;
  // Filled by the image download.
  std::shared_ptr<const engine::Texture> myTexture;
  bool ready = false;
  std::shared_ptr<engine::Sprite> spriteRunTime;

  // Nesting allowed inside a record (in values of keys it ignores).
  static constexpr int kMaxDepth = 16;

  // Reads one flat JSON object. Missing keys keep their defaults and other keys are ignored; a key
  // whose value has another type keeps its default too (an `id` must be a whole number in the int
  // range). Throws only when the text is not a JSON object (or nests deeper than a record can).
  static IconAd CreateIconFromJSON(const std::string& json);

  // Opens the store page of this record's app.
  void CallIcon() const;

  // `base` + "?id=" + `bundleId` percent-encoded as a query value: whatever the server sends,
  // it can neither add parameters nor change the address. Empty when it cannot be encoded.
  static std::string StorePageAddress(const std::string& base, const std::string& bundleId);
};

}  // namespace game
