// Rules of the shared template that only show with a tool in hand: the tool-over-control rule,
// the sound menu's effect on a carried tool and the effects toggle restarting the shower loop.
// A level screen that has no carried tool of its own yet gets one from the tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "runtime/symbol.h"
#include "tests/games/game_fixture.h"

namespace games::testing {
namespace {

// A 70-frame carried tool with its hit area `hitMc`, like the levels' `dragMc`.
class CarriedTool {
 public:
  CarriedTool() {
    rt::Symbol hit;
    hit.name = "hitArea";
    hit.artwork = std::make_shared<rt::ShapeArtwork>(rt::ShapeArtwork::Form::Rectangle, rt::Rect::xywh(-20, -20, 40, 40), 0xFF000000);
    lib_->define(hit);
    rt::Symbol hitMc;
    hitMc.name = "hitMc";
    hitMc.placements = {{"hitArea", "", 1, 1, {}}};
    lib_->define(hitMc);
    rt::Symbol tool;
    tool.name = "dragMc";
    tool.frames = 70;
    tool.actions = {{1, rt::TimelineOp::Stop}};
    tool.placements = {{"hitMc", "hitMc", 2, 70, {}}};
    lib_->define(tool);
  }
  // Takes up, on frame `frame`, at the pointer, the carried tool of the root's current screen;
  // a screen that has none of its own gets this one.
  rt::Clip& carry(tmpl::GameRoot& root, int frame) {
    rt::Clip* tool = &root.dragMc();
    if (tool->isNull()) {
      tool = &root.addChild(lib_->createClip("dragMc"));
      tool->setName("dragMc");
    }
    tool->gotoAndStop(frame);
    root.screen().startDrag(*tool);
    root.screen().hideSystemPointer();
    return *tool;
  }
  // Lets it go again: frame 1, not following, the pointer shown. The screen keeps its tool.
  void park(tmpl::GameRoot& root) {
    root.screen().stopDrag();
    root.dragMc().gotoAndStop(1);
    root.screen().showSystemPointer();
  }

 private:
  std::shared_ptr<rt::Library> lib_ = rt::Library::make();
};

class HorseFarmRules : public GameTest {
 protected:
  void SetUp() override {
    open(kHorseFarmIcon);
    run("click playBut");
    driver->wait(1000);
    run("click iconMc1");  // the leaf-and-sand level
    driver->wait(1000);
  }
  bool toolShown() { return game().dragMc().visible(); }
  bool pointerShown() { return driver->state().cursor; }
  CarriedTool tools;
};

TEST_F(HorseFarmRules, TheSoundMenuHidesACarriedToolAndClosingItShowsItAgain) {
  tools.carry(game(), 5);
  run("move 300 300");
  ASSERT_TRUE(toolShown());
  ASSERT_FALSE(pointerShown());
  run("click setmenu01");
  EXPECT_FALSE(toolShown());
  EXPECT_TRUE(pointerShown());
  run("move 300 320");  // while the menu is open the tool stays away
  EXPECT_FALSE(toolShown());
  run("click closeBtn");
  EXPECT_TRUE(toolShown());
  EXPECT_FALSE(pointerShown());
}

TEST_F(HorseFarmRules, AToolOverTheMenuButtonGivesWayToThePointer) {
  tools.carry(game(), 5);
  const headless::Json button = run("get setmenu01")["node"]["bounds"];
  const double x = (button[0].get<double>() + button[2].get<double>()) / 2;
  const double y = (button[1].get<double>() + button[3].get<double>()) / 2;
  driver->pointer(headless::PointerAction::Move, rt::Point{x, y});
  EXPECT_FALSE(toolShown());
  EXPECT_TRUE(pointerShown());
  run("move 300 400");
  EXPECT_TRUE(toolShown());
  EXPECT_FALSE(pointerShown());
}

TEST_F(HorseFarmRules, AToolOnFrameOneOrTwoIsNotShownByTheRule) {
  for (int frame : {1, 2}) {
    rt::Clip& tool = tools.carry(game(), frame);
    tool.setVisible(false);
    run("move 310 300");
    EXPECT_FALSE(tool.visible()) << frame;
    tools.park(game());
  }
}

TEST_F(HorseFarmRules, EffectsOffAndOnWithTheShowerToolRestartsTheShowerOnEveryLevel) {
  struct Case {
    const char* level;
    int showerFrame;
  };
  for (const Case& c : {Case{"level1", 46}, Case{"level2", 17}, Case{"level3", 65}}) {
    SCOPED_TRACE(c.level);
    run(std::string("goto ") + c.level);
    tools.carry(game(), c.showerFrame);
    run("click setmenu01");
    driver->sounds();
    run("click snd1_mc1");  // effects off
    run("click snd1_mc1");  // and on again
    std::vector<headless::SoundEvent> events = driver->sounds();
    const bool restarted = std::any_of(events.begin(), events.end(), [](const headless::SoundEvent& e) {
      return e.kind == headless::SoundEvent::Kind::Play && e.sound == "shower1" && e.field == "showersoundChannel" && e.loops == 1000;
    });
    EXPECT_TRUE(restarted);
    // With another tool in hand nothing restarts.
    game().dragMc().gotoAndStop(c.showerFrame - 1);
    run("click snd1_mc1");
    run("click snd1_mc1");
    events = driver->sounds();
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const headless::SoundEvent& e) { return e.sound == "shower1"; }));
    run("click closeBtn");
    tools.park(game());
  }
}

