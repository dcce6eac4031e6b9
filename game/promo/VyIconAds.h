#pragma once
// One icon slot: once the fetch has activated it, it polls until its record's icon is ready,
// shows it on its button and opens the advertised app's store page when tapped. The slot's object
// carries an image and a button.

#include <memory>

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace game {

class IconAd;

class VyIconAds : public engine::Behaviour {
 public:
  int indexOfAd = 0;  // designer-set: which entry of the fetched records this slot shows
  bool showingAd = false;

  void OnFirstActivation() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Publish(engine::Operations& ops) override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

  void ShowAdIcon();
  void onclick();

 private:
  engine::Routine WaitForAdsToBeFetched();
  void StartPolling();
  // This slot's record, or null when the live instance has none at `indexOfAd`.
  const IconAd* Record() const;

  bool polling_ = false;     // a poll is pending
  bool resumePoll_ = false;  // the pending poll ended because the slot was hidden
  bool listening_ = false;   // `onclick` is on the button
};

}  // namespace game
