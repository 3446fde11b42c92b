// Plays the real app headless: the launcher, the built module files and the automation driver,
// on the virtual clock and through pointer input as a child would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "platform/headless/driver.h"
#include "template/root_timeline.h"

namespace games::testing {

// The launcher icon of each game.
inline constexpr const char* kHorseFarmIcon = "icon1";
inline constexpr const char* kDogHouseIcon = "icon2";
inline constexpr const char* kCatHouseIcon = "icon3";

class GameTest : public ::testing::Test {
 protected:
  // Starts the app on a w x h screen; the simulated network fills no interstitial request.
  void launch(int w = 800, int h = 600, std::string assets = PLAYNOOK_ASSETS_DIR) {
    headless::Options options;
    options.width = w;
    options.height = h;
    options.assets = std::move(assets);
    options.out = outputFolder();
    driver = std::make_unique<headless::Driver>(options, [this](rt::Stage& s) { app.start(s); });
    app.addCommands(*driver);
    run("ads ready off");
    driver->wait(1);  // pictures load between frames
  }
  // A folder of this test's own for the files the app writes (saved pictures, printed pages), so
  // that tests running at the same time never read each other's files.
  static std::filesystem::path outputFolder() {
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test.test_suite_name()) + "." + test.name();
    for (char& c : name) c = c == '/' ? '_' : c;
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "playnook" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
  }
  // Launches, opens the game of `icon` and waits for its start page's intro to end.
  void open(const char* icon, int w = 800, int h = 600) {
    launch(w, h);
    driver->click(icon);
    driver->wait(2500);
    ASSERT_NE(app.game(), nullptr) << "the module of " << icon << " did not open";
  }
  // Runs one automation command and fails the test when it answers ok:false.
  headless::Json run(const std::string& command) {
    headless::Json answer = driver->execute(command);
    EXPECT_EQ(answer["ok"], true) << command << ": " << answer.dump();
    return answer;
  }
  tmpl::GameRoot& game() { return *app.game(); }
  template <class Root>
  Root& gameAs() {
    return dynamic_cast<Root&>(*app.game());
  }
  std::string label() { return app.game() ? app.game()->currentLabel() : ""; }
  // The sound events since the last call.
  std::vector<headless::SoundEvent> sounds() { return driver->sounds(); }

  app::App app;
  std::unique_ptr<headless::Driver> driver;
};

}  // namespace games::testing
