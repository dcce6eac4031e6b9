#pragma once
// SIGINT and SIGTERM during a scripted run (`run`, `play --script`): caught and noted, then acted
// on between frames, so the run ends with one line ("interrupted") and the shell's status for the
// signal (130, 143) instead of dying mid-frame or failing at the next script line.

namespace app {

class Interrupt {
 public:
  Interrupt() = delete;
  // Installs the handlers (the old ones are kept for Release) and forgets an earlier signal.
  static void Catch();
  // The old handlers back.
  static void Release();
  // The signal caught since Catch, or 0.
  static int Caught();
  // The exit status for a caught signal: 128 + its number.
  static int ExitStatus(int signal) { return 128 + signal; }
};

}  // namespace app
