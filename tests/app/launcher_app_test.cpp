// The launcher of the real app, driven through the automation commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "module/archive.h"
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

TEST_F(LauncherApp, ABackKeyQuitsWhileAGameIsOpen) {
  launch();
  run("click icon1");
  run("wait 2000");
  EXPECT_EQ(run("state")["module"], "Harrowdel.png.module");
  run("click setmenu01");  // the game's toggles switched on, as the select page would
  run("click snd1_mc");
  run("key other");
  EXPECT_EQ(run("state")["quit"], false);
  EXPECT_EQ(run("get snd_mc")["node"]["frame"], 1);  // a key leaves the toggles as they were
  run("key back");
  EXPECT_EQ(run("state")["quit"], true);
}

TEST_F(LauncherApp, AReadyInterstitialShowsAndTheGameFollows800msLater) {
  launch();
  run("ads ready on");
  run("click icon1");  // the start-up request found no fill: this opens at once
  driver->wait(1);
  EXPECT_EQ(run("state")["module"], "Harrowdel.png.module");
  run("click S2");  // closing asks again, and now the network fills
  driver->wait(3000);
  const int64_t clickedAt = driver->wait(0);
  run("click icon1");
  driver->wait(799);
  EXPECT_TRUE(run("state")["module"].is_null());
  driver->wait(1);
  EXPECT_EQ(run("state")["module"], "Harrowdel.png.module");
  const headless::Json log = run("ads log");
  EXPECT_EQ(log["shown"], headless::Json::array({clickedAt}));
  run("click interstitialClose");
  EXPECT_THROW(driver->find("interstitial"), headless::CommandError);
}

// A module file is outside input: one that would hang or crash the app is refused, and the
// other games still open.
TEST_F(LauncherApp, ARefusedModuleIsNotShownAndTheOtherGamesStillOpen) {
  namespace fs = std::filesystem;
  const fs::path assets = fs::path(::testing::TempDir()) / ("hostile_assets-" + std::to_string(::getpid()));
  fs::remove_all(assets);
  fs::copy(PLAYNOOK_ASSETS_DIR, assets, fs::copy_options::recursive);
  const std::string restless =
      R"({"game": "horsefarm", "root": "main", "symbols": {"main": {"frames": 8, "class": "HorseFarmRoot",)"
      R"( "labels": {"startPage": 3, "selectPage": 4, "level1": 5, "level2": 6, "level3": 7, "finalPage": 8},)"
      R"( "actions": {"3": "gotoAndStop 4", "4": "gotoAndStop 3"}}}})";
  std::string error;
  const std::vector<uint8_t> module =
      module::writeArchive({{"library.json", {restless.begin(), restless.end()}}}, &error);
  ASSERT_FALSE(module.empty()) << error;
  std::ofstream(assets / "modules/Harrowdel.png.module", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(module.data()), static_cast<std::streamsize>(module.size()));

  launch(800, 600, assets);
  run("click icon1");
  driver->wait(1000);
  EXPECT_TRUE(run("state")["module"].is_null());
  EXPECT_NO_THROW(driver->find("S2")) << "the close-game button stays";
  run("click icon2");  // the icons work again without closing first
  driver->wait(1000);
  EXPECT_EQ(run("state")["module"], "Pemberlow.png.module");
  run("click S2");
  EXPECT_TRUE(run("state")["module"].is_null());
  fs::remove_all(assets);
}

}  // namespace
}  // namespace games::testing
