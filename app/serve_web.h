#pragma once
// `swordplay serve-web`: serves the browser build (index.html, swordplay.js, .wasm, .data from
// --dir) and the cross-promotion icons (list and icons/ from the promo folder) from one origin, so
// the page's fetch of the icon list is a same-origin request. Files are read as the icon server
// reads them: plain names below an opened folder, never through a link, regular files only.

#include <ostream>
#include <string>

namespace app {

struct ServeWebOptions {
  std::string dir = "build-web";
  std::string promoDir;  // empty: the build's sample folder
  std::string host = "127.0.0.1";
  int port = 0;  // 0: a free one
};

// Prints the page's address and serves until SIGINT or SIGTERM. Returns 0 after a clean stop, 2
// for a folder without the page or a bad port, 1 when the address cannot be bound.
int RunServeWeb(const ServeWebOptions& options, std::ostream& out);

// The `{base}` the icon list gets for a request: "http://" and the request's Host header when it
// is a plain host[:port] (letters, digits, '.', '-', ':', '[', ']', at most 255 characters), else
// `fallback`. A phone that opened the page by the machine's address is sent icon links it can
// reach.
std::string BaseForHost(const std::string& hostHeader, const std::string& fallback);

}  // namespace app
