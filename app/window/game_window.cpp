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

double GameWindow::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

bool GameWindow::DisplayNamed() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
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
  if (!std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    errors << kNoDisplayLine << "\n";
    return nullptr;
  }
  std::unique_ptr<GameWindow> w(new GameWindow(options, errors));
  if (!w->renderer_) return nullptr;
  return w;
}

GameWindow::GameWindow(const PlayOptions& options, std::ostream& errors)
    : options_(options), errors_(errors) {
  window_ =
      SDL_CreateWindow("swordplay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStartWidth,
                       kStartHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    errors_ << "swordplay play: no display to open the window on (" << SDL_GetError()
            << "); `swordplay demo` plays the game headless\n";
    return;
  }
  SDL_SetWindowMinimumSize(window_, 1, 1);
  // Accelerated where the machine has it, the software renderer otherwise.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    errors_ << "swordplay play: the window cannot be drawn (" << SDL_GetError() << ")\n";
    return;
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
  input_ = std::make_unique<InputBridge>(nullptr, std::string());
  if (!options_.mute) sound_.Open(errors_, options_.seed);
}

GameWindow::~GameWindow() {
  // Everything drawn with the renderer goes before it.
  world_.reset();
  ui_.reset();
  text_.reset();
  shapes_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Letterbox GameWindow::Box() const {
  int w = 1, h = 1;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 1;
  return engine::Letterbox::For(w, h);
}

void GameWindow::Resize(int w, int h) {
  SDL_SetWindowSize(window_, std::max(1, w), std::max(1, h));
}

void GameWindow::Draw(engine::Engine& engine) {
  const engine::Letterbox box = Box();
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
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void GameWindow::PumpEvents(engine::Engine& engine, bool personPlays) {
  SDL_Event e;
  const engine::Letterbox box = Box();
  int pw = 1, ph = 1, ww = 1, wh = 1;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  const engine::Vec2 ratio(static_cast<float>(pw) / static_cast<float>(std::max(1, ww)),
                           static_cast<float>(ph) / static_cast<float>(std::max(1, wh)));
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      if (!engine.HasQuit()) engine.Quit();
      continue;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && !e.key.repeat) {
      std::string name = "swordplay-" + std::to_string(engine.GetClock().Frame());
      std::string why = Screenshot(engine, name);
      if (!why.empty()) errors_ << "swordplay play: " << why << "\n";
      continue;
    }
    if (personPlays) input_->Handle(e, box, ratio, ui_->Last());
  }
}

void GameWindow::TakePersonInput(const RunnerHooks& hooks) {
  std::function<std::string(float, float)> move = hooks.move;
  input_ = std::make_unique<InputBridge>(
      [move](float x, float y) {
        if (move) move(x, y);
      },
      hooks.movePad);
}

void GameWindow::PersonStep(engine::Engine& engine) {
  input_->Flush(engine);
  engine.Step(kStep);
}

int GameWindow::Play(engine::Engine& engine, const RunnerHooks& hooks) {
  TakePersonInput(hooks);
  pacer_ = FramePacer(Now());
  Draw(engine);
  Present();
  while (!engine.HasQuit()) {
    PumpEvents(engine, /*personPlays=*/true);
    if (engine.HasQuit()) break;
    int steps = options_.unpaced ? 1 : pacer_.StepsDue(Now());
    for (int i = 0; i < steps && !engine.HasQuit(); ++i) PersonStep(engine);
    if (steps > 0) {
      Draw(engine);
      Present();
      sound_.Update(engine);
    } else {
      double wait = pacer_.SecondsUntilNext(Now());
      SDL_Delay(static_cast<Uint32>(std::clamp(wait * 1000.0, 0.0, 16.0)));
    }
  }
  return 0;
}

void GameWindow::Attach(engine::Engine&) {
  pacer_ = FramePacer(Now());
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
  pacer_.Took();
  // Late: skip drawing this frame and keep the steps in time; far behind: start anew.
  if (pacer_.Behind(now)) {
    if (pacer_.Late(now) > kGiveUpCatchingUp) pacer_.Restart(now);
    return;
  }
  Draw(engine);
  Present();
  double wait = pacer_.SecondsUntilNext(Now());
  if (wait > 0) SDL_Delay(static_cast<Uint32>(std::lround(wait * 1000.0)));
}

std::filesystem::path GameWindow::ShotPath(const std::string& name) const {
  std::filesystem::path dir = options_.screenshots.empty() ? "." : options_.screenshots;
  return dir / (name + ".png");
}

std::string GameWindow::Screenshot(engine::Engine& engine, const std::string& name) {
  Draw(engine);
  std::string why = WriteScreenshot(renderer_, ShotPath(name));
  Present();
  lastPresent_ = Now();
  return why;
}

}  // namespace app::window
