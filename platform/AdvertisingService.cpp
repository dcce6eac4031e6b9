/*
 * Runs initialisation retries and delayed video results from one ticker over a shared State. A
 * video request queues its callback with a due time, and Tick later moves the due entries aside
 * and runs them. Initialize finishes inside the call when online; offline it sets a retry time for
 * Tick to pick up. Consent is read before analytics starts.
 */
#include "platform/AdvertisingService.h"

#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/preference_store.h"
#include "engine/services.h"
#include "engine/trace.h"
#include "platform/AnalyticsService.h"

namespace platform {

namespace {

constexpr double kRetrySeconds = 5.0;
constexpr double kVideoSeconds = 1.0;

double Now() { return engine::Time::Real(); }

}  // namespace

// Shared ownership lets the ticker hold a weak handle: once the service is gone, the lock fails
// and the tick does nothing.
struct AdvertisingService::State {
  struct Pending {
    // Real time in seconds, on the same clock as Now().
    double at;
    bool success;
    std::function<void()> callback;
  };

  Outcome outcome = Outcome::Reward;
  bool initialized = false;
  bool personalised = false;
  bool retryPending = false;
  double retryAt = 0;
  std::vector<Pending> pending;
  std::vector<Pending> due;  // reused, so that a quiet frame allocates nothing
  void (*analyticsInitializer)(int) = nullptr;
  // Alive while a ticker of this state is registered with a live engine.
  std::weak_ptr<int> ticker;
};

AdvertisingService::AdvertisingService() : state_(std::make_shared<State>()) {}

AdvertisingService& AdvertisingService::Instance() {
  return engine::Services::Current().Get<AdvertisingService>();
}

// TryInitialize reads this operation once, when it succeeds, so it has to be installed before then
// to take effect.
void AdvertisingService::SetAnalyticsInitializer(void (*initialize)(int)) {
  Instance().state_->analyticsInitializer = initialize;
}

void AdvertisingService::EnsureTicker() {
  // At most one ticker per engine: a live token means one is already registered.
  if (!state_->ticker.expired() || !engine::Engine::CurrentOrNull()) return;
  // The token lives inside the ticker, so it expires when the engine (and its tickers) goes.
  auto token = std::make_shared<int>(0);
  state_->ticker = token;
  std::weak_ptr<State> weak = state_;
  engine::Engine::Current().AddTicker([weak, token] {
    if (std::shared_ptr<State> s = weak.lock()) Tick(*s);
  });
}

void AdvertisingService::Tick(State& s) {
  double now = Now();
  if (s.retryPending && engine::TimeReached(now, s.retryAt)) {
    // Cleared before the try, because TryInitialize sets it again, with a new time, when the
    // network is still unreachable.
    s.retryPending = false;
    TryInitialize(s);
  }
  if (s.pending.empty()) return;
  s.due.clear();
  // Erasing shifts the next entry into place i, so i advances only past entries that stay. With
  // entries due at 10.0, 10.5 and 12.0 and the clock at 11.0, the first two move in request order
  // and the third remains.
  for (size_t i = 0; i < s.pending.size();) {
    if (engine::TimeReached(now, s.pending[i].at)) {
      s.due.push_back(std::move(s.pending[i]));
      s.pending.erase(s.pending.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // A callback may ask for another video: it joins `pending`, never the list being run.
  for (State::Pending& p : s.due) {
    engine::Trace("ads.rewarded", p.success ? "success" : "fail");
    if (p.callback) p.callback();
  }
  // Releases the callbacks and whatever they captured now, while the vector keeps its capacity for
  // the next use.
  s.due.clear();
}

void AdvertisingService::TryInitialize(State& s) {
  if (s.initialized) return;
  if (!engine::Platform::InternetReachable()) {
    s.retryPending = true;
    s.retryAt = Now() + kRetrySeconds;
    return;
  }
  // Set before the analytics operation runs, so a nested Initialize() from inside it returns at
  // once instead of starting everything twice.
  s.initialized = true;
  s.retryPending = false;
  engine::PreferenceStore& prefs = engine::Engine::Current().Prefs();
  const char* consent = "unset";
  if (prefs.HasKey("ConsentSet")) {
    // Only a stored 1 grants personalised ads: a stored 2 is traced as "0", and a missing key
    // leaves the flag false with "unset".
    s.personalised = prefs.GetInt("ConsentSet") == 1;
    consent = s.personalised ? "1" : "0";
  }
  engine::Trace("ads.init", std::string("consent=").append(consent));
  if (s.analyticsInitializer) {
    s.analyticsInitializer(1);
  } else {
    AnalyticsService::Initialize();
  }
}

void AdvertisingService::Initialize() {
  State& s = *state_;
  if (s.initialized) return;
  if (!engine::Platform::InternetReachable()) {
    // Offline: one retry every 5 s, however often the game asks meanwhile.
    if (!s.retryPending) {
      // A request at 10 s sets the retry for 15 s; another at 12 s leaves that time alone, so
      // repeated requests cannot keep postponing it.
      s.retryPending = true;
      s.retryAt = Now() + kRetrySeconds;
    }
    EnsureTicker();
    return;
  }
  TryInitialize(s);
}

bool AdvertisingService::Initialized() const { return state_->initialized; }
bool AdvertisingService::PersonalisedAds() const { return state_->personalised; }

void AdvertisingService::SetOutcome(Outcome outcome) { state_->outcome = outcome; }
AdvertisingService::Outcome AdvertisingService::GetOutcome() const { return state_->outcome; }

void AdvertisingService::ShowRewardedVideo(std::function<void()> onSuccess,
                                           std::function<void()> onFailure) {
  engine::Trace("ads.rewarded", "request");
  // The outcome is fixed at the moment of the request; a later SetOutcome does not alter a video
  // already queued.
  switch (state_->outcome) {
    case Outcome::Reward:
      // Requested at 20.0, the video is due at 21.0. Only the success callback is kept, since this
      // outcome can no longer fail.
      state_->pending.push_back({Now() + kVideoSeconds, true, std::move(onSuccess)});
      EnsureTicker();
      return;
    case Outcome::Unavailable:
      engine::Trace("ads.rewarded", "fail");
      // Runs before ShowRewardedVideo returns, so the caller's state must be ready for it when
      // making the request.
      if (onFailure) onFailure();
      return;
    case Outcome::Fail:
      state_->pending.push_back({Now() + kVideoSeconds, false, std::move(onFailure)});
      EnsureTicker();
      return;
    case Outcome::Close:
      // Neither callback is kept, so a caller must not rely on one of them to end its waiting.
      return;
  }
}

void AdvertisingService::OpenStorePage(std::string_view packageId) {
  const std::string link = std::string("market://details?id=").append(packageId);
  engine::Trace("ads.store", link);
  engine::Platform::HandOffAddress(link);
}

}  // namespace platform
