#pragma once
// Stand-in for the advertising service: initialisation with the stored consent, rewarded videos
// with success and failure callbacks, and the store page for rating. Headless runs choose what a
// rewarded-video request gets (the runner's `ads` command).

#include <functional>
#include <memory>
#include <string>

namespace platform {

class AdvertisingService {
 public:
  enum class Outcome {
    Reward,       // a video is shown and the reward earned 1 s of real time later
    Unavailable,  // no video ready: failure reported at once, inside the request
    Fail,         // the video fails to show, reported 1 s of real time later
    Close         // the video is closed before the reward: no callback
  };

  static AdvertisingService& Instance();
  // Tests and runs: a fresh service (not initialised, outcome Reward).
  static void Reset();

  // Only once; while offline it retries every 5 s of real time. On success it reads "ConsentSet"
  // (only if the key exists), traces `ads.init consent=<0|1|unset>` and initialises analytics.
  void Initialize();
  bool Initialized() const;

  void SetOutcome(Outcome outcome);
  Outcome GetOutcome() const;
  // Traces `ads.rewarded request`, then `success` / `fail` as the outcome dictates. Callbacks run
  // on the main thread between frame steps.
  void ShowRewardedVideo(std::function<void()> onSuccess, std::function<void()> onFailure);
  // Opens "market://details?id=" + the package identifier (trace: ads.store <link>).
  void OpenStorePage();

  // Engine use: advances pending retries and video callbacks in real time; called every frame.
  void Update();

 private:
  AdvertisingService() = default;
  struct State;
  std::shared_ptr<State> state_;
  static AdvertisingService* instance_;
  friend struct AdvertisingServiceAccess;
};

}  // namespace platform
