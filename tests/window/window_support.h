#pragma once
// What the window's tests share: running the swordplay program, reading its screenshots and the
// rectangles `swordplay layout` prints, and looking at regions of a picture.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/layout.h"
#include "engine/texture.h"
#include "tests/support/run_program.h"

namespace window_test {

using Result = testing_support::ProgramResult;
using testing_support::ReadFile;

// Runs `swordplay ARGS` in `dir`; `env` is given to env(1) first (-u VAR ..., VAR=value ...).
Result Swordplay(const std::filesystem::path& dir, const std::string& args,
                 const std::string& env = "");
std::filesystem::path Script(const std::string& name);

// Every UI object's rectangle in SCENE, by name (the first of a name), from `swordplay layout`.
std::map<std::string, engine::Rect> Layout(const std::string& scene);

std::shared_ptr<engine::Texture> LoadPng(const std::filesystem::path& p);

struct Pixel {
  int r = 0, g = 0, b = 0;
};
// The pixel of a 1280 x 720 screenshot at a reference point (origin bottom left).
Pixel At(const engine::Texture& t, float x, float y);
// Fraction of the pixels inside a reference rectangle for which `test` holds.
template <typename Test>
double Fraction(const engine::Texture& t, const engine::Rect& r, Test test);
// Fraction of the pixels inside `r` that differ (by more than `tolerance` in some channel)
// between two screenshots of the same size.
double Changed(const engine::Texture& a, const engine::Texture& b, const engine::Rect& r,
               int tolerance = 24);

inline bool Near(Pixel a, Pixel b, int tolerance) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

template <typename Test>
double Fraction(const engine::Texture& t, const engine::Rect& r, Test test) {
  long inside = 0, hits = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
      if (x < 0 || y < 0 || x >= t.width || y >= t.height) continue;
      ++inside;
      hits += test(At(t, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) ? 1 : 0;
    }
  }
  return inside ? static_cast<double>(hits) / static_cast<double>(inside) : 0.0;
}

}  // namespace window_test
