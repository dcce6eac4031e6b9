#include "engine/scheduler.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/clock.h"
#include "engine/math.h"

namespace engine {

struct Scheduler::RoutineSlot {
  Routine::Handle handle;
  Behaviour* owner = nullptr;  // ended before the owner goes, so never dangling while in use
  std::uint64_t order = 0;     // start order: routines resume in it whatever they wait for
  bool ended = false;
  bool running = false;
  bool resumed = false;  // resumed in the current pass: it leaves its queue after the pass
};

namespace {
size_t QueueOf(WaitKind kind) { return static_cast<size_t>(kind); }
constexpr auto kEarlierStart = [](const auto* a, const auto* b) { return a->order < b->order; };
}  // namespace

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  // Routines first: their frames may refer to behaviours.
  for (auto& r : slots_) {
    if (r->handle) r->handle.destroy();
  }
  for (auto& q : waiting_) q.clear();
  finished_.clear();
  slots_.clear();
  freeSlots_.clear();
  calls_.clear();
}

// ---- Routines -------------------------------------------------------------------------------
//
// Every routine that has not been freed stands in exactly one queue, the one of the kind of wait
// it is in, in start order. A pass takes the routines whose wait is over from the queues it serves,
// resumes them in start order (so the order is the same as one list scanned in start order), and
// only after the pass moves each resumed routine to the queue of its new wait. Frames are freed
// only when something ended, and never from inside a pass.

void Scheduler::StartRoutine(Behaviour& owner, Routine routine) {
  // Slots are reused: starting routines during play allocates nothing once warm.
  RoutineSlot* s;
  if (freeSlots_.empty()) {
    slots_.push_back(std::make_unique<RoutineSlot>());
    s = slots_.back().get();
  } else {
    s = freeSlots_.back();
    freeSlots_.pop_back();
    *s = RoutineSlot{};
  }
  s->handle = routine.Release();
  s->owner = &owner;
  s->order = ++routineOrder_;
  // In the queue of no wait while it first runs, so that ending its owner's routines finds it.
  auto& none = waiting_[QueueOf(WaitKind::None)];
  none.push_back(s);
  // Runs at once up to its first wait.
  s->running = true;
  s->handle.resume();
  s->running = false;
  if (s->handle.done() || s->ended) {
    routinesEnded_ = true;
    return;  // stays until the next free, as a finished routine always has
  }
  WaitKind kind = s->handle.promise().wait;
  if (kind == WaitKind::None) return;
  // Routines it started meanwhile stand after it in start order, here and in the other queues.
  none.erase(std::find(none.rbegin(), none.rend(), s).base() - 1);
  auto& q = waiting_[QueueOf(kind)];
  q.insert(std::upper_bound(q.begin(), q.end(), s, kEarlierStart), s);
}

void Scheduler::EndRoutines(Behaviour& owner) {
  for (auto& q : waiting_) {
    for (RoutineSlot* s : q) {
      if (s->owner == &owner && !s->ended) {
        s->ended = true;
        routinesEnded_ = true;
      }
    }
  }
}

size_t Scheduler::RunningRoutines() const {
  size_t n = 0;
  for (auto& q : waiting_) {
    for (const RoutineSlot* s : q) n += (!s->ended && !s->handle.done()) ? 1 : 0;
  }
  return n;
}

