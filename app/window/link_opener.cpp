/*
 * Checks an address, rewrites a store link to its web page and passes the result to the launcher.
 * Open sets a note whatever the outcome, and Note shows it until its time runs out.
 */
#include "app/window/link_opener.h"

#include <SDL.h>

namespace app {

namespace {

constexpr std::string_view kMarket = "market://details?id=";
constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";

bool Safe(std::string_view s) {
  for (char c : s) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the control-character
    // test; the cast lets UTF-8 text through.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\') {
      return false;
    }
  }
  return !s.empty();
}

}  // namespace

LinkOpener::LinkOpener(std::function<int(const char*)> launch) : launch_(std::move(launch)) {
  if (!launch_) launch_ = [](const char* url) { return SDL_OpenURL(url); };
}

std::optional<std::string> LinkOpener::BrowserAddress(std::string_view url) {
  if (url.size() > 2048 || !Safe(url)) return std::nullopt;
  if (url.starts_with(kMarket)) {
    const std::string_view id = url.substr(kMarket.size());
    if (id.empty()) return std::nullopt;
    return std::string(kStorePage).append(id);
  }
  if (url.starts_with("https://") || url.starts_with("http://")) return std::string(url);
  return std::nullopt;
}

void LinkOpener::Open(std::string_view url, double now) {
  noteUntil_ = now + kNoteSeconds;
  const std::optional<std::string> address = BrowserAddress(url);
  if (!address) {
    note_ = "That link cannot be opened.";
    return;
  }
  note_ = launch_(address->c_str()) == 0 ? "Opening your browser…" : "No browser could be opened.";
}

std::string_view LinkOpener::Note(double now) const {
  // The view points into note_, so the next Open may invalidate it.
  return now <= noteUntil_ ? std::string_view(note_) : std::string_view();
}

}  // namespace app
