// The stage's time on the desktop: real milliseconds since the start, less the time the app spent
// waiting on a modal dialog and less long stalls, so that neither is played back as frames.
#pragma once

#include <chrono>
#include <cstdint>

namespace desktop {

// After a stall longer than this (the machine slept, the process was stopped) the screen goes
// on from where it stood instead of racing through every frame it missed.
inline constexpr int64_t kMaxCatchUpMs = 1000;

// Adds up the real time spent inside modal dialogs. A Scope counts its own lifetime.
class ModalTime {
 public:
  class Scope {
   public:
    explicit Scope(ModalTime& time) : time_(time), start_(std::chrono::steady_clock::now()) {}
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ModalTime& time_;
    std::chrono::steady_clock::time_point start_;
  };

  uint64_t totalMs() const { return totalMs_; }
  void add(uint64_t ms) { totalMs_ += ms; }

 private:
  uint64_t totalMs_ = 0;
};

// Maps a real clock in milliseconds (any origin) to the stage's time since the start.
class StageTime {
 public:
  explicit StageTime(uint64_t startTicks) : epoch_(startTicks) {}

  // The stage's time at `ticks`, given the stage's time now, the total time spent in modal
  // dialogs so far, and the stage's time until which nothing on it changes: sleeping through
  // that quiet time is no stall.
  int64_t at(uint64_t ticks, int64_t stageNow, uint64_t modalMs, int64_t quietUntil = 0);

 private:
  uint64_t epoch_;
  uint64_t modalSeen_ = 0;
};

}  // namespace desktop
