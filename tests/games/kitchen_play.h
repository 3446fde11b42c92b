// Plays the cat-house kitchen as a child does, step by step, through pointer input alone. Shared
// by the level's tests and the whole-game play-through (a virtual base, so that one fixture can
// play several levels).
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/games/level_play.h"

namespace games::testing {

class KitchenPlay : public virtual LevelPlay {
 protected:
  // ---- getting there ----

  // The play button, then the first level icon once the heroine has reached it.
  void enterKitchen(bool effectsOff = false) {
    ASSERT_TRUE(waitLive("playbut"));
    click("playbut");
    ASSERT_TRUE(waitLive("iconMc1"));
    if (effectsOff) click("snd1_mc1");
    click("iconMc1");
    ASSERT_EQ(label(), "level2");
  }
  void tap(const std::string& name) {
    ASSERT_TRUE(waitLive(name));
    ASSERT_TRUE(press(name));
    letGo();
  }
  // Takes a tool from the panel once it is offered; what it carries follows the pointer.
  void takeTool(const std::string& button) { tap("dustPanel." + button); }
  int carried() { return frameOf("dragMc"); }
  bool waitCarried(int frame) {
    return waitUntil([&] { return carried() == frame; }, "the carried tool to show frame " + std::to_string(frame));
  }
  void scrubClean(const std::string& zone, const std::string& scrubbed, int end) {
    scrubUntil(zone, [&] { return frameOf(scrubbed) == end; });
  }

  // ---- the steps, each played to its end ----

  void closeIntro() { tap("finaltext.nextBut1"); }
  void binAllPieces() {
    tap("arrMc.hitAc1");
    for (int i = 1; i <= 9; ++i) binPiece("bgT.dus" + std::to_string(i));
  }
  void binPiece(const std::string& piece) {
    ASSERT_TRUE(waitLive(piece));
    ASSERT_TRUE(press(piece));
    dropOn("arrMc.hitAc2");
  }
  void mopPuddles() {
    takeTool("toolSc1");
    for (const char* p : {"bgT.water1", "bgT.water2", "bgT.water3"}) scrubClean(p, p, 150);
  }
  void vacuumMat() {
    takeTool("toolSc2");
    tap("arrMc.hitAc3");
    scrubClean("bgT.matdust", "bgT.matdust", 200);
    tap("arrMc.hitAc4");
  }
  void treatStains() {
    takeTool("toolSc3");
    dropOn("bgT.Fdust1.hit");
    ASSERT_TRUE(waitCarried(13));
    dropOn("bgT.Fdust2.hit");
  }
  void soakAndScrubStains() {
    takeTool("toolSc4");
    takeTool("toolSc5");
    ASSERT_TRUE(waitShown("arrMc.hitAc5"));
    dropOn("arrMc.hitAc5");
    ASSERT_TRUE(waitCarried(15));
    for (const char* s : {"bgT.Fdust1", "bgT.Fdust2"}) scrubClean(std::string(s) + ".hit", std::string(s) + ".aa", 150);
  }
  void fixHandle() {
    takeTool("toolSc6");
    dropOn("bgT.fridgeS.handleM");
  }
  void dustPatches() {
    takeTool("toolSc7");
    for (const char* p : {"bgT.homedust1", "bgT.homedust2"}) scrubClean(p, std::string(p) + ".aa", 150);
  }
  void treatSpots() {
    takeTool("toolSc8");
    for (int i = 1; i <= 5; ++i) {
      ASSERT_TRUE(waitCarried(18));
      dropOn("bgT.dustR" + std::to_string(i) + ".hit");
    }
  }
  void scrubSpots() {
    takeTool("toolSc9");
    for (int i = 1; i <= 5; ++i) {
      const std::string spot = "bgT.dustR" + std::to_string(i);
      scrubClean(spot + ".hit", spot + ".aa", 150);
    }
  }
  void cleanStove() {
    takeTool("toolSc10");
    scrubClean("bgT.stoveDust", "bgT.stoveDust", 180);
  }
  // Plays the whole level from its entry: all it offers so far, up to the offer of its two zoom
  // buttons (the close-ups, the well-done panel and the way back to the select page are to come).
  void playToLevelEnd() { playUpTo(11); }
  // Plays the level from its entry up to (not including) step `upTo` (1 the bin ... 10 the stove).
  void playUpTo(int upTo) {
    closeIntro();
    if (upTo > 1) binAllPieces();
    if (upTo > 2) mopPuddles();
    if (upTo > 3) vacuumMat();
    if (upTo > 4) treatStains();
    if (upTo > 5) soakAndScrubStains();
    if (upTo > 6) fixHandle();
    if (upTo > 7) dustPatches();
    if (upTo > 8) treatSpots();
    if (upTo > 9) scrubSpots();
    if (upTo > 10) cleanStove();
  }

  // ---- looking ----

  int plays(const std::vector<headless::SoundEvent>& events, const std::string& sound) {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const headless::SoundEvent& e) {
      return e.kind == headless::SoundEvent::Kind::Play && e.sound == sound;
    }));
  }
  // A screen point inside the bounds of both objects, where a 40-pixel hit area touches both.
  rt::Point between(const std::string& a, const std::string& b) {
    const rt::Rect ra = object(a).bounds(), rb = object(b).bounds();
    const double x = (std::max(ra.x0, rb.x0) + std::min(ra.x1, rb.x1)) / 2;
    const double y = (std::max(ra.y0, rb.y0) + std::min(ra.y1, rb.y1)) / 2;
    return {x, y};
  }
  void moveAt(rt::Point p) { driver->pointer(headless::PointerAction::Move, p); }
  void shot(const std::string& name) {
    std::filesystem::create_directories(PLAYNOOK_SCREENSHOTS);
    driver->screenshot(std::filesystem::path(PLAYNOOK_SCREENSHOTS) / ("kitchen_" + name + ".png"));
  }
};

}  // namespace games::testing
