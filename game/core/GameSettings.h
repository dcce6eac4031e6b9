#pragma once
// The addresses and identifiers the game is configured with. Each has a built-in default, may be
// set in <data>/settings.json and is overridden by an environment variable:
//
//   privacyPolicyUrl  SWORDPLAY_PRIVACY_POLICY_URL  the privacy-policy page
//   packageId         SWORDPLAY_PACKAGE_ID          the game's own package identifier
//   promoListUrl      SWORDPLAY_PROMO_LIST_URL      the cross-promotion list; empty: none fetched
//   storePageBase     SWORDPLAY_STORE_PAGE_BASE     the store page base
//
// Kept by the running engine (an engine service): loaded once when a run starts, right after its
// engine is made, read by game code through the accessors, and gone with the engine, so the next
// engine reads the built-in defaults until it loads its own. Without a running engine the
// accessors read the defaults.

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace game {

class GameSettings {
 public:
  GameSettings() = delete;

  // Needs a running engine. Back to the defaults, then <dataDir>/settings.json (when present), then
  // the environment. A file that cannot be read or parsed, a value that is not a string or cannot
  // be used and an unknown key each give one line on `warnings`; whatever could not be used keeps
  // its default.
  static void Load(const std::filesystem::path& dataDir, std::ostream& warnings);

  // The value of a key of settings.json ("packageId"); an unknown key reads empty.
  static const std::string& Get(std::string_view key);
  static const std::string& PrivacyPolicyUrl();
  static const std::string& PackageId();
  static const std::string& PromoListUrl();
  static const std::string& StorePageBase();

  // Tests and fuzzing (a running engine): the defaults, then `text` read as settings.json.
  static void LoadTextForTests(std::string_view text, std::ostream& warnings);
  // Tests (a running engine): one value by its key; false for an unknown key.
  static bool SetForTests(std::string_view key, std::string value);
};

}  // namespace game
