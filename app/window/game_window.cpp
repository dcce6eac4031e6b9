/*
 * Opens an SDL window, picks one of two drawing paths, and paces engine steps against the wall
 * clock. Once Open succeeds, either the GL frame or the SDL renderer exists, and later calls
 * branch on which one it is. With a person playing, StartPlay comes first, and PlayFrame then
 * pumps events, steps the engine, draws, presents and updates sound. With a script, the runner
 * steps the engine itself and AfterFrame does the rest, without handing input on. Both ways share
 * the pacer, which must be reset when play begins so that time spent loading does not count as
 * steps owed.
 */
#include "app/window/game_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/window/screenshot.h"
#include "engine/engine.h"

namespace app::window {

namespace {

constexpr int kStartWidth = 1280, kStartHeight = 720;
constexpr double kStep = FramePacer::kStep;
// A script that runs unpaced shows at most this many frames a second; screenshots always show the
// latest.
constexpr double kUnpacedPresent = 1.0 / 60.0;
// Behind by more than this, a paced script stops trying to catch up and starts its schedule anew.
constexpr double kGiveUpCatchingUp = 0.25;

const SDL_Color kBars{0, 0, 0, 255};
const SDL_Color kSky{112, 150, 196, 255};

}  // namespace

// Seconds from an arbitrary origin: only differences between two readings mean anything, which is
// all the pacer and the present limit use.
double GameWindow::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

bool GameWindow::DisplayNamed() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as unset, so DISPLAY="" does not name a display.
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

std::unique_ptr<GameWindow> GameWindow::Open(const PlayOptions& options, std::ostream& errors) {
  const char* kNoDisplayLine =
      "swordplay play: no display to open the window on; `swordplay demo` plays the game "
      "headless";
  // Without a display named, SDL would fall back to drawing off screen, where no one sees the
  // window; and probing for one prints noise of its own.
  if (!DisplayNamed()) {
    errors << kNoDisplayLine << "\n";
    return nullptr;
  }
  // The software renderer shows its frames straight on the window rather than through another
  // renderer: a few milliseconds a frame less. A setting in the environment still wins.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    errors << kNoDisplayLine << " (" << SDL_GetError() << ")\n";
    return nullptr;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // A display can be named and still be unusable, and SDL may then settle on a driver that shows
  // nothing. Such a driver is accepted only when SDL_VIDEODRIVER is in the environment. No
  // GameWindow exists yet to undo the SDL_InitSubSystem above, so it is undone here.
  if (!std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    errors << kNoDisplayLine << "\n";
    return nullptr;
  }
  std::unique_ptr<GameWindow> w(new GameWindow(options, errors));
  // The constructor reports failure by leaving both drawing paths null. Returning here destroys w,
  // and its destructor releases the window and the video subsystem.
  if (!w->renderer_ && !w->gl_) return nullptr;
  return w;
}

GameWindow::GameWindow(const PlayOptions& options, std::ostream& errors)
    : options_(options), errors_(errors) {
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // $SWORDPLAY_NO_GL (set, not empty): the 2D painter, as on a machine without OpenGL ES 3.0.
  const char* noGl = std::getenv("SWORDPLAY_NO_GL");
  const bool tryGl = !(noGl && *noGl);
  if (tryGl) {
    // SDL reads the GL attributes while it creates the window, so they have to be requested before
    // that call.
    gl::Context::RequestAttributes();
    window_ = SDL_CreateWindow("swordplay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kStartWidth, kStartHeight, flags | SDL_WINDOW_OPENGL);
  }
  std::string why = tryGl ? "" : "SWORDPLAY_NO_GL is set";
  // Reached with no window either because GL was not tried or because the GL window failed; the
  // plain window made here lacks the OpenGL flag, so the GL step below passes it by.
  if (!window_) {
    if (tryGl) why = SDL_GetError();
    window_ = SDL_CreateWindow("swordplay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kStartWidth, kStartHeight, flags);
  }
  if (!window_) {
    errors_ << "swordplay play: no display to open the window on (" << SDL_GetError()
            << "); `swordplay demo` plays the game headless\n";
    return;
  }
  SDL_SetWindowMinimumSize(window_, 1, 1);
  SDL_SetWindowMaximumSize(window_, kMaxDrawable, kMaxDrawable);
  if (tryGl && (SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL)) {
    gl_ = GlFrame::Create(window_, errors_, why);
  }
  if (!gl_) {
    if (tryGl) {
      errors_ << "swordplay play: no OpenGL ES 3.0 (" << why
              << "); the window draws with its 2D painter\n";
    }
    // Returning with renderer_ still null is what tells Open that the window is unusable.
    if (!OpenPainter2D()) return;
  }
  input_ = std::make_unique<InputBridge>();
  if (!options_.mute) sound_.Open(errors_, options_.seed);
}

// Builds the whole 2D path. Shapes and text come first because the UI and world painters are
// constructed from them; the destructor takes them down in the reverse order.
bool GameWindow::OpenPainter2D() {
  // Accelerated where the machine has it, the software renderer otherwise.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    errors_ << "swordplay play: the window cannot be drawn (" << SDL_GetError() << ")\n";
    return false;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  shapes_ = std::make_unique<Shapes>(renderer_);
  text_ = std::make_unique<TextCache>(renderer_, TextCache::DefaultFontPath(), errors_);
  ui_ = std::make_unique<UiPainter>(renderer_, *shapes_, *text_);
  world_ = std::make_unique<WorldPainter>(renderer_, *shapes_);
  return true;
}

GameWindow::~GameWindow() {
  // Everything drawn with the renderer (or the context) goes before it.
  gl_.reset();
  world_.reset();
  ui_.reset();
  text_.reset();
  shapes_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Falls back to 1 x 1 when the renderer cannot tell its size, so that callers do not compute a
// scale from zero or from garbage.
void GameWindow::OutputSize(int& w, int& h) const {
  w = h = 1;
  if (gl_) {
    gl_->DrawableSize(w, h);
  } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
    w = h = 1;
  }
}

bool GameWindow::Oversized() const {
  int w = 1, h = 1;
  OutputSize(w, h);
  // The limit itself is still drawable: 8192 passes, 8193 on either side does not.
  return w > kMaxDrawable || h > kMaxDrawable;
}

bool GameWindow::HasFont() const { return gl_ ? gl_->HasFont() : text_->HasFont(); }

const std::vector<engine::ResolvedRect>& GameWindow::LastRects() const {
  return gl_ ? gl_->LastRects() : ui_->Last();
}

bool GameWindow::ReadPixel(int x, int y, std::uint8_t rgb[3]) {
  std::uint8_t rgba[4] = {};
  if (gl_) {
    if (!gl_->ReadPixel(x, y, rgba)) return false;
  } else {
    SDL_Rect one{x, y, 1, 1};
    // On a little-endian machine this format lays the bytes out as r, g, b, a, the order the copy
    // below expects. The pitch is 4 because one pixel is read.
    if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ABGR8888, rgba, 4) != 0) {
      return false;
    }
  }
  for (int i = 0; i < 3; ++i) rgb[i] = rgba[i];
  return true;
}

void GameWindow::Present() {
  // Draw skips oversized windows too, so without this check a back buffer that was not drawn would
  // be shown.
  if (Oversized()) return;
  if (gl_) {
    gl_->Present();
  } else {
    SDL_RenderPresent(renderer_);
  }
}

void GameWindow::DrawFloor() {
  if (gl_ && !Oversized()) gl_->DrawFloor();
}

// The one mapping used for both GL drawing and input, so a tap lands on what is seen there. The
// size is capped first, which keeps the scale within what the rasterizers can take.
engine::LayoutSpace GameWindow::Box() const {
  int w = 1, h = 1;
  OutputSize(w, h);
  w = std::min(w, kMaxDrawable);
  h = std::min(h, kMaxDrawable);
  engine::LayoutSpace s = engine::LayoutSpace::For(w, h);
  if (followShape_) return s;
  // The 1280 x 720 reference, letterboxed: a script's coordinates, and the 2D painter's.
  const engine::Letterbox box = engine::Letterbox::For(w, h);
  s.refWidth = engine::kReferenceWidth;
  s.refHeight = engine::kReferenceHeight;
  s.scale = box.scale;
  s.offsetX = box.offsetX;
  s.offsetY = box.offsetY;
  return s;
}

void GameWindow::FollowShape(engine::Engine& engine) {
  if (!followShape_) return;
  const engine::LayoutSpace s = Box();
  engine.screenWidth = static_cast<int>(std::lround(s.refWidth));
  engine.screenHeight = static_cast<int>(std::lround(s.refHeight));
}

void GameWindow::Resize(int w, int h) {
  // Clamped on both sides: a request for 9000 x 0 becomes 8192 x 1.
  SDL_SetWindowSize(window_, std::clamp(w, 1, kMaxDrawable), std::clamp(h, 1, kMaxDrawable));
}

void GameWindow::Draw(engine::Engine& engine) {
  // Too large to draw (a window manager that ignores the maximum size): nothing until it shrinks.
  if (Oversized()) return;
  if (gl_) {
    FollowShape(engine);
    gl_->Draw(engine, Box(), links_.Note(Now()));
    return;
  }
  int w = 1, h = 1;
  OutputSize(w, h);
  Draw2D(engine, engine::Letterbox::For(w, h));
}

void GameWindow::Draw2D(engine::Engine& engine, const engine::Letterbox& box) {
  // Starts at 0, so the first frame clears as well; after that the cache survives until a resize
  // changes the scale.
  if (box.scale != lastScale_) {
    text_->Clear();  // every caption's pixel height changed
    lastScale_ = box.scale;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
  SDL_RenderClear(renderer_);
  const engine::Rect canvas = box.ToWindow(engine::Rect::Canvas());
  SDL_Rect clip{static_cast<int>(std::floor(canvas.x)), static_cast<int>(std::floor(canvas.y)),
                std::max(1, static_cast<int>(std::ceil(canvas.w))),
                std::max(1, static_cast<int>(std::ceil(canvas.h)))};
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_SetRenderDrawColor(renderer_, kSky.r, kSky.g, kSky.b, kSky.a);
  SDL_RenderFillRect(renderer_, &clip);
  world_->Draw(engine, box);
  ui_->Draw(engine, box);
  ui_->Toast(box, links_.Note(Now()));
  // The clip stays set on the renderer until it is changed, so it is lifted for whatever draws
  // next.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// The engine's screen shape, the box and the ratio are taken once, before the loop; a resize found
// in the queue affects input mapping from the next call on.
void GameWindow::PumpEvents(engine::Engine& engine, bool personPlays) {
  SDL_Event e;
  FollowShape(engine);
  const engine::LayoutSpace box = Box();
  int pw = 1, ph = 1, ww = 1, wh = 1;
  OutputSize(pw, ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  // Drawable pixels per window point: a 1280-point window with a 2560-pixel drawable gives 2. The
  // max with 1 avoids dividing by zero.
  const engine::Vec2 ratio(static_cast<float>(pw) / static_cast<float>(std::max(1, ww)),
                           static_cast<float>(ph) / static_cast<float>(std::max(1, wh)));
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      if (!engine.HasQuit()) engine.Quit();
      continue;
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        (e.window.data1 > kMaxDrawable || e.window.data2 > kMaxDrawable)) {
      Resize(e.window.data1, e.window.data2);  // asked again for at most the largest size
      continue;
    }
    // Handled ahead of the personPlays test, so F12 works during a script too, and the key press
    // is not passed to the game. Ignoring repeats gives one picture for a held key.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && !e.key.repeat) {
      std::string name = "swordplay-" + std::to_string(engine.GetClock().Frame());
      std::string why = Screenshot(engine, name);
      if (!why.empty()) errors_ << "swordplay play: " << why << "\n";
      continue;
    }
    if (personPlays) input_->Handle(e, box, ratio);
  }
}

void GameWindow::TakePersonInput(const RunnerHooks&) {
  // The scene's move pad drives the move input itself; the person's fingers start afresh.
  input_ = std::make_unique<InputBridge>();
}

void GameWindow::PersonStep(engine::Engine& engine) {
  // Flush must precede Step, or the gathered input would reach the game one step late.
  input_->Flush(engine);
  engine.Step(kStep);
}

int GameWindow::Play(engine::Engine& engine, const RunnerHooks& hooks) {
  StartPlay(engine, hooks);
  while (!engine.HasQuit()) {
    double wait = PlayFrame(engine);
    // The cast drops the fraction, so rounding cannot make the sleep overshoot the next step: 9.7
    // ms sleeps 9, and 0.4 ms sleeps 0 and loops again.
    if (wait > 0) SDL_Delay(static_cast<Uint32>(std::clamp(wait * 1000.0, 0.0, 16.0)));
  }
  return 0;
}

void GameWindow::StartPlay(engine::Engine& engine, const RunnerHooks& hooks) {
  TakePersonInput(hooks);
  // The callback captures this window, so the window must outlive any use the engine makes of it.
  engine.openAddress = [this](const std::string& url) {
    links_.Open(url, Now());
    errors_ << "swordplay play: " << links_.Note(Now()) << " " << url << "\n";
  };
  // A person's game takes the window's shape (a script keeps the runner's 1280 x 720).
  followShape_ = gl_ != nullptr;
  pacer_ = FramePacer(Now());
  Draw(engine);
  Present();
}

double GameWindow::PlayFrame(engine::Engine& engine) {
  PumpEvents(engine, /*personPlays=*/true);
  if (engine.HasQuit()) return 0.0;
  // StepsDue counts the steps as taken, so Took is not called here. With none taken and 40 ms
  // gone, steps due at 0, 16.7 and 33.3 ms give 3, followed by a single draw.
  int steps = options_.unpaced ? 1 : pacer_.StepsDue(Now());
  for (int i = 0; i < steps && !engine.HasQuit(); ++i) PersonStep(engine);
  // Nothing moved, so the last picture stays up and the caller learns how long it may sleep.
  if (steps == 0) return pacer_.SecondsUntilNext(Now());
  Draw(engine);
  Present();
  sound_.Update(engine);
  return 0.0;
}

void GameWindow::Attach(engine::Engine&) {
  pacer_ = FramePacer(Now());
  // Negative means nothing has been presented yet, which lets the first unpaced frame through the
  // limit.
  lastPresent_ = -1.0;
}

void GameWindow::AfterFrame(engine::Engine& engine) {
  PumpEvents(engine, /*personPlays=*/false);
  sound_.Update(engine);
  const double now = Now();
  if (options_.unpaced) {
    if (lastPresent_ >= 0 && now - lastPresent_ < kUnpacedPresent) return;
    Draw(engine);
    Present();
    lastPresent_ = now;
    return;
  }
  // Counted before the lateness test, so Behind looks at the next step. After 10 steps that one is
  // due at 166.7 ms: at 175 ms the frame is drawn, at 190 ms it is skipped, and at 420 ms the
  // schedule also restarts.
  pacer_.Took();
  // Late: skip drawing this frame and keep the steps in time; far behind: start anew.
  if (pacer_.Behind(now)) {
    if (pacer_.Late(now) > kGiveUpCatchingUp) pacer_.Restart(now);
    return;
  }
  Draw(engine);
  Present();
  // The clock is read again because drawing took time. Rounding to whole milliseconds does not add
  // up, since due times are computed from the schedule's start.
  double wait = pacer_.SecondsUntilNext(Now());
  if (wait > 0) SDL_Delay(static_cast<Uint32>(std::lround(wait * 1000.0)));
}

std::filesystem::path GameWindow::ShotPath(const std::string& name) const {
  std::filesystem::path dir = options_.screenshots.empty() ? "." : options_.screenshots;
  return dir / (name + ".png");
}

// Returns an empty string on success, otherwise the reason. It draws afresh because the latest
// step may have been skipped on screen, and reads before Present, after which the back buffer's
// content is no longer guaranteed.
std::string GameWindow::Screenshot(engine::Engine& engine, const std::string& name) {
  if (Oversized()) {
    return "cannot read the window: it is larger than " + std::to_string(kMaxDrawable) +
           " pixels a side";
  }
  Draw(engine);
  std::string why;
  if (gl_) {
    engine::Texture picture;
    why = gl_->Read(picture) ? WriteScreenshot(picture, ShotPath(name))
                             : "cannot read the window: the GL frame cannot be read back";
  } else {
    why = WriteScreenshot(renderer_, ShotPath(name));
  }
  Present();
  // The picture was shown as well, so the unpaced limit counts from here.
  lastPresent_ = Now();
  return why;
}

}  // namespace app::window
