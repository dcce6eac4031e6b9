#pragma once
// How a drawn thing stands to the view of the character the person steers, so that the character
// is never hidden: a thing the character stands inside whose look clears around it (a tree's
// crown and trunk), or one the camera is inside or nearly touches (it would fill the picture), is
// left out; a thing between the camera and the character, or another one the character stands in
// (a gateway), is drawn seen through; anything else is solid. The
// ground, people, swords and glows never block. Works on the model's box at rest, placed by the
// item's matrix; costs no allocation.

#include <cstdint>

#include "app/render/draw_list.h"
#include "engine/math.h"

namespace app::render {

enum class Blocking : std::uint8_t { None, SeeThrough, LeftOut };

// Whether the segment from `a` to `b` crosses the box [min, max] placed by `model` (a = b: whether
// the point lies in it): tested in the model's own space, where the box is axis-aligned.
bool Crosses(const engine::Mat4& model, engine::Vec3 min, engine::Vec3 max, engine::Vec3 a,
             engine::Vec3 b);

// `min` and `max` are the item's model box at rest; `eye` is the camera's position.
Blocking BlockingOf(const DrawItem& item, engine::Vec3 min, engine::Vec3 max, const DrawList& list,
                    engine::Vec3 eye);

}  // namespace app::render
