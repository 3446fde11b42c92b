// What the plays of the levels on the phase engine share: the phases played in turn, as the
// phase counter names them (0 the bin step, then the tool phases), the next button, and what a
// child does with a tool from the panel. A level's play names its carried tool and plays each
// phase from the moment its first control is offered to its end.
#pragma once

#include <string>

#include "tests/games/level_play.h"

namespace games::testing {

class PhasePlay : public virtual LevelPlay {
 protected:
  // `phases`: the bin step and the tool phases, counted.
  PhasePlay(const char* carriedTool, int phases) : carriedTool_(carriedTool), phases_(phases) {}
  virtual ~PhasePlay() = default;

  virtual void playPhase(int phase) = 0;
  // Plays the phases from `first` up to the one before `end`, stopping at the first failure.
  void playPhases(int first, int end) {
    for (int p = first; p < end && !::testing::Test::HasFailure(); ++p) playPhase(p);
  }
  void playUpTo(int phase) { playPhases(0, phase); }
  // From the level's entry to its well-done panel, waiting for the next button.
  void playToWellDone() {
    playPhases(0, phases_);
    waitLive("nxt002");
  }
  // The next button of the well-done panel.
  void leaveLevel() { pressOffered("nxt002", true); }

  // ---- what a child does with a tool ----

  // A press on the offered tool button and the finger lifted: the tool stays in hand.
  bool takeTool(const std::string& button) {
    if (!waitLive(button)) return false;
    pressOffered(button, false);
    letGo();
    return true;
  }
  int carriedFrame() { return frameOf(carriedTool_); }
  bool waitCarried(int frame) {
    return waitUntil([&] { return carriedFrame() == frame; }, "the carried tool on frame " + std::to_string(frame));
  }
  // The tool in hand carried to the zone with the finger down, and let go there.
  void carryTo(const std::string& zone) {
    driver->pointer(headless::PointerAction::Down, driver->stage().pointer());
    dropOn(zone);
  }
  // Rubs a spot that is clean on frame 100.
  void rubClean(const std::string& spot) {
    scrubUntil(spot, [&] { return frameOf(spot) >= 100; });
  }
  // Rubs until the task lets the tool go.
  void rubUntilLetGo(const std::string& zone) {
    scrubUntil(zone, [&] { return carriedFrame() == 1; });
  }

 private:
  std::string carriedTool_;
  int phases_;
};

}  // namespace games::testing
