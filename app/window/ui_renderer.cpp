/*
 * Turns the frame that the builder lays out as vertices, indices and runs into GL draw calls. Draw
 * and DrawTurnDevice fill the shared batch, and Submit then uploads the changed atlas rows and the
 * batch and draws it run by run. Filling the batch may rasterise glyphs into the atlas and,
 * through the callback given to the builder, create sprite textures, so it has to come before
 * Submit. Init must succeed first, with a GL context current.
 */
#include "app/window/ui_renderer.h"

#include <cstddef>

#include "app/window/gl/gl.h"

namespace app::window {

namespace {

// Window pixels, with y down, become clip space, with y up: in an 800 by 600 view, (400, 150)
// gives (0, 0.5). The locations must match the Attribute calls in Init.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform vec2 viewSize;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = uv;
  vColour = colour;
  vec2 ndc = vec2(position.x / viewSize.x * 2.0 - 1.0, 1.0 - position.y / viewSize.y * 2.0);
  gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Shapes: their vertex colour and nothing to read (nor a texture coordinate to carry).
const char* kSolidVertex = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 2) in vec4 colour;
uniform vec2 viewSize;
out vec4 vColour;
void main() {
  vColour = colour;
  vec2 ndc = vec2(position.x / viewSize.x * 2.0 - 1.0, 1.0 - position.y / viewSize.y * 2.0);
  gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

const char* kSolidFragment = R"(#version 300 es
precision mediump float;
in vec4 vColour;
out vec4 outColour;
void main() { outColour = vColour; }
)";

// The atlas holds coverage in its one channel: glyphs' shapes, and a covered texel for shapes.
const char* kAtlasFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D tex;
out vec4 outColour;
void main() { outColour = vec4(vColour.rgb, vColour.a * texture(tex, vUv).r); }
)";

const char* kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D tex;
out vec4 outColour;
void main() { outColour = vColour * texture(tex, vUv); }
)";

}  // namespace

// The builder keeps a reference to atlas_ and a callback holding this, so the renderer has to stay
// at one address.
UiRenderer::UiRenderer(std::ostream& warnings)
    : atlas_(GlyphAtlas::DefaultFontPath(), warnings),
      builder_(atlas_, [this](const std::shared_ptr<const engine::Texture>& t) {
        return SpriteTexture(t);
      }) {}

bool UiRenderer::Init(std::ostream& errors) {
  if (!program_.Build("ui", kVertex, kAtlasFragment, errors) ||
      !spriteProgram_.Build("ui sprites", kVertex, kSpriteFragment, errors) ||
      !solidProgram_.Build("ui shapes", kSolidVertex, kSolidFragment, errors)) {
    return false;
  }
  // glUniform1i acts on the program in use, hence Use first. Unit 0 is the one Submit makes
  // active; the solid program has no sampler.
  for (gl::ShaderProgram* p : {&program_, &spriteProgram_}) {
    p->Use();
    glUniform1i(p->Uniform("tex"), 0);
  }
  viewSize_ = program_.Uniform("viewSize");
  spriteViewSize_ = spriteProgram_.Uniform("viewSize");
  solidViewSize_ = solidProgram_.Uniform("viewSize");
  buffer_.Create(/*indexed=*/true);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  buffer_.Attribute(0, 2, GL_FLOAT, false, stride, offsetof(UiVertex, x));
  buffer_.Attribute(1, 2, GL_FLOAT, false, stride, offsetof(UiVertex, u));
  // Normalised: the bytes 0 to 255 reach the shader as 0.0 to 1.0.
  buffer_.Attribute(2, 4, GL_UNSIGNED_BYTE, true, stride, offsetof(UiVertex, color));
  // Glyphs land on whole pixels at the size they were rasterised for, and shapes read one
  // covered texel: the nearest texel is what linear filtering would give, for a quarter of the
  // reads.
  if (!atlasTexture_.Create(GlyphAtlas::kSize, GlyphAtlas::kSize, gl::Texture::Format::Alpha,
                            atlas_.Pixels().data(), gl::Texture::Filter::Nearest)) {
    errors << "swordplay play: the glyph atlas texture cannot be made\n";
    return false;
  }
  // Create has just sent the whole atlas, so Submit need only send rows changed from here on.
  atlas_.MarkUploaded();
  return true;
}

