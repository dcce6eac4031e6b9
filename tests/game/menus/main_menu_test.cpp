// The main menu: restoring the stored switches, the privacy gate, the modal guard, the switch
// handlers, the loading bar and the scene data it is built from.

#include <ostream>
#include <string>
#include <vector>

#include "game/menus/MainMenu.h"
#include "tests/game/menus/main_menu_fixture.h"

namespace game::testing {
namespace {

using MainMenuTest = MenuTest;

// ---- Restoring the switches ---------------------------------------------------------------

struct StoredSwitches {
  // Becomes the last part of the test's name, so it must be unique and made of characters
  // GoogleTest accepts there.
  std::string name;
  int vibration, sound, music;  // stored before the start; -1: never written
  // Expected state after start-up: a missing key, 0 and 2 give on, the other numbers in the table
  // give off.
  bool vibrationOn, soundOn, musicOn;
  // What the store must hold afterwards: missing and 0 become 2, while 1, 2 and 7 stay as they
  // were.
  int vibrationAfter, soundAfter, musicAfter;
};

void PrintTo(const StoredSwitches& s, std::ostream* os) {
  *os << s.name << " (stored " << s.vibration << "/" << s.sound << "/" << s.music << ")";
}

class RestoredMenuSwitches : public MainMenuTest,
                             public ::testing::WithParamInterface<StoredSwitches> {};

TEST_P(RestoredMenuSwitches, StartShowsAndAppliesThem) {
  const StoredSwitches& c = GetParam();
  // Only -1 is skipped; a 0 is really written, which the stray zero case depends on.
  if (c.vibration >= 0) Prefs().SetInt("Vibration", c.vibration);
  if (c.sound >= 0) Prefs().SetInt("Sound", c.sound);
  if (c.music >= 0) Prefs().SetInt("Music", c.music);
  Open();
  Frames(1);
  EXPECT_EQ(Prefs().GetInt("Vibration"), c.vibrationAfter);
  EXPECT_EQ(Prefs().GetInt("Sound"), c.soundAfter);
  EXPECT_EQ(Prefs().GetInt("Music"), c.musicAfter);
  EXPECT_EQ(State().isVibrate, c.vibrationOn);
  EXPECT_EQ(State().isSound, c.soundOn);
  EXPECT_EQ(State().isMusic, c.musicOn);
  auto look = [](const char* field, bool on) {
    // Index 1 of a sprite list is the look for on, index 0 the one for off.
    return std::string("MainMenu.") + field + (on ? "[1]" : "[0]");
  };
  EXPECT_EQ(Sprite("MainMenu.btnVibration"), look("vibration", c.vibrationOn));
  EXPECT_EQ(Sprite("MainMenu.btnSound"), look("sound", c.soundOn));
  EXPECT_EQ(Sprite("MainMenu.btnMusic"), look("music", c.musicOn));
  // The sound switch works through the engine's global audio pause, so sound off means paused.
  EXPECT_EQ(engine.AudioPaused(), !c.soundOn);
  ASSERT_NE(Music(), nullptr);
  // Music off only sets the volume to 0; the source keeps playing. It also ignores the pause, so
  // with sound off and music on, as in OnlySoundOff, it is still heard at volume 1.
  EXPECT_EQ(Music()->volume, c.musicOn ? 1.0f : 0.0f);
  EXPECT_TRUE(Music()->IsPlaying());
  EXPECT_TRUE(Music()->ignorePause);
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, RestoredMenuSwitches,
    ::testing::Values(
        StoredSwitches{"FreshInstallation", -1, -1, -1, true, true, true, 2, 2, 2},
        StoredSwitches{"AllOff", 1, 1, 1, false, false, false, 1, 1, 1},
        StoredSwitches{"OnlySoundOff", 2, 1, 2, true, false, true, 2, 1, 2},
        StoredSwitches{"OnlyMusicOff", 2, 2, 1, true, true, false, 2, 2, 1},
        // A stray 0 reads as never set and becomes on; any other value counts as off and stays.
        StoredSwitches{"StrayZeroAndOddValues", 0, 7, 0, true, false, true, 2, 7, 2}),
    [](const auto& info) { return info.param.name; });

// The start-up runs when the menu's object is first activated: the loaded menu already shows it,
// before its first frame.
TEST_F(MainMenuTest, StartSetsTheTimeScaleAndKeepsTheScreenAwake) {
  // Stopped beforehand, so a scale of 1 can only come from the menu's start-up.
  engine.GetClock().SetScale(0);
  Open();
  EXPECT_EQ(engine.GetClock().Scale(), 1);
  EXPECT_EQ(engine.screenSleepTimeout, -1);
  EXPECT_TRUE(Active("MainMenu.policy"));
  EXPECT_TRUE(Music()->IsPlaying());
  // Nothing is stored in this test, so the notice opens with the menu, and the consent key is
  // written along with it, without any tap.
  EXPECT_EQ(Prefs().GetInt("ConsentSet"), 1);
}

// ---- "Volume" -----------------------------------------------------------------------------

TEST_F(MainMenuTest, TheMusicSwitchWritesTheVolume) {
  // With music stored as off, start-up is expected to write a "Volume" of 0 where there was none.
  Prefs().SetInt("Music", 1);
  Open();
  Frames(1);
  EXPECT_TRUE(Prefs().HasKey("Volume"));
  EXPECT_EQ(Prefs().GetFloat("Volume"), 0.0f);
  // The fresh store has opened the privacy notice, which holds the settings button until it is
  // closed.
  Tap("MainMenu.BtnDecline");
  Tap("MainMenu.BtnSetting");
  // The first tap turns music from 1 (off) to 2 (on) and "Volume" to 1; the second brings both
  // back.
  Tap("MainMenu.btnMusic");
  EXPECT_EQ(Prefs().GetFloat("Volume"), 1.0f);
  EXPECT_EQ(Prefs().GetInt("Music"), 2);
  Tap("MainMenu.btnMusic");
  EXPECT_EQ(Prefs().GetFloat("Volume"), 0.0f);
  EXPECT_EQ(Prefs().GetInt("Music"), 1);
}

TEST_F(MainMenuTest, AStoredVolumeIsLeftAloneAtStart) {
  // 0.25 is a value the switch never writes, so finding it again shows that start-up didn't touch
  // the key.
  Prefs().SetFloat("Volume", 0.25f);
  Open();
  Frames(1);
  EXPECT_FLOAT_EQ(Prefs().GetFloat("Volume"), 0.25f);
  // The menu's own music still follows the switch.
  EXPECT_EQ(Music()->volume, 1.0f);
}

// ---- The privacy gate ---------------------------------------------------------------------

TEST_F(MainMenuTest, TheNoticeStoresConsentAndHoldsTheAdvertisingService) {
  Open();
  Frames(1);
  EXPECT_TRUE(Active("MainMenu.policy"));
  EXPECT_EQ(Prefs().GetInt("ConsentSet"), 1);
  EXPECT_FALSE(platform::AdvertisingService::Instance().Initialized());
  // Ten seconds with the notice open: time alone must not start the service.
  Frames(600);
  EXPECT_FALSE(platform::AdvertisingService::Instance().Initialized());
  Tap("MainMenu.BtnAccept");
  // Checked without a frame in between, so the service is started within the tap on Accept.
  EXPECT_TRUE(platform::AdvertisingService::Instance().Initialized());
  EXPECT_TRUE(platform::AdvertisingService::Instance().PersonalisedAds());
  EXPECT_EQ(Prefs().GetInt("Policy"), 1);
}

TEST_F(MainMenuTest, AnAcceptedNoticeStartsTheServiceWithTheMenu) {
  Prefs().SetInt("Policy", 1);
  Open();
  Frames(1);
  EXPECT_FALSE(Active("MainMenu.policy"));
  // Start-up writes this key only along with the notice; its absence shows that the notice wasn't
  // merely opened and closed again.
  EXPECT_FALSE(Prefs().HasKey("ConsentSet"));
  EXPECT_TRUE(platform::AdvertisingService::Instance().Initialized());
  // Differs from a fresh tap on Accept: a start from the stored acceptance leaves personalised ads
  // off.
  EXPECT_FALSE(platform::AdvertisingService::Instance().PersonalisedAds());
  // The analytics service is started by the advertising service, once.
  EXPECT_TRUE(Traced("analytics.init"));
}

// ---- The modal guard ----------------------------------------------------------------------

struct Modal {
  std::string name;
  // Tapped to open the panel once the menu is running.
  std::string opener;  // empty: the privacy notice of a fresh start
  std::string panel;
  // The button that closes the panel and must release the guard.
  std::string closer;
};

void PrintTo(const Modal& m, std::ostream* os) { *os << m.name; }

class ModalGuard : public MainMenuTest, public ::testing::WithParamInterface<Modal> {};

TEST_P(ModalGuard, HoldsTheOtherButtonsAndTheBackKeyUntilClosed) {
  const Modal& m = GetParam();
  // These cases leave "Policy" unwritten so that the notice opens by itself. The others store 1,
  // since a notice at start would hold the opener too.
  if (m.opener.empty()) {
    Open();
    Frames(1);
  } else {
    Prefs().SetInt("Policy", 1);
    Open();
    Frames(1);
    Tap(m.opener);
  }
  ASSERT_TRUE(Active(m.panel));
  // Taken after the opener's tap, so the sound of that permitted tap isn't counted below.
  size_t mark = Mark();
  // The list includes the opener itself, so a second tap on it must neither close the panel nor
  // play a sound.
  for (const char* b : {"MainMenu.BtnExit", "MainMenu.BtnSetting", "MainMenu.BtnPrivacyPolicy"}) {
    Tap(b);
  }
  engine.Input().PressKey("Escape");
  // The key press is handled in a frame, unlike the taps, which call their handlers directly.
  Frames(1);
  for (const char* panel : {"MainMenu.Dailog", "MainMenu.setting", "MainMenu.policy"}) {
    // Just the opened panel may be active, so this catches a second panel opening as well as the
    // first one closing.
    EXPECT_EQ(Active(panel), panel == m.panel) << panel;
  }
  EXPECT_FALSE(TracedPrefix("audio.play", mark)) << "a guarded button clicked";

  Tap(m.closer);
  EXPECT_FALSE(Active(m.panel));
  // A button that was held a moment ago works again, which shows that the guard is released and
  // not just the panel hidden.
  Tap("MainMenu.BtnSetting");
  EXPECT_TRUE(Active("MainMenu.setting"));
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, ModalGuard,
    ::testing::Values(Modal{"NoticeAtStartDeclined", "", "MainMenu.policy", "MainMenu.BtnDecline"},
                      Modal{"NoticeAtStartAccepted", "", "MainMenu.policy", "MainMenu.BtnAccept"},
                      Modal{"NoticeReopened", "MainMenu.BtnPrivacyPolicy", "MainMenu.policy",
                            "MainMenu.BtnDecline"},
                      Modal{"ExitDialog", "MainMenu.BtnExit", "MainMenu.Dailog", "MainMenu.BtnNo"},
                      Modal{"Settings", "MainMenu.BtnSetting", "MainMenu.setting",
                            "MainMenu.BtnCross"}),
    [](const auto& info) { return info.param.name; });

// Play has no closing button, so the guard it sets stays until the scene is replaced. One frame
// later the menu is still there, as the load begins only after a 60-frame wait.
TEST_F(MainMenuTest, PlayHoldsTheMenuForGood) {
  Prefs().SetInt("Policy", 1);
  Open();
  Frames(1);
  Tap("MainMenu.BtnPlay");
  Tap("MainMenu.BtnSetting");
  Tap("MainMenu.BtnExit");
  engine.Input().PressKey("Escape");
  Frames(1);
  EXPECT_FALSE(Active("MainMenu.setting"));
  EXPECT_FALSE(Active("MainMenu.Dailog"));
  EXPECT_TRUE(Active("MainMenu.loading"));
}

// ---- Loading ------------------------------------------------------------------------------

// The bar reads 1 in the frame the load is done, which is also the frame that replaces the menu;
// the test keeps the bar's image alive across the load to read it afterwards.
TEST_F(MainMenuTest, TheBarIsFullInTheFrameTheLoadIsDone) {
  Prefs().SetInt("Policy", 1);
  Open();
  engine::SceneObject& bar = engine.CreateObject("kept bar");
  bar.Add<engine::Image>().SetFillAmount(0);
  engine.KeepAcrossLoads(bar);
  // Replaced after Open, when the component exists, and before Play, so the whole run of the bar
  // is written to the image that survives.
  Find("MainMenu")->Get<MainMenu>()->filling = bar;
  Frames(1);
  Tap("MainMenu.BtnPlay");
  std::vector<float> fills;
  // The cap keeps a load that never finishes from looping forever; the scene check below then
  // fails.
  while (Scene() == "0_MainMenu" && fills.size() < 200) {
    Frames(1);
    fills.push_back(bar.Get<engine::Image>()->FillAmount());
  }
  ASSERT_EQ(Scene(), "1_LevelSelection");
  // Stops the test before fixed indices up to 61 and the last two entries are read from a list
  // that is too short.
  ASSERT_GE(fills.size(), 63u);
  // 60 frames of the wait, the frame the load starts in, then progress + 0.1, then done.
  EXPECT_EQ(fills[59], 0.0f);
  EXPECT_FLOAT_EQ(fills[60], 0.1f);
  // The load has progressed by 0.03 after one more frame, and the bar adds 0.1 to it.
  EXPECT_FLOAT_EQ(fills[61], 0.13f);
  EXPECT_EQ(fills.back(), 1.0f);
  // The last value before the end is a progress of 0.87 plus 0.1; the bar then jumps to 1 instead
  // of passing through 1.0 by adding.
  EXPECT_FLOAT_EQ(fills[fills.size() - 2], 0.97f);
}

// Back in the main menu, the one music object plays again from its start, at the volume the
// music switch gives.
TEST_F(MainMenuTest, ComingBackRestartsTheSurvivingMusic) {
  Prefs().SetInt("Policy", 1);
  Open();
  Frames(1);
  // Kept across two scene changes so that it can be compared with the object found at the end.
  engine::AudioSource* music = Music();
  Tap("MainMenu.BtnPlay");
  ASSERT_TRUE(FramesUntilScene("1_LevelSelection"));
  Frames(60);
  // The menu's wait of one second and the 60 frames here add up to more than 1.5 s, so the source
  // has played on through the scene change.
  EXPECT_GT(music->PlaybackTime(), 1.5);
  // Neither volume the switch can give, so a 1 at the end shows that the menu has set it again.
  music->volume = 0.25f;
  Tap("LevelSelection.BtnBack");
  ASSERT_TRUE(FramesUntilScene("0_MainMenu"));
  Frames(1);
  EXPECT_EQ(Music(), music);
  // The menu's scene data brings an AudioSource of its own, so a return could leave two; the
  // survivor must be the one that remains.
  EXPECT_EQ(engine.Count("AudioSource"), 1);
  EXPECT_TRUE(music->IsPlaying());
  // Less than three frames of 1/60 s, so playback was restarted and didn't simply continue.
  EXPECT_LT(music->PlaybackTime(), 0.05);
  EXPECT_EQ(music->volume, 1.0f);
}

// ---- Links --------------------------------------------------------------------------------

TEST_F(MainMenuTest, LinksUseTheConfiguredAddressAndPackage) {
  // Set before the scene opens, so the menu has these values from its start-up on.
  ASSERT_TRUE(engine::Settings::SetForTests("privacyPolicyUrl",
                                            "https://maker.example/legal/privacy-policy.html"));
  ASSERT_TRUE(engine::Settings::SetForTests("packageId", "org.example.blades"));
  Open();
  Frames(1);
  // The trace is searched from here, so the links must come from the two taps and not from
  // start-up.
  size_t mark = Mark();
  Tap("MainMenu.BtnSiteLink");
  Tap("MainMenu.RateUs");
  EXPECT_TRUE(Traced("url.open https://maker.example/legal/privacy-policy.html", mark));
  EXPECT_TRUE(Traced("ads.store market://details?id=org.example.blades", mark));
  // Tapping the rate button also stores that it was used.
  EXPECT_EQ(Prefs().GetInt("Rate"), 1);
}

// ---- Scene data ---------------------------------------------------------------------------

TEST_F(MainMenuTest, SceneDataNamesEveryDesignerSetObject) {
  Prefs().SetInt("Policy", 1);  // no notice in the way of the switch buttons below
  Open();
  for (const char* name : {"MainMenu",
                           "MainMenu.BtnPlay",
                           "MainMenu.BtnExit",
                           "MainMenu.BtnYes",
                           "MainMenu.BtnNo",
                           "MainMenu.BtnSetting",
                           "MainMenu.BtnCross",
                           "MainMenu.BtnPrivacyPolicy",
                           "MainMenu.BtnAccept",
                           "MainMenu.BtnDecline",
                           "MainMenu.BtnSiteLink",
                           "MainMenu.RateUs",
                           "MainMenu.btnVibration",
                           "MainMenu.btnSound",
                           "MainMenu.btnMusic",
                           "MainMenu.Dailog",
                           "MainMenu.policy",
                           "MainMenu.setting",
                           "MainMenu.loading",
                           "MainMenu.filling",
                           "MainMenu.click",
                           "MainMenu.battle",
                           "AudioSource",
                           "Modes",
                           "Areas",
                           "ServerIconAD"}) {
    // Find returns hidden objects as well, so the closed panels in the list count as present.
    EXPECT_NE(Find(name), nullptr) << name;
  }
  // As the scene data builds them, before the menu's start-up: panels hidden, the rest shown, no
  // source playing.
  engine::Scene built("0_MainMenu", 0);
  // Builds a second copy that is never started, because in the running scene start-up has already
  // begun the music.
  scenes::BuildMainMenu(built);
  // Walks the tree from the roots with a stack of its own, as this scene isn't loaded into the
  // engine. The pointers belong to the scene and stay valid while it lives; an unknown name gives
  // null.
  auto inBuilt = [&built](std::string_view name) -> engine::SceneObject* {
    std::vector<engine::SceneObject*> open;
    for (const auto& root : built.Roots()) open.push_back(root.get());
    while (!open.empty()) {
      engine::SceneObject* o = open.back();
      open.pop_back();
      if (o->Name() == name) return o;
      for (const auto& child : o->Children()) open.push_back(child.get());
    }
    return nullptr;
  };
  for (const char* hidden :
       {"MainMenu.Dailog", "MainMenu.policy", "MainMenu.setting", "MainMenu.loading"}) {
    // Stops the test on a missing object, which the next line would otherwise dereference.
    ASSERT_NE(inBuilt(hidden), nullptr) << hidden;
    EXPECT_FALSE(inBuilt(hidden)->Shown()) << hidden;
  }
  ASSERT_NE(inBuilt("MainMenu.BtnPlay"), nullptr);
  EXPECT_TRUE(inBuilt("MainMenu.BtnPlay")->Shown());
  for (const char* source : {"MainMenu.click", "MainMenu.battle", "AudioSource"}) {
    ASSERT_NE(inBuilt(source), nullptr) << source;
    EXPECT_FALSE(inBuilt(source)->Get<engine::AudioSource>()->IsPlaying()) << source;
  }
  // From here on the running scene is checked again, not the separate copy.
  EXPECT_TRUE(Active("MainMenu.BtnPlay"));
  engine::AudioSource* click = On<engine::AudioSource>("MainMenu.click");
  EXPECT_EQ(click->clip->name, "MainMenu.click");
  EXPECT_FALSE(click->loop);
  EXPECT_TRUE(Music()->loop);
  EXPECT_EQ(Music()->clip->length, 120.0);
  // Each switch button is bound to its handler.
  Frames(1);
  Tap("MainMenu.BtnSetting");
  Tap("MainMenu.btnVibration");
  Tap("MainMenu.btnSound");
  Tap("MainMenu.btnMusic");
  // The switches started as on (2) from an otherwise fresh store, so one tap on each must leave 1.
  // A button bound to the wrong handler would leave one key at 2.
  EXPECT_EQ(Prefs().GetInt("Vibration"), 1);
  EXPECT_EQ(Prefs().GetInt("Sound"), 1);
  EXPECT_EQ(Prefs().GetInt("Music"), 1);
}

}  // namespace
}  // namespace game::testing
