#include "game/core/GameSettings.h"

#include "engine/services.h"
#include "engine/settings.h"

namespace game {

namespace {

// Indices into the table below, in its order.
enum Index : std::size_t { kPrivacyPolicyUrl, kPackageId, kPromoListUrl, kStorePageBase };

// Addresses must be web addresses, as the web client only fetches those.
std::string AddressProblem(const std::string& v) {
  if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) {
    return "is not an http or https address";
  }
  if (v.find_first_of(" \t\r\n") != std::string::npos) return "contains white space";
  return {};
}

// Empty switches the feature off; anything else must be an address.
std::string OptionalAddressProblem(const std::string& v) {
  return v.empty() ? std::string() : AddressProblem(v);
}

// The package identifier ends up inside store links, so it is held to the characters package
// identifiers are made of.
std::string PackageIdProblem(const std::string& v) {
  if (v.empty()) return "is empty";
  for (char c : v) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '_';
    if (!ok) return "may hold only letters, digits, '.' and '_'";
  }
  return {};
}

// The game's keys, their defaults and checks.
struct Table : engine::Settings {
  Table()
      : engine::Settings(
            "SWORDPLAY_",
            {
                {"privacyPolicyUrl", "https://swordplay.example/privacy-policy.html",
                 &AddressProblem},
                {"packageId", "com.swordplay.game", &PackageIdProblem},
                {"promoListUrl", "", &OptionalAddressProblem},
                {"storePageBase", "https://apps.example.com/store/apps/details", &AddressProblem},
            }) {}
};

// The running engine's table, made on first use (needs a running engine).
engine::Settings& Loaded() { return engine::Services::Current().Get<Table>(); }

// What the game reads: the running engine's table once loaded, else the built-in defaults
// (never changed: nothing of a run is kept in the process).
const engine::Settings& Read() {
  static const Table defaults;
  engine::Services* services = engine::Services::Running();
  const Table* loaded = services ? services->Find<Table>() : nullptr;
  return loaded ? *loaded : defaults;
}

}  // namespace

void GameSettings::Load(const std::filesystem::path& dataDir, std::ostream& warnings) {
  Loaded().Load(dataDir, warnings);
}

const std::string& GameSettings::Get(std::string_view key) { return Read().Get(key); }
const std::string& GameSettings::PrivacyPolicyUrl() { return Read().At(kPrivacyPolicyUrl); }
const std::string& GameSettings::PackageId() { return Read().At(kPackageId); }
const std::string& GameSettings::PromoListUrl() { return Read().At(kPromoListUrl); }
const std::string& GameSettings::StorePageBase() { return Read().At(kStorePageBase); }

void GameSettings::LoadTextForTests(std::string_view text, std::ostream& warnings) {
  Loaded().LoadText(text, warnings);
}

bool GameSettings::SetForTests(std::string_view key, std::string value) {
  return Loaded().Set(key, std::move(value));
}

}  // namespace game
