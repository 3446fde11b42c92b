#include "platform/desktop/real_time.h"

namespace desktop {

ModalTime::Scope::~Scope() {
  const auto spent = std::chrono::steady_clock::now() - start_;
  time_.add(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count()));
}

int64_t StageTime::at(uint64_t ticks, int64_t stageNow, uint64_t modalMs) {
  // Time in a dialog is skipped whole: the child was not watching the screen.
  epoch_ += modalMs - modalSeen_;
  modalSeen_ = modalMs;
  int64_t now = static_cast<int64_t>(ticks - epoch_);
  if (const int64_t stall = now - stageNow - kMaxCatchUpMs; stall > 0) {
    epoch_ += static_cast<uint64_t>(stall);
    now -= stall;
  }
  return now;
}

}  // namespace desktop
