// `serve-web` in the browser build: the server is the native program's part.

#include <ostream>

#include "app/serve_web.h"

namespace app {

int RunServeWeb(const ServeWebOptions&, std::ostream& out) {
  out << "swordplay serve-web: the page's server is part of the native program, not of the web "
         "build\n";
  return 2;
}

}  // namespace app
