// Rules of the shared template that only show with a tool in hand: the tool-over-control rule,
// the sound menu's effect on a carried tool and the effects toggle restarting the shower loop.
// The level screens carry no tools yet, so the tests hand the root a carried tool of their own.
#include <gtest/gtest.h>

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
  // Puts it on the root's current screen and takes it up, on frame `frame`, at the pointer.
  rt::Clip& carry(tmpl::GameRoot& root, int frame) {
    rt::Clip& tool = root.addChild(lib_->createClip("dragMc"));
    tool.setName("dragMc");
    tool.gotoAndStop(frame);
    root.screen().startDrag(tool);
    root.screen().hideSystemPointer();
    return tool;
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
    game().destroyChild(tool);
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
    driver->wait(600);  // the screen wipe takes the presses while it covers the screen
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
    game().dragMc().gotoAndStop(c.showerFrame + 1);
    run("click snd1_mc1");
    run("click snd1_mc1");
    events = driver->sounds();
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const headless::SoundEvent& e) { return e.sound == "shower1"; }));
    run("click closeBtn");
    game().destroyChild(game().dragMc());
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

}  // namespace
}  // namespace games::testing
