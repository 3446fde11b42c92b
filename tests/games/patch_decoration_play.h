// Plays the dog-house patch-and-decoration level as a child does, task by task, through pointer
// input alone: the toy box, both batches of rubbish, ten tools, three close-ups, the wardrobe,
// six decorations and the two hanging things, to the well-done panel. Shared by the level's
// tests and the whole-game play-through (a virtual base, so that one fixture can play several
// levels).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "games/doghouse/doghouse.h"
#include "tests/games/level_play.h"

namespace games::testing {

class PatchDecorationPlay : public virtual LevelPlay {
 protected:
  int stage() { return gameAs<doghouse::DogHouseRoot>().checkNum3; }
  int carried() { return frameOf("dragMc"); }
  bool waitCarried(int frame) {
    return waitUntil([&] { return carried() == frame; }, "the carried tool to show frame " + std::to_string(frame));
  }
  bool waitStage(int n) {
    return waitUntil([&] { return stage() >= n; }, "stage " + std::to_string(n));
  }

  // Where the play measures its controls, each that it presses must be at least 48 pixels both
  // ways on the screen.
  // Measured once it has come to rest where it stands.
  void measure(const std::string& name) {
    if (!measureControls) return;
    rt::Rect b = object(name).bounds();
    for (int frame = 0; frame < 48; ++frame) {
      driver->frames(1);
      const rt::Rect now = object(name).bounds();
      if (now.x0 == b.x0 && now.y0 == b.y0 && now.x1 == b.x1 && now.y1 == b.y1) break;
      b = now;
    }
    EXPECT_GE(b.width(), 48) << name << " is " << b.width() << " px wide";
    EXPECT_GE(b.height(), 48) << name << " is " << b.height() << " px high";
  }
  // Presses an offered thing in its middle, where a child aims, and lets go of it over `zone`.
  void carryTo(const std::string& item, const std::string& zone) {
    ASSERT_TRUE(waitLive(item));
    measure(item);
    driver->down(item);
    ASSERT_NE(carried(), 1) << "a press in the middle of " << item << " takes nothing\n" << screenState();
    dropOn(zone);
  }
  // Whether a press in the middle of the object lands on it.
  bool takesAPressInItsMiddle(const std::string& name) {
    const rt::DisplayObject& o = object(name);
    for (const rt::DisplayObject* p = &driver->stage().targetAt(o.bounds().centre()); p; p = p->parent()) {
      if (p == &o) return true;
    }
    return false;
  }
  // Takes an offered tool from the panel.
  void takeTool(int n) {
    const std::string name = "tool" + std::to_string(n);
    ASSERT_TRUE(waitLive(name));
    EXPECT_TRUE(takesAPressInItsMiddle(name)) << name;
    measure(name);
    press(name);
    ASSERT_EQ(carried(), n + 11);
  }
  // Drops the treatment tool on each spot in turn, waiting for it to be handed back between them.
  void treat(int tool, const std::vector<std::string>& spots) {
    takeTool(tool);
    for (size_t k = 0; k < spots.size(); ++k) {
      if (k > 0) {
        ASSERT_TRUE(waitCarried(tool + 11));
      }
      dropOn(spots[k]);
    }
  }
  void scrub(int tool, const std::vector<std::string>& spots, int clean) {
    takeTool(tool);
    for (const std::string& spot : spots) scrubUntil(spot, [&] { return frameOf(spot) == clean; });
    EXPECT_EQ(carried(), 1) << "the scrub did not end with its last spot";
  }
  void pressWhenLive(const std::string& name) {
    ASSERT_TRUE(waitLive(name));
    EXPECT_TRUE(takesAPressInItsMiddle(name)) << name;
    measure(name);
    press(name);
  }

  // ---- the level's tasks in order ----
  void playToyBox() {
    for (int n : {3, 1, 5, 2, 4}) carryTo("vs" + std::to_string(n), "tubeMc");
  }
  void playFirstBatch() {
    for (int n = 1; n <= 5; ++n) carryTo("pp" + std::to_string(n), "dustbinMc");
  }
  void playWallPatches() {
    treat(1, {"dust1", "dust2", "dust3", "dust4"});
    scrub(2, {"dust1", "dust2", "dust3", "dust4"}, 176);
  }
  void playSecondBatch() {
    for (int n = 1; n <= 5; ++n) carryTo("pp0" + std::to_string(n), "dustbinMc");
  }
  void playCrayonAndSpill() {
    scrub(3, {"dust6"}, 201);
    treat(4, {"dust5"});
    scrub(5, {"dust5"}, 226);
  }
  void playSofa() {
    pressWhenLive("mBtn");
    treat(6, {"dust7", "dust8"});
    scrub(7, {"dust7", "dust8"}, 176);
  }
  void playWindow() {
    pressWhenLive("mBtn");
    treat(8, {"dust9"});
    scrub(9, {"dust9"}, 226);
  }
  void playWardrobe() {
    pressWhenLive("mBtn");
    pressWhenLive("mBtn1");
    scrub(10, {"dust10"}, 201);
  }
  void playDecorations() {
    for (int n = 11; n <= 16; ++n) {
      takeTool(n);
      dropOn("hit");
    }
  }
  void playHanging() {
    pressWhenLive("hitbox01");
    carryTo("sp01", "sp1");
    carryTo("sp02", "sp2");
  }
  // The level's tasks in order; a test plays those before the one it looks at.
  enum Task { kToyBox, kFirstBatch, kWallPatches, kSecondBatch, kCrayonAndSpill, kSofa, kWindow, kWardrobe,
              kDecorations, kHanging, kTaskCount };
  void playBefore(Task task) {
    using P = PatchDecorationPlay;
    const std::array<void (P::*)(), kTaskCount> tasks = {
        &P::playToyBox, &P::playFirstBatch, &P::playWallPatches, &P::playSecondBatch, &P::playCrayonAndSpill,
        &P::playSofa, &P::playWindow, &P::playWardrobe, &P::playDecorations, &P::playHanging};
    for (int t = 0; t < task && !::testing::Test::HasFailure(); ++t) (this->*tasks[t])();
  }
  void playToWellDone() {
    playBefore(kTaskCount);
    ASSERT_TRUE(waitLive("nxt002"));
  }

  bool measureControls = false;  // each control pressed is measured at least 48 pixels both ways
};

}  // namespace games::testing
