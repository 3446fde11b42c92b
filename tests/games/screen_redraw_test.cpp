// Every screen of the app, played as a child plays it, looks the same drawn only where it changed
// (as the window draws it) as drawn whole: from the launcher through each game's start page,
// select page, a level, the final page with its wipe and star burst, the replay and the close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/games/game_fixture.h"
#include "tests/games/kitchen_commands.h"
#include "tests/media/redraw_check.h"

namespace games::testing {
namespace {

using Game = GamePages;
const Game kGames[] = {kCatHousePages, kDogHousePages, kHorseFarmPages};

class RedrawnScreens : public GameTest {
 protected:
  // From now on each frame is drawn by its damage into a kept screen.
  void watch() { check = std::make_unique<media::test::RedrawCheck>(driver->stage()); }
  // Plays n frames, each compared drawn by its damage and drawn whole.
  void play(int n, const std::string& what) {
    for (int i = 0; i < n; ++i) {
      driver->frames(1);
      ASSERT_TRUE(check->matches()) << what << ", frame " << i + 1;
    }
  }
  std::unique_ptr<media::test::RedrawCheck> check;
};

class ScreenRedraw : public RedrawnScreens, public ::testing::WithParamInterface<Game> {
 protected:
  void SetUp() override {
    launch();
    watch();
  }
};

TEST_P(ScreenRedraw, EveryScreenDrawnWhereItChangedLooksAsDrawnWhole) {
  const Game& game = GetParam();
  driver->move(game.icon);
  play(4, "the launcher under the pointer");
  driver->click(game.icon);
  play(60, "the start page's intro");
  driver->click(game.playButton);
  play(30, "the select page's entrance");
  for (const std::string icon : game.levelIcons) {
    driver->move(icon);
    play(6, "the pointer over " + icon);
  }
  driver->click(game.levelIcons.front());
  play(30, "the first level's entrance");
  run("goto finalPage");
  play(48, "the final page's wipe and star burst");
  driver->click("replayBut");
  play(30, "the start page again");
  driver->click("S2");
  play(12, "back on the launcher");
  EXPECT_EQ(app.game(), nullptr);
  EXPECT_LT(check->redrawnShare(), 1.0);
}

// A room that zooms in is drawn, while it moves, from bitmaps made for its rest: the kitchen
// rinsed, praised and zoomed in to its fridge, at the window's own size.
TEST_F(RedrawnScreens, AZoomingRoomDrawnWhereItChangedLooksAsDrawnWhole) {
  open(kCatHouseIcon, 1280, 800);
  KitchenCommands kitchen;
  for (const std::string& command : kitchen.toZoomButtons().hobOpen().hobCleaned().sinkBrushed().showerOn().commands()) {
    ASSERT_EQ(run(command)["ok"], true) << command;
  }
  watch();
  driver->click("hitAc9");
  play(168, "the rinse, the praise and the zoom to the fridge");
}

INSTANTIATE_TEST_SUITE_P(Games, ScreenRedraw, ::testing::ValuesIn(kGames),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace games::testing
