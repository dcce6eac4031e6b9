#include "engine/settings.h"

#include <cassert>
#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/regular_file.h"

namespace engine {

namespace {

std::string ProblemOf(const SettingKey& key, const std::string& value) {
  return key.check ? key.check(value) : std::string();
}

}  // namespace

std::string Settings::EnvironmentNameFor(std::string_view prefix, std::string_view key) {
  std::string name(prefix);
  for (char c : key) {
    auto u = static_cast<unsigned char>(c);
    if (std::isupper(u)) name += '_';
    name += static_cast<char>(std::toupper(u));
  }
  return name;
}

Settings::Settings(std::string environmentPrefix, std::vector<SettingKey> keys) {
  entries_.reserve(keys.size());
  for (auto& k : keys) {
    assert(!Find(k.name) && "setting keys must be distinct");
    std::string environment = EnvironmentNameFor(environmentPrefix, k.name);
    std::string value = k.fallback;
    entries_.push_back({std::move(k), std::move(environment), std::move(value)});
  }
}

void Settings::Load(const std::filesystem::path& dataDir, std::ostream& warnings) {
  Reset();
  ReadFile(dataDir / "settings.json", warnings);
  ReadEnvironment(warnings);
}

void Settings::LoadText(std::string_view text, std::ostream& warnings) {
  Reset();
  ReadText(text, "settings.json", warnings);
}

const std::string& Settings::Get(std::string_view key) const {
  static const std::string empty;
  const Entry* e = Find(key);
  return e ? e->value : empty;
}

const std::string& Settings::At(std::size_t index) const {
  assert(index < entries_.size());
  return entries_[index].value;
}

const std::string& Settings::EnvironmentName(std::string_view key) const {
  static const std::string empty;
  const Entry* e = Find(key);
  return e ? e->environment : empty;
}

void Settings::Reset() {
  for (auto& e : entries_) e.value = e.key.fallback;
}

bool Settings::Set(std::string_view key, std::string value) {
  Entry* e = Find(key);
  if (!e) return false;
  e->value = std::move(value);
  return true;
}

Settings::Entry* Settings::Find(std::string_view key) {
  for (auto& e : entries_) {
    if (key == e.key.name) return &e;
  }
  return nullptr;
}

const Settings::Entry* Settings::Find(std::string_view key) const {
  for (const auto& e : entries_) {
    if (key == e.key.name) return &e;
  }
  return nullptr;
}

void Settings::ReadFile(const std::filesystem::path& file, std::ostream& warnings) {
  std::string text;
  // Opened without blocking and checked once open: a FIFO, a device or a huge file is refused.
  RegularFileRead read = ReadRegularFile(file, kMaxFileBytes, text);
  if (read.result == RegularFileRead::Result::Missing) return;
  if (read.result == RegularFileRead::Result::Refused) {
    warnings << "warning: settings file " << file << " cannot be read (" << read.problem
             << "); the defaults are used\n";
    return;
  }
  ReadText(text, file, warnings);
}

void Settings::ReadText(std::string_view text, const std::filesystem::path& file,
                        std::ostream& warnings) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    warnings << "warning: settings file " << file
             << " is not a JSON object of text values; the defaults are used\n";
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    Entry* e = Find(it.key());
    if (!e) {
      warnings << "warning: settings file " << file << ": unknown key \"" << it.key()
               << "\" is ignored\n";
      continue;
    }
    if (!it.value().is_string()) {
      warnings << "warning: settings file " << file << ": \"" << it.key()
               << "\" is not a text value; its default is used\n";
      continue;
    }
    std::string v = it.value().get<std::string>();
    if (std::string why = ProblemOf(e->key, v); !why.empty()) {
      warnings << "warning: settings file " << file << ": \"" << it.key() << "\" " << why
               << "; its default is used\n";
      continue;
    }
    e->value = std::move(v);
  }
}

void Settings::ReadEnvironment(std::ostream& warnings) {
  for (auto& e : entries_) {
    const char* v = std::getenv(e.environment.c_str());
    if (!v) continue;
    std::string value = v;
    if (std::string why = ProblemOf(e.key, value); !why.empty()) {
      warnings << "warning: " << e.environment << " " << why << "; it is ignored\n";
      continue;
    }
    e.value = std::move(value);
  }
}

}  // namespace engine
