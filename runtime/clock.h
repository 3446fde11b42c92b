// The virtual clock: frame ticks at 24 a second, one-shot delays and repeating timers, all in
// whole milliseconds since start. Nothing here reads the OS clock: the backend hands time in.
//
// Entries due at the same instant run in the order they were scheduled. A delay fires after the
// code that scheduled it has returned. An entry with an owner does nothing once the owner is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "runtime/handle.h"

namespace rt {

class DisplayObject;

inline constexpr int kFramesPerSecond = 24;

class Clock {
 public:
  using Callback = std::function<void()>;
  struct TimerId {
    uint64_t value = 0;
    bool operator==(const TimerId&) const = default;
  };

  int64_t now() const { return now_; }
  // At the standard rate, frame tick n (from 1) falls at floor(n * 1000 / 24) ms.
  static int64_t frameTime(uint64_t n) { return static_cast<int64_t>(n * 1000 / kFramesPerSecond); }
  uint64_t frames() const { return framesRun_; }
  int64_t nextFrameTime() const { return tickTime(framesRun_ + 1); }

  // The frame rate: 24 a second unless set otherwise, as for a device that cannot keep up. A new
  // rate counts from the tick already scheduled (or the last one run); delays keep their times.
  int framesPerSecond() const { return fps_; }
  void setFramesPerSecond(int fps);

  // Calls `fn` once, `ms` from now (negative counts as 0).
  TimerId delay(int64_t ms, Callback fn, Ref<DisplayObject> owner = {});
  // Calls `fn(tick)` every `ms` (at least 1), `count` times (0: until cancelled); ticks from 1.
  TimerId repeat(int64_t ms, int count, std::function<void(int)> fn, Ref<DisplayObject> owner = {});
  void cancel(TimerId id);
  bool pending(TimerId id) const { return live_.count(id.value) != 0; }
  size_t pendingCount() const { return live_.size(); }

  // When the next delay or timer is due (frame ticks aside); INT64_MAX when none is waiting.
  int64_t nextDue() const;

  // Runs everything due up to `until` in order; `onFrame` runs at each frame tick.
  void advanceTo(int64_t until, const std::function<void()>& onFrame);

 private:
  struct Entry {
    int64_t due = 0;
    uint64_t seq = 0;
    uint64_t id = 0;  // 0 for the frame tick
    int64_t period = 0;
    int remaining = 0;  // repeats still to run, -1 for endless
    int tick = 0;
    bool owned = false;
    Ref<DisplayObject> owner;
    std::function<void(int)> fn;
  };
  static bool later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
  void push(Entry e);
  void scheduleFrame();
  // When tick n falls at the present rate.
  int64_t tickTime(uint64_t n) const {
    return rateFrom_ + static_cast<int64_t>((n - rateFromTick_) * 1000 / static_cast<uint64_t>(fps_));
  }

  int64_t now_ = 0;
  uint64_t seq_ = 0;
  uint64_t nextId_ = 1;
  uint64_t framesRun_ = 0;
  bool frameScheduled_ = false;
  int fps_ = kFramesPerSecond;
  uint64_t rateFromTick_ = 0;  // the rate counts from this tick, which falls at `rateFrom_`
  int64_t rateFrom_ = 0;
  std::vector<Entry> heap_;
  std::unordered_set<uint64_t> live_;
};

}  // namespace rt
