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
  // Plays the whole level from its entry: its first ten tasks, the two close-ups (the hob first),
  // the fridge, and the well-done panel's next button, which leads back to the select page.
  void playToLevelEnd() {
    playUpTo(11);
    cleanCloseUps(true);
    playFridgeUpTo(17);
    tap("bgT.arrEc.hitRE2");
    tap("finaltext.nextBut");
  }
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

  // ---- the close-ups and the fridge ----

  void playToZoomButtons(bool effectsOff = false) {
    enterKitchen(effectsOff);
    playUpTo(11);
    ASSERT_TRUE(waitLive("bgT.Zoom1"));
  }
  void treatHobSpills() {
    takeTool("toolSc12");
    dropOn("ZoombF.liquid1");
    ASSERT_TRUE(waitCarried(21));
    dropOn("ZoombF.liquid2");
  }
  void scrapeHob() {
    takeTool("toolSc13");
    scrubClean("ZoombF.stoDust", "ZoombF.stoDust", 180);
  }
  void cleanHob() {
    tap("bgT.Zoom1");
    treatHobSpills();
    scrapeHob();
  }
  void treatSinkSpills() {
    takeTool("toolSc14");
    dropOn("ZoombF.toiletliquid1");
    ASSERT_TRUE(waitCarried(23));
    dropOn("ZoombF.toiletliquid2");
  }
  void brushSink() {
    takeTool("toolSc15");
    scrubClean("ZoombF.dubdust", "ZoombF.dubdust", 180);
  }
  void cleanSink() {
    tap("bgT.Zoom2");
    treatSinkSpills();
    brushSink();
    tap("arrMc.hitAc8");
    tap("arrMc.hitAc9");
    ASSERT_TRUE(waitFrame("ZoombF.dubdust", 240));
  }
  void cleanCloseUps(bool hobFirst) {
    if (hobFirst) {
      cleanHob();
      cleanSink();
    } else {
      cleanSink();
      cleanHob();
    }
  }
  void takeFridgeTool(const std::string& button) { tap("dustPanel1." + button); }
  void openFridge() { tap("bgT.arrEc.hitRE1"); }
  void meltIce() {
    takeFridgeTool("toolMc3");
    for (int i = 1; i <= 3; ++i) {
      const std::string ice = "bgT.fridgeS.iceSc" + std::to_string(i);
      scrubClean(ice, ice, 150);
    }
  }
  void binFridgePiece(int k) {
    const std::string piece = "bgT.frdu" + std::to_string(k);
    ASSERT_TRUE(waitLive(piece));
    ASSERT_TRUE(press(piece));
    dropOn("arrMc.hitAc11");
  }
  void binFridgePieces() {
    for (int k = 1; k <= 5; ++k) binFridgePiece(k);
  }
  void sprayBottles() {
    takeFridgeTool("toolMc1");
    for (int i = 1; i <= 4; ++i) {
      ASSERT_TRUE(waitCarried(25));
      dropOn("bgT.fridgeS.spp" + std::to_string(i));
    }
  }
  void wipeJam() {
    takeFridgeTool("toolMc2");
    for (int i = 1; i <= 2; ++i) {
      const std::string jam = "bgT.fridgeS.fridgedust" + std::to_string(i);
      scrubClean(jam, jam, 180);
    }
  }
  static std::string food(int n) { return "Mk1.Muu" + std::to_string(n); }
  static std::string foodPlace(int n) { return "bgT.fridgeS.thingsM" + std::to_string(n); }
  // Scrolls the strip on with its next button until food n can be pressed.
  void scrollTo(int n) {
    ASSERT_TRUE(waitUntil([&] { return live(food(n)) || live("dustPanel1.Noo1"); }, "the food strip"));
    for (int presses = 0; presses < 7; ++presses) {
      driver->wait(1100);  // what moves comes to rest: the panel, a scroll, the bubble flying off
      if (live(food(n))) return;
      tap("dustPanel1.Noo1");
    }
    ADD_FAILURE() << "food " << n << " never showed in the strip\n" << screenState();
  }
  void placeFood(int n) {
    scrollTo(n);
    ASSERT_TRUE(press(food(n)));
    dropOn(foodPlace(n));
  }
  void putFoodBack() {
    for (int n = 1; n <= 14; ++n) placeFood(n);
  }
  // Plays the fridge from its door button up to (not including) its task `upTo` (12 the ice ...
  // 16 the food).
  void playFridgeUpTo(int upTo) {
    openFridge();
    if (upTo > 12) meltIce();
    if (upTo > 13) binFridgePieces();
    if (upTo > 14) sprayBottles();
    if (upTo > 15) wipeJam();
    if (upTo > 16) putFoodBack();
  }
  void playToFridge() {
    playToZoomButtons();
    cleanCloseUps(true);
    ASSERT_TRUE(waitLive("bgT.arrEc.hitRE1"));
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
