#pragma once
// Folds the key events given between two frames into the engine's input. The input takes a
// frame's releases before its presses, so the events are first settled per key, in their order,
// and each key then gets at most one release and one press or hold:
//   - a key that goes down and ends the frame up (a tap, or down then up) is pressed: down for
//     that one frame only;
//   - a key that goes down and stays down is held until a later frame releases it;
//   - a key held from before that goes up is released; up then down again is a release and a new
//     hold (or press, when it ends up again);
//   - going down while already held, or up while not held, changes nothing.
// Used by the scenario runner (`key`, `hold`, `release`) and the window (key down, key up).
//
//   KeyFold keys;
//   keys.Queue(KeyFold::Event::Down, "W");  // as events arrive
//   keys.Flush(engine.Input());             // just before the frame
//
// Once its buffers have grown to the longest frame's events and key names, queueing and flushing
// allocate nothing.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class KeyFold {
 public:
  enum class Event {
    Tap,   // down and up again within the frame; a tap of a held key changes nothing
    Down,  // goes down and stays down
    Up,    // comes up
  };

  // One event, after those queued before it since the last Flush.
  void Queue(Event event, std::string_view key);

  // Settles the queued events and hands them to `input`, then forgets them. `Input` is
  // engine::InputState, or anything with its ReleaseKey, HoldKey and PressKey (a test's record).
  template <class Input>
  void Flush(Input& input);

  // Whether `key` is down after the events flushed so far.
  bool Held(std::string_view key) const { return FindHeld(key) != heldCount_; }

 private:
  struct Queued {
    Event event;
    std::string key;
  };
  struct Settled {
    bool release;   // it was held and comes up (for good, or to go down anew)
    bool goesDown;  // it goes down in the frame
    bool held;      // it is down when the frame's events are over
  };
  // How the queued events from `first` (a key's first event of the frame) on leave that key.
  Settled Settle(std::size_t first, bool wasHeld) const;
  bool SeenBefore(std::size_t index) const;
  std::size_t FindHeld(std::string_view key) const;  // heldCount_ when not held
  void AddHeld(const std::string& key);
  void RemoveHeld(std::size_t index);

  // Slots are kept when forgotten so that their strings' buffers serve again: only the first
  // queuedCount_ and heldCount_ are in use.
  std::vector<Queued> queued_;
  std::size_t queuedCount_ = 0;
  std::vector<std::string> held_;  // in no particular order
  std::size_t heldCount_ = 0;
};

template <class Input>
void KeyFold::Flush(Input& input) {
  for (std::size_t i = 0; i < queuedCount_; ++i) {
    if (SeenBefore(i)) continue;
    const std::string& key = queued_[i].key;
    const std::size_t heldAt = FindHeld(key);
    const bool wasHeld = heldAt != heldCount_;
    const Settled s = Settle(i, wasHeld);
    if (s.release) input.ReleaseKey(key);
    if (s.goesDown) {
      if (s.held) {
        input.HoldKey(key);
      } else {
        input.PressKey(key);
      }
    }
    if (s.held && !wasHeld) AddHeld(key);
    if (!s.held && wasHeld) RemoveHeld(heldAt);
  }
  queuedCount_ = 0;
}

}  // namespace app
