// Plays the real app headless: the launcher, the built module files and the automation driver,
// on the virtual clock and through pointer input as a child would.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "platform/headless/driver.h"
#include "platform/headless/render.h"
#include "template/root_timeline.h"

namespace games::testing {

// The launcher icon of each game.
inline constexpr const char* kHorseFarmIcon = "icon1";
inline constexpr const char* kDogHouseIcon = "icon2";
inline constexpr const char* kCatHouseIcon = "icon3";

// Each game's way in as a child goes it: its launcher icon, its start page's play button and its
// select page's three level icons, the first of them playable from the start.
struct GamePages {
  const char* name;
  const char* icon;
  const char* playButton;
  std::array<const char*, 3> levelIcons;
};
inline constexpr GamePages kCatHousePages{"cathouse", kCatHouseIcon, "playbut", {"iconMc1", "iconMc2", "iconMc3"}};
inline constexpr GamePages kDogHousePages{"doghouse", kDogHouseIcon, "playBut", {"level1Mc", "level2Mc", "level3Mc"}};
inline constexpr GamePages kHorseFarmPages{"horsefarm", kHorseFarmIcon, "playBut", {"iconMc1", "iconMc2", "iconMc3"}};
inline void PrintTo(const GamePages& g, std::ostream* os) { *os << g.name; }

// The drawn pieces below a container that show, bottom to top.
inline void collectDrawn(rt::Container& container, std::vector<rt::DisplayObject*>& out) {
  for (int i = 0; i < container.numChildren(); ++i) {
    rt::DisplayObject& child = container.childAt(i);
    if (!child.alive() || !child.visible()) continue;
    if (rt::Container* c = child.asContainer()) {
      collectDrawn(*c, out);
    } else {
      out.push_back(&child);
    }
  }
}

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
  // A folder of this test run's own for the files the app writes (saved pictures, printed pages),
  // so that tests running at the same time, here or in another build, never touch each other's
  // files. It is removed when the test passes and kept for a look when it fails.
  std::filesystem::path outputFolder() {
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test.test_suite_name()) + "." + test.name();
    for (char& c : name) c = c == '/' ? '_' : c;
    out_ = std::filesystem::path(::testing::TempDir()) / ("playnook-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(out_);
    std::filesystem::create_directories(out_);
    return out_;
  }
  void TearDown() override {
    if (out_.empty() || HasFailure()) return;
    std::error_code ignored;
    std::filesystem::remove_all(out_, ignored);
    std::filesystem::remove(out_.parent_path(), ignored);  // only when no other test's is left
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

  // The share of the pixels of `area` (screen pixels) where the screen's scenery (the root's
  // child that draws its backdrop: a room, a garden) shows more than that backdrop (the piece
  // covering most of the screen: the wall, the sky), with the named objects left out and
  // nothing drawn above the scenery: 0 when they stand on the plain backdrop.
  double shareOverBackdrop(const rt::Rect& area, const std::vector<std::string>& leftOut) {
    std::vector<std::pair<rt::DisplayObject*, bool>> changed;
    const auto hide = [&](rt::DisplayObject& o) {
      changed.emplace_back(&o, o.visible());
      o.setVisible(false);
    };
    for (const std::string& name : leftOut) hide(driver->find(name));
    std::vector<rt::DisplayObject*> pieces;
    collectDrawn(game(), pieces);
    if (pieces.empty()) return 1;
    const rt::Rect screenRect = rt::Rect::xywh(0, 0, driver->stage().width(), driver->stage().height());
    const auto onScreen = [&](const rt::DisplayObject* o) {
      const rt::Rect b = o->bounds();
      return std::max(0.0, std::min(b.x1, screenRect.x1) - std::max(b.x0, screenRect.x0)) *
             std::max(0.0, std::min(b.y1, screenRect.y1) - std::max(b.y0, screenRect.y0));
    };
    rt::DisplayObject* backdrop = *std::max_element(pieces.begin(), pieces.end(),
                                                    [&](auto* a, auto* b) { return onScreen(a) < onScreen(b); });
    const rt::DisplayObject* scenery = backdrop;
    while (scenery->parent() != &game()) scenery = scenery->parent();
    for (int i = 0; i < game().numChildren(); ++i) {
      if (&game().childAt(i) != scenery && game().childAt(i).visible()) hide(game().childAt(i));
    }
    const std::optional<rt::Image> screen = headless::render::drawStage(driver->stage());
    for (rt::DisplayObject* piece : pieces) {
      if (piece != backdrop && piece->visible()) hide(*piece);
    }
    const std::optional<rt::Image> plain = headless::render::drawStage(driver->stage());
    for (auto it = changed.rbegin(); it != changed.rend(); ++it) it->first->setVisible(it->second);
    if (!screen || !plain) return 1;
    int differing = 0, all = 0;
    for (int y = std::max(0, int(area.y0)); y < std::min(screen->height, int(area.y1)); ++y) {
      for (int x = std::max(0, int(area.x0)); x < std::min(screen->width, int(area.x1)); ++x) {
        const size_t i = static_cast<size_t>(y) * screen->width + x;
        differing += screen->pixels[i] != plain->pixels[i];
        ++all;
      }
    }
    return all == 0 ? 0 : double(differing) / all;
  }
  template <class Root>
  Root& gameAs() {
    return dynamic_cast<Root&>(*app.game());
  }
  std::string label() { return app.game() ? app.game()->currentLabel() : ""; }
  // The sound events since the last call.
  std::vector<headless::SoundEvent> sounds() { return driver->sounds(); }
  // The names of the sounds that `events` play, in order.
  static std::vector<std::string> playedIn(const std::vector<headless::SoundEvent>& events) {
    std::vector<std::string> names;
    for (const headless::SoundEvent& e : events) {
      if (e.kind == headless::SoundEvent::Kind::Play) names.push_back(e.sound);
    }
    return names;
  }
  // The names of the sounds played since the sound events were last taken.
  std::vector<std::string> played() { return playedIn(sounds()); }
  // How often `sound` is among `names`.
  static int count(const std::vector<std::string>& names, const std::string& sound) {
    return static_cast<int>(std::count(names.begin(), names.end(), sound));
  }
  // What a play heard: with the effects on, each of `effects` at least once; with them off, no
  // sound at all.
  static void expectHeard(const std::vector<std::string>& heard, bool effectsOn, std::initializer_list<const char*> effects) {
    if (!effectsOn) {
      EXPECT_EQ(heard, std::vector<std::string>{}) << "effects play while they are off";
      return;
    }
    for (const char* sound : effects) EXPECT_GT(count(heard, sound), 0) << sound;
  }

  app::App app;
  std::unique_ptr<headless::Driver> driver;

 private:
  std::filesystem::path out_;
};

}  // namespace games::testing
