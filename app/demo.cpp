#include "app/demo.h"

namespace app {

int RunDemo(const std::filesystem::path& /*dataDir*/, std::ostream& out) {
  out << "The demo comes with the menus: this build has no scenes to play through yet.\n";
  return 0;
}

}  // namespace app
