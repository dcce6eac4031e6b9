#include "game/promo/VyIconAds.h"

#include "engine/ui.h"
#include "game/promo/ServerIconAD.h"

namespace game {

void VyIconAds::OnFirstActivation() {
  // 1.
  if (auto* image = Object().Get<engine::Image>()) image->SetEnabled(false);
  if (auto* button = Object().Get<engine::Button>()) button->SetEnabled(false);
  StartPolling();
}

// Hiding the panel ends the slot's routines; a slot still waiting for its icon takes up polling
// again when it is shown, or it would stay empty for the rest of the run.
void VyIconAds::OnDisabled() {
  if (polling_) resumePoll_ = true;
}

void VyIconAds::OnEnabled() {
  if (!resumePoll_) return;
  resumePoll_ = false;
  if (!showingAd) StartPolling();
}

void VyIconAds::Publish(engine::Operations& ops) {
  ops.Add("ShowAdIcon", &VyIconAds::ShowAdIcon);
  ops.Add("onclick", &VyIconAds::onclick);
}

void VyIconAds::StartPolling() {
  polling_ = true;
  if (Object().IsActive()) {
    StartRoutine(WaitForAdsToBeFetched());
  } else {
    resumePoll_ = true;  // routines cannot run on a hidden slot: poll once it is shown
  }
}

const IconAd* VyIconAds::Record() const {
  ServerIconAD* ads = ServerIconAD::serverAdInstance.get();
  if (!ads || indexOfAd < 0 || static_cast<size_t>(indexOfAd) >= ads->fetchedAds.size()) {
    return nullptr;
  }
  return &ads->fetchedAds[static_cast<size_t>(indexOfAd)];
}

engine::Routine VyIconAds::WaitForAdsToBeFetched() {
  ServerIconAD* ads = ServerIconAD::serverAdInstance.get();
  co_await engine::WaitSeconds(ads ? ads->waitTime : 1);
  ads = ServerIconAD::serverAdInstance.get();
  // 2.1
  if (ads && !ads->adsFetched) {
    StartPolling();
    co_return;
  }
  // 2.2
  if (const IconAd* ad = Record(); ad && ad->active) {
    if (ad->ready) {
      ShowAdIcon();
    } else {
      StartPolling();
    }
    co_return;
  }
  // 2.3 No record for this slot: it stays hidden.
  polling_ = false;
}

void VyIconAds::ShowAdIcon() {
  const IconAd* ad = Record();
  if (!ad || !ad->ready) {
    StartPolling();
    return;
  }
  auto* image = Object().Get<engine::Image>();
  auto* button = Object().Get<engine::Button>();
  // 1.
  if (image) image->sprite = ad->spriteRunTime;
  // 2.
  showingAd = true;
  polling_ = false;
  // 3. Once: the button must not open the page twice per tap.
  if (button && !listening_) {
    button->AddListener(engine::Listener::Bound(*this, "onclick"));
    listening_ = true;
  }
  // 4., 5.
  if (image) image->SetEnabled(true);
  if (button) button->SetEnabled(true);
}

void VyIconAds::onclick() {
  if (!showingAd) return;
  if (const IconAd* ad = Record()) ad->CallIcon();
}

}  // namespace game
