#pragma once
// Records shared by reference between lists: each list entry holding an id counts as one
// reference, and a record whose last reference goes returns its slot for reuse. Slots and the free
// list only grow, so a pool that has reached its largest size allocates nothing.

#include <cassert>
#include <cstdint>
#include <vector>

namespace game {

template <class T>
class RecordPool {
 public:
  using Id = std::uint32_t;

  // A new record with no reference yet; the caller takes one at once.
  Id Make(const T& value) {
    Id id;
    if (!free_.empty()) {
      id = free_.back();
      free_.pop_back();
      slots_[id] = Slot{value, 0};
    } else {
      id = static_cast<Id>(slots_.size());
      slots_.push_back(Slot{value, 0});
      // The free list can hold every slot, so releasing never allocates.
      if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
    }
    return id;
  }
  void Retain(Id id) { ++slots_[id].refs; }
  void Release(Id id) {
    assert(slots_[id].refs > 0);
    if (--slots_[id].refs == 0) free_.push_back(id);
  }

  T& operator[](Id id) { return slots_[id].value; }
  const T& operator[](Id id) const { return slots_[id].value; }
  // Records that some list still refers to.
  size_t Live() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    T value;
    std::uint32_t refs;
  };
  std::vector<Slot> slots_;
  std::vector<Id> free_;
};

}  // namespace game
