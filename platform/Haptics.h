#pragma once
// Stand-in for the haptics service (trace: haptic medium / haptic failure).

namespace platform {

class Haptics {
 public:
  Haptics() = delete;
  static void Medium();
  static void Failure();
};

}  // namespace platform
