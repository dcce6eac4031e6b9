/*
 * Switches material keywords and gives a renderer private material copies on request. A material
 * stores its owner's id, and ObjectMaterials copies those that carry a different one. SetMaterials
 * and SetMaterial store pointers as given, so copying waits for the next per-object request.
 */
#include "engine/material.h"

#include <algorithm>

#include "engine/trace.h"

namespace engine {

namespace {
// Ids start at 1, so none equals the 0 that marks an unowned material.
std::uint64_t NextRendererId() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

void Material::EnableKeyword(std::string_view keyword) {
  if (IsKeywordEnabled(keyword)) return;
  keywords_.emplace_back(keyword);
  Trace("material.keyword", name + " " + std::string(keyword) + " on");
}

void Material::DisableKeyword(std::string_view keyword) {
  auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
  if (it == keywords_.end()) return;
  keywords_.erase(it);
  Trace("material.keyword", name + " " + std::string(keyword) + " off");
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

Renderer::Renderer() : id_(NextRendererId()) {}

// The fresh id makes the source's own copies foreign here: a material owned by 1 is copied again
// once renderer 2 asks for it.
Renderer::Renderer(const Renderer& other)
    : Component(other), materials_(other.materials_), id_(NextRendererId()) {}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
  } else {
    materials_.front() = std::move(material);
  }
}

const std::vector<std::shared_ptr<Material>>& Renderer::ObjectMaterials() {
  for (auto& m : materials_) {
    if (!m || m->owner_ == id_) continue;
    auto own = std::make_shared<Material>(*m);
    own->name = m->name + " (Instance)";
    // Copying *m also copied its old owner; without this line the next call would copy the entry
    // again.
    own->owner_ = id_;
    m = std::move(own);
  }
  return materials_;
}

std::shared_ptr<Material> Renderer::ObjectMaterial() {
  const auto& list = ObjectMaterials();
  return list.empty() ? nullptr : list.front();
}

}  // namespace engine
