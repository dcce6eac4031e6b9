/*
 * Holds the configured values in one process-wide table and fills it in layers: built-in defaults,
 * then the JSON file, then environment variables. The file and the environment each check a value
 * with Problem before storing it, so a refused one leaves what the layer beneath put there. The
 * accessors return references into the table, so a later load changes what a held reference reads.
 * Nothing here locks, so loading must not overlap with reads on other threads.
 */
#include "engine/settings.h"

#include <array>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/regular_file.h"

namespace engine {

namespace {

enum class Kind { Address, OptionalAddress, PackageId };

struct Entry {
  const char* key;
  const char* environment;
  const char* fallback;
  Kind kind;
  std::string value;
};

// The order matters: the named accessors near the end read entries by index, so a moved or
// inserted row must be matched there.
std::array<Entry, 4> MakeDefaults() {
  return {{
      {"privacyPolicyUrl",
       "SWORDPLAY_PRIVACY_POLICY_URL",
       "https://swordplay.example/privacy-policy.html",
       Kind::Address,
       {}},
      {"packageId", "SWORDPLAY_PACKAGE_ID", "com.swordplay.game", Kind::PackageId, {}},
      {"promoListUrl", "SWORDPLAY_PROMO_LIST_URL", "", Kind::OptionalAddress, {}},
      {"storePageBase",
       "SWORDPLAY_STORE_PAGE_BASE",
       "https://apps.example.com/store/apps/details",
       Kind::Address,
       {}},
  }};
}

std::array<Entry, 4>& Entries() {
  // Built on first use with the fallbacks copied in, so a read before any Load already gives the
  // defaults.
  static std::array<Entry, 4> entries = [] {
    auto e = MakeDefaults();
    for (auto& x : e) x.value = x.fallback;
    return e;
  }();
  return entries;
}

Entry* FindEntry(std::string_view key) {
  for (auto& e : Entries()) {
    if (key == e.key) return &e;
  }
  return nullptr;
}

bool IsWebAddress(const std::string& v) {
  return v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0;
}

// The package identifier ends up inside store links, so it is held to the characters package
// identifiers are made of; addresses must be web addresses, as the web client only fetches those.
// Returns why a value cannot be used, or an empty string.
std::string Problem(const Entry& e, const std::string& v) {
  switch (e.kind) {
    case Kind::OptionalAddress:
      // Empty is a valid setting here; anything else falls through to the checks of a required
      // address.
      if (v.empty()) return {};
      [[fallthrough]];
    case Kind::Address:
      if (!IsWebAddress(v)) return "is not an http or https address";
      if (v.find_first_of(" \t\r\n") != std::string::npos) return "contains white space";
      return {};
    case Kind::PackageId:
      if (v.empty()) return "is empty";
      for (char c : v) {
        // Explicit ranges keep the result independent of the locale; "my-game" fails at '-'.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '_';
        if (!ok) return "may hold only letters, digits, '.' and '_'";
      }
      return {};
  }
  return {};
}

// A settings file is a few lines; anything far bigger is not one.
constexpr size_t kMaxSettingsBytes = 1u << 20;

void ReadText(std::string_view text, const std::filesystem::path& file, std::ostream& warnings);

void ReadFile(const std::filesystem::path& file, std::ostream& warnings) {
  std::string text;
  // Opened without blocking and checked once open: a FIFO, a device or a huge file is refused.
  RegularFileRead read = ReadRegularFile(file, kMaxSettingsBytes, text);
  // An absent file is normal and gives no warning.
  if (read.result == RegularFileRead::Result::Missing) return;
  if (read.result == RegularFileRead::Result::Refused) {
    warnings << "warning: settings file " << file << " cannot be read (" << read.problem
             << "); the defaults are used\n";
    return;
  }
  ReadText(text, file, warnings);
}

void ReadText(std::string_view text, const std::filesystem::path& file, std::ostream& warnings) {
  // With exceptions off, a syntax error comes back as a discarded value, which the next check
  // catches.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    warnings << "warning: settings file " << file
             << " is not a JSON object of text values; the defaults are used\n";
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    Entry* e = FindEntry(it.key());
    if (!e) {
      warnings << "warning: settings file " << file << ": unknown key \"" << it.key()
               << "\" is ignored\n";
      continue;
    }
    // Reading a string out of another JSON type would throw, so the type is tested first.
    if (!it.value().is_string()) {
      warnings << "warning: settings file " << file << ": \"" << it.key()
               << "\" is not a text value; its default is used\n";
      continue;
    }
    std::string v = it.value().get<std::string>();
    if (std::string why = Problem(*e, v); !why.empty()) {
      warnings << "warning: settings file " << file << ": \"" << it.key() << "\" " << why
               << "; its default is used\n";
      continue;
    }
    e->value = std::move(v);
  }
}

void ReadEnvironment(std::ostream& warnings) {
  for (auto& e : Entries()) {
    const char* v = std::getenv(e.environment);
    // Unset and empty differ: an empty promoListUrl variable overrides the file's address, while
    // an empty packageId variable is refused with a warning.
    if (!v) continue;
    std::string value = v;
    if (std::string why = Problem(e, value); !why.empty()) {
      warnings << "warning: " << e.environment << " " << why << "; it is ignored\n";
      continue;
    }
    e.value = std::move(value);
  }
}

}  // namespace

void Settings::Load(const std::filesystem::path& dataDir, std::ostream& warnings) {
  // Resetting first keeps values of an earlier load from surviving when the new sources lack them.
  ResetForTests();
  ReadFile(dataDir / "settings.json", warnings);
  ReadEnvironment(warnings);
}

void Settings::LoadTextForTests(std::string_view text, std::ostream& warnings) {
  ResetForTests();
  ReadText(text, "settings.json", warnings);
}

const std::string& Settings::Get(std::string_view key) {
  // Static, because the returned reference must outlive the call.
  static const std::string empty;
  const Entry* e = FindEntry(key);
  return e ? e->value : empty;
}

const std::string& Settings::PrivacyPolicyUrl() { return Entries()[0].value; }
const std::string& Settings::PackageId() { return Entries()[1].value; }
const std::string& Settings::PromoListUrl() { return Entries()[2].value; }
const std::string& Settings::StorePageBase() { return Entries()[3].value; }

void Settings::ResetForTests() {
  for (auto& e : Entries()) e.value = e.fallback;
}

bool Settings::SetForTests(std::string_view key, std::string value) {
  Entry* e = FindEntry(key);
  if (!e) return false;
  // Stored without going through Problem, so a test can set a value that the file could not.
  e->value = std::move(value);
  return true;
}

}  // namespace engine
