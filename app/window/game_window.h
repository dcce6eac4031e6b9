#pragma once
// The game in a window: an SDL2 window (1280 x 720 at first, resizable, at most kMaxDrawable
// pixels a side) that draws, after each engine step, the world through the active camera and then
// every active UI object: a person's game on a canvas 720 high and as wide as the window's shape
// (engine::LayoutSpace), a script's on the 1280 x 720 canvas letterboxed. It
// draws with OpenGL ES 3.0 (GlFrame: one GL pass a frame); where no such context can be had it
// says so in one line and draws with SDL's 2D renderer (WorldPainter, UiPainter) instead. Steps are
// a fixed 1/60 s, 60 of them for every second of wall time (or as fast as frames can be drawn,
// unpaced), so a script gives the same trace here as headless.
//
// Two ways to drive it: a person plays (Play(): mouse, keys, sound; the world is live), or a
// scenario script does (the runner calls AfterFrame() after each step and Screenshot() for
// `screenshot NAME`; the person's mouse and keys are left out so the run stays the script's).
// Closing the window is the application's quit either way.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/play_command.h"
#include "app/run_front_end.h"
#include "app/runner_hooks.h"
#include "app/window/frame_pacer.h"
#include "app/window/link_opener.h"
#include "app/window/gl_frame.h"
#include "app/window/input_bridge.h"
#include "app/window/shapes.h"
#include "app/window/sound_out.h"
#include "app/window/text_cache.h"
#include "app/window/ui_painter.h"
#include "app/window/world_painter.h"
#include "engine/layout.h"

namespace app::window {

inline constexpr int kNoDisplay = 2;
// The largest drawable drawn, pixels a side, whatever the window manager asks for: beyond it the
// rasterizers' sizes overflow. A window forced larger draws nothing until it is smaller again.
inline constexpr int kMaxDrawable = 8192;

class GameWindow : public RunFrontEnd {
 public:
  // Opens the window; null (after one line on `errors`) when there is no display to open it on.
  static std::unique_ptr<GameWindow> Open(const PlayOptions& options, std::ostream& errors);
  // Whether the environment names a display (X11, Wayland, or a video driver chosen by hand).
  static bool DisplayNamed();
  ~GameWindow() override;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // A person plays on `engine` (its first scene loaded) until the window closes or the game
  // quits. Returns the exit status.
  int Play(engine::Engine& engine, const RunnerHooks& hooks);
  // Play() for a caller that owns the loop (the browser calls back once a frame): StartPlay once,
  // then PlayFrame at each callback until the engine quits. PlayFrame runs the steps due, draws
  // and sounds them, and returns the seconds until the next step is due (0 when it stepped).
  void StartPlay(engine::Engine& engine, const RunnerHooks& hooks);
  double PlayFrame(engine::Engine& engine);

  // The pieces of Play(), for tests: the person's input starts; one step with the mouse, touches
  // and keys gathered since the last.
  void TakePersonInput(const RunnerHooks& hooks);
  void PersonStep(engine::Engine& engine);

  // RunFrontEnd: a script plays.
  void Attach(engine::Engine& engine) override;
  void AfterFrame(engine::Engine& engine) override;
  std::string Screenshot(engine::Engine& engine, const std::string& name) override;

  // Draws the scene as it stands into the back buffer (not shown until Present()).
  void Draw(engine::Engine& engine);
  void Present();
  // The benchmarks' floor (GL only): a clear and one full-screen quad into the back buffer.
  void DrawFloor();
  // Handles the window's pending events: closing quits the engine; a person's input goes to the
  // engine only while `personPlays`.
  void PumpEvents(engine::Engine& engine, bool personPlays);
  // For tests: the window's size in points, and changing it as a person dragging its edge would.
  void Resize(int w, int h);
  // The reference canvas in the window: as wide as the window's shape while a person plays with
  // GL (LayoutSpace), else the 1280 x 720 canvas letterboxed (a script's coordinates, the 2D
  // painter).
  engine::LayoutSpace Box() const;
  // The drawable's size in pixels (the renderer's output size in 2D), uncapped.
  void OutputSize(int& width, int& height) const;
  SDL_Window* Handle() const { return window_; }
  // Drawing with OpenGL ES 3.0 (else the 2D painter).
  bool UsesGl() const { return gl_ != nullptr; }
  bool HasFont() const;
  // The pixel last drawn at (x, y), window pixels from the top left, before Present(): r, g, b.
  bool ReadPixel(int x, int y, std::uint8_t rgb[3]);
  // Draw calls of the last frame (GL), or -1 in 2D.
  int DrawCalls() const { return gl_ ? gl_->DrawCalls() : -1; }
  const GlFrame* Gl() const { return gl_.get(); }
  // The 2D painter's pieces (null with GL).
  SDL_Renderer* Renderer() const { return renderer_; }
  const WorldPainter* World() const { return world_.get(); }
  bool SoftwareRenderer() const { return software_; }

 private:
  GameWindow(const PlayOptions& options, std::ostream& errors);
  static double Now();
  std::filesystem::path ShotPath(const std::string& name) const;
  bool Oversized() const;
  // While a person plays with GL: the engine's screen takes the window's reference shape.
  void FollowShape(engine::Engine& engine);
  bool OpenPainter2D();
  void Draw2D(engine::Engine& engine, const engine::Letterbox& box);
  const std::vector<engine::ResolvedRect>& LastRects() const;

  PlayOptions options_;
  std::ostream& errors_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<GlFrame> gl_;
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  std::unique_ptr<Shapes> shapes_;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<UiPainter> ui_;
  std::unique_ptr<WorldPainter> world_;
  std::unique_ptr<InputBridge> input_;
  SoundOut sound_;
  FramePacer pacer_{0.0};
  double lastPresent_ = -1.0;
  // Addresses the game opens go to the browser when a person plays (a script opens nothing).
  // Note(now) is the line to show on the screen for a moment after a tap.
  LinkOpener links_;
  float lastScale_ = 0.0f;
  bool followShape_ = false;
};

}  // namespace app::window
