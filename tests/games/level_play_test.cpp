// The play helper that every level's play-through uses, tried on screens that exist in every
// game: it finds controls by their dotted names, waits until they are offered, presses where a
// press really lands, and fails with the screen's state when nothing comes.
#include <gtest/gtest-spi.h>

#include "tests/games/level_play.h"

namespace games::testing {
namespace {

class LevelPlayHelper : public LevelPlay {
 protected:
  void SetUp() override { open(kCatHouseIcon); }
};

TEST_F(LevelPlayHelper, WaitsForAnOfferedControlAndPressesWhereThePressLands) {
  ASSERT_TRUE(waitLive("playbut"));
  ASSERT_TRUE(click("playbut"));
  EXPECT_FALSE(live("iconMc1")) << "the heroine has not reached the first door yet";
  ASSERT_TRUE(waitLive("iconMc1"));
  EXPECT_FALSE(live("iconMc2")) << "locked";
  ASSERT_TRUE(press("iconMc1"));
  EXPECT_EQ(label(), "level2");
}

TEST_F(LevelPlayHelper, AWaitThatFindsNothingFailsWithTheScreensState) {
  EXPECT_NONFATAL_FAILURE(waitLive("iconMc3"), "nothing live for 15 s while waiting for iconMc3 to be offered");
  EXPECT_NONFATAL_FAILURE(waitLive("iconMc3"), "label startPage");
  EXPECT_NONFATAL_FAILURE(click("noSuchThing"), "no point of noSuchThing takes a press");
}

}  // namespace
}  // namespace games::testing
