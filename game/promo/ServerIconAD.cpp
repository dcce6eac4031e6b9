#include "game/promo/ServerIconAD.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "engine/web_client.h"
#include "game/core/GameSettings.h"
#include "game/core/SceneNames.h"
#include "game/promo/IconList.h"

namespace game {

namespace {

// An error text comes from the network (a host name, a server's words); it goes into the log as
// one plain line of bounded length.
std::string LogText(const std::string& error) {
  constexpr size_t kMaxLength = 300;
  std::string line = error.substr(0, kMaxLength);
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  return line;
}

// Counts an image download as in flight for as long as its routine lives, however it ends.
class InFlight {
 public:
  InFlight(engine::Ref<ServerIconAD> owner, int& count) : owner_(std::move(owner)), count_(count) {
    ++count_;
  }
  ~InFlight() {
    if (owner_) --count_;  // the owner's memory may be gone when an ended routine is freed
  }
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;

 private:
  engine::Ref<ServerIconAD> owner_;
  int& count_;
};

}  // namespace

void ServerIconAD::OnFirstActivation() {
  if (serverAdInstance) {
    engine::Objects::DestroyNow(Object());
    return;
  }
  serverAdInstance = this;
  engine::Objects::KeepAcrossLoads(Object());
  for (auto& placement : iconsPlacements) {
    if (placement) placement->Hide();
  }
  StartRoutine(FetchRoutine(fetchURL, 0));
}

void ServerIconAD::OnStart() {
  if (auto* canvas = Object().Get<engine::Canvas>()) canvas->renderCamera = engine::Camera::Main();
}

void ServerIconAD::Publish(engine::Operations& ops) {
  ops.Add("MoreGamesClicked", &ServerIconAD::MoreGamesClicked);
  ops.Add("CancelMoreGames", &ServerIconAD::CancelMoreGames);
  ops.Add("ShowAdsPanel", &ServerIconAD::ShowAdsPanel);
  ops.Add("HideAdsPanel", &ServerIconAD::HideAdsPanel);
  ops.Add("SwitchScene", &ServerIconAD::SwitchScene);
  ops.Add("ShowAdIcon", &ServerIconAD::ShowAdIcon);
}

int ServerIconAD::NextFailureDelay() {
  // Only the first failure is retried at once: a server that keeps failing (answering 500, say)
  // would otherwise be asked in every frame for the whole run. The next tries back off as the
  // offline path does: 1, 2 ... 10 s, then every 10 s.
  ++failedRequests_;
  return std::min(failedRequests_ - 1, 10);
}

engine::Routine ServerIconAD::FetchRoutine(std::string url, int delaySeconds) {
  if (url.empty()) co_return;  // no list configured: no request at all
  if (delaySeconds > 0) co_await engine::WaitSeconds(delaySeconds);
  // 1. Offline: wait, grow the delay up to 10 s, try again.
  if (!engine::Platform::InternetReachable()) {
    co_await engine::WaitSeconds(waitTime);
    if (waitTime <= 9) ++waitTime;
    StartRoutine(FetchRoutine(url, 0));
    co_return;
  }
  // 2.
  std::shared_ptr<engine::WebRequest> webRequest = engine::Engine::Current().Web().GetText(url);
  co_await engine::WaitFor(webRequest);
  // 3. A failed request is tried again: the first time at once, then backing off.
  if (webRequest->NetworkError() || webRequest->Status() != 200) {
    StartRoutine(FetchRoutine(url, NextFailureDelay()));
    engine::Platform::Log("webRequest.isNetworkError");
    engine::Platform::Log(LogText(webRequest->Error()));
    co_return;
  }
  // 4. A piece that is not a valid record ends the handling of this response where it stands.
  if (!IconList::Read(webRequest->Text(), fetchedAds)) co_return;
  // 5.
  IconList::Filter(fetchedAds, GameSettings::PackageId());
  // 6.
  for (size_t i = 0; i < fetchedAds.size(); ++i) StartRoutine(ImageRoutine(i));
  // 7.
  adsFetched = true;
  // 8.
  for (size_t i = 0; i < fetchedAds.size() && i < iconsPlacements.size(); ++i) {
    if (auto* placement = iconsPlacements[i].get()) placement->Show();
  }
  // 9.
  if (fetchedAds.empty()) HideAdsPanel();
}

engine::Routine ServerIconAD::ImageRoutine(size_t index) {
  while (imagesInFlight_ >= kMaxImagesInFlight) co_await engine::WaitNextFrame();
  if (index >= fetchedAds.size()) co_return;
  InFlight counted(engine::Ref<ServerIconAD>(this), imagesInFlight_);
  // 1.
  std::shared_ptr<engine::WebRequest> www =
      engine::Engine::Current().Web().GetImage(fetchedAds[index].image_link, kMaxIconSide);
  co_await engine::WaitFor(www);
  // 2. A network error, an HTTP error status or a picture that does not decode (or is larger
  // than an icon): not retried.
  std::shared_ptr<const engine::Texture> picture = www->Succeeded() ? www->Image() : nullptr;
  if (!picture) {
    engine::Platform::Log("www.isNetworkError || www.isHttpError");
    engine::Platform::Log(LogText(www->Error()));
    co_return;
  }
  if (index >= fetchedAds.size()) co_return;
  IconAd& ad = fetchedAds[index];
  // 3. The decoded picture is never changed, so the record shares it rather than copying it.
  ad.myTexture = picture;
  // 4. A sprite over the whole picture, pivot at the centre, 100 pixels per unit.
  auto sprite = engine::MakeSprite(ad.bundle_id);
  sprite->texture = ad.myTexture;
  sprite->x = 0;
  sprite->y = 0;
  sprite->width = static_cast<float>(picture->width);
  sprite->height = static_cast<float>(picture->height);
  sprite->pivot = {0.5f, 0.5f};
  sprite->pixelsPerUnit = 100.0f;
  ad.spriteRunTime = sprite;
  // 5.
  ad.ready = true;
}

void ServerIconAD::MoreGamesClicked() {
  if (!fetchedAds.empty()) {
    ShowAdsPanel();
    if (moreGamesButton) moreGamesButton->Hide();
  } else {
    HideAdsPanel();
  }
}

void ServerIconAD::CancelMoreGames() {
  HideAdsPanel();
  if (moreGamesButton) moreGamesButton->Show();
}

void ServerIconAD::ShowAdsPanel() {
  if (AdsPanel) AdsPanel->Show();
}

void ServerIconAD::HideAdsPanel() {
  if (AdsPanel) AdsPanel->Hide();
}

void ServerIconAD::SwitchScene() {
  int target =
      engine::Scenes::ActiveIndex() == kMainMenuIndex ? kLevelSelectionIndex : kMainMenuIndex;
  if (target < engine::Engine::Current().GetBuildList().Size()) engine::Scenes::Load(target);
}

void ServerIconAD::ShowAdIcon(int index) {
  if (index < 0 || static_cast<size_t>(index) >= fetchedAds.size()) return;
  const IconAd& ad = fetchedAds[static_cast<size_t>(index)];
  auto* renderer = Object().Get<engine::SpriteRenderer>();
  if (!ad.ready || !ad.spriteRunTime || !renderer) return;
  renderer->sprite = ad.spriteRunTime;
  // Components cannot be taken off an object here, so the one box is reset and sized to the new
  // sprite instead: the same result as replacing it with a fresh box.
  auto* box = Object().Get<engine::Collider>();
  if (!box) box = &Object().Add<engine::Collider>();
  const engine::Sprite& s = *ad.spriteRunTime;
  box->SetEnabled(true);
  box->isTrigger = false;
  box->center = engine::Vec3(0.0f);
  box->size = engine::Vec3(s.width / s.pixelsPerUnit, s.height / s.pixelsPerUnit, 1.0f);
}

}  // namespace game
