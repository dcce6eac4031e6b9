#pragma once
// The persistent cross-promotion object: fetches the icon list once per run, downloads the icons
// of the records it keeps, activates one slot per record and toggles the icon panel. The first
// instance survives every scene load; a copy brought by a later load removes itself at once.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "game/promo/IconAd.h"

namespace game {

class ServerIconAD : public engine::Behaviour {
 public:
  // Image downloads in flight at once; the others wait their turn. Each may hold a large picture
  // until it is handed over, so a long list must not have them all in memory together.
  static constexpr int kMaxImagesInFlight = 4;
  // Largest icon side kept; a bigger picture counts as a failed download.
  static constexpr int kMaxIconSide = 512;

  // Designer-set.
  std::string fetchURL;  // the list address (a setting); empty: no list is fetched
  engine::Ref<engine::SceneObject> AdsPanel;
  std::vector<engine::Ref<engine::SceneObject>> iconsPlacements;
  engine::Ref<engine::SceneObject> moreGamesButton;

  // Offline retry delay, growing to 10 s; also the slots' polling interval.
  int waitTime = 1;
  // The records kept, in server order.
  std::vector<IconAd> fetchedAds;
  // True once a server response has been handled.
  bool adsFetched = false;

  // The one live instance. A weak handle: it reads empty once the instance is destroyed, at the
  // latest with its engine, so the next engine's first instance is the first of its run.
  static inline engine::Ref<ServerIconAD> serverAdInstance;

  void OnFirstActivation() override;
  void OnStart() override;
  void Publish(engine::Operations& ops) override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

  void MoreGamesClicked();
  void CancelMoreGames();
  void ShowAdsPanel();
  void HideAdsPanel();
  void SwitchScene();
  void ShowAdIcon(int index);

 private:
  // Waits `delaySeconds` (none: at once), then asks for the list.
  engine::Routine FetchRoutine(std::string url, int delaySeconds);
  engine::Routine ImageRoutine(size_t index);
  // The delay before the next try after a failed list request (see FetchRoutine).
  int NextFailureDelay();

  int imagesInFlight_ = 0;
  int failedRequests_ = 0;  // failed list requests in a row
};

}  // namespace game
