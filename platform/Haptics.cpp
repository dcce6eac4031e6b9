/*
 * Turns each haptic request into a trace line, nothing more.
 */
#include "platform/Haptics.h"

#include "engine/trace.h"

namespace platform {

void Haptics::Medium() { engine::Trace("haptic", "medium"); }
void Haptics::Failure() { engine::Trace("haptic", "failure"); }

}  // namespace platform
