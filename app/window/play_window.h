#pragma once
// Registers the window as `swordplay play` (called from main before the command line is read).

namespace app::window {

void InstallPlayWindow();

}  // namespace app::window
