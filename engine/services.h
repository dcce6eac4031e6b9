#pragma once
// Shared state of the layers built on the engine (what the live world's stand-ins keep about
// each other: the crowd of enemies, say), owned by the running engine: made on first use, and
// gone with the engine, after every object has left the world. A leaf finds its service through
// Services::Current().Get<T>(), so nothing of it is process-wide and a second engine in the
// same process starts with none of the first's.
//
// T must be default-constructible. Services are destroyed in the reverse order of their making.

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
    while (!held_.empty()) held_.pop_back();
  }

  template <class T>
  T& Get() {
    const TypeKey key = KeyOf<T>();
    // Few services, looked up by their users once a frame at most: a short list beats a map.
    for (auto& [k, p] : held_) {
      if (k == key) return static_cast<Holder<T>&>(*p).value;
    }
    held_.emplace_back(key, std::make_unique<Holder<T>>());
    return static_cast<Holder<T>&>(*held_.back().second).value;
  }
  // The service when it has been made, else nullptr (for leaves leaving as the engine goes).
  template <class T>
  T* Find() {
    const TypeKey key = KeyOf<T>();
    for (auto& [k, p] : held_) {
      if (k == key) return &static_cast<Holder<T>&>(*p).value;
    }
    return nullptr;
  }

 private:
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
