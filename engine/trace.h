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

  // How long lines are kept. All (the default, for tests that read back everything) keeps every
  // line; SinceMark keeps only the lines since the last Mark(), the most any check looks at;
  // None keeps no line (a session nobody checks, such as the window's free play). A long session
  // therefore holds only what a reader still needs; the echo stream gets every line either way.
  enum class Keeping { All, SinceMark, None };

  void Write(double scaledTime, double realTime, std::string_view kind, std::string_view details);
  // The lines kept (see Keeping), oldest first.
  const std::vector<Line>& Lines() const { return lines_; }
  // Lines since the last Mark(): Lines() from this index on.
  size_t MarkIndex() const { return mark_; }
  void Mark();
  void SetKeeping(Keeping keeping);
  // A reader that has taken what it needs lets go of Lines()[0, count): they are dropped and the
  // later lines move to the front (the mark moves with them).
  void DropFirst(size_t count);
  // Every line is also written to this stream when set (not owned).
  void SetEcho(std::FILE* out) {
    echo_ = out;
    echoError_ = 0;
  }
  // The error (an errno value) of the first echo write that failed since SetEcho, or 0: a trace
  // that could not be written whole must not pass as written.
  int EchoError() const { return echoError_; }
  void Clear() {
    lines_.clear();
    mark_ = 0;
  }
  bool ContainsSinceMark(std::string_view text) const;
  bool HasLineSinceMark(std::string_view text) const;

 private:
  std::vector<Line> lines_;
  size_t mark_ = 0;
  Keeping keeping_ = Keeping::All;
  std::FILE* echo_ = nullptr;
  int echoError_ = 0;
};

}  // namespace engine
