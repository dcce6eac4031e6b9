#include "scenes/main_menu_promo.h"

#include <string>

#include "engine/ui.h"
#include "game/core/GameSettings.h"
#include "game/promo/ServerIconAD.h"
#include "game/promo/VyIconAds.h"
#include "scenes/indexed_name.h"

namespace scenes {

namespace {
// The main menu's layout places four slots by the same names, so a change here needs one there.
constexpr int kIconSlots = 4;
}  // namespace

void AddPromoObjects(engine::Scene& scene) {
  engine::SceneObject& root = scene.Create("ServerIconAD");
  root.Add<engine::Canvas>();
  auto& ads = root.Add<game::ServerIconAD>();
  ads.fetchURL = game::GameSettings::PromoListUrl();

  engine::SceneObject& panel = scene.Create("ServerIconAD.AdsPanel", &root);
  // Closed until "More games" opens it: a slot the fetch reveals gets its first activation, and
  // starts polling for its icon, when the panel first opens.
  panel.Hide();
  ads.AdsPanel = panel;
  for (int i = 0; i < kIconSlots; ++i) {
    engine::SceneObject& slot = scene.Create(Indexed("ServerIconAD.iconsPlacements", i), &panel);
    slot.Hide();  // revealed by the fetch, one per record
    slot.Add<engine::Image>();
    slot.Add<engine::Button>();
    slot.Add<game::VyIconAds>().indexOfAd = i;
    ads.iconsPlacements.emplace_back(slot);
  }
  scene.Create("ServerIconAD.CancelMoreGames", &panel)
      .Add<engine::Button>()
      .AddListener(engine::Listener::Bound(ads, "CancelMoreGames"));

  engine::SceneObject& more = scene.Create("ServerIconAD.moreGamesButton", &root);
  more.Add<engine::Button>().AddListener(engine::Listener::Bound(ads, "MoreGamesClicked"));
  ads.moreGamesButton = more;
}

}  // namespace scenes
