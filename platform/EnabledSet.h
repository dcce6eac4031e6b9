#pragma once
// The behaviours of one class that are active and enabled, in the order they became so, for the
// stand-ins that look each other up every frame (characters, enemies, solid boxes). A behaviour
// joins in OnEnabled and leaves in OnDisabled and in its destructor, so the set never names one
// that has gone.

#include <algorithm>
#include <vector>

namespace platform {

template <class T>
class EnabledSet {
 public:
  static void Join(T& item) {
    std::vector<T*>& items = Mutable();
    if (std::find(items.begin(), items.end(), &item) == items.end()) items.push_back(&item);
  }
  static void Leave(T& item) { std::erase(Mutable(), &item); }
  static const std::vector<T*>& Items() { return Mutable(); }

 private:
  static std::vector<T*>& Mutable() {
    static std::vector<T*> items;
    return items;
  }
};

}  // namespace platform
