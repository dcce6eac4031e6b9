#pragma once
// Screenshots: what the renderer has drawn, as a PNG file (libpng through the engine's encoder).

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/texture.h"

namespace app::window {

// Reads the whole render target and writes it to `file` as WriteFileWhole does (a temporary file
// made exclusively, never through a link, renamed over `file`; the folder made when missing).
// Empty on success, else why not.
std::string WriteScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file);
// The same for a picture already read (the GL frame's back buffer); made opaque first.
std::string WriteScreenshot(engine::Texture& picture, const std::filesystem::path& file);

}  // namespace app::window
