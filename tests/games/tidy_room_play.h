// Plays the dog-house tidy-room level as a child does, task by task, through pointer input alone:
// the rubbish into the bin, the things back to their places, the door, the eight icons and the
// four tools put back, to the well-done panel. Shared by the level's tests and the whole-game
// play-through (a virtual base, so that one fixture can play several levels).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tests/games/level_play.h"

namespace games::testing {

class TidyRoomPlay : public virtual LevelPlay {
 protected:
  // The tasks in the order the level offers them.
  enum Task { kBin, kThings, kDoor, kIcons, kPutBack, kTaskCount };
  // The icons: name, carried frame, and for a pour its pour clip, for a scrub its spot.
  struct IconPlay {
    const char* name;
    int carried;
    const char* pour;  // a pour icon: its clip; null for a scrub
    const char* spot;  // a scrub icon: its dirt spot
  };
  static constexpr IconPlay kIconPlays[8] = {
      {"ic01", 16, nullptr, "dust01"}, {"ic02", 17, nullptr, "dust02"}, {"ic03", 18, "liq011", nullptr},
      {"ic04", 19, nullptr, "dust03"}, {"ic05", 20, "liq012", nullptr}, {"ic06", 21, nullptr, "dust04"},
      {"ic07", 22, "liq013", nullptr}, {"ic08", 23, nullptr, "dust05"},
  };

  int carried() { return frameOf("dragMc"); }
  double roomScale() { return clipNamed("bgScHolder.bgSc").scaleX(); }

  // Presses an offered thing and lets go of it over `zone`.
  void carryTo(const std::string& item, const std::string& zone) {
    if (!waitLive(item) || !press(item)) return;
    EXPECT_NE(carried(), 1) << "a press on " << item << " takes nothing\n" << screenState();
    dropOn(zone);
  }
  // A piece of rubbish into the bin, once the bin rests from the piece before.
  void binPiece(int n) {
    if (!waitFrame("dustbinMcc1", 1)) return;
    carryTo("t" + std::to_string(n), "arrowMc1.hit1");
  }
  void putBack(int n) { carryTo("drr" + std::to_string(n), "drr0" + std::to_string(n)); }
  // An icon taken from the panel: a pour let go on its clip, a scrub rubbed over the arrow's zone
  // until the tool leaves the hand. Returns the scrub moves it took.
  int playIcon(const IconPlay& icon) {
    if (!waitLive(icon.name) || !press(icon.name)) return 0;
    EXPECT_EQ(carried(), icon.carried) << icon.name;
    if (icon.pour) {
      dropOn(std::string(icon.pour) + ".hit");
      EXPECT_EQ(carried(), 1) << icon.name << " was not poured";
      return 0;
    }
    const int moves = scrubUntil("arrowMc1.hit1", [&] { return carried() == 1; });
    letGo();
    return moves;
  }

  void playBin() {
    for (int n : {3, 1, 5, 2, 4}) binPiece(n);
  }
  void playThings() {
    for (int n : {6, 2, 8, 1, 4, 7, 3, 5}) putBack(n);
  }
  void playDoor() {
    if (waitLive("hit11") && press("hit11")) letGo();
  }
  void playIcons() {
    scrubMoves.clear();
    for (const IconPlay& icon : kIconPlays) {
      const int moves = playIcon(icon);
      if (!icon.pour) scrubMoves.push_back(moves);
      if (::testing::Test::HasFailure()) return;
    }
  }
  void playPutBack() {
    for (int n : {2, 4, 1, 3}) carryTo("st0" + std::to_string(n), "bgSc.tool" + std::to_string(n));
  }
  // Plays the tasks before `task`, stopping at the first failure.
  void playBefore(Task task) {
    using P = TidyRoomPlay;
    const std::array<void (P::*)(), kTaskCount> tasks = {&P::playBin, &P::playThings, &P::playDoor, &P::playIcons,
                                                         &P::playPutBack};
    for (int t = 0; t < task && !::testing::Test::HasFailure(); ++t) (this->*tasks[t])();
  }
  // From the level's entry to its well-done panel, waiting for the next button.
  void playToWellDone() {
    playBefore(kTaskCount);
    waitLive("nxt002");
  }
  // The well-done panel's next button, to the final page.
  void leaveTidyRoom() {
    if (waitLive("nxt002")) press("nxt002");
  }

  std::vector<int> scrubMoves;  // the moves each scrub of the last playIcons took
};

}  // namespace games::testing
