/*
 * Handles two separate stretches of level 6. Every frame it polls the shared game state, first to
 * spawn the key after enough defeats and then to open the first gate once the key is taken. The
 * ending starts when LevelCompletion calls StartCutScene: the interface goes, the camera moves,
 * its arrival opens the final gate, and a separate routine reports the win.
 */
#include "game/level/L6Script.h"

#include "engine/engine.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/core/GameManager.h"
#include "game/core/_PlayerPrefs.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/level/Gate.h"

namespace game {

engine::Ref<L6Script> L6Script::Static;

namespace {
constexpr int kLevel = 6;
constexpr int kKillsForKey = 2;
constexpr double kInterfaceWait = 1.5;
constexpr double kCameraDelay = 1.5;
constexpr double kCameraSeconds = 3.0;
// Counted from the moment the cut-scene shows: the camera sets off at 1.5 s and arrives at 4.5 s,
// the final gate swings from 5 s to 6 s, and the win follows at 8 s.
constexpr double kWinWait = 8.0;
// Where the cut-scene camera comes to rest, in the level's own layout.
const engine::Vec3 kCameraSpot(328.3f, 8.34f, 186.05f);
}  // namespace

void L6Script::Publish(engine::Operations& ops) {
  ops.Add("StartCutScene", &L6Script::StartCutScene);
}

void L6Script::OnStart() {
  Static = engine::Ref<L6Script>(*this);
  once = false;
  onetime = false;
}

void L6Script::OnFrame() {
  GameManager& state = GameManager::Instance();
  // At least, not exactly, two: several defeats between two frames could take the tally from 1 to
  // 3.
  if (_PlayerPrefs::GetCurrentLevelNumber() == kLevel && state.Enemy >= kKillsForKey && !once) {
    once = true;
    if (key) {
      engine::Vec3 at = keyPos ? keyPos->LocalPosition() : engine::Vec3(0.0f);
      engine::Objects::Instantiate(*key, nullptr, at, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
  }
  // Not tied to the level number: whoever took the key opens this gate.
  if (state.KeyCollected && !onetime) {
    // `KeyCollected` stays set, so without this flag the swing would be started again every frame.
    onetime = true;
    OpenGate(door1.get(), door2.get());
  }
}

void L6Script::StartCutScene() { StartRoutine(CutScene()); }

engine::Routine L6Script::CutScene() {
  // Set before the first wait: GroundChecker ignores a fall once the level is won, so the
  // cut-scene cannot end in a loss.
  GameManager::Instance().win = true;
  if (GamePlayScript* gameplay = GamePlayScript::Static.get()) {
    if (gameplay->zeroAlpha) gameplay->zeroAlpha->Show();
    if (gameplay->map) gameplay->map->Hide();
    if (gameplay->canvas) gameplay->canvas->SetEnabled(false);
  }

  co_await engine::WaitSeconds(kInterfaceWait);
  if (cutScene) cutScene->Show();
  if (engine::SceneObject* camera = cutSceneCamera.get()) {
    engine::Ref<L6Script> self(*this);
    engine::Tweens::Move(*camera, kCameraSpot, kCameraSeconds, true)
        ->SetDelay(kCameraDelay)
        .OnComplete([self] {
          if (L6Script* script = self.get()) script->OpenFinalGate();
        });
  }
  // Outside the camera branch, so the win still comes when the scene has no cut-scene camera.
  StartRoutine(LevelWin());
}

engine::Routine L6Script::LevelWin() {
  co_await engine::WaitSeconds(kWinWait);
  if (GamePlayScript* gameplay = GamePlayScript::Static.get()) gameplay->LevelWin();
}

// Door 4 goes first and so turns to +100 degrees, door 3 to -100.
void L6Script::OpenFinalGate() { OpenGate(door4.get(), door3.get()); }

}  // namespace game
