#pragma once
// `swordplay play --script S --record-audio FILE.wav`: the script's run with its sound mixed
// offline into FILE, shown through `shown` (the window) when there is one; without one the frames
// run and nothing is shown.

#include <ostream>

#include "app/play_command.h"
#include "app/run_front_end.h"

namespace app::audio {

// Returns the run's exit status; 2 (and one line on `errors`) when the file cannot be written.
int RunRecorded(const PlayOptions& options, RunFrontEnd* shown, std::ostream& errors);

}  // namespace app::audio
