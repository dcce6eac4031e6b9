#pragma once
// Under the leak checker, the graphics driver's libraries stay mapped until the process ends.
// The driver (loaded by the GL library when the context is made) is unloaded again when the
// window goes, and what it still pointed at from its own globals would then be reported at exit
// as leaked, with no library left to name it by, so that no suppression could tell it from the
// game's own leaks. Kept mapped, the driver's globals are still seen at exit and the game's own
// leaks are reported as ever. In a build without the address checker this does nothing.

namespace app::window::gl {

// Marks every shared library loaded so far as never to be unloaded. Call once the context exists.
void PinLoadedLibrariesUnderLeakChecker();

}  // namespace app::window::gl
