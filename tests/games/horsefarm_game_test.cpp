// The horse-farm game played whole, as a child plays it: from its launcher icon through its three
// levels in turn, each opened by the one before, to the final page; the finished picture saved as
// a JPEG; and the replay back to a start page from which only the first level is offered. In each
// level's shower the sound menu's effects toggle is switched off and on again, and the shower
// sounds again from its start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/games/horsefarm_stories.h"
#include "tests/games/whole_game.h"

namespace games::testing {
namespace {

using headless::SoundEvent;

struct Level {
  const char* icon;
  const char* label;
  const std::vector<FarmTask>& story;
  int showerFrame;  // the carried tool's frame while the hose is in hand
};
const Level kLevels[] = {
    {"iconMc1", "level1", kLeafSandStory, 46},
    {"iconMc2", "level2", kDirtyWaterStory, 17},
    {"iconMc3", "level3", kSingleSpotStory, 65},
};

class HorseFarmGame : public FarmPlay, public WholeGamePlay {
 protected:
  // The level icons' frames on the select page: 1 locked, 2 playable, 3 done.
  std::vector<int> iconFrames() { return {frameOf("iconMc1"), frameOf("iconMc2"), frameOf("iconMc3")}; }

  // The shower's task with the effects switched off and on again half way: the loop stops and
  // starts again from its beginning, and the meter's end stops it for good.
  void showerWithTheEffectsSwitched(const Level& level) {
    const FarmTask& shower = level.story.back();
    ASSERT_TRUE(takeTool(shower.tool));
    ASSERT_EQ(carried(), level.showerFrame);
    scrubUntil(shower.target, [&] { return frameOf("dustmc.water01") >= 100; });
    sounds();
    ASSERT_TRUE(click("setmenu01"));
    ASSERT_TRUE(click("snd1_mc1"));
    EXPECT_TRUE(stops(sounds(), "showersoundChannel")) << "effects off stop the shower";
    ASSERT_TRUE(click("snd1_mc1"));
    const std::vector<SoundEvent> again = sounds();
    ASSERT_EQ(playsOf(again, "shower1"), 1) << "effects on start it again";
    for (const SoundEvent& e : again) {
      if (e.sound != "shower1") continue;
      EXPECT_EQ(e.field, "showersoundChannel");
      EXPECT_EQ(e.loops, 1000);
    }
    ASSERT_TRUE(click("closeBtn"));
    scrubUntil(shower.target, [&] { return parked(); });
    letGo();
    EXPECT_TRUE(stops(sounds(), "showersoundChannel")) << "the meter's end stops it";
  }

  // A level from its icon on the select page to the next button of its well-done panel.
  void playLevel(const Level& level) {
    ASSERT_TRUE(waitLive(level.icon));
    ASSERT_TRUE(click(level.icon));
    ASSERT_EQ(label(), level.label);
    startLevel();
    play(level.story, 0, level.story.size() - 1);
    if (HasFatalFailure()) return;
    showerWithTheEffectsSwitched(level);
    ASSERT_TRUE(waitLive("dreamMc.nxt002"));
    ASSERT_TRUE(click("dreamMc.nxt002"));
  }
};

TEST_F(HorseFarmGame, FromItsLauncherIconThroughTheThreeLevelsToThePictureSavedAndOverAgain) {
  launch();
  ASSERT_TRUE(click(kHorseFarmIcon));
  ASSERT_TRUE(waitLive("playBut"));
  ASSERT_TRUE(click("playBut"));
  ASSERT_TRUE(waitLive("iconMc1"));
  EXPECT_EQ(iconFrames(), (std::vector<int>{2, 1, 1}));

  // Each level opens the next; the last leads on to the final page.
  const std::vector<std::vector<int>> iconsAfter = {{3, 2, 1}, {3, 3, 2}};
  for (size_t i = 0; i < std::size(kLevels); ++i) {
    SCOPED_TRACE(kLevels[i].label);
    playLevel(kLevels[i]);
    if (HasFatalFailure()) return;
    if (i + 1 < std::size(kLevels)) {
      ASSERT_EQ(label(), "selectPage");
      ASSERT_TRUE(waitLive(kLevels[i + 1].icon));
      EXPECT_EQ(iconFrames(), iconsAfter[i]);
    }
  }
  ASSERT_EQ(label(), "finalPage");

  // The finished picture, saved as a JPEG of 800 x 480 under the game's title.
  ASSERT_NO_FATAL_FAILURE(savePicture(kHorseFarmPages, "Tolvenmark.jpg"));

  // Played again: the start page, and on the select page only the first level.
  ASSERT_NO_FATAL_FAILURE(replay());
  EXPECT_EQ(farm().selectNo1, 0);
  EXPECT_EQ(farm().selectNo2, 0);
  expectTheFirstLevelAloneOffered(kHorseFarmPages);
}

}  // namespace
}  // namespace games::testing
