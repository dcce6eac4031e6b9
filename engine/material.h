#pragma once
// Materials and the renderers that draw with them.
//
// A renderer holds a list of materials that may be shared with other renderers. Asking for its
// per-object materials replaces every entry that is not yet this renderer's own by a copy that
// belongs to it, once; later requests return the same copies. Assigning a list makes the renderer
// draw exactly those materials, so renderers given one list share its instances.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/mesh.h"
#include "engine/ui.h"

namespace engine {

class Material {
 public:
  Material() = default;
  explicit Material(std::string materialName) : name(std::move(materialName)) {}

  std::string name;
  Color color;

  // Shader keywords switch variants of the material's shader ("_EMISSION"). A change is traced
  // (material.keyword <name> <keyword> on|off).
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& Keywords() const { return keywords_; }

  // The renderer whose own copy this is; 0 for a material that belongs to no renderer.
  std::uint64_t OwnerId() const { return owner_; }

 private:
  friend class Renderer;
  std::vector<std::string> keywords_;
  std::uint64_t owner_ = 0;
};

class Renderer : public Component {
 public:
  Renderer();
  // A copy (of a template) shares the materials but owns none of them.
  Renderer(const Renderer& other);

  // The list as assigned.
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
  // The first material of the list, or null.
  std::shared_ptr<Material> SharedMaterial() const;
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
  void SetMaterial(std::shared_ptr<Material> material);

  // The per-object materials: entries that are not this renderer's own are replaced by copies
  // named "<name> (Instance)" that belong to it.
  const std::vector<std::shared_ptr<Material>>& ObjectMaterials();
  // The first per-object material, or null when the list is empty.
  std::shared_ptr<Material> ObjectMaterial();

  std::uint64_t Id() const { return id_; }

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  std::uint64_t id_;
};

// Draws the mesh of its object's mesh holder.
class MeshRenderer : public Renderer {
 public:
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }
};

// Draws an animated (skinned) mesh of its own.
class SkinnedMeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> sharedMesh;
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace engine
