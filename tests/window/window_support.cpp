/*
 * Runs the swordplay program and turns what it prints and draws into values the tests can measure.
 * Layout supplies rectangles and LoadPng supplies pictures. Both are read with y pointing up, and
 * At does the flip to image rows, so region loops go through it.
 */
#include "tests/window/window_support.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/png_image.h"

namespace window_test {

namespace fs = std::filesystem;

Result Swordplay(const fs::path& dir, const std::string& args, const std::string& env) {
  return testing_support::RunProgram(SWORDPLAY_BINARY, dir, args, env);
}

fs::path Script(const std::string& name) {
  return fs::path(SWORDPLAY_SOURCE_DIR) / "tests" / "window" / "scripts" / (name + ".scenario");
}

std::map<std::string, engine::Rect> Layout(const std::string& scene) {
  fs::path dir = fs::temp_directory_path();
  Result r = Swordplay(dir, "layout " + scene);
  std::map<std::string, engine::Rect> rects;
  std::istringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line)) {
    // With exceptions off, a line that is not JSON parses to a discarded value, which fails
    // is_object() and is skipped.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object() || !j.contains("name")) continue;
    std::string name = j["name"].get<std::string>();
    if (rects.count(name)) continue;
    rects[name] = engine::Rect{j["x"].get<float>(), j["y"].get<float>(), j["w"].get<float>(),
                               j["h"].get<float>()};
  }
  return rects;
}

std::shared_ptr<engine::Texture> LoadPng(const fs::path& p) {
  std::string bytes = ReadFile(p);
  return engine::DecodePng(bytes.data(), bytes.size());
}

Pixel At(const engine::Texture& t, float x, float y) {
  // Row 0 is the top of the picture: at height 720, y = 360 reads row 359 and y = 0 reads row 719.
  int px = static_cast<int>(x), py = t.height - 1 - static_cast<int>(y);
  // Points off the picture read as black.
  if (px < 0 || py < 0 || px >= t.width || py >= t.height) return {};
  const std::uint8_t* p = &t.rgba[(static_cast<size_t>(py) * t.width + px) * 4];
  return {p[0], p[1], p[2]};
}

double Changed(const engine::Texture& a, const engine::Texture& b, const engine::Rect& r,
               int tolerance) {
  // Pictures of different sizes count as wholly changed.
  if (a.width != b.width || a.height != b.height) return 1.0;
  long inside = 0, changed = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
      if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
      ++inside;
      float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      changed += Near(At(a, fx, fy), At(b, fx, fy), tolerance) ? 0 : 1;
    }
  }
  // A rectangle wholly off the picture gives 0, avoiding a division by zero.
  return inside ? static_cast<double>(changed) / static_cast<double>(inside) : 0.0;
}

}  // namespace window_test
