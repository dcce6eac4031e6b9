#pragma once
// The trace: one line for every effect a player or an outside service could observe.
// Lines read "<scaled time> <real time> <kind> <details>"; the scenario runner prints and checks
// them, tests read them.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Integers as integers, other values in their shortest round-trip form ("1", "0.8", "0.03").
std::string FormatNumber(double value);

// Writes one trace line with the current clock times. Cheap when nobody listens.
void Trace(std::string_view kind, std::string_view details = {});

class TraceLog {
 public:
  struct Line {
    double scaledTime;
    double realTime;
    std::string kind;
    std::string details;
    // "kind details", the text that checks match against.
    std::string Text() const;
    // The whole line with its two times.
    std::string Full() const;
  };

  void Write(double scaledTime, double realTime, std::string_view kind, std::string_view details);
  const std::vector<Line>& Lines() const { return lines_; }
  // Lines since the last Mark().
  size_t MarkIndex() const { return mark_; }
  void Mark() { mark_ = lines_.size(); }
  // Every line is also written to this stream when set (not owned).
  void SetEcho(std::FILE* out) { echo_ = out; }
  void Clear() {
    lines_.clear();
    mark_ = 0;
  }
  bool ContainsSinceMark(std::string_view text) const;
  bool HasLineSinceMark(std::string_view text) const;

 private:
  std::vector<Line> lines_;
  size_t mark_ = 0;
  std::FILE* echo_ = nullptr;
};

}  // namespace engine
