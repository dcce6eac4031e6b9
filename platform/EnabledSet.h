#pragma once
// The behaviours of one class that are active and enabled, in the order they became so, for the
// stand-ins that look each other up every frame (characters, solid boxes). A behaviour joins in
// OnEnabled and leaves in OnDisabled and in its destructor, so the set never names one that has
// gone. The set is an engine service: each engine keeps its own, made on the first join and gone
// with the engine (after every object), so nothing of one engine's world reaches the next.

#include <algorithm>
#include <vector>

#include "engine/services.h"

namespace platform {

template <class T>
class EnabledSet {
 public:
  // Needs a running engine: behaviours become enabled only in one.
  static void Join(T& item) {
    std::vector<T*>& items = engine::Services::Current().Get<EnabledSet>().items_;
    if (std::find(items.begin(), items.end(), &item) == items.end()) items.push_back(&item);
  }
  static void Leave(T& item) {
    if (EnabledSet* set = Find()) std::erase(set->items_, &item);
  }
  // Empty when no engine runs.
  static const std::vector<T*>& Items() {
    static const std::vector<T*> none;
    const EnabledSet* set = Find();
    return set ? set->items_ : none;
  }

 private:
  static EnabledSet* Find() {
    engine::Services* services = engine::Services::Running();
    return services ? services->Find<EnabledSet>() : nullptr;
  }
  std::vector<T*> items_;
};

}  // namespace platform
