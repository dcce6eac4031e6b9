#pragma once
// A member that a copy of its owner does not inherit: the copy holds a default-made value. For a
// behaviour's run-time state and cached handles, since a copied behaviour starts a fresh life
// (engine/behaviour.h) and must not follow its original's character, target or timers.

namespace platform {

template <class T>
struct FreshOnCopy : T {
  FreshOnCopy() = default;
  FreshOnCopy(const FreshOnCopy&) : T() {}
  FreshOnCopy& operator=(const FreshOnCopy&) {
    static_cast<T&>(*this) = T();
    return *this;
  }
};

}  // namespace platform
