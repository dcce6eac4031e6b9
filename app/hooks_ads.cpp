// `ads OUTCOME`: what rewarded-video requests get from now on.

#include <string>

#include "app/runner_hooks.h"
#include "platform/AdvertisingService.h"

namespace app {

// The words are matched exactly. An unknown one returns false and leaves the current outcome in
// force.
void InstallAdsHooks(RunnerHooks& hooks) {
  hooks.ads = [](const std::string& outcome) {
    using Outcome = platform::AdvertisingService::Outcome;
    Outcome o;
    if (outcome == "reward") {
      o = Outcome::Reward;
    } else if (outcome == "unavailable") {
      o = Outcome::Unavailable;
    } else if (outcome == "fail") {
      o = Outcome::Fail;
    } else if (outcome == "close") {
      o = Outcome::Close;
    } else {
      return false;
    }
    // Set on the shared instance, so it applies beyond this call; `o` has a value here because the
    // unknown case has already returned.
    platform::AdvertisingService::Instance().SetOutcome(o);
    return true;
  };
}

}  // namespace app
