#pragma once
// Shared state of the layers built on the engine (what the live world's stand-ins keep about
// each other: the crowd of enemies, say), owned by the running engine: made on first use, and
// gone with the engine, after every object has left the world. A leaf finds its service through
// Services::Current().Get<T>(), so nothing of it is process-wide and a second engine in the
// same process starts with none of the first's.
//
// T must be default-constructible. Services are destroyed in the reverse order of their making.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/engine_unit.h"
#include "engine/type_key.h"

namespace engine {

class Services : public EngineUnit<Services> {
 public:
  Services() = default;
  ~Services() {
    // A service going may look others up: none finds it, nor one gone before it.
    while (!held_.empty()) {
      slots_ = {};
      held_.pop_back();
    }
  }

  template <class T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    held_.emplace_back(KeyOf<T>(), std::make_unique<Holder<T>>());
    T& made = static_cast<Holder<T>&>(*held_.back().second).value;
    slots_[SlotOf(KeyOf<T>())] = {KeyOf<T>(), &made};
    return made;
  }
  // The service when it has been made, else nullptr (for leaves leaving as the engine goes).
  template <class T>
  T* Find() {
    const TypeKey key = KeyOf<T>();
    // The stand-ins look services up many times a frame: a slot per key remembers the last
    // service found there, and the list is searched only when the slot holds another.
    Slot& slot = slots_[SlotOf(key)];
    if (slot.key == key) return static_cast<T*>(slot.value);
    for (auto& [k, p] : held_) {
      if (k == key) {
        T* found = &static_cast<Holder<T>&>(*p).value;
        slot = {key, found};
        return found;
      }
    }
    return nullptr;
  }

 private:
  struct Slot {
    TypeKey key = nullptr;
    void* value = nullptr;
  };
  static size_t SlotOf(TypeKey key) {
    return static_cast<size_t>(reinterpret_cast<std::uintptr_t>(key)) % kSlots;
  }
  static constexpr size_t kSlots = 32;
  std::array<Slot, kSlots> slots_{};

  struct Base {
    virtual ~Base() = default;
  };
  template <class T>
  struct Holder : Base {
    T value;
  };
  std::vector<std::pair<TypeKey, std::unique_ptr<Base>>> held_;
};

}  // namespace engine
