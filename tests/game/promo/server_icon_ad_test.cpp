// The icon fetch against a real server on loopback: what is kept, what is shown, what is retried.

#include <string>
#include <vector>

#include "tests/game/promo/promo_fixture.h"

namespace game::testing {
namespace {

using Strings = std::vector<std::string>;

class ServerIconADTest : public PromoTest {
 protected:
  std::string Icon(int side) { return server.Url("/icons/" + std::to_string(side) + ".png"); }
  // Launches against the server's list and runs until the response has been handled.
  void FetchList() {
    Launch(server.Url("/list"));
    ASSERT_TRUE(RunUntil([this] { return Ads().adsFetched; }, 60));
  }
  bool AllReady() {
    for (const IconAd& ad : Ads().fetchedAds) {
      if (!ad.ready) return false;
    }
    return true;
  }
};

TEST_F(ServerIconADTest, EmptyListHidesThePanelAndActivatesNoSlot) {
  server.SetList("[]");
  FetchList();
  EXPECT_TRUE(Ads().fetchedAds.empty());
  EXPECT_FALSE(Active("ServerIconAD.AdsPanel"));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Find(Slot(i))->Shown()) << Slot(i);
  EXPECT_TRUE(Active("ServerIconAD.moreGamesButton"));
  EXPECT_TRUE(Traced("log").empty());
}

TEST_F(ServerIconADTest, InactiveRecordAndOwnAppAreFilteredAway) {
  Serve({Record(1, "com.example.off", false, Icon(8)), Record(2, kOwnPackage, true, Icon(8))});
  FetchList();
  EXPECT_TRUE(Ads().fetchedAds.empty());
  EXPECT_FALSE(Active("ServerIconAD.AdsPanel"));
  Frames(10);
  EXPECT_EQ(server.IconRequests(), 0);
}

TEST_F(ServerIconADTest, ThreeRecordsTwoSlots) {
  tweak = [](engine::SceneObject&, ServerIconAD& ads) { ads.iconsPlacements.resize(2); };
  Serve({Record(1, "com.example.a", true, Icon(8)), Record(2, "com.example.b", true, Icon(16)),
         Record(3, "com.example.c", true, Icon(32))});
  FetchList();
  ASSERT_EQ(Ads().fetchedAds.size(), 3u);
  EXPECT_TRUE(Active(Slot(0)));
  EXPECT_TRUE(Active(Slot(1)));
  EXPECT_FALSE(Active(Slot(2)));
  EXPECT_TRUE(Active("ServerIconAD.AdsPanel"));
  ASSERT_TRUE(RunUntil([this] { return AllReady(); }, 30));
  EXPECT_EQ(server.IconRequests(), 3);  // the record without a slot is downloaded too
  const IconAd& c = Ads().fetchedAds[2];
  ASSERT_NE(c.spriteRunTime, nullptr);
  EXPECT_EQ(c.myTexture->width, 32);
  EXPECT_EQ(c.spriteRunTime->texture, c.myTexture);
  EXPECT_EQ(c.spriteRunTime->width, 32.0f);
  EXPECT_EQ(c.spriteRunTime->height, 32.0f);
  EXPECT_EQ(c.spriteRunTime->x, 0.0f);
  EXPECT_EQ(c.spriteRunTime->pivot, glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(c.spriteRunTime->pixelsPerUnit, 100.0f);
}

TEST_F(ServerIconADTest, SpaceBeforeCommaStopsAfterTheFirstRecord) {
  server.SetList("[" + Record(1, "com.example.a", true, Icon(8)) + " ," +
                 Record(2, "com.example.b", true, Icon(8)) + "]");
  Launch(server.Url("/list"));
  ASSERT_TRUE(RunUntil([this] { return !Ads().fetchedAds.empty(); }, 60));
  Frames(3 * 60);
  EXPECT_EQ(Ads().fetchedAds.size(), 1u);
  EXPECT_FALSE(Ads().adsFetched);
  EXPECT_EQ(server.ListRequests(), 1);  // no new fetch
  EXPECT_EQ(server.IconRequests(), 0);
  EXPECT_FALSE(Find(Slot(0))->Shown());
  EXPECT_TRUE(Traced("log").empty());
  // The records read stay, so the panel opens (empty).
  Ads().MoreGamesClicked();
  EXPECT_TRUE(Active("ServerIconAD.AdsPanel"));
  EXPECT_FALSE(Active("ServerIconAD.moreGamesButton"));
}

TEST_F(ServerIconADTest, LineBreakAfterCommaIsAccepted) {
  server.SetList("[" + Record(1, "com.example.a", true, Icon(8)) + ",\n " +
                 Record(2, "com.example.b", true, Icon(8)) + "]");
  FetchList();
  EXPECT_EQ(Ads().fetchedAds.size(), 2u);
}

TEST_F(ServerIconADTest, MissingKeysKeepDefaults) {
  // No "active": false by default, so the record is dropped; no image link: a failed download.
  server.SetList(R"([{"bundle_id":"com.example.a"},{"bundle_id":"com.example.b","active":true}])");
  FetchList();
  ASSERT_EQ(Ads().fetchedAds.size(), 1u);
  EXPECT_EQ(Ads().fetchedAds[0].bundle_id, "com.example.b");
  ASSERT_TRUE(RunUntil([this] { return Traced("log").size() == 2; }, 10));
  EXPECT_EQ(Traced("log")[0], "www.isNetworkError || www.isHttpError");
  Frames(2 * 60);
  EXPECT_FALSE(Showing(0));
}

// A string where the game expects a number, in a key it does not use, no longer drops the list:
// that field keeps its default and every record is used; a record whose app is not a string is
// skipped like an inactive one.
TEST_F(ServerIconADTest, AMistypedValueKeepsItsDefaultAndTheRestOfTheListIsUsed) {
  std::string mistypedId = Record(1, "com.example.a", true, Icon(8));
  mistypedId.replace(mistypedId.find("\"id\":1"), 6, "\"id\":\"7\"");
  std::string mistypedBundle = Record(2, "x", true, Icon(8));
  mistypedBundle.replace(mistypedBundle.find("\"x\""), 3, "5");
  Serve({mistypedId, mistypedBundle, Record(3, "com.example.c", true, Icon(16))});
  FetchList();
  ASSERT_EQ(Ads().fetchedAds.size(), 2u);
  EXPECT_EQ(Ads().fetchedAds[0].bundle_id, "com.example.a");
  EXPECT_EQ(Ads().fetchedAds[0].id, 0);
  EXPECT_EQ(Ads().fetchedAds[1].bundle_id, "com.example.c");
  EXPECT_TRUE(Active(Slot(0)));
  EXPECT_TRUE(Active(Slot(1)));
  EXPECT_FALSE(Active(Slot(2)));
  ASSERT_TRUE(RunUntil([this] { return AllReady(); }, 30));
  EXPECT_EQ(server.IconRequests(), 2);
}

TEST_F(ServerIconADTest, MoreGamesBeforeAnyRecordOnlyHidesThePanel) {
  server.SetList("[]");
  Launch("");
  Ads().MoreGamesClicked();
  EXPECT_FALSE(Active("ServerIconAD.AdsPanel"));
  EXPECT_TRUE(Active("ServerIconAD.moreGamesButton"));
}

TEST_F(ServerIconADTest, PanelButtonsWithRecords) {
  Serve({Record(1, "com.example.a", true, Icon(8))});
  FetchList();
  ASSERT_TRUE(Tap("ServerIconAD.CancelMoreGames"));
  EXPECT_FALSE(Active("ServerIconAD.AdsPanel"));
  EXPECT_TRUE(Active("ServerIconAD.moreGamesButton"));
  ASSERT_TRUE(Tap("ServerIconAD.moreGamesButton"));
  EXPECT_TRUE(Active("ServerIconAD.AdsPanel"));
  EXPECT_FALSE(Active("ServerIconAD.moreGamesButton"));
  Ads().HideAdsPanel();
  EXPECT_FALSE(Active("ServerIconAD.AdsPanel"));
  Ads().ShowAdsPanel();
  EXPECT_TRUE(Active("ServerIconAD.AdsPanel"));
}

TEST_F(ServerIconADTest, NoAddressMeansNoRequest) {
  Launch("");
  Frames(3 * 60);
  EXPECT_EQ(server.ListRequests(), 0);
  EXPECT_FALSE(Ads().adsFetched);
  EXPECT_EQ(engine->Web().InFlight(), 0u);
  EXPECT_TRUE(Traced("log").empty());
}

TEST_F(ServerIconADTest, OfflineRetriesBackOffToTenSecondsThenFetchOnceOnline) {
  server.SetList("[]");
  Launch(server.Url("/list"), /*online=*/false);
  // Each offline retry raises the delay by one until it reaches 10 s.
  std::vector<std::uint64_t> raised;
  int last = Ads().waitTime;
  while (Frame() < 57 * 60) {
    Frames(1);
    if (Ads().waitTime != last) {
      last = Ads().waitTime;
      raised.push_back(Frame());
    }
  }
  // Retries after 1, 2, 3 ... 9 s, then every 10 s: at 55 s, 65 s ...
  EXPECT_EQ(raised, (std::vector<std::uint64_t>{60, 180, 360, 600, 900, 1260, 1680, 2160, 2700}));
  EXPECT_EQ(Ads().waitTime, 10);
  EXPECT_EQ(server.ListRequests(), 0);
  engine->internetReachable = true;
  Frames(65 * 60 - 1 - static_cast<int>(Frame()));
  EXPECT_EQ(server.ListRequests(), 0);  // online, but the next retry is not due yet
  ASSERT_TRUE(RunUntil([this] { return Ads().adsFetched; }, 10));
  EXPECT_EQ(server.ListRequests(), 1);
  EXPECT_EQ(Ads().waitTime, 10);  // keeps its last value
  EXPECT_TRUE(Traced("log").empty());
}

TEST_F(ServerIconADTest, ErrorStatusesAreRetriedAtOnceThenAfterASecondWithTwoLogLinesEach) {
  server.QueueStatus(404);
  server.QueueStatus(500);
  Serve({Record(1, "com.example.a", true, Icon(8))});
  Launch(server.Url("/list"));
  // The first failure is tried again at once, far sooner than an offline retry's second.
  Frames(2);
  EXPECT_EQ(server.ListRequests(), 2);
  // The second waits a second before the next try.
  Frames(58);
  EXPECT_EQ(server.ListRequests(), 2);
  ASSERT_TRUE(RunUntil([this] { return Ads().adsFetched; }, 5));
  EXPECT_EQ(server.ListRequests(), 3);
  EXPECT_EQ(Traced("log"), (Strings{"webRequest.isNetworkError", "HTTP 404",
                                    "webRequest.isNetworkError", "HTTP 500"}));
  EXPECT_EQ(Ads().fetchedAds.size(), 1u);
}

// A server that keeps failing is not asked in every frame: after the immediate first retry the
// tries back off to 1, 2 ... 10 s, then every 10 s.
TEST_F(ServerIconADTest, AServerThatKeepsFailingIsAskedAFewTimesNotEveryFrame) {
  for (int i = 0; i < 1000; ++i) server.QueueStatus(500);
  Launch(server.Url("/list"));
  std::vector<std::uint64_t> asked;
  int seen = 0;
  while (Frame() < 10 * 60) {
    Frames(1);
    for (; seen < server.ListRequests(); ++seen) asked.push_back(Frame());
  }
  EXPECT_LE(server.ListRequests(), 12);
  // At launch, at once again (in the frame that sees the failure), then 1, 2 and 3 s after the
  // frame that sees each later failure.
  EXPECT_EQ(asked, (std::vector<std::uint64_t>{1, 2, 63, 184, 365}));
  EXPECT_FALSE(Ads().adsFetched);
}

TEST_F(ServerIconADTest, UnreachableServerIsRetriedAtOnce) {
  Launch("http://127.0.0.1:1/list");  // nothing listens on port 1: refused at once
  ASSERT_TRUE(RunUntil([this] { return Traced("log").size() >= 4; }, 30));
  Strings lines = Traced("log");
  EXPECT_EQ(lines[0], "webRequest.isNetworkError");
  EXPECT_NE(lines[1].find("127.0.0.1"), std::string::npos) << lines[1];  // libcurl's words
  EXPECT_EQ(lines[2], "webRequest.isNetworkError");
  EXPECT_EQ(Ads().waitTime, 1);
  EXPECT_FALSE(Ads().adsFetched);
}

// Answers a list request can get that must end as a failed request, in bounded time and memory.
struct HostileList {
  const char* name;
  const char* path;
  const char* error;  // part of the logged error text
};

void PrintTo(const HostileList& c, std::ostream* os) { *os << c.name; }

class HostileListTest : public ServerIconADTest,
                        public ::testing::WithParamInterface<HostileList> {};

TEST_P(HostileListTest, FailsAndIsRetried) {
  Launch(server.Url(GetParam().path));
  ASSERT_TRUE(RunUntil([this] { return Traced("log").size() >= 2; }, 120));
  Strings lines = Traced("log");
  EXPECT_EQ(lines[0], "webRequest.isNetworkError");
  EXPECT_NE(lines[1].find(GetParam().error), std::string::npos) << lines[1];
  EXPECT_TRUE(Ads().fetchedAds.empty());
  EXPECT_FALSE(Ads().adsFetched);
}

INSTANTIATE_TEST_SUITE_P(Answers, HostileListTest,
                         ::testing::Values(HostileList{"EndlessBody", "/endless", "too large"},
                                           HostileList{"BodyOverTheCap", "/big", "too large"},
                                           HostileList{"RedirectLoop", "/loop", "redirect"},
                                           HostileList{"RedirectToFile", "/to-file", "file"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Headless, a frame boundary waits for the request in flight, so the frame that sees the answer
// does not depend on how long the server takes.
TEST_F(ServerIconADTest, ASilentServerHoldsAHeadlessFrameUntilItAnswers) {
  Launch(server.Url("/silent"));
  std::thread release([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    server.ReleaseSilent();
  });
  Frames(1);  // the answer is delivered at the end of this frame, the routine sees it in the next
  release.join();
  EXPECT_EQ(engine->Web().InFlight(), 0u);
  Frames(1);
  EXPECT_TRUE(Ads().adsFetched);
  EXPECT_TRUE(Traced("log").empty());
}

// One script, one trace, whatever the server's speed: the icons come in the same frames.
TEST_F(ServerIconADTest, TheFramesThatSeeTheAnswersDoNotDependOnTheServersSpeed) {
  Serve({Record(1, "com.example.a", true, Icon(8)), Record(2, "com.example.b", true, Icon(8))});
  auto framesOfArrival = [this](int delayMs) {
    server.DelayList(delayMs);
    Launch(server.Url("/list"));
    std::vector<std::uint64_t> frames;
    bool fetched = false, ready = false;
    while (Frame() < 10) {
      Frames(1);
      if (!fetched && Ads().adsFetched) frames.push_back(Frame());
      fetched = Ads().adsFetched;
      if (!ready && fetched && AllReady()) frames.push_back(Frame());
      ready = fetched && AllReady();
    }
    engine.reset();
    return frames;
  };
  const std::vector<std::uint64_t> fast = framesOfArrival(0);
  EXPECT_EQ(fast.size(), 2u);
  EXPECT_EQ(framesOfArrival(45), fast);
  EXPECT_EQ(framesOfArrival(90), fast);
}

// What an icon download can get instead of a usable picture.
struct BadIcon {
  const char* name;
  const char* link;  // a path on the server, or a whole address
  const char* error;
};

void PrintTo(const BadIcon& c, std::ostream* os) { *os << c.name; }

class BadIconTest : public ServerIconADTest, public ::testing::WithParamInterface<BadIcon> {};

TEST_P(BadIconTest, LeavesTheRecordNotReadyAndItsSlotHidden) {
  std::string link = GetParam().link;
  if (link[0] == '/') link = server.Url(link);
  Serve({Record(1, "com.example.a", true, link), Record(2, "com.example.b", true, Icon(8))});
  FetchList();
  ASSERT_TRUE(RunUntil([this] { return Ads().fetchedAds[1].ready; }, 30));
  Frames(3 * 60);
  EXPECT_FALSE(Ads().fetchedAds[0].ready);
  EXPECT_FALSE(Showing(0));
  EXPECT_TRUE(Showing(1));
  Strings lines = Traced("log");
  ASSERT_EQ(lines.size(), 2u);  // not retried
  EXPECT_EQ(lines[0], "www.isNetworkError || www.isHttpError");
  EXPECT_NE(lines[1].find(GetParam().error), std::string::npos) << lines[1];
}

INSTANTIATE_TEST_SUITE_P(
    Icons, BadIconTest,
    ::testing::Values(BadIcon{"NotFound", "/icons/missing.png", "HTTP 404"},
                      BadIcon{"NotAPicture", "/icons/garbage.png", "image not decoded"},
                      BadIcon{"TooLarge", "/icons/600.png", "exceeds the limit of 512x512"},
                      BadIcon{"FileLink", "file:///etc/passwd", "unsupported URL scheme"},
                      BadIcon{"RedirectToFile", "/to-file", "file"},
                      BadIcon{"Unreachable", "http://127.0.0.1:1/a.png", "127.0.0.1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerIconADTest, ImageDownloadsAreBoundedInFlight) {
  std::vector<std::string> records;
  for (int i = 0; i < 8; ++i) {
    records.push_back(
        Record(i, "com.example." + std::to_string(i), true, server.Url("/slow/8.png")));
  }
  Serve(records);
  FetchList();
  ASSERT_TRUE(RunUntil([this] { return AllReady(); }, 120));
  EXPECT_EQ(server.IconRequests(), 8);
  EXPECT_LE(server.MaxConcurrentIcons(), ServerIconAD::kMaxImagesInFlight);
}

TEST_F(ServerIconADTest, SecondLoadKeepsTheFirstInstanceAndItsRecords) {
  Serve({Record(1, "com.example.a", true, Icon(8))});
  FetchList();
  ServerIconAD* first = &Ads();
  Ads().SwitchScene();  // 0 -> 1
  Frames(1);
  EXPECT_EQ(engine::Scenes::ActiveName(), "1_Other");
  EXPECT_TRUE(Active("ServerIconAD.AdsPanel"));  // it survives the load
  Ads().SwitchScene();                           // 1 -> 0: the copy removes itself at once
  Frames(1);
  EXPECT_EQ(engine::Scenes::ActiveName(), "0_MainMenu");
  EXPECT_EQ(&Ads(), first);
  EXPECT_EQ(engine->Count("ServerIconAD"), 1);
  EXPECT_EQ(engine->Count("ServerIconAD.AdsPanel"), 1);
  EXPECT_EQ(Ads().fetchedAds.size(), 1u);
  Frames(2 * 60);
  EXPECT_EQ(server.ListRequests(), 1);
}

TEST_F(ServerIconADTest, CanvasRendersWithTheMainCamera) {
  Launch("");
  Frames(1);
  EXPECT_EQ(Find("ServerIconAD")->Get<engine::Canvas>()->renderCamera.get(),
            engine::Camera::Main());
  EXPECT_NE(engine::Camera::Main(), nullptr);
}

TEST_F(ServerIconADTest, ShowAdIconPutsAReadySpriteOnItsOwnRenderer) {
  tweak = [](engine::SceneObject& root, ServerIconAD&) { root.Add<engine::SpriteRenderer>(); };
  Serve({Record(1, "com.example.a", true, Icon(8)),
         Record(2, "com.example.b", true, server.Url("/icons/missing.png"))});
  FetchList();
  ASSERT_TRUE(RunUntil([this] { return Traced("log").size() == 2 && Ads().fetchedAds[0].ready; }));
  auto* renderer = Find("ServerIconAD")->Get<engine::SpriteRenderer>();
  for (int index : {1, 2, -1}) {  // not ready, missing, negative: nothing happens
    Ads().ShowAdIcon(index);
    EXPECT_EQ(renderer->sprite, nullptr) << index;
  }
  EXPECT_EQ(Find("ServerIconAD")->Get<engine::Collider>(), nullptr);
  Ads().ShowAdIcon(0);
  EXPECT_EQ(renderer->sprite, Ads().fetchedAds[0].spriteRunTime);
  auto* box = Find("ServerIconAD")->Get<engine::Collider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size, engine::Vec3(0.08f, 0.08f, 1.0f));  // 8 pixels at 100 per unit
  // An old box is replaced by one as a fresh box would be: enabled, solid, centred.
  box->SetEnabled(false);
  box->isTrigger = true;
  box->center = engine::Vec3(1.0f);
  Ads().ShowAdIcon(0);
  EXPECT_EQ(Find("ServerIconAD")->Get<engine::Collider>(), box);  // still the one box
  EXPECT_TRUE(box->Enabled());
  EXPECT_FALSE(box->isTrigger);
  EXPECT_EQ(box->center, engine::Vec3(0.0f));
  EXPECT_EQ(box->size, engine::Vec3(0.08f, 0.08f, 1.0f));
}

}  // namespace
}  // namespace game::testing
