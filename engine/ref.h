#pragma once
// Weak handles to scene objects and their components. A handle to something destroyed reads as
// empty: it never dangles, and a destroyed target is empty from the moment its destruction takes
// effect, even while its memory is still held until the end of the frame.

#include <cassert>
#include <memory>
#include <type_traits>

namespace engine {

class SceneObject;
class Component;

bool IsGone(const SceneObject& o);
bool IsGone(const Component& c);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : weak_(other.Weak()) {}

  void Reset(T* target = nullptr) {
    if (!target) {
      weak_.reset();
      return;
    }
    weak_ = std::static_pointer_cast<T>(target->shared_from_this());
  }

  T* get() const {
    std::shared_ptr<T> p = weak_.lock();
    if (!p || IsGone(*p)) return nullptr;
    return p.get();
  }
  T* operator->() const {
    T* p = get();
    assert(p && "empty handle used");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  const std::weak_ptr<T>& Weak() const { return weak_; }

 private:
  std::weak_ptr<T> weak_;
};

}  // namespace engine