void Scheduler::RunRoutines(bool frameEnd) {
  // Routines started or ended during this pass are taken up in the next: the pass works on the
  // routines ready when it begins. Only an operation can become done during the pass, so those
  // waits are read again as each routine's turn comes, as a scan of every routine would.
  ready_.clear();
  int queuesTaken = 0;
  auto take = [this, &queuesTaken](WaitKind kind, auto ready) {
    const auto& q = waiting_[QueueOf(kind)];
    if (q.empty()) return;
    size_t before = ready_.size(), n = before;
    ready_.resize(before + q.size());
    for (RoutineSlot* s : q) {
      if (!s->ended && !s->running && ready(s->handle.promise())) ready_[n++] = s;
    }
    ready_.resize(n);
    if (n > before) ++queuesTaken;
  };
  if (frameEnd) {
    take(WaitKind::FrameEnd, [](const RoutinePromise&) { return true; });
  } else {
    const double scaled = clock_.Time(), real = clock_.RealTime();
    const std::uint64_t frame = clock_.Frame();
    take(WaitKind::None, [](const RoutinePromise&) { return true; });
    take(WaitKind::Scaled,
         [scaled](const RoutinePromise& p) { return TimeReached(scaled, p.until); });
    take(WaitKind::Real, [real](const RoutinePromise& p) { return TimeReached(real, p.until); });
    take(WaitKind::NextFrame, [frame](const RoutinePromise& p) { return frame > p.frame; });
    take(WaitKind::Operation, [](const RoutinePromise&) { return true; });
  }
  if (ready_.empty()) {
    FreeEndedRoutines();
    return;
  }
  if (queuesTaken > 1) std::sort(ready_.begin(), ready_.end(), kEarlierStart);

  ++routinePasses_;
  for (size_t i = 0; i < ready_.size(); ++i) {
    RoutineSlot* s = ready_[i];
    if (s->ended || s->handle.done()) continue;
    auto& p = s->handle.promise();
    if (p.wait == WaitKind::Operation && p.operation && !p.operation->IsDone()) continue;
    p.wait = WaitKind::None;
    p.operation.reset();
    s->resumed = true;
    s->running = true;
    s->handle.resume();
    s->running = false;
  }
  --routinePasses_;

  // The resumed routines leave their queues and join the queue of their new wait, each queue
  // kept in start order; those that finished or were ended wait to be freed.
  for (auto& q : waiting_) std::erase_if(q, [](const RoutineSlot* s) { return s->resumed; });
  for (RoutineSlot* s : ready_) {
    if (!s->resumed) continue;
    s->resumed = false;
    if (s->ended || s->handle.done()) {
      finished_.push_back(s);
      routinesEnded_ = true;
    } else {
      incoming_[QueueOf(s->handle.promise().wait)].push_back(s);
    }
  }
  for (size_t k = 0; k < waiting_.size(); ++k) {
    if (incoming_[k].empty()) continue;
    if (waiting_[k].empty()) {
      waiting_[k].swap(incoming_[k]);
      continue;
    }
    merged_.resize(waiting_[k].size() + incoming_[k].size());
    std::merge(waiting_[k].begin(), waiting_[k].end(), incoming_[k].begin(), incoming_[k].end(),
               merged_.begin(), kEarlierStart);
    waiting_[k].swap(merged_);
    incoming_[k].clear();
  }
  FreeEndedRoutines();
}

void Scheduler::FreeEndedRoutines() {
  // Frames are freed only with control back in the scheduler, never from inside a pass.
  if (routinePasses_ > 0 || !routinesEnded_) return;
  routinesEnded_ = false;
  auto gone = [](const RoutineSlot* s) { return !s->running && (s->ended || s->handle.done()); };
  for (auto& q : waiting_) {
    for (RoutineSlot* s : q) {
      if (gone(s)) finished_.push_back(s);
    }
    std::erase_if(q, gone);
  }
  // A routine still running (freed from inside its own first run) is taken up next time.
  size_t kept = 0;
  for (RoutineSlot* s : finished_) {
    if (s->running) {
      finished_[kept++] = s;
      routinesEnded_ = true;
    } else {
      dying_.push_back(s);
    }
  }
  finished_.resize(kept);
  // In start order, as one list scanned from the front frees them.
  std::sort(dying_.begin(), dying_.end(), kEarlierStart);
  for (RoutineSlot* s : dying_) {
    dyingFrames_.push_back(std::exchange(s->handle, {}));
    freeSlots_.push_back(s);
  }
  dying_.clear();
  // Destroyed once out of the queues: a frame's locals may reach the engine as they go.
  for (size_t i = 0; i < dyingFrames_.size(); ++i) dyingFrames_[i].destroy();
  dyingFrames_.clear();
}

// ---- Delayed calls --------------------------------------------------------------------------

void Scheduler::CallLater(Behaviour& owner, std::string_view op, double seconds) {
  calls_.push_back(
      DelayedCall{Ref<Behaviour>(owner), std::string(op), clock_.Time() + seconds, false});
}

void Scheduler::CancelCalls(Behaviour& owner, std::string_view op) {
  for (auto& c : calls_) {
    if (c.owner == &owner && (op.empty() || c.op == op)) c.cancelled = true;
  }
}

bool Scheduler::IsCallPending(const Behaviour& owner, std::string_view op) const {
  for (auto& c : calls_) {
    if (c.owner == &owner && !c.cancelled && (op.empty() || c.op == op)) return true;
  }
  return false;
}

void Scheduler::RunDelayedCalls() {
  if (clock_.Scale() == 0) return;
  size_t n = calls_.size();
  bool fired = false;
  for (size_t i = 0; i < n; ++i) {
    if (calls_[i].cancelled || !TimeReached(clock_.Time(), calls_[i].due)) continue;
    calls_[i].cancelled = true;
    fired = true;
    Behaviour* b = calls_[i].owner.get();
    firingOp_.assign(calls_[i].op);  // the list may grow during the call; reuses its memory
    if (b) b->CallOperation(firingOp_);
  }
  if (fired) {
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
  }
}

void Scheduler::DropDeadCalls() {
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled || !c.owner; });
}

}  // namespace engine
