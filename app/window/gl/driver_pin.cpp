#include "app/window/gl/driver_pin.h"

#if defined(__SANITIZE_ADDRESS__)
#define SWORDPLAY_PIN_LIBRARIES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SWORDPLAY_PIN_LIBRARIES 1
#endif
#endif

#ifdef SWORDPLAY_PIN_LIBRARIES
#include <dlfcn.h>
#include <link.h>
#endif

namespace app::window::gl {

#ifdef SWORDPLAY_PIN_LIBRARIES
namespace {

int PinOne(dl_phdr_info* info, size_t, void*) {
  // The main program has no name here; a library already loaded is only marked, not loaded again
  // (RTLD_NOLOAD), and the extra reference this takes is never given back on purpose.
  if (info->dlpi_name && *info->dlpi_name) {
    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
  return 0;
}

}  // namespace

void PinLoadedLibrariesUnderLeakChecker() { dl_iterate_phdr(PinOne, nullptr); }
#else
void PinLoadedLibrariesUnderLeakChecker() {}
#endif

}  // namespace app::window::gl
