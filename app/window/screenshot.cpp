#include "app/window/screenshot.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/png_image.h"
#include "engine/texture.h"

namespace app::window {

std::string WriteScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    return std::string("cannot read the window: ") + SDL_GetError();
  }
  engine::Texture picture;
  picture.width = w;
  picture.height = h;
  picture.rgba.resize(static_cast<size_t>(w) * h * 4);
  // ABGR8888 is R, G, B, A in memory order on every byte order SDL supports here.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, picture.rgba.data(),
                           w * 4) != 0) {
    return std::string("cannot read the window: ") + SDL_GetError();
  }
  return WriteScreenshot(picture, file);
}

std::string WriteScreenshot(engine::Texture& picture, const std::filesystem::path& file) {
  for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;  // opaque
  std::vector<std::uint8_t> png = engine::EncodePng(picture);
  if (png.empty()) return "cannot encode the screenshot";

  std::error_code ec;
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    return "cannot write " + file.string() + ": " + folder.string() + " is not a folder";
  }
  const std::filesystem::path temp = folder / (".swordplay-shot-" + std::to_string(getpid()));
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) return "cannot write " + file.string() + ": " + std::strerror(errno);
  bool ok = std::fwrite(png.data(), 1, png.size(), out) == png.size();
  ok = std::fflush(out) == 0 && ok;
  ok = std::fclose(out) == 0 && ok;
  if (!ok) {
    std::filesystem::remove(temp, ec);
    return "cannot write " + file.string() + ": " + std::strerror(errno);
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::string why = ec.message();
    std::filesystem::remove(temp, ec);
    return "cannot write " + file.string() + ": " + why;
  }
  return {};
}

}  // namespace app::window