// Returns 0 for a picture without usable pixels (64 by 32 needs exactly 8192 bytes), and the
// builder then draws a plain shape instead. A hit returns the texture as first uploaded.
std::uint32_t UiRenderer::SpriteTexture(const std::shared_ptr<const engine::Texture>& t) {
  if (!t || t->width <= 0 || t->height <= 0 ||
      t->rgba.size() != static_cast<size_t>(t->width) * t->height * 4) {
    return 0;
  }
  auto it = sprites_.find(t.get());
  if (it != sprites_.end()) {
    if (it->second.source.lock() == t) return it->second.texture->Id();
    sprites_.erase(it);  // the address was reused by another picture
  }
  // Pictures that are gone leave their textures behind: drop those before adding one.
  std::erase_if(sprites_, [](const auto& entry) { return entry.second.source.expired(); });
  auto texture = std::make_unique<gl::Texture>();
  // A failure is not cached, so the next frame that shows the picture tries again.
  if (!texture->Create(t->width, t->height, gl::Texture::Format::Rgba, t->rgba.data())) return 0;
  const std::uint32_t id = texture->Id();
  sprites_[t.get()] = CachedSprite{t, std::move(texture)};
  return id;
}

void UiRenderer::Draw(engine::Engine& engine, const engine::LayoutSpace& box, int width, int height,
                      std::string_view note) {
  // Set before any shape is added: the middle of the atlas's first texel.
  batch_.SetWhite(0.5f / GlyphAtlas::kSize, 0.5f / GlyphAtlas::kSize);
  builder_.Build(engine, box, batch_);
  // Build clears the batch, so the note must be added after it, which also puts it on top.
  builder_.Toast(batch_, box, note);
  Submit(width, height);
}

void UiRenderer::DrawTurnDevice(int width, int height) {
  batch_.SetWhite(0.5f / GlyphAtlas::kSize, 0.5f / GlyphAtlas::kSize);
  builder_.BuildTurnDevice(width, height, batch_);
  Submit(width, height);
}

void UiRenderer::Submit(int width, int height) {
  drawCalls_ = 0;
  if (!program_.Ready()) return;
  // The range is inclusive, and first above last means nothing changed. Rows 10 to 12 upload 3
  // full rows, starting 10 * kSize texels in.
  if (atlas_.DirtyFirst() <= atlas_.DirtyLast()) {
    const int first = atlas_.DirtyFirst();
    atlasTexture_.Update(0, first, GlyphAtlas::kSize, atlas_.DirtyLast() - first + 1,
                         atlas_.Pixels().data() + static_cast<size_t>(first) * GlyphAtlas::kSize);
    atlas_.MarkUploaded();
  }
  if (batch_.Indices().empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Uniforms belong to their program, so each needs the size. program_ comes last to match the
  // starting value of using_.
  spriteProgram_.Use();
  glUniform2f(spriteViewSize_, w, h);
  solidProgram_.Use();
  glUniform2f(solidViewSize_, w, h);
  program_.Use();
  glUniform2f(viewSize_, w, h);
  const gl::ShaderProgram* using_ = &program_;
  buffer_.Upload(batch_.Vertices().data(), batch_.Vertices().size() * sizeof(UiVertex));
  buffer_.UploadIndices(batch_.Indices().data(), batch_.Indices().size() * sizeof(std::uint32_t));
  glActiveTexture(GL_TEXTURE0);
  // With no depth test, the order of the runs alone decides what lies on top.
  for (const UiRun& run : batch_.Runs()) {
    if (run.count == 0) continue;
    const gl::ShaderProgram* wanted = run.sprite != 0 ? &spriteProgram_
                                      : run.glyphs    ? &program_
                                                      : &solidProgram_;
    if (wanted != using_) {
      using_ = wanted;
      using_->Use();
    }
    if (wanted != &solidProgram_) {
      glBindTexture(GL_TEXTURE_2D, run.sprite ? run.sprite : atlasTexture_.Id());
    }
    // run.first counts indices while GL wants a byte offset: 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(run.first) *
                                                 sizeof(std::uint32_t)));
    ++drawCalls_;
  }
}

}  // namespace app::window
