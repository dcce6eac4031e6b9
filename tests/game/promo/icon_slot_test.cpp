// The icon slots: polling until their icon is ready, showing it, and opening the store page.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/promo_server.h"
#include "tests/game/promo/promo_fixture.h"

namespace game::testing {
namespace {

// These tests run a real engine against the loopback icon server and step it by hand at 60 frames
// a second, so frame limits stand for seconds. A typical test serves records, launches, waits for
// the list to be handled and then lets the slots poll the fetched records. Anything a launch
// reads, such as the served list, the settings or a scene tweak, has to be in place before
// FetchList. Results are read from slot state and from the trace, where an opened page appears as
// a "url.open" line.
class IconSlotTest : public PromoTest {
 protected:
  std::string Icon(int side) { return server.Url("/icons/" + std::to_string(side) + ".png"); }
  void FetchList() {
    Launch(server.Url("/list"));
    ASSERT_TRUE(RunUntil([this] { return Ads().adsFetched; }, 60));
  }
};

TEST_F(IconSlotTest, SlotShowsItsIconOnThePollAfterItIsReady) {
  Serve({Record(1, "com.example.a", true, Icon(8)), Record(2, "com.example.b", true, Icon(16))});
  FetchList();
  // Activated by the fetch, still hidden: image and button off until the first poll.
  ASSERT_TRUE(Active(Slot(0)));
  EXPECT_FALSE(Find(Slot(0))->Get<engine::Image>()->Enabled());
  EXPECT_FALSE(Find(Slot(0))->Get<engine::Button>()->Enabled());
  EXPECT_FALSE(Tap(Slot(0)));
  // Polls come a second apart, so two seconds leave room for a second poll if an icon misses the
  // first.
  ASSERT_TRUE(RunUntil([this] { return Showing(0) && Showing(1); }, 2 * 60));
  EXPECT_EQ(Find(Slot(1))->Get<engine::Image>()->sprite, Ads().fetchedAds[1].spriteRunTime);
  EXPECT_FALSE(Active(Slot(2)));  // no record for it
  EXPECT_FALSE(Active(Slot(3)));
}

TEST_F(IconSlotTest, TapOpensTheStorePageWithTheBundleAsOneQueryValue) {
  // Left unescaped, the "&" would end the id value and start a second parameter, x=1.
  Serve({Record(1, "com.example.d&x=1", true, Icon(8)), Record(2, "my app", true, Icon(8))});
  FetchList();
  ASSERT_TRUE(RunUntil([this] { return Showing(0) && Showing(1); }, 2 * 60));
  ASSERT_TRUE(Tap(Slot(0)));
  ASSERT_TRUE(Tap(Slot(1)));
  EXPECT_EQ(Traced("url.open"),
            (std::vector<std::string>{
                "https://apps.example.com/store/apps/details?id=com.example.d%26x%3D1",
                "https://apps.example.com/store/apps/details?id=my%20app"}));
}

TEST_F(IconSlotTest, ConfiguredStoreBaseIsUsed) {
  launchSettings.emplace_back("storePageBase", "http://127.0.0.1:9/store/apps/details");
  Serve({Record(1, "com.example.a", true, Icon(8))});
  FetchList();
  ASSERT_TRUE(RunUntil([this] { return Showing(0); }, 2 * 60));
  // Calls the record directly, so the address is checked without going through the button.
  Ads().fetchedAds[0].CallIcon();
  EXPECT_EQ(Traced("url.open"),
            std::vector<std::string>{"http://127.0.0.1:9/store/apps/details?id=com.example.a"});
}

TEST_F(IconSlotTest, OneTapOpensOnePageHoweverOftenTheIconWasShown) {
  Serve({Record(1, "com.example.a", true, Icon(8))});
  FetchList();
  ASSERT_TRUE(RunUntil([this] { return Showing(0); }, 2 * 60));
  // If every showing added its own click handler, the tap below would open three pages: one for
  // the poll's showing and two for these.
  SlotAds(0).ShowAdIcon();
  SlotAds(0).ShowAdIcon();
  ASSERT_TRUE(Tap(Slot(0)));
  EXPECT_EQ(Traced("url.open").size(), 1u);
}

TEST_F(IconSlotTest, ClickBeforeTheIconIsShownDoesNothing) {
  Serve({Record(1, "com.example.a", true, Icon(8))});
  FetchList();
  // The button is still disabled and would refuse a tap, so the handler is called directly.
  SlotAds(0).onclick();
  EXPECT_TRUE(Traced("url.open").empty());
}

TEST_F(IconSlotTest, SlotOfAFailedIconKeepsPollingAndShowsItWhenReady) {
  Serve({Record(1, "com.example.a", true, server.Url("/icons/missing.png"))});
  FetchList();
  // A failed download logs two lines, a fixed text and the error, so two lines mean the icon has
  // failed.
  ASSERT_TRUE(RunUntil([this] { return Traced("log").size() == 2; }, 30));
  Frames(5 * 60);
  EXPECT_FALSE(Showing(0));
  // Had the slot stopped polling, a record that became ready later would never show.
  IconAd& ad = Ads().fetchedAds[0];
  ad.spriteRunTime = engine::MakeSprite("late");
  ad.ready = true;
  // One poll interval is 60 frames; the extra frame is slack.
  Frames(61);
  EXPECT_TRUE(Showing(0));
}

TEST_F(IconSlotTest, SlotWhoseIndexHasNoRecordStaysHiddenForGood) {
  tweak = [](engine::SceneObject&, ServerIconAD& ads) {
    ads.iconsPlacements[0]->Get<VyIconAds>()->indexOfAd = 5;
  };
  Serve({Record(1, "com.example.a", true, Icon(8))});
  FetchList();
  // Slot 0 is activated because one record arrived, even though its own index points past the
  // list.
  ASSERT_TRUE(Active(Slot(0)));
  Frames(3 * 60);
  EXPECT_FALSE(Showing(0));
  // It has stopped polling: a record appearing at its index later is not picked up.
  for (int i = 0; i < 5; ++i) Ads().fetchedAds.push_back(Ads().fetchedAds[0]);
  // The five copies make six records, so index 5 now exists.
  Frames(3 * 60);
  EXPECT_FALSE(Showing(0));
}

TEST_F(IconSlotTest, SlotHiddenWhilePollingResumesWhenShownAgain) {
  Serve({Record(1, "com.example.a", true, Icon(8))});
  FetchList();
  Ads().CancelMoreGames();  // before the first poll
  Frames(3 * 60);
  EXPECT_FALSE(Showing(0));
  // This opens the panel only because a record has been fetched; with none it would stay closed.
  Ads().MoreGamesClicked();
  ASSERT_TRUE(RunUntil([this] { return Showing(0); }, 61));
}

TEST_F(IconSlotTest, SlotFirstShownAfterThePanelWasClosedStartsPollingThen) {
  Serve({Record(1, "com.example.a", true, Icon(8))});
  Launch(server.Url("/list"));
  // No frame has run since Launch, so the response cannot have been handled yet.
  Ads().CancelMoreGames();  // the panel is closed before the list arrives
  ASSERT_TRUE(RunUntil([this] { return Ads().adsFetched; }, 60));
  EXPECT_FALSE(Active(Slot(0)));
  // Only the panel is opened here: the fetch had already switched the slot on beneath it.
  Ads().ShowAdsPanel();
  ASSERT_TRUE(RunUntil([this] { return Showing(0); }, 61));
}

TEST_F(IconSlotTest, PollingFollowsTheCurrentWaitTime) {
  Serve({Record(1, "com.example.a", true, Icon(8))});
  FetchList();
  ASSERT_TRUE(RunUntil([this] { return Ads().fetchedAds[0].ready; }, 30));
  ASSERT_TRUE(RunUntil([this] { return Showing(0); }, 61));
  // A slot activated later polls with a changed delay.
  Ads().waitTime = 3;
  engine::SceneObject& slot = *Find(Slot(1));
  // Slot 1 has no record of its own, so it borrows record 0. That icon is already ready, which
  // leaves the delay as the only thing holding the slot back.
  slot.Get<VyIconAds>()->indexOfAd = 0;
  slot.Show();
  Frames(2 * 60);
  EXPECT_FALSE(Showing(1));
  // Three seconds are 180 frames: 120 have passed, and up to 66 more reach 186.
  ASSERT_TRUE(RunUntil([this] { return Showing(1); }, 61 + 5));
}

TEST_F(IconSlotTest, SampleFolderOfTheLocalIconServerFillsThreeSlots) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("swordplay-promo-test-" + std::to_string(getpid()));
  ASSERT_TRUE(app::WriteSamplePromoFolder(dir.string()));
  {
    // The server lives only in this block, so the engine must be reset inside it; TearDown would
    // come too late.
    app::PromoServer promo(dir.string());
    std::string error;
    ASSERT_TRUE(promo.Start(0, &error)) << error;
    Launch(promo.ListUrl());
    ASSERT_TRUE(RunUntil([this] { return Showing(0) && Showing(1) && Showing(2); }, 3 * 60));
    EXPECT_EQ(Ads().fetchedAds.size(), 3u);  // one of the four is switched off
    EXPECT_FALSE(Active(Slot(3)));
    ASSERT_TRUE(Tap(Slot(2)));
    EXPECT_EQ(Traced("url.open"),
              std::vector<std::string>{"https://apps.example.com/store/apps/details?id=com.example."
                                       "dragonflight"});
    EXPECT_TRUE(Traced("log").empty());
    engine.reset();  // closes the client's connections before the server stops
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace game::testing
