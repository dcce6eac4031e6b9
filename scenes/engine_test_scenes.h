#pragma once
// A small world of the engine's own, played by the scenario scripts under tests/scenarios/engine
// (`swordplay run SCRIPT --test-scenes`): two scenes whose buttons show and hide objects, play
// audio, write preferences, change the time scale, open an address, load the other scene with a
// loading bar, fade a canvas group, spawn copies, and a scroll view, a surviving object and
// key- and pointer-driven behaviours.
//
// "0_TestMenu" (build index 0):
//   TestMenu            the menu's behaviour; every button is bound to one of its operations
//   TestMenu.Btn<Op>    buttons named after the operation they call (TestMenu.BtnSavePref(7))
//   TestMenu.panel      starts hidden; holds TestMenu.BtnHidePanel
//   TestMenu.title      text "Level <TestStartLevel pref>", set when the menu starts
//   TestMenu.netStatus  text "online" / "offline" after CheckNet
//   TestMenu.click      audio, 1 s clip "TestMenu.click"; TestMenu.music loops a 120 s clip
//   TestMenu.icon       image showing "TestMenu.icons[0]"; TestMenu.badge a sprite renderer
//   TestMenu.fader      canvas group, alpha 0, not blocking; FadeIn takes it to 1 in 0.5 s
//   TestMenu.loadingPanel / TestMenu.loadingBar   shown by LoadRoom; the bar fills with the load
//   TestMenu.spinner    grown by Grow (scale tween to 2 in 1 s)
//   TestMenu.scrollView / TestMenu.scrollbar     800 px of horizontal drag per scrollbar unit
//   KeyMover            "1" moves it 1 along x, "2" held turns it 90°/s about y, "Escape"
//                       toggles TestMenu.panel
//   PointerReadout      text "pressed X Y" / "moved X Y" / "released"
//   TestSurvivor        survives scene loads; a second copy removes itself
//   TestMenu.coin       a template; SpawnCoins(N) places N copies, DestroyCoins removes them
//   TestMenu.BtnRoll    logs "rolled N", N drawn from the run's random numbers
// "1_TestRoom" (build index 1):
//   TestRoom.banner     shown 1 s after the room starts, hidden again at 2 s (a delayed call)
//   TestRoom.BtnBack    loads "0_TestMenu"

#include "engine/scene.h"

namespace scenes {

engine::BuildList MakeEngineTestBuildList();

}  // namespace scenes
