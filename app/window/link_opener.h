#pragma once
// Opens the addresses the game hands to the front-end (the privacy policy, the store page for
// rating, a promoted game's page) in the system's browser, and keeps a short note for the screen
// ("Opening your browser…") so that a tap always shows a response. Only http and https addresses
// go to the browser: the store link's market: form becomes the store's web page, anything else
// (another scheme, spaces, control characters: addresses can come from a server) is refused with
// a note saying so.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace app {

class LinkOpener {
 public:
  static constexpr double kNoteSeconds = 2.5;
  // `launch` opens an address and returns 0 on success (SDL_OpenURL by default).
  explicit LinkOpener(std::function<int(const char*)> launch = {});

  // The address a browser is given for `url`, or nullopt when it must not be opened.
  static std::optional<std::string> BrowserAddress(std::string_view url);

  // Opens `url` at time `now` (seconds); the note shows until now + kNoteSeconds.
  void Open(std::string_view url, double now);
  // The note to show at `now`, empty when none.
  std::string_view Note(double now) const;

 private:
  std::function<int(const char*)> launch_;
  std::string note_;
  double noteUntil_ = -1.0;
};

}  // namespace app
