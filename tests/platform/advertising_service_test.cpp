// The advertising stand-in: initialisation once, offline retries every 5 s of real time, the
// stored consent read only when present, the analytics start with 1, the four rewarded-video
// outcomes, the rating link, and the runner's `ads` command.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/runner_hooks.h"
#include "engine/engine.h"
#include "engine/preference_store.h"
#include "platform/AdvertisingService.h"

namespace platform {
namespace {

// Each test acts on the one service instance and reads the result back from the engine's log, so
// what is checked is the trace lines and callbacks rather than internals. Time moves only when a
// test steps the engine: a test sets the network, stored consent or outcome first, makes its
// request, then steps frames and compares. Analytics starts go through a plain function pointer,
// which is why they are collected in a global list.
std::vector<int> g_analyticsStarts;
void RecordAnalyticsStart(int val) { g_analyticsStarts.push_back(val); }

class AdvertisingServiceTest : public ::testing::Test {
 protected:
  // The engine (a member, made first) brings a fresh service.
  AdvertisingServiceTest() {
    // Members are built before this body runs, so the engine already exists here. The list
    // outlives each fixture and must be emptied, or starts from an earlier test would be counted.
    AdvertisingService::SetAnalyticsInitializer(&RecordAnalyticsStart);
    g_analyticsStarts.clear();
  }
  AdvertisingService& Ads() { return AdvertisingService::Instance(); }
  void Seconds(double s) {
    // Rounds to whole frames, so 0.2 s is 12 steps and 59.0 / 60 is exactly 59; truncating could
    // lose a frame to floating-point error.
    for (long i = 0, n = std::lround(s * 60); i < n; ++i) engine.Step(1.0 / 60);
  }
  std::vector<std::string> Lines(const std::string& kind) {
    std::vector<std::string> out;
    for (const auto& l : engine.Log().Lines()) {
      if (l.kind == kind) out.push_back(l.details);
    }
    return out;
  }
  // Real time at which the first `ads.init` line was written; -1 when none.
  double InitTime() {
    for (const auto& l : engine.Log().Lines()) {
      if (l.kind == "ads.init") return l.realTime;
    }
    return -1;
  }
  engine::Engine engine;
};

struct Consent {
  const char* name;
  int stored;  // kUnset: no key
  const char* traced;
  bool personalised;
};
// Must stay different from every stored value in the cases, because a match makes the test skip
// writing the key.
constexpr int kUnset = -1000;

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
// bytes.
void PrintTo(const Consent& c, std::ostream* os) { *os << c.name; }

class StoredConsent : public AdvertisingServiceTest,
                      public ::testing::WithParamInterface<Consent> {};

TEST_P(StoredConsent, IsReadOnlyWhenPresent) {
  const Consent& c = GetParam();
  if (c.stored != kUnset) engine.Prefs().SetInt("ConsentSet", c.stored);
  Ads().Initialize();
  // Comparing the whole vector also proves that exactly one line was written.
  EXPECT_EQ(Lines("ads.init"), std::vector<std::string>{std::string("consent=") + c.traced});
  EXPECT_EQ(Ads().PersonalisedAds(), c.personalised);
  EXPECT_EQ(g_analyticsStarts, std::vector<int>{1});
  EXPECT_EQ(engine.Prefs().HasKey("ConsentSet"), c.stored != kUnset) << "the service wrote it";
}

// Only a stored 1 gives personalised ads; 2 is traced as "0", so the trace shows the decision, not
// the stored number.
INSTANTIATE_TEST_SUITE_P(AdvertisingService, StoredConsent,
                         ::testing::Values(Consent{"Unset", kUnset, "unset", false},
                                           Consent{"Given", 1, "1", true},
                                           Consent{"Zero", 0, "0", false},
                                           Consent{"OtherValue", 2, "0", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvertisingServiceTest, InitialisesOnlyOnce) {
  Ads().Initialize();
  Ads().Initialize();
  // Longer than two retry periods, so a retry left running after success would show up as a second
  // line.
  Seconds(11);
  Ads().Initialize();
  EXPECT_EQ(Lines("ads.init").size(), 1u);
  EXPECT_EQ(g_analyticsStarts, std::vector<int>{1});
  EXPECT_TRUE(Ads().Initialized());
}

TEST_F(AdvertisingServiceTest, WithoutAnInitializerTheAnalyticsStandInStarts) {
  // Replaces the recorder that the fixture installed.
  AdvertisingService::SetAnalyticsInitializer(nullptr);
  Ads().Initialize();
  EXPECT_EQ(Lines("analytics.init").size(), 1u);
}

TEST_F(AdvertisingServiceTest, OfflineItRetriesEveryFiveSecondsOfRealTime) {
  engine.internetReachable = false;
  // Starting at 1 s shows that retries count from the first request, not from the engine's start.
  Seconds(1);
  Ads().Initialize();  // at 1 s: retries at 6, 11, 16 ...
  // Asking again meanwhile neither starts it nor moves the retry.
  Seconds(2);
  // Asked at 3 s: had this restarted the wait, the tries would fall at 8, 13 and 18 s, and the
  // check just after 16 s would fail.
  Ads().Initialize();
  Seconds(8.5);  // 11.5 s: two retries have found no network
  EXPECT_FALSE(Ads().Initialized());
  EXPECT_TRUE(Lines("ads.init").empty());
  engine.internetReachable = true;
  Seconds(4.4);  // 15.9 s
  // The network has been back since 11.5 s, yet nothing starts before the next retry is due.
  EXPECT_FALSE(Ads().Initialized());
  Seconds(0.2);
  ASSERT_TRUE(Ads().Initialized());
  // 1 + 3 * 5 = 16 s, with one frame of slack because a retry can only run on a step.
  EXPECT_NEAR(InitTime(), 16.0, 1.0 / 60 + 1e-9);
  EXPECT_EQ(g_analyticsStarts, std::vector<int>{1});
}

TEST_F(AdvertisingServiceTest, TheRetryRunsWhileTheGameIsPaused) {
  engine.internetReachable = false;
  Ads().Initialize();
  engine.GetClock().SetScale(0);
  // The first attempt has already failed, so only the retry can succeed.
  engine.internetReachable = true;
  Seconds(5.1);
  EXPECT_TRUE(Ads().Initialized());
}

struct Video {
  const char* name;
  AdvertisingService::Outcome outcome;
  std::vector<std::string> atOnce;  // results inside the request
  std::vector<std::string> later;   // results 1 s of real time later
  std::vector<std::string> traced;  // ads.rewarded lines in the end
};

void PrintTo(const Video& v, std::ostream* os) { *os << v.name; }

class RewardedVideo : public AdvertisingServiceTest, public ::testing::WithParamInterface<Video> {};

TEST_P(RewardedVideo, ReportsItsOutcome) {
  const Video& v = GetParam();
  Ads().SetOutcome(v.outcome);
  engine.GetClock().SetScale(0);  // videos are shown over a stopped game
  std::vector<std::string> results;
  Ads().ShowRewardedVideo([&] { results.push_back("success"); },
                          [&] { results.push_back("failure"); });
  // No frame has run yet, so only callbacks made inside the request itself can be here.
  EXPECT_EQ(results, v.atOnce);
  Seconds(59.0 / 60);
  EXPECT_EQ(results, v.atOnce) << "too early";
  // The 60th frame completes the second.
  Seconds(1.0 / 60);
  std::vector<std::string> all = v.atOnce;
  all.insert(all.end(), v.later.begin(), v.later.end());
  EXPECT_EQ(results, all);
  // Neither callback may run again afterwards.
  Seconds(3);
  EXPECT_EQ(results, all);
  EXPECT_EQ(Lines("ads.rewarded"), v.traced);
}

// Unavailable and Fail leave the same trace and differ only in when the failure arrives; Close
// calls neither callback.
INSTANTIATE_TEST_SUITE_P(
    AdvertisingService, RewardedVideo,
    ::testing::Values(
        Video{
            "Reward", AdvertisingService::Outcome::Reward, {}, {"success"}, {"request", "success"}},
        Video{"Unavailable",
              AdvertisingService::Outcome::Unavailable,
              {"failure"},
              {},
              {"request", "fail"}},
        Video{"Fail", AdvertisingService::Outcome::Fail, {}, {"failure"}, {"request", "fail"}},
        Video{"Close", AdvertisingService::Outcome::Close, {}, {}, {"request"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvertisingServiceTest, ACallbackMayAskForTheNextVideo) {
  int rewards = 0;
  // The function captures itself by reference, so it must outlive every pending video. Each reward
  // requests the next from inside the callback: three videos of 1 s finish within 3.5 s, and the
  // third asks for no more.
  std::function<void()> again = [&] {
    if (++rewards < 3) Ads().ShowRewardedVideo(again, nullptr);
  };
  Ads().ShowRewardedVideo(again, nullptr);
  Seconds(3.5);
  EXPECT_EQ(rewards, 3);
}

TEST_F(AdvertisingServiceTest, TheRatingLinkUsesThePackageIdentifier) {
  Ads().OpenStorePage("com.swordplay.game");
  Ads().OpenStorePage("org.example.blades");
  EXPECT_EQ(Lines("ads.store"),
            (std::vector<std::string>{"market://details?id=com.swordplay.game",
                                      "market://details?id=org.example.blades"}));
  // The link is traced under its own kind only.
  EXPECT_TRUE(Lines("url.open").empty());
}

TEST_F(AdvertisingServiceTest, TheRunnersAdsCommandSetsTheOutcome) {
  app::RunnerHooks hooks;
  app::InstallAdsHooks(hooks);
  using O = AdvertisingService::Outcome;
  // "reward" comes last, after "close", so its check proves a real change.
  for (auto [text, outcome] : {std::pair{"unavailable", O::Unavailable}, std::pair{"fail", O::Fail},
                               std::pair{"close", O::Close}, std::pair{"reward", O::Reward}}) {
    EXPECT_TRUE(hooks.ads(text)) << text;
    EXPECT_EQ(Ads().GetOutcome(), outcome) << text;
  }
  // Matching is case-sensitive, and a refused text leaves the last outcome in place.
  EXPECT_FALSE(hooks.ads("Reward"));
  EXPECT_FALSE(hooks.ads(""));
  EXPECT_EQ(Ads().GetOutcome(), O::Reward);
}

}  // namespace
}  // namespace platform
