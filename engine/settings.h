#pragma once
// A small set of named text settings: each has a built-in default, may be set in
// <data>/settings.json and is overridden by an environment variable named from a prefix and the
// key ("APP_" and "pageUrl" give APP_PAGE_URL). The owner lists the keys, their defaults and the
// check each value must pass; the reader knows nothing of what they mean.
//
// settings.json is outside input: it is opened without blocking, must be a regular file of at
// most kMaxFileBytes, and anything that cannot be used gives one warning line and keeps the
// default.

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Why `value` cannot be used (a short phrase: "is empty"), or an empty string when it can.
using SettingCheck = std::string (*)(const std::string& value);

struct SettingKey {
  std::string name;              // the key in settings.json ("pageUrl")
  std::string fallback;          // the built-in default
  SettingCheck check = nullptr;  // null: any text is accepted
};

class Settings {
 public:
  // A settings file is a few lines; anything far bigger is not one.
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

  // Starts at the defaults. Key names must be distinct.
  Settings(std::string environmentPrefix, std::vector<SettingKey> keys);

  // Back to the defaults, then <dataDir>/settings.json (when present), then the environment. A
  // file that cannot be read or parsed, a value that is not a string or fails its check and an
  // unknown key each give one line on `warnings`; whatever could not be used keeps its default.
  void Load(const std::filesystem::path& dataDir, std::ostream& warnings);
  // The defaults, then `text` read as the content of settings.json (tests and fuzzing).
  void LoadText(std::string_view text, std::ostream& warnings);

  // The value of a key; an unknown key reads empty.
  const std::string& Get(std::string_view key) const;
  // The value of the key at `index` in the order the keys were given.
  const std::string& At(std::size_t index) const;
  // The environment variable that overrides `key` ("APP_PAGE_URL"); empty for an unknown key.
  const std::string& EnvironmentName(std::string_view key) const;

  // Every value back to its default.
  void Reset();
  // Sets one value without its check (tests); false for an unknown key.
  bool Set(std::string_view key, std::string value);

  // The variable name for `key` under `prefix`: camelCase becomes UPPER_SNAKE after the prefix.
  static std::string EnvironmentNameFor(std::string_view prefix, std::string_view key);

 private:
  struct Entry {
    SettingKey key;
    std::string environment;
    std::string value;
  };

  Entry* Find(std::string_view key);
  const Entry* Find(std::string_view key) const;
  void ReadFile(const std::filesystem::path& file, std::ostream& warnings);
  void ReadText(std::string_view text, const std::filesystem::path& file, std::ostream& warnings);
  void ReadEnvironment(std::ostream& warnings);

  std::vector<Entry> entries_;
};

}  // namespace engine
