// The dog-house patch-and-decoration level, played as a child plays it: from its level card,
// through the toy box, both batches of rubbish, ten tools, three close-ups, the wardrobe's
// doors, six decorations and the two hanging things, to the well-done panel and back to the
// select page. Pointer input only; the edge cases start from the stage a play reached.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "games/doghouse/doghouse.h"
#include "games/doghouse/patch_decoration.h"
#include "template/art_contract.h"
#include "tests/games/level_play.h"

namespace {

using doghouse::DogHouseRoot;
using games::testing::kDogHouseIcon;
using games::testing::LevelPlay;
using headless::SoundEvent;

class PatchPlay : public LevelPlay {
 protected:
  // Opens the game and its select page, with the effects on or off.
  void openSelect(bool effects = true) {
    open(kDogHouseIcon);
    click("playBut");
    driver->wait(1500);
    if (!effects) click("snd1_mc1");
  }
  // Opens the level from its card and notes when its screen was entered.
  void openLevel(bool effects = true) {
    openSelect(effects);
    click("level1Mc");
    ASSERT_EQ(label(), "level1");
    entered = driver->stage().now();
  }
  int64_t sinceEntry() { return driver->stage().now() - entered; }
  DogHouseRoot& root() { return gameAs<DogHouseRoot>(); }
  int carried() { return frameOf("dragMc"); }
  int stage() { return root().checkNum3; }
  double roomScale() { return clipNamed("mainBg").scaleX(); }
  bool waitCarried(int frame) {
    return waitUntil([&] { return carried() == frame; }, "the carried tool to show frame " + std::to_string(frame));
  }
  bool waitStage(int n) {
    return waitUntil([&] { return stage() >= n; }, "stage " + std::to_string(n));
  }

  // Presses an offered thing and lets go of it over `zone`.
  void carryTo(const std::string& item, const std::string& zone) {
    ASSERT_TRUE(waitLive(item));
    press(item);
    dropOn(zone);
  }
  // Takes an offered tool from the panel.
  void takeTool(int n) {
    ASSERT_TRUE(waitLive("tool" + std::to_string(n)));
    press("tool" + std::to_string(n));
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
  void playToWellDone() {
    playToyBox();
    playFirstBatch();
    playWallPatches();
    playSecondBatch();
    playCrayonAndSpill();
    playSofa();
    playWindow();
    playWardrobe();
    playDecorations();
    playHanging();
    ASSERT_TRUE(waitLive("nxt002"));
  }

  std::vector<std::string> played() {
    std::vector<std::string> names;
    for (const SoundEvent& e : sounds()) {
      if (e.kind == SoundEvent::Kind::Play) names.push_back(e.sound);
    }
    return names;
  }
  void screenshot(const std::string& name) {
    std::filesystem::create_directories(PLAYNOOK_SCREENSHOTS);
    driver->screenshot(std::string(PLAYNOOK_SCREENSHOTS) + "/doghouse-patch-" + name + ".png");
  }

  int64_t entered = 0;
};

// ---- the whole level ----

class PatchPlayThrough : public PatchPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(PatchPlayThrough, FromItsCardToTheSelectPageUnlockingTheBathtub) {
  const bool effects = GetParam();
  openLevel(effects);
  sounds();
  playToWellDone();
  const std::vector<std::string> heard = played();
  if (effects) {
    for (const char* sound : {"btns", "magicsud", "iconsud1", "spray1"})
      EXPECT_NE(std::find(heard.begin(), heard.end(), sound), heard.end()) << sound;
  } else {
    EXPECT_EQ(heard, std::vector<std::string>{}) << "effects play while they are off";
  }
  EXPECT_NEAR(roomScale(), 1, 1e-9) << "the room is not back in its resting view";
  press("nxt002");
  EXPECT_EQ(label(), "selectPage");
  EXPECT_EQ(root().levelcount1, 2);
  driver->wait(1500);
  EXPECT_EQ(frameOf("level1Mc"), 3);
  EXPECT_EQ(frameOf("level2Mc"), 2);
  click("level2Mc");
  EXPECT_EQ(label(), "level2");
}

INSTANTIATE_TEST_SUITE_P(Effects, PatchPlayThrough, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "EffectsOn" : "EffectsOff"; });

TEST_F(PatchPlay, ReplayingTheLevelAfterLaterOnesKeepsTheirProgress) {
  openSelect();
  root().levelcount1 = 3;  // as the bathtub level's end leaves it
  run("goto selectPage");
  driver->wait(1500);
  click("level1Mc");
  playToWellDone();
  press("nxt002");
  EXPECT_EQ(root().levelcount1, 3);
  driver->wait(1500);
  EXPECT_EQ(frameOf("level3Mc"), 2) << "the tidy room was locked again";
}

}  // namespace
