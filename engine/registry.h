#pragma once
// The components of one kind that are in the world, in the order they joined. Components keep it
// themselves: they join in OnAttached and leave in OnDetached, so a registry never names a
// component that has gone. The frame loop walks it by index, because a call it makes may add to it.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/engine_unit.h"

namespace engine {

template <class T>
class Registry : public EngineUnit<Registry<T>> {
 public:
  void Join(T& item) { items_.push_back(&item); }
  void Leave(T& item) { std::erase(items_, &item); }

  size_t Size() const { return items_.size(); }
  T* operator[](size_t i) const { return items_[i]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T*> items_;
};

}  // namespace engine
