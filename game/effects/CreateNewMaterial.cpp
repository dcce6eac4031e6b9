#include "game/effects/CreateNewMaterial.h"

#include "platform/FlagSymbolEditor.h"

namespace game {

void CreateNewMaterial::Publish(engine::Operations& ops) {
  ops.Add("CreateMat", &CreateNewMaterial::CreateMat);
}

void CreateNewMaterial::CreateMat() {
  // Scene errors (no editor, no flag, no renderer) leave everything as it was.
  auto* editor = Object().Get<platform::FlagSymbolEditor>();
  if (!editor) return;
  importFlags = editor->Flags();
  if (importFlags.empty() || !importFlags.front()) return;
  importFlag = importFlags.front();
  auto* source = importFlag->Get<engine::SkinnedMeshRenderer>();
  if (!source) return;
  MyMat = source->ObjectMaterials();
  for (const auto& flag : MyFlags) {
    if (!flag) continue;
    if (auto* r = flag->Get<engine::SkinnedMeshRenderer>()) r->SetMaterials(MyMat);
  }
}

}  // namespace game
