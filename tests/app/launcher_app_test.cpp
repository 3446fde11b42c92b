// The launcher of the real app, driven through the automation commands.
#include <gtest/gtest.h>

#include "tests/games/game_fixture.h"

namespace games::testing {
namespace {

using LauncherApp = GameTest;

TEST_F(LauncherApp, ShowsItsIconsExitButtonAndBannerFromTheBuiltAssets) {
  launch(854, 480);
  const headless::Json icon3 = run("get icon3")["node"];
  EXPECT_NEAR(icon3["x"].get<double>(), 234.85, 1e-9);
  EXPECT_NEAR(icon3["bounds"][2].get<double>() - icon3["bounds"][0].get<double>(), 405.65, 1e-6);
  const headless::Json q = run("get Q")["node"];
  EXPECT_EQ(q["bounds"], headless::Json::parse("[806.0, 432.0, 854.0, 480.0]"));
  EXPECT_FALSE(run("get adBanner")["node"]["bounds"].is_null());
  EXPECT_EQ(run("tree background")["tree"]["children"][0]["src"], "image_background/background2.png");
}

}  // namespace
}  // namespace games::testing
