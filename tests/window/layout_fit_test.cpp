// Every scene's layout on the screen shapes of real phones and monitors: each button lies on the
// screen, no two pressable buttons share a spot, no other canvas's panel covers a button, and every
// caption fits its rectangle at its own size (measured with the window's font, headless) and is
// big enough to read, and no words or icon lie under something drawn after them (nor under the
// edge of a modal panel). Each modal panel is checked open as well as the scene as it starts.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/window/glyph_atlas.h"
#include "app/window/ui_builder.h"
#include "engine/engine.h"
#include "engine/layout.h"
#include "engine/preference_store.h"
#include "engine/scene_object.h"
#include "engine/touch_routing.h"
#include "engine/ui.h"
#include "game/core/GameSettings.h"
#include "scenes/scenes.h"

namespace {

using engine::Rect;
using engine::ResolvedRect;

constexpr float kMinCaption = 14.0f;

// The font the window draws with, opened once for measuring.
class Font {
 public:
  Font() {
    if (TTF_Init() != 0) return;
    started_ = true;
    const std::filesystem::path path = app::window::GlyphAtlas::DefaultFontPath();
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) font_ = TTF_OpenFont(path.c_str(), 16);
  }
  ~Font() {
    if (font_) TTF_CloseFont(font_);
    if (started_) TTF_Quit();
  }
  bool Ok() const { return font_ != nullptr; }
  // The width of one line at `pixels` high, as the window's atlas sizes its glyphs.
  int Width(const std::string& utf8, int pixels) {
    int w = 0, h = 0;
    if (TTF_SetFontSize(font_, pixels) != 0 || TTF_SizeUTF8(font_, utf8.c_str(), &w, &h) != 0) {
      return 1 << 20;
    }
    return w;
  }

 private:
  bool started_ = false;
  TTF_Font* font_ = nullptr;
};

const engine::SceneObject* CanvasOf(const engine::SceneObject& o) {
  for (const engine::SceneObject* at = &o; at; at = at->Parent()) {
    if (at->Get<engine::Canvas>()) return at;
  }
  return nullptr;
}

bool InScrollView(const engine::SceneObject& o) {
  for (const engine::SceneObject* at = o.Parent(); at; at = at->Parent()) {
    if (at->Get<engine::ScrollView>()) return true;
  }
  return false;
}

bool Pressable(const ResolvedRect& r) {
  const auto* b = r.object->Get<engine::Button>();
  return b && r.active && r.canvasEnabled && b->Enabled() && b->interactable &&
         engine::GroupsInteractable(*r.object);
}

bool Inside(const engine::SceneObject& o, const engine::SceneObject& root) {
  for (const engine::SceneObject* at = &o; at; at = at->Parent()) {
    if (at == &root) return true;
  }
  return false;
}

// Pressable, and no modal panel drawn after it (that it is not part of) takes its touches.
bool Reachable(const std::vector<ResolvedRect>& rects, size_t i) {
  if (!Pressable(rects[i])) return false;
  for (size_t j = i + 1; j < rects.size(); ++j) {
    const ResolvedRect& o = rects[j];
    if (o.active && o.canvasEnabled && engine::IsModal(o) && !Inside(*rects[i].object, *o.object)) {
      return false;
    }
  }
  return true;
}

bool Overlap(const Rect& a, const Rect& b) {
  constexpr float kSlack = 0.5f;  // edges that touch are not an overlap
  return std::min(a.Right(), b.Right()) - std::max(a.x, b.x) > kSlack &&
         std::min(a.Top(), b.Top()) - std::max(a.y, b.y) > kSlack;
}

bool Within(const Rect& inner, const Rect& outer) {
  constexpr float kSlack = 0.5f;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.Right() <= outer.Right() + kSlack && inner.Top() <= outer.Top() + kSlack;
}

struct Shape {
  int w, h;
};

class LayoutFitTest : public ::testing::TestWithParam<Shape> {
 protected:
  // Every fault of the rectangles as they are now, one line each.
  void Check(const std::string& where, const std::vector<ResolvedRect>& rects, float width) {
    const Rect screen{0, 0, width, engine::kReferenceHeight};
    for (size_t i = 0; i < rects.size(); ++i) {
      const ResolvedRect& r = rects[i];
      // A scale tween at 0 (growing in, or shrunk away) shows nothing yet.
      if (!r.active || !r.canvasEnabled || r.isCanvas || r.rect.w <= 0 || r.rect.h <= 0) continue;
      const std::string name = where + " " + r.object->Name();
      const bool button = r.object->Get<engine::Button>() != nullptr;
      if (button && !InScrollView(*r.object)) {
        EXPECT_TRUE(r.rect.x >= -0.5f && r.rect.y >= -0.5f && r.rect.Right() <= screen.w + 0.5f &&
                    r.rect.Top() <= screen.h + 0.5f)
            << name << " lies outside the " << width << " x 720 screen: " << r.rect.x << ","
            << r.rect.y << " " << r.rect.w << "x" << r.rect.h;
      }
      if (Reachable(rects, i)) {
        for (size_t j = i + 1; j < rects.size(); ++j) {
          const ResolvedRect& o = rects[j];
          if (!o.active || !o.canvasEnabled || o.isCanvas) continue;
          // A button on a card that is a button itself (a level's Play on its card) is part of it.
          if (Reachable(rects, j) && Overlap(r.rect, o.rect) && !Inside(*o.object, *r.object)) {
            ADD_FAILURE() << name << " overlaps the button " << o.object->Name();
          }
          if (CanvasOf(*o.object) != CanvasOf(*r.object) &&
              (engine::IsModal(o) || (engine::StopsTouches(o) && Overlap(r.rect, o.rect)))) {
            ADD_FAILURE() << name << " is covered by " << o.object->Name() << " of another canvas";
          }
        }
      }
      CheckCaption(name, r);
      CheckUncovered(name, rects, i);
    }
  }

