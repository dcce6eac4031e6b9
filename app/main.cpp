/*
 * Runs the command line and returns its exit status, turning an exception that escapes it into a
 * message on standard error and status 2.
 */
#include <exception>
#include <iostream>

#include "app/cli.h"
#ifdef SWORDPLAY_WINDOW
#include "app/window/play_window.h"
#endif

int main(int argc, char** argv) {
  // Nothing the game throws ends the program without a message.
  try {
#ifdef SWORDPLAY_WINDOW
    app::window::InstallPlayWindow();
#endif
    return app::RunCommandLine(argc, argv, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "swordplay: stopped with an error: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "swordplay: stopped with an unknown error\n";
  }
  // Reached only after a catch.
  return 2;
}
