/*
 * Forwards the free-function facades to the one current engine. Tracing and address hand-off do
 * nothing when no engine exists; the other calls go through Engine::Current(), which asserts one.
 */
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/random.h"

namespace engine {

// Lines go to the running engine's trace, stamped with its clock; without an engine, nowhere.
void Trace(std::string_view kind, std::string_view details) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return;
  e->Log().Write(e->GetClock().Time(), e->GetClock().RealTime(), kind, details);
}

namespace Platform {
void Quit() { Engine::Current().RequestQuit(); }
void OpenAddress(const std::string& url) {
  Trace("url.open", url);
  HandOffAddress(url);
}
void HandOffAddress(const std::string& url) {
  Engine* e = Engine::CurrentOrNull();
  if (e && e->openAddress) e->openAddress(url);
}
void Log(const std::string& line) { Trace("log", line); }
}  // namespace Platform

namespace Scenes {
std::string ActiveName() {
  Scene* s = Engine::Current().ActiveScene();
  return s ? s->Name() : std::string();
}
int ActiveIndex() {
  Scene* s = Engine::Current().ActiveScene();
  return s ? s->BuildIndex() : -1;
}
}  // namespace Scenes

namespace Random {
void Seed(std::uint32_t seed) { Engine::Current().Rng().seed(seed); }
float Range(float min, float max) {
  // Returns before drawing, so an empty range leaves the generator's sequence where it was.
  if (max <= min) return min;
  // The bound is nudged one float up so that max itself can come out; std::min cuts back anything
  // above it.
  return std::min(UniformFloat(Engine::Current().Rng(), min, std::nextafter(max, max + 1.0f)), max);
}
int Range(int min, int max) {
  if (max <= min) return min;
  // Here max > min, so max - 1 cannot overflow: Range(0, 3) passes 0 and 2.
  return UniformInt(Engine::Current().Rng(), min, max - 1);
}
}  // namespace Random

}  // namespace engine
