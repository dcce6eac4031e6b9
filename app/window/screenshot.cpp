/*
 * Reads the renderer's pixels into a texture, makes them opaque, encodes them as PNG and hands the
 * bytes to WriteFileWhole. Failures before that return a message. Call it before presenting the
 * frame, as SDL does not keep the back buffer's contents afterwards.
 */
#include "app/window/screenshot.h"

#include "app/window/screenshot_file.h"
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
  // The cast comes first so the product is computed in size_t, not int; 1920 by 1080 needs
  // 8,294,400 bytes.
  picture.rgba.resize(static_cast<size_t>(w) * h * 4);
  // ABGR8888 is R, G, B, A in memory order on every byte order SDL supports here.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, picture.rgba.data(),
                           w * 4) != 0) {
    return std::string("cannot read the window: ") + SDL_GetError();
  }
  return WriteScreenshot(picture, file);
}

std::string WriteScreenshot(engine::Texture& picture, const std::filesystem::path& file) {
  // Changes the caller's picture in place: alpha is every fourth byte, starting at index 3.
  for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;  // opaque
  std::vector<std::uint8_t> png = engine::EncodePng(picture);
  if (png.empty()) return "cannot encode the screenshot";
  return WriteFileWhole(png, file);
}

}  // namespace app::window
