#include "platform/desktop/real_time.h"

#include <algorithm>

namespace desktop {

ModalTime::Scope::~Scope() {
  const auto spent = std::chrono::steady_clock::now() - start_;
  time_.add(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count()));
}

int64_t StageTime::at(uint64_t ticks, int64_t stageNow, uint64_t modalMs, int64_t quietUntil) {
  // Time in a dialog is skipped whole: the child was not watching the screen.
  epoch_ += modalMs - modalSeen_;
  modalSeen_ = modalMs;
  int64_t now = static_cast<int64_t>(ticks - epoch_);
  const int64_t busySince = std::max(stageNow, std::min(quietUntil, now));
  if (const int64_t stall = now - busySince - kMaxCatchUpMs; stall > 0) {
    epoch_ += static_cast<uint64_t>(stall);
    now -= stall;
  }
  return now;
}

}  // namespace desktop
