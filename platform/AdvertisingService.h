#pragma once
// Stand-in for the advertising service: initialisation with the stored consent, rewarded videos
// with success and failure callbacks, and the store page for rating. Headless runs choose what a
// rewarded-video request gets (the runner's `ads` command).
//
// Its own clock is the engine's real time: it registers a ticker with the running engine the
// first time it needs one (a retry or a pending video). The service itself belongs to the running
// engine (an engine service): a new engine gets a fresh one (not initialised, outcome Reward,
// nothing pending, no analytics operation installed), so nothing needs resetting by hand.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class AdvertisingService {
 public:
  enum class Outcome {
    Reward,       // a video is shown and the reward earned 1 s of real time later
    Unavailable,  // no video ready: failure reported at once, inside the request
    Fail,         // the video fails to show, reported 1 s of real time later
    Close         // the video is closed before the reward: no callback
  };

  // The running engine's service (a programming error without an engine).
  static AdvertisingService& Instance();
  // Made by the engine's services on first use; reach it through Instance().
  AdvertisingService();

  // Initialises once; further requests do nothing. While offline it retries every 5 s of real
  // time. When it initialises it reads "ConsentSet" (only if the key exists), traces
  // `ads.init consent=<0|1|unset>` and then starts the analytics service.
  void Initialize();
  bool Initialized() const;
  // Ad requests ask for personalised ads only when "ConsentSet" held 1 at initialisation.
  bool PersonalisedAds() const;

  void SetOutcome(Outcome outcome);
  Outcome GetOutcome() const;
  // Traces `ads.rewarded request`, then `success` / `fail` as the outcome dictates. Delayed
  // callbacks run in the frame's routine step, on the main thread.
  void ShowRewardedVideo(std::function<void()> onSuccess, std::function<void()> onFailure);
  // Opens "market://details?id=" + `packageId`, the game's own package identifier, which the
  // game passes in from its settings (trace: ads.store <link>).
  void OpenStorePage(std::string_view packageId);

  // What starting the analytics service means; the game installs its own analytics operation
  // (called with 1). Until one is installed the analytics stand-in is started directly. Kept by
  // the running engine's service.
  static void SetAnalyticsInitializer(void (*initialize)(int));

 private:
  struct State;
  void EnsureTicker();
  static void Tick(State& s);
  static void TryInitialize(State& s);
  std::shared_ptr<State> state_;
};

}  // namespace platform
