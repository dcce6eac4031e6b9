// The icon server in the browser build: a page cannot listen on a port, so `promo-server` says
// so and stops. `swordplay serve-web` (native) serves the page and the icons together instead.

#include <ostream>
#include <string>

#include "app/promo_server.h"

namespace app {

int RunPromoServer(const std::string&, int, std::ostream& out) {
  out << "swordplay promo-server: the icon server is not part of the web build; run the native "
         "`swordplay serve-web`, which serves the page and the icons from one address\n";
  return 2;
}

bool WriteSamplePromoFolder(const std::string&) { return false; }

std::string DefaultPromoFolder() { return {}; }

}  // namespace app
