// Plays the cat-house window-and-toilet level as a child does, task by task, through pointer
// input alone. Shared by the level's tests and the whole-game play-through (a virtual base, so
// that one fixture can play several levels).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/games/level_play.h"

namespace games::testing {

class WindowToiletPlay : public virtual LevelPlay {
 public:
  // The tasks of the level in their order; the play helpers below play each one.
  enum Task {
    kIntro, kBin, kCobwebs, kPuddles, kSprayE, kWipeE, kSprayF, kWipeF, kSprayG, kWipeG, kSprayWindow,
    kWipeWindow, kSpraySill, kWipeSill, kVacuum, kCrack, kGlassPane, kCloseUp, kCleaner, kBrush, kFlush,
    kLevelEnd, kTaskCount
  };

  static constexpr const char* kPieces[] = {"dus101", "dus102", "dus103", "dus104", "dus105"};

 protected:
  void SetUp() override { open(kCatHouseIcon); }

  // From the start page to the select page, which switches the sound on, and into the level.
  void enterLevel() {
    ASSERT_TRUE(waitLive("playbut"));
    click("playbut");
    driver->wait(1500);
    run("goto level1");
    sounds();
  }

  // ---- what the child does, task by task ----

  void playIntro() { pressOffered("nextBut3", true); }
  void openBin() { pressOffered("hitAc1", true); }
  void binPiece(const std::string& piece) {
    pressOffered(piece, false);
    dropOn("hitAc2");
  }
  void playBin() {
    openBin();
    for (const char* piece : kPieces) binPiece(piece);
  }
  void take(const std::string& tool) { pressOffered(tool, false); }
  // Rubs the carried tool over the spot until it shows `frame`, then lifts the finger.
  void scrubTo(const std::string& spot, const std::string& zone, int frame) {
    scrubUntil(zone, [&] { return frameOf(spot) >= frame; });
    letGo();
  }
  void scrubClean(const std::string& spot, const std::string& zone) { scrubTo(spot, zone, 200); }
  // Puts the pointer down where it is (on the tool in hand), carries the tool to the zone and
  // lets go there.
  void dragTo(const std::string& zone) {
    driver->pointer(headless::PointerAction::Down, driver->stage().pointer());
    dropOn(zone);
  }
  void waitCarried(int frame) {
    waitUntil([&] { return frameOf("dragMc") == frame; }, "the carried tool on frame " + std::to_string(frame));
  }
  void playSprayOne(const char* tool, const char* spot) {
    take(tool);
    dropOn(std::string("bgM1.") + spot + ".hit");
  }
  void playWipeOne(const char* tool, const char* spot) {
    take(tool);
    scrubClean(std::string("bgM1.") + spot, std::string("bgM1.") + spot);
  }
  void playSprayWindow() {
    take("toolSc9");
    dropOn("wdust1.hit");
    waitCarried(115);
    dragTo("wdust2.hit");
    waitCarried(115);
    dragTo("wdust3.hit");
  }
  void playWipeWindow() {
    take("toolSc10");
    for (const char* spot : {"wdust1", "wdust2", "wdust3"}) scrubClean(spot, std::string(spot) + ".hitmcc");
  }
  void playSpraySill() {
    take("toolSc11");
    dropOn("sdust1.hit");
    waitCarried(117);
    dragTo("udust1.hit");
  }
  void playWipeSill() {
    take("toolSc12");
    scrubClean("sdust1", "sdust1.hit");
    scrubClean("udust1", "udust1.hit");
  }
  void playVacuum() {
    pressOffered("toolSc13", true);
    pressOffered("hitAc4", false);
    scrubClean("matdust1", "matdust1");
    pressOffered("hitAc6", true);
  }
  void playCloseUp() { pressOffered("hitAc5", true); }
  void playCleaner() {
    take("toolSc15");
    dropOn("toidust_mc");
  }
  void playBrush() {
    take("toolSc16");
    scrubTo("toidust_mc", "toidust_mc", 330);
  }
  void playFlush() { pressOffered("handler", true); }
  void playLevelEnd() { pressOffered("nextBut2", true); }

  void play(Task task) {
    switch (task) {
      case kIntro: return playIntro();
      case kBin: return playBin();
      case kCobwebs:
        take("toolSc1");
        scrubClean("tdust1", "tdust1");
        return scrubClean("tdust2", "tdust2");
      case kPuddles:
        take("toolSc2");
        scrubClean("water1", "water1.hit");
        return scrubClean("water2", "water2.hit");
      case kSprayE: return playSprayOne("toolSc3", "edust1");
      case kWipeE: return playWipeOne("toolSc4", "edust1");
      case kSprayF: return playSprayOne("toolSc5", "fdust1");
      case kWipeF: return playWipeOne("toolSc6", "fdust1");
      case kSprayG: return playSprayOne("toolSc7", "gdust1");
      case kWipeG: return playWipeOne("toolSc8", "gdust1");
      case kSprayWindow: return playSprayWindow();
      case kWipeWindow: return playWipeWindow();
      case kSpraySill: return playSpraySill();
      case kWipeSill: return playWipeSill();
      case kVacuum: return playVacuum();
      case kCrack:
        take("toolSc14");
        return scrubClean("welddust2", "welddust2");
      case kGlassPane:
        take("toolp1");
        dropOn("welddust1.hit");
        return;
      case kCloseUp: return playCloseUp();
      case kCleaner: return playCleaner();
      case kBrush: return playBrush();
      case kFlush: return playFlush();
      case kLevelEnd: return playLevelEnd();
      case kTaskCount: return;
    }
  }
  // Enters the level and plays every task before `task`.
  void playUpTo(Task task) {
    enterLevel();
    for (int t = kIntro; t < task && !HasFailure(); ++t) play(static_cast<Task>(t));
  }

  // ---- looking ----

  int count(const std::vector<headless::SoundEvent>& events, const std::string& sound) {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const headless::SoundEvent& e) {
      return e.kind == headless::SoundEvent::Kind::Play && e.sound == sound;
    }));
  }
  bool praiseShown() {
    rt::Clip& bubble = clipNamed("drmScc");
    return shown(bubble) && bubble.currentFrame() <= 5 && onScreen(bubble.bounds());
  }
  // Lets virtual time pass a frame at a time and lists each praise frame that comes on screen.
  std::vector<int> praiseDuring(int64_t ms) {
    std::vector<int> seen;
    bool was = praiseShown();
    for (int64_t t = 0; t < ms; t += kFrameMs) {
      driver->wait(kFrameMs);
      const bool is = praiseShown();
      if (is && !was) seen.push_back(frameOf("drmScc"));
      was = is;
    }
    return seen;
  }
  std::filesystem::path shotsFolder() {
    const std::filesystem::path folder = std::filesystem::path(PLAYNOOK_SCREENSHOTS) / "cathouse_window_toilet";
    std::filesystem::create_directories(folder);
    return folder;
  }
};

}  // namespace games::testing
