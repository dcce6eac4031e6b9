#pragma once
// Published named operations: what scene data, buttons, delayed calls and the scenario runner may
// call on a behaviour, by name. Each behaviour class lists them once in Publish().

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
class SceneObject;

class Operations {
 public:
  enum class Argument { None, Int, Object };

  template <class T>
  void Add(std::string name, void (T::*fn)()) {
    entries_.push_back({std::move(name), Argument::None,
                        [fn](Behaviour& b, int, SceneObject*) { (static_cast<T&>(b).*fn)(); }});
  }
  template <class T>
  void Add(std::string name, void (T::*fn)(int)) {
    entries_.push_back({std::move(name), Argument::Int,
                        [fn](Behaviour& b, int v, SceneObject*) { (static_cast<T&>(b).*fn)(v); }});
  }
  template <class T>
  void Add(std::string name, void (T::*fn)(SceneObject*)) {
    entries_.push_back({std::move(name), Argument::Object,
                        [fn](Behaviour& b, int, SceneObject* o) { (static_cast<T&>(b).*fn)(o); }});
  }

  struct Entry {
    std::string name;
    Argument argument;
    std::function<void(Behaviour&, int, SceneObject*)> fn;
  };
  const Entry* Find(std::string_view name) const {
    for (auto& e : entries_) {
      if (e.name == name) return &e;
    }
    return nullptr;
  }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
