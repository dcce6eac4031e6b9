/*
 * Settles a frame's queued key events into one outcome per key, over two slot arrays whose
 * counters mark the part in use. Flush, in the header, calls Settle at a key's first event, then
 * updates the held list that the next frame starts from.
 */
#include "app/key_fold.h"

#include <utility>

namespace app {

void KeyFold::Queue(Event event, std::string_view key) {
  if (queuedCount_ == queued_.size()) queued_.emplace_back();
  Queued& q = queued_[queuedCount_++];
  q.event = event;
  q.key.assign(key);  // into the slot's own buffer
}

KeyFold::Settled KeyFold::Settle(std::size_t first, bool wasHeld) const {
  const std::string& key = queued_[first].key;
  bool held = wasHeld;
  bool goesDown = false;
  for (std::size_t j = first; j < queuedCount_; ++j) {
    if (queued_[j].key != key) continue;
    switch (queued_[j].event) {
      case Event::Tap:
        goesDown = goesDown || !held;
        break;
      case Event::Down:
        goesDown = goesDown || !held;
        held = true;
        break;
      case Event::Up:
        held = false;
        break;
    }
  }
  // A held key can only go down after an Up between, so goesDown then also means a release: held,
  // Up, Down gives {true, true, true}, while held, Tap gives {false, false, true}.
  return {wasHeld && (!held || goesDown), goesDown, held};
}

bool KeyFold::SeenBefore(std::size_t index) const {
  for (std::size_t j = 0; j < index; ++j) {
    if (queued_[j].key == queued_[index].key) return true;
  }
  return false;
}

std::size_t KeyFold::FindHeld(std::string_view key) const {
  for (std::size_t j = 0; j < heldCount_; ++j) {
    if (held_[j] == key) return j;
  }
  return heldCount_;
}

void KeyFold::AddHeld(const std::string& key) {
  if (heldCount_ == held_.size()) held_.emplace_back();
  held_[heldCount_++].assign(key);
}

// The last key in use takes the freed slot, and the freed string moves out of use with its
// buffer.
void KeyFold::RemoveHeld(std::size_t index) {
  --heldCount_;
  if (index != heldCount_) std::swap(held_[index], held_[heldCount_]);
}

}  // namespace app