  // What an object draws in ink: its words (as wide as the font makes them, centred where the
  // window puts them) and its icon, in reference pixels. Empty rectangles for what it lacks.
  struct Ink {
    Rect words, icon;
  };
  Ink InkOf(const ResolvedRect& r) {
    Ink ink;
    if (!r.look) return ink;
    const auto* text = r.object->Get<engine::Text>();
    const std::string words =
        text && text->Enabled() && !text->text.empty() ? text->text : r.look->caption;
    const bool hasIcon = r.look->icon != engine::Icon::kNone;
    Rect where = r.rect;
    if (hasIcon && words.empty()) {
      const float side = std::min(r.rect.w, r.rect.h) * 0.62f;
      ink.icon = {r.rect.Center().x - side * 0.5f, r.rect.Center().y - side * 0.5f, side, side};
    } else if (hasIcon && r.rect.h >= r.rect.w * app::window::UiBuilder::kTallTile) {
      const float side = std::min(r.rect.h * 0.42f, r.rect.w * 0.5f);
      const float cy = r.rect.Top() - r.rect.h * 0.38f;  // y up: 38% down from the top
      ink.icon = {r.rect.Center().x - side * 0.5f, cy - side * 0.5f, side, side};
      where.h = r.rect.h * 0.3f;
      where.y = r.rect.Top() - r.rect.h * 0.92f;
    } else if (hasIcon) {
      const float side = std::min(r.rect.h * 0.62f, r.rect.w * 0.3f);
      const float pad = (r.rect.h - side) * 0.5f;
      ink.icon = {r.rect.x + pad, r.rect.Center().y - side * 0.5f, side, side};
      where.x += pad + side;
      where.w -= pad + side;
    }
    if (words.empty()) return ink;
    if (r.look->captionOnTop) {
      // A title: a line along the top of where the words go.
      const float top = where.Top();
      where.h = std::min(r.rect.h, r.look->captionSize * 1.6f);
      where.y = top - where.h;
    }
    const float px = std::min(r.look->captionSize, where.h * 0.8f);
    const float w = std::min(
        static_cast<float>(font_.Width(words, static_cast<int>(std::lround(px)))), where.w);
    ink.words = {where.Center().x - w * 0.5f, where.Center().y - px * 0.5f, w, px};
    return ink;
  }

