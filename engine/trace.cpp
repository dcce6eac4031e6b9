/*
 * Stores timestamped event lines and copies each to an optional stream as it arrives. The keeping
 * mode decides how many stay in memory. A mark index separates older lines from those the two
 * searches read, and dropping lines shifts it to match.
 */
#include "engine/trace.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/number_text.h"

namespace engine {

std::string FormatNumber(double value) {
  // The bound keeps the cast within long long; negative zero also passes and prints as "0".
  if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  return ShortestText(value);
}

std::string TraceLog::Line::Text() const { return details.empty() ? kind : kind + " " + details; }

std::string TraceLog::Line::Full() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f %.3f ", scaledTime, realTime);
  return buf + Text();
}

void TraceLog::Write(double scaledTime, double realTime, std::string_view kind,
                     std::string_view details) {
  if (keeping_ == Keeping::None && !echo_) return;  // nobody reads it
  // Stored even when nothing is kept, because the echo below formats its text from this entry.
  lines_.push_back(Line{scaledTime, realTime, std::string(kind), std::string(details)});
  if (echo_) {
    bool ok = std::fputs(lines_.back().Full().c_str(), echo_) != EOF;
    ok = std::fputc('\n', echo_) != EOF && ok;
    ok = std::fflush(echo_) == 0 && ok;
    // Only the first failure is recorded; EIO replaces a zero errno, which would read as no error.
    if (!ok && echoError_ == 0) echoError_ = errno != 0 ? errno : EIO;
  }
  if (keeping_ == Keeping::None) lines_.clear();
}

void TraceLog::Mark() {
  mark_ = lines_.size();
  // With 5 lines held, the mark becomes 5, all 5 go, and it returns to 0.
  if (keeping_ == Keeping::SinceMark) DropFirst(mark_);
}

void TraceLog::SetKeeping(Keeping keeping) {
  keeping_ = keeping;
  if (keeping_ == Keeping::SinceMark) DropFirst(mark_);
  if (keeping_ == Keeping::None) Clear();
}

void TraceLog::DropFirst(size_t count) {
  count = std::min(count, lines_.size());
  if (count == 0) return;
  // Erasing from the front keeps the vector's storage, so a reader dropping as it goes costs no
  // allocation once warm.
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
  // Dropping 3 lines moves a mark of 5 to 2.
  mark_ = mark_ > count ? mark_ - count : 0;
}

bool TraceLog::ContainsSinceMark(std::string_view text) const {
  for (size_t i = mark_; i < lines_.size(); ++i) {
    // A match may span the space between kind and details.
    if (lines_[i].Text().find(text) != std::string::npos) return true;
  }
  return false;
}

bool TraceLog::HasLineSinceMark(std::string_view text) const {
  for (size_t i = mark_; i < lines_.size(); ++i) {
    if (lines_[i].Text() == text) return true;
  }
  return false;
}

}  // namespace engine
