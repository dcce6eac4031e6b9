#pragma once
// The persistent key-value store for progress and settings: integer, float and string values by
// text key, kept in one JSON file. Every change is on disk before the call returns, and a crash
// at any moment leaves either the old or the new file, never a torn one.
//
// Several processes may share one data folder (a player may open the game twice). Each write
// takes an advisory lock on "<file>.lock", reads the file as it is now, applies its one change and
// replaces the file through a temporary file of its own, so no process drops a key another wrote.

#include <chrono>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
 public:
  // Largest store file read; anything bigger is not one of ours.
  static constexpr size_t kMaxFileBytes = 1u << 20;
  // Longest wait for the folder's lock; a write that cannot take it in time is skipped (see the
  // setters).
  static constexpr std::chrono::milliseconds kLockWait{250};

  // Opens the store file `file` (e.g. <data>/preferences.json); it is created on the first write.
  // A file that cannot be read or parsed, that is not one flat JSON object of integers, floats and
  // strings, that is not a regular file (a FIFO, a device, a link) or that is larger than
  // kMaxFileBytes is set aside as "<file>.unreadable-<N>" (N the first free number), a one-line
  // warning naming both paths goes to stderr, and the store starts empty. Nothing is ever
  // silently overwritten.
  // How far a change goes before it returns. Flushed: to the disk itself (file and folder), so it
  // survives a crash or a power cut. Scratch: for a store in a folder removed when the program
  // ends, where nothing is meant to outlive the run; each change is still written whole (a
  // temporary file renamed over the store, under the lock), only not flushed.
  enum class Durability { Flushed, Scratch };
  explicit PreferenceStore(std::filesystem::path file, Durability durability = Durability::Flushed);

  // Reads a store file's text as opening does: empty on success (`values` then holds the flat
  // object), else why the text is unusable ("it holds nested values"). For tests and fuzzing.
  static std::string ParseFileText(std::string_view text, nlohmann::json& values);

  // Reads of a key that was never written, or that holds another kind of value, give 0, 0.0f or
  // "". An integer value also reads as a float.
  int GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  bool HasKey(std::string_view key) const;

  // Each change is durable before it returns; a change that leaves the file as it is (the key
  // already holds that value) is not written again. When the disk refuses it, or another process
  // holds the lock for longer than kLockWait, one warning goes to stderr and the value is kept in
  // memory; the next change writes it again along with its own.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  const std::filesystem::path& File() const { return file_; }
  // The warning of the last open; empty when the file was fine or absent.
  const std::string& OpenWarning() const { return openWarning_; }

 private:
  void Load();
  // Sets the unusable file aside (see the constructor) and warns; `problem` says why it is
  // unusable.
  void Refuse(const std::string& problem);
  // Moves an unreadable file out of the way; returns the new path, empty when it could not move.
  std::filesystem::path SetAside();
  const nlohmann::json* Find(std::string_view key) const;
  // Applies one change (a value, or null to delete the key) in memory and on disk.
  void Change(std::string_view key, const nlohmann::json* value);
  // Under the folder's lock: reads the file as it is now, applies the change and writes the result
  // when it differs. Returns an empty string on success, otherwise what went wrong.
  std::string SaveChange(std::string_view key, const nlohmann::json* value);
  // Writes `text` to a new temporary file, flushes it (unless Scratch) and renames it over the
  // store file.
  std::string WriteDurably(const std::string& text) const;
  void WarnWriteFailed(const std::string& reason);
  // Applies the changes whose writes failed to `values`.
  void ApplyUnsaved(nlohmann::json& values) const;

  std::filesystem::path file_;
  Durability durability_;
  std::string openWarning_;
  nlohmann::json values_ = nlohmann::json::object();
  // False when an unreadable file could not be set aside: it must not be overwritten.
  bool mayWrite_ = true;
  // A failed write warns once; further failures stay quiet until a write succeeds again.
  bool writeFailing_ = false;
  // Changes not yet on disk (their writes failed), by key; no value: the key was deleted.
  std::map<std::string, std::optional<nlohmann::json>> unsaved_;
};

}  // namespace engine