TEST_F(HorseFarmRules, TheLevelMusicStartsWithTheIconPressAndTheLevelLeavesItAlone) {
  run("goto selectPage");
  driver->wait(1000);
  driver->sounds();
  run("click iconMc1");
  const std::vector<headless::SoundEvent> events = driver->sounds();
  std::vector<std::string> music;
  for (const auto& e : events) {
    if (e.field == "bgChannel") music.push_back(std::string(headless::soundEventName(e.kind)) + ":" + e.sound);
  }
  // The icon press stops the menu tune and starts the level tune; the level screen adds nothing.
  EXPECT_EQ(music, (std::vector<std::string>{"stop:", "play:bg2"}));
  EXPECT_EQ(label(), "level1");
}


class CatHouseRules : public GameTest {
 protected:
  void SetUp() override { open(kCatHouseIcon); }
  void enter(const char* level) {
    run(std::string("goto ") + level);
    driver->wait(600);
  }
  // Moves the pointer, and with it the carried tool, onto the middle of `name`.
  void moveOnto(const char* name) {
    const headless::Json b = run(std::string("get ") + name)["node"]["bounds"];
    driver->pointer(headless::PointerAction::Move,
                    rt::Point{(b[0].get<double>() + b[2].get<double>()) / 2, (b[1].get<double>() + b[3].get<double>()) / 2});
  }
  CarriedTool tools;
};

TEST_F(CatHouseRules, ACarriedToolOverEitherToggleGivesWayToThePointerInTheKitchenAndWindowLevels) {
  // A frame of each level's carried tool that shows a tool.
  for (const auto& [level, frame] : {std::pair{"level2", 12}, std::pair{"level1", 107}}) {
    SCOPED_TRACE(level);
    enter(level);
    rt::Clip& tool = tools.carry(game(), frame);
    for (const char* toggle : {"snd_mc", "snd_mc1"}) {
      moveOnto(toggle);
      EXPECT_FALSE(tool.visible()) << toggle;
      EXPECT_TRUE(driver->state().cursor) << toggle;
      run("move 400 400");
      EXPECT_TRUE(tool.visible()) << toggle;
      EXPECT_FALSE(driver->state().cursor) << toggle;
    }
    game().destroyChild(tool);
  }
}

TEST_F(CatHouseRules, TheCupboardLevelHasNoSuchRule) {
  enter("level3");
  rt::Clip& tool = tools.carry(game(), 12);
  moveOnto("snd_mc");
  EXPECT_TRUE(tool.visible());
  EXPECT_FALSE(driver->state().cursor);
}

TEST_F(CatHouseRules, EffectsOffStopsTheDryerAndShowerLoopsWhichStaySilentWhenSwitchedOnAgain) {
  enter("level2");
  run("click snd1_mc1");  // the start page left the effects off: switch them on
  game().dryersound();
  game().showersound();
  game().timer1sound();
  driver->sounds();
  run("click snd1_mc1");  // off
  std::vector<std::string> stopped;
  for (const auto& e : driver->sounds()) {
    if (e.kind == headless::SoundEvent::Kind::Stop) stopped.push_back(e.field);
  }
  std::sort(stopped.begin(), stopped.end());
  EXPECT_EQ(stopped, (std::vector<std::string>{"dryersoundChannel", "timesoundChannel", "watersoundChannel"}));
  run("click snd1_mc1");  // on again: nothing restarts
  for (const auto& e : driver->sounds()) EXPECT_NE(e.kind, headless::SoundEvent::Kind::Play) << e.sound;
}

TEST_F(CatHouseRules, ALoopStartedAgainEndsTheOneItsFieldHeld) {
  enter("level2");
  run("click snd1_mc1");
  game().dryersound();
  driver->sounds();
  game().dryersound();
  std::vector<std::string> order;
  for (const auto& e : driver->sounds()) order.push_back(std::string(headless::soundEventName(e.kind)) + ":" + e.field);
  EXPECT_EQ(order, (std::vector<std::string>{"stop:dryersoundChannel", "play:dryersoundChannel"}));
}

TEST_F(CatHouseRules, TheFirstIconBecomesPlayableWhenTheWalkReachesFrame55AboutThreeSecondsInAndNotBefore) {
  run("click playbut");
  const int64_t shown = driver->wait(0);
  rt::Clip& icon = game().clip("iconMc1");
  driver->wait(2700);
  EXPECT_EQ(icon.currentFrame(), 1);
  EXPECT_FALSE(icon.buttonMode());
  driver->sounds();
  while (game().clip("NimsaMc").currentFrame() < 55 && driver->wait(0) - shown < 4000) driver->frames(1);
  const int64_t playableAt = driver->wait(0) - shown;
  EXPECT_NEAR(playableAt, 600 + 53 * 1000.0 / 24, 50);  // the walk starts at 600 ms on frame 2
  EXPECT_EQ(icon.currentFrame(), 2);
  EXPECT_TRUE(icon.buttonMode());
  const auto events = driver->sounds();
  EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const headless::SoundEvent& e) { return e.sound == "panel"; }));
  run("click iconMc1");
  EXPECT_EQ(label(), "level2");
  EXPECT_EQ(game().currentFrame(), 6);
}

}  // namespace
}  // namespace games::testing
