/*
 * Runs frame ticks, delays and repeating timers from one heap ordered by due time, then by
 * scheduling order. The set of live ids decides what is pending: cancelling only erases the id,
 * and the heap entry is discarded when it comes up. Time steps from entry to entry, so work a
 * callback schedules within the limit runs in the same advanceTo.
 */
#include "runtime/clock.h"

#include <algorithm>
#include <limits>

#include "runtime/display.h"

namespace rt {

void Clock::push(Entry e) {
  e.seq = seq_++;
  heap_.push_back(std::move(e));
  std::push_heap(heap_.begin(), heap_.end(), later);
}

void Clock::scheduleFrame() {
  Entry e;
  e.due = nextFrameTime();
  e.id = 0;
  push(std::move(e));
  frameScheduled_ = true;
}

Clock::TimerId Clock::delay(int64_t ms, Callback fn, Ref<DisplayObject> owner) {
  Entry e;
  e.due = now_ + std::max<int64_t>(ms, 0);
  e.id = nextId_++;
  e.remaining = 0;
  // Kept apart from the reference, since an owner that has gone would otherwise look like none
  // given.
  e.owned = static_cast<bool>(owner);
  e.owner = owner;
  e.fn = [fn = std::move(fn)](int) { fn(); };
  live_.insert(e.id);
  const TimerId id{e.id};
  push(std::move(e));
  return id;
}

Clock::TimerId Clock::repeat(int64_t ms, int count, std::function<void(int)> fn,
                             Ref<DisplayObject> owner) {
  Entry e;
  // A period of 0 would let an endless timer hold advanceTo at one instant forever.
  e.period = std::max<int64_t>(ms, 1);
  e.due = now_ + e.period;
  e.id = nextId_++;
  // Counts the runs after the next one: 3 is stored as 2, and the run that finds 0 is the last.
  e.remaining = count <= 0 ? -1 : count - 1;
  e.owned = static_cast<bool>(owner);
  e.owner = owner;
  e.fn = std::move(fn);
  live_.insert(e.id);
  const TimerId id{e.id};
  push(std::move(e));
  return id;
}

void Clock::setFramesPerSecond(int fps) {
  const uint64_t from = framesRun_ + (frameScheduled_ ? 1 : 0);
  // Must be worked out at the old rate. With tick 1 scheduled at 41 ms, a change to 10 a second
  // puts tick 2 at 141 ms.
  rateFrom_ = tickTime(from);
  rateFromTick_ = from;
  fps_ = std::clamp(fps, 1, 1000);
}

void Clock::cancel(TimerId id) { live_.erase(id.value); }

int64_t Clock::nextDue() const {
  int64_t due = std::numeric_limits<int64_t>::max();
  for (const Entry& e : heap_) {
    const bool waiting = e.id != 0 && live_.count(e.id) != 0 && !(e.owned && !e.owner);
    if (waiting) due = std::min(due, e.due);
  }
  return due;
}

void Clock::advanceTo(int64_t until, const std::function<void()>& onFrame) {
  if (!frameScheduled_) scheduleFrame();
  while (!heap_.empty() && heap_.front().due <= until) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    Entry e = std::move(heap_.back());
    heap_.pop_back();
    now_ = std::max(now_, e.due);
    if (e.id == 0) {
      ++framesRun_;
      scheduleFrame();
      if (onFrame) onFrame();
      continue;
    }
    if (live_.count(e.id) == 0) continue;  // cancelled
    if (e.owned && !e.owner) {
      live_.erase(e.id);
      continue;
    }
    ++e.tick;
    if (e.remaining == 0) {
      live_.erase(e.id);
      e.fn(e.tick);
      continue;
    }
    // Reschedule before running, so that the callback may cancel its own timer.
    if (e.remaining > 0) --e.remaining;
    Entry next = e;
    // Counted from the due time, not from now, so repeats do not drift.
    next.due = e.due + e.period;
    push(std::move(next));
    e.fn(e.tick);
  }
  now_ = std::max(now_, until);
}

}  // namespace rt
