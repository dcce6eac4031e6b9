#pragma once
// The persistent key-value store for progress and settings: integer, float and string values by
// text key, kept in one JSON file. Every change is on disk before the call returns, and a crash
// at any moment leaves either the old or the new file, never a torn one.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
 public:
  // Opens the store file `file` (e.g. <data>/preferences.json); it is created on the first write.
  // A file that cannot be read or parsed is set aside as "<file>.unreadable-<N>" (N the first free
  // number), a one-line warning naming both paths goes to stderr, and the store starts empty.
  // Nothing is ever silently overwritten.
  explicit PreferenceStore(std::filesystem::path file);

  // Reads of a key that was never written, or that holds another kind of value, give 0, 0.0f or
  // "". An integer value also reads as a float.
  int GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  bool HasKey(std::string_view key) const;

  // Each change is durable before it returns. When the disk refuses it, one warning goes to
  // stderr and the value is kept in memory only.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  const std::filesystem::path& File() const { return file_; }
  // The warning of the last open; empty when the file was fine or absent.
  const std::string& OpenWarning() const { return openWarning_; }

 private:
  void Load();
  // Moves an unreadable file out of the way; returns the new path, empty when it could not move.
  std::filesystem::path SetAside();
  const nlohmann::json* Find(std::string_view key) const;
  void Save();
  // Writes the whole store to a temporary file, flushes it and renames it over the store file.
  // Returns an empty string on success, otherwise what went wrong.
  std::string WriteDurably(const std::string& text) const;
  void WarnWriteFailed(const std::string& reason);

  std::filesystem::path file_;
  std::string openWarning_;
  nlohmann::json values_ = nlohmann::json::object();
  // False when an unreadable file could not be set aside: it must not be overwritten.
  bool mayWrite_ = true;
  // A failed write warns once; further failures stay quiet until a write succeeds again.
  bool writeFailing_ = false;
};

}  // namespace engine
