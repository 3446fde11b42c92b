// The cat-house game as a child plays it from the launcher: its icon, the start page, the three
// levels in the order the select page opens them (the kitchen, the window-and-toilet level, the
// cupboard), the final page with the picture of the finished house saved as a JPEG, and the replay
// back to a start page after which only the first level is offered -- all through pointer input.
#include <string>

#include "games/cathouse/cathouse.h"
#include "tests/games/cupboard_play.h"
#include "tests/games/kitchen_play.h"
#include "tests/games/whole_game.h"
#include "tests/games/window_toilet_play.h"

namespace games::testing {
namespace {

class CatHouseGame : public KitchenPlay, public WindowToiletPlay, public CupboardPlay, public WholeGamePlay {
 protected:
  void SetUp() override {
    launch();
    driver->wait(100);
  }
};

TEST_F(CatHouseGame, PlayedFromTheLauncherIconThroughItsThreeLevelsToTheFinishedHouseAndBack) {
  ASSERT_TRUE(waitLive(kCatHouseIcon));
  click(kCatHouseIcon);
  ASSERT_TRUE(waitLive("playbut"));
  ASSERT_EQ(label(), "startPage");

  enterKitchen();
  KitchenPlay::playToLevelEnd();
  ASSERT_TRUE(waitUntil([&] { return label() == "selectPage"; }, "the kitchen to lead back to the select page"));

  pressOffered("iconMc2", true);
  ASSERT_EQ(label(), "level1");
  for (int t = WindowToiletPlay::kIntro; t < WindowToiletPlay::kTaskCount && !HasFailure(); ++t) {
    WindowToiletPlay::play(static_cast<WindowToiletPlay::Task>(t));
  }
  ASSERT_EQ(label(), "selectPage");

  pressOffered("iconMc3", true);
  ASSERT_EQ(label(), "level3");
  CupboardPlay::playToWellDone();
  leaveLevel();
  ASSERT_EQ(label(), "finalPage");

  // The picture of the finished house, saved.
  ASSERT_NO_FATAL_FAILURE(savePicture(kCatHousePages, "Quillamore.jpg"));

  // Replay: the start page with both toggles off, then a select page that offers the first level
  // alone.
  ASSERT_NO_FATAL_FAILURE(replay());
  EXPECT_EQ(frameOf("snd_mc"), 2);
  EXPECT_EQ(frameOf("snd_mc1"), 2);
  expectTheFirstLevelAloneOffered(kCatHousePages);
}

}  // namespace
}  // namespace games::testing
