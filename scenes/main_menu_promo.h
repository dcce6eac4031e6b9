#pragma once
// The cross-promotion objects of the main menu, kept apart from the rest of its scene data.

#include "engine/scene.h"

namespace scenes {

// Adds the persistent `ServerIconAD` object: the icon panel "ServerIconAD.AdsPanel" (shown) with
// four hidden slots "ServerIconAD.iconsPlacements[0]" … "[3]" (each an image, a button and a
// `VyIconAds` for the record of its own index) and the close button
// "ServerIconAD.CancelMoreGames", and "ServerIconAD.moreGamesButton" (shown) that opens the panel.
// The list address is the `promoListUrl` setting.
void AddPromoObjects(engine::Scene& scene);

}  // namespace scenes
