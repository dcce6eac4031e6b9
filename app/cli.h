#pragma once
// The `swordplay` command line: demo, run, promo-server and play.

#include <ostream>

namespace app {

// Parses the arguments and runs the chosen command. Exit status 0 on success, 1 when an
// expectation of a scenario fails, 2 on a bad script or bad arguments.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& errors);

}  // namespace app