  // No object drawn later on the same canvas hides the words or the icon of `rects[i]`: neither a
  // filled rectangle (a button, a strip) nor the ink of another object. A modal panel is meant to
  // cover what lies behind it (it dims it), so what a modal panel holds is not counted against
  // what lies outside it.
  void CheckUncovered(const std::string& name, const std::vector<ResolvedRect>& rects, size_t i) {
    const ResolvedRect& r = rects[i];
    if (r.alpha <= 0.002f) return;
    const Ink ink = InkOf(r);
    if (ink.words.w <= 0 && ink.icon.w <= 0) return;
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const ResolvedRect& o = rects[j];
      if (!o.active || !o.canvasEnabled || o.isCanvas || !o.look || o.alpha <= 0.002f) continue;
      if (CanvasOf(*o.object) != CanvasOf(*r.object)) continue;
      if (InModalWithout(*o.object, *r.object)) {
        // A modal panel dims what lies behind it and may hide it whole, but its edge never cuts
        // through a line of the screen's words: a title or a tagline that lets touches through
        // (not a control's caption, which a panel over the controls may cover in part).
        if (!o.look->backdrop || InButton(*r.object) || engine::StopsTouches(r) ||
            InModalWithout(*r.object, *o.object)) {
          continue;
        }
        for (const Rect& box : {ink.words}) {
          if (box.w > 0 && Overlap(box, o.rect) && !Within(box, o.rect)) {
            ADD_FAILURE() << name << " is cut through by the edge of the panel "
                          << o.object->Name();
          }
        }
        continue;
      }
      const bool filled = o.look->fill.a > 0.02f && o.look->frame <= 0.0f;
      const Ink other = InkOf(o);
      const std::pair<const char*, Rect> mine[] = {{"words", ink.words}, {"icon", ink.icon}};
      for (const auto& [what, box] : mine) {
        if (box.w <= 0) continue;
        if ((filled && Overlap(box, o.rect)) || Overlap(box, other.words) ||
            Overlap(box, other.icon)) {
          ADD_FAILURE() << name << ": its " << what << " lie under " << o.object->Name()
                        << ", drawn over them";
        }
      }
    }
  }

  static bool InButton(const engine::SceneObject& o) {
    for (const engine::SceneObject* at = &o; at; at = at->Parent()) {
      if (at->Get<engine::Button>()) return true;
    }
    return false;
  }

  // `o` is a modal panel, or lies inside one, that `behind` is not part of.
  static bool InModalWithout(const engine::SceneObject& o, const engine::SceneObject& behind) {
    for (const engine::SceneObject* at = &o; at; at = at->Parent()) {
      const auto* look = at->Get<engine::Look>();
      if (look && look->backdrop && !Inside(behind, *at)) return true;
    }
    return false;
  }

  void CheckCaption(const std::string& name, const ResolvedRect& r) {
    if (!r.look) return;
    const auto* text = r.object->Get<engine::Text>();
    const std::string words =
        text && text->Enabled() && !text->text.empty() ? text->text : r.look->caption;
    if (words.empty()) return;
    const float size = r.look->captionSize;
    EXPECT_GE(size, kMinCaption) << name << " \"" << words << "\" is too small to read";
    // Where the window draws it: beside the icon when there is one, along the top for a title.
    Rect where = r.rect;
    if (r.look->icon != engine::Icon::kNone &&
        r.rect.h >= r.rect.w * app::window::UiBuilder::kTallTile) {
      where.h = r.rect.h * 0.3f;  // a tile: the words on a line under the icon
    } else if (r.look->icon != engine::Icon::kNone) {
      const float side = std::min(r.rect.h * 0.62f, r.rect.w * 0.3f);
      const float pad = (r.rect.h - side) * 0.5f;
      where.x += pad + side;
      where.w -= pad + side;
    }
    if (r.look->captionOnTop) where.h = std::min(r.rect.h, size * 1.6f);
    EXPECT_LE(size, where.h * 0.8f + 0.01f)
        << name << " \"" << words << "\" at " << size << " px is taller than its " << where.h
        << " px rectangle allows";
    const int width = font_.Width(words, static_cast<int>(std::lround(size)));
    EXPECT_LE(static_cast<float>(width), where.w * 0.95f + 1.0f)
        << name << " \"" << words << "\" is " << width << " px wide at " << size
        << " px, its rectangle gives " << where.w * 0.95f;
  }

  Font font_;
};

TEST_P(LayoutFitTest, EverySceneFitsTheScreen) {
  if (!font_.Ok()) GTEST_SKIP() << "no font to measure captions with";
  const Shape shape = GetParam();
  const engine::LayoutSpace space = engine::LayoutSpace::For(shape.w, shape.h);
  const engine::BuildList list = scenes::MakeBuildList();
  for (int index = 0; index < list.Size(); ++index) {
    engine::Engine engine(engine::EngineConfig{{}, /*headless=*/true, 0});
    engine.screenWidth = static_cast<int>(space.refWidth);
    engine.screenHeight = static_cast<int>(space.refHeight);
    std::ostringstream errors;
    game::GameSettings::Load(engine.DataDir(), errors);
    // As the layout command shows it: a player on level 2, the whole HUD in play.
    engine.Prefs().SetInt("Level", 2);
    engine.Prefs().SetInt("levelConditions", 2);
    engine.SetBuildList(scenes::MakeBuildList());
    engine.Start(index);
    engine.Step(1.0 / 60.0);
    const std::string scene =
        list.NameAt(index) + " at " + std::to_string(shape.w) + "x" + std::to_string(shape.h);
    engine::LayoutResolver resolver;
    const std::vector<ResolvedRect> start = resolver.Resolve(engine);
    Check(scene, start, space.refWidth);
    // As it is played once the panels it starts with are answered: every open modal closed.
    std::vector<engine::SceneObject*> opened;
    for (const ResolvedRect& r : start) {
      if (r.active && engine::IsModal(r)) opened.push_back(r.object);
    }
    for (engine::SceneObject* o : opened) o->Hide();
    Check(scene + " with its panels closed", resolver.Resolve(engine), space.refWidth);
    for (engine::SceneObject* o : opened) o->Show();
    // Each closed modal panel open by itself, over the scene as it starts.
    for (const ResolvedRect& r : start) {
      if (r.active || !engine::IsModal(r) || !r.object->Parent() ||
          !r.object->Parent()->IsActive()) {
        continue;
      }
      r.object->Show();
      Check(scene + " with " + r.object->Name() + " open", resolver.Resolve(engine),
            space.refWidth);
      r.object->Hide();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutFitTest,
                         ::testing::Values(Shape{1280, 720}, Shape{1560, 720}, Shape{960, 720},
                                           Shape{2400, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
