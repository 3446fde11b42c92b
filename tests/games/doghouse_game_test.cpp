// The dog-house game as a child plays it from the launcher: its icon, the start page, the three
// levels in the order the select page opens them (the patch-and-decoration level, the bathtub,
// the tidy room), the final page with the tidied room saved as a JPEG, and the replay back to a
// start page after which only the first level is offered -- all through pointer input.
#include <string>

#include "games/doghouse/doghouse.h"
#include "tests/games/bathtub_play.h"
#include "tests/games/patch_decoration_play.h"
#include "tests/games/tidy_room_play.h"
#include "tests/games/whole_game.h"

namespace games::testing {
namespace {

class DogHouseGame : public PatchDecorationPlay, public BathtubPlay, public TidyRoomPlay, public WholeGamePlay {
 protected:
  void SetUp() override {
    launch();
    driver->wait(100);
  }
  // The bathtub level, from its entry to the select page.
  void playBathtub() {
    BathtubPlay::playToWellDone();
    BathtubPlay::leaveLevel();
  }
};

TEST_F(DogHouseGame, PlayedFromTheLauncherIconThroughItsThreeLevelsToTheTidiedRoomAndBack) {
  pressOffered(kDogHouseIcon, true);
  pressOffered("playBut", true);
  ASSERT_EQ(label(), "selectPage");

  pressOffered("level1Mc", true);
  ASSERT_EQ(label(), "level1");
  PatchDecorationPlay::playToWellDone();
  press("nxt002");
  ASSERT_EQ(label(), "selectPage");

  pressOffered("level2Mc", true);
  ASSERT_EQ(label(), "level2");
  playBathtub();
  ASSERT_EQ(label(), "selectPage");

  pressOffered("level3Mc", true);
  ASSERT_EQ(label(), "level3");
  TidyRoomPlay::playToWellDone();
  leaveTidyRoom();
  ASSERT_EQ(label(), "finalPage");
  EXPECT_EQ(gameAs<doghouse::DogHouseRoot>().levelcount1, 4);

  // The tidied room with its figure, saved.
  driver->wait(1500);
  rt::Clip& room = game().pictureClip();
  EXPECT_TRUE(room.clip("modelMc11").visible());
  media::test::DecodedJpeg saved;
  ASSERT_NO_FATAL_FAILURE(savePicture(kDogHousePages, "Brandoweth.jpg", &saved));
  const auto drawn = driver->services().drawToBitmap(room, 800, 480, 0xFFFFFFFF);
  room.clip("modelMc11").setVisible(false);
  const auto withoutFigure = driver->services().drawToBitmap(room, 800, 480, 0xFFFFFFFF);
  room.clip("modelMc11").setVisible(true);
  ASSERT_TRUE(drawn.has_value() && withoutFigure.has_value());
  EXPECT_GT(meanDifference(saved, *withoutFigure), meanDifference(saved, *drawn)) << "the JPEG lacks the figure";

  // Replay: the start page with both toggles off, then a select page that offers the first level
  // alone.
  ASSERT_NO_FATAL_FAILURE(replay());
  EXPECT_EQ(frameOf("snd_mc"), 2);
  EXPECT_EQ(frameOf("snd_mc1"), 2);
  expectTheFirstLevelAloneOffered(kDogHousePages);
}

}  // namespace
}  // namespace games::testing
