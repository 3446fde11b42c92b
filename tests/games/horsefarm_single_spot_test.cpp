// The single-spot level of the horse-farm game, played as a child plays it: from the third level
// icon through the pony's stall to the final page, by presses, moves and releases at points found
// on the screen. The level's story is one table below; the play-through runs all of it, and the
// edge cases of the farm engine run the part of it they need.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "games/horsefarm/horsefarm.h"
#include "games/horsefarm/single_spot.h"
#include "tests/games/horsefarm_stories.h"

namespace games::testing {
namespace {

using headless::SoundEvent;

const std::vector<FarmTask>& kStory = kSingleSpotStory;

std::filesystem::path screenshots() { return screenshotFolder("horsefarm", "single_spot"); }

class SingleSpotPlay : public FarmPlay {
 protected:
  // From the horse-farm's start page to the single-spot level, the first two levels counted as
  // done, with the effects on or off.
  void toLevel(bool effectsOn = true, int w = 800, int h = 600) { FarmPlay::toLevel(3, effectsOn, w, h); }
  // Plays the story's tasks [0, until).
  void playTo(size_t until) { play(kStory, 0, until); }
};

// ---- the whole level ----

class SingleSpotThrough : public SingleSpotPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(SingleSpotThrough, FromTheThirdIconToTheFinalPage) {
  const bool effectsOn = GetParam();
  // With the effects off the level is played on the smallest screen, where every control it
  // presses is checked for size.
  toLevel(effectsOn, effectsOn ? 800 : 854, effectsOn ? 600 : 480);
  const std::string size = effectsOn ? "" : "-854x480";
  sounds();
  startLevel();
  if (effectsOn) driver->screenshot(screenshots() / "entry.png");
  playTo(6);
  // Half way through the mud with the brush.
  ASSERT_TRUE(takeTool(3));
  scrubUntil("dustmc.dut1", [&] { return frameOf("dustmc.dut1") >= 100; });
  driver->screenshot(screenshots() / ("mid-task" + size + ".png"));
  scrubUntil("dustmc.dut1", [&] { return parked(); });
  letGo();
  for (size_t i = 7; i < kStory.size() && !HasFatalFailure(); ++i) {
    SCOPED_TRACE("task " + std::to_string(i + 1));
    perform(kStory[i]);
  }

  // The stall is clean and everything is back in its place.
  expectLevelEnd("bgmc13", {"dut1", "dut2", "dut3", "dut4", "dut61", "dut71", "dut81"}, {"sp1", "sp3", "sp41", "sp42"},
                 {{"dustmc.water01", 200}, {"dustmc.box1", 3}, {"dustmc.doormc", 2}, {"dustmc.basketmc1", 1},
                  {"dustmc.dd1", 4}, {"dustmc.dd2", 4}});
  ASSERT_TRUE(waitFrame("dustmc.doormc1", 25));

  ASSERT_TRUE(waitLive("dreamMc.nxt002"));
  EXPECT_EQ(frameOf("dreamMc"), 13);
  EXPECT_EQ(frameOf("horsemc"), 3);
  driver->wait(1000);
  driver->screenshot(screenshots() / ("well-done" + size + ".png"));
  const std::vector<SoundEvent> events = sounds();
  if (effectsOn) {
    EXPECT_EQ(playsOf(events, "shower1"), 1) << "one shower loop, started with the hose";
    EXPECT_GE(playsOf(events, "magicsud"), 10);
    EXPECT_EQ(playsOf(events, "dsound"), 12 * 8 + 1) << "each scrub's meter ticks 12 times; sp1 once";
  } else {
    expectOnlyTheMusic(events);
  }
  expectFingerSized("dreamMc.nxt002");
  ASSERT_TRUE(click("dreamMc.nxt002"));
  EXPECT_EQ(label(), "finalPage");
  EXPECT_EQ(farm().selectNo1, 1);
  EXPECT_EQ(farm().selectNo2, 1);
  EXPECT_TRUE(driver->state().cursor);
}

INSTANTIATE_TEST_SUITE_P(Effects, SingleSpotThrough, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "EffectsOn" : "EffectsOff"; });

// ---- the engine's edge cases, on this level ----

TEST_F(SingleSpotPlay, TheScrubEndsOnTheMetersLastMoveWithItsSoundsTheToolParkedAndThePanelsOut) {
  toLevel();
  startLevel();
  playTo(6);
  ASSERT_TRUE(takeTool(3));
  EXPECT_EQ(frameOf("barMc1"), 2);
  scrubUntil("dustmc.dut1", [&] { return frameOf("barMc1.bar") == 199; });
  EXPECT_FALSE(parked()) << "the task ends only at the meter's last frame";
  EXPECT_EQ(frameOf("dustmc.dut1"), 200);
  EXPECT_GT(frameOf("bgmc13.sp1"), 25) << "the foam wears off with the scrub";
  sounds();
  const rt::Point at = driver->stage().pointer();
  pointerAt(headless::PointerAction::Move, {at.x + 2, at.y});
  const std::vector<SoundEvent> last = sounds();
  EXPECT_EQ(playsOf(last, "magicsud"), 1);
  EXPECT_TRUE(parked());
  EXPECT_EQ(object("dragMc").x(), 2000);
  EXPECT_TRUE(driver->state().cursor);
  EXPECT_EQ(frameOf("dustmc.dut1"), 201);
  EXPECT_EQ(frameOf("bgmc13.sp1"), 100);
  EXPECT_EQ(frameOf("barMc1"), 1);
  driver->wait(800);
  EXPECT_EQ(object("barMc1").x(), 1200);
  EXPECT_EQ(object("toolset01").x(), 1200);
  // The next page is ready behind the scenes; the praise comes first.
  EXPECT_EQ(frameOf("toolset01"), 3);
  EXPECT_EQ(farm().toolval, 4);
}

TEST_F(SingleSpotPlay, ATreatmentToolStaysInHandBesideItsClipAndTheTwinWaitsForTheFirstReport) {
  toLevel();
  startLevel();
  playTo(10);
  ASSERT_TRUE(takeTool(7));
  EXPECT_EQ(frameOf("bgmc13.sp41"), 2) << "the first clip is prepared";
  EXPECT_EQ(frameOf("bgmc13.sp42"), 1);
  // Let go beside the clip, and over the twin that is not yet prepared: nothing happens.
  const rt::Rect first = object("bgmc13.sp41").bounds();
  pointerAt(headless::PointerAction::Up, {first.x0 + first.width() / 2, first.y0 - 60});
  EXPECT_EQ(carried(), 55);
  ASSERT_TRUE(dropOn("bgmc13.sp42"));
  EXPECT_EQ(carried(), 55);
  EXPECT_EQ(frameOf("bgmc13.sp42"), 1);
  // On the clip: it plays, and about 0.92 s later hands the tool back with the twin prepared.
  ASSERT_TRUE(dropOn("bgmc13.sp41"));
  EXPECT_TRUE(parked());
  const int64_t dropped = driver->stage().now();
  ASSERT_TRUE(waitUntil([&] { return !parked(); }, "the re-arm"));
  EXPECT_NEAR(driver->stage().now() - dropped, 22 * 1000.0 / 24, 1000.0 / 24);
  EXPECT_EQ(carried(), 55);
  EXPECT_EQ(frameOf("bgmc13.sp42"), 2);
  EXPECT_EQ(frameOf("bgmc13.sp41"), 24) << "the first clip reports on its frame 24";
  ASSERT_TRUE(dropOn("bgmc13.sp42"));
  EXPECT_TRUE(parked());
  EXPECT_EQ(frameOf(toolName(7)), 4) << "the tool is used up";
  ASSERT_TRUE(waitFrame("bgmc13.sp42", 25));
  EXPECT_EQ(farm().toolval, 8);
  EXPECT_TRUE(waitLive(toolName(8)));
}

TEST_F(SingleSpotPlay, AStrokeCountsOnlyItsWaypointsInOrderWithinOnePress) {
  toLevel();
  startLevel();
  playTo(1);
  ASSERT_TRUE(waitShown("arrowMc.hit1"));
  EXPECT_EQ(carried(), 2);
  EXPECT_TRUE(driver->state().cursor) << "the pointer shows with the stroke marker";
  // hit2 first gains nothing; hit1 then counts, but a release starts the gesture over.
  pointerAt(headless::PointerAction::Down, centreOf("arrowMc.hit2"));
  slideTo(centreOf("arrowMc.hit2"));
  EXPECT_EQ(farm().starthit1, 1);
  slideTo(centreOf("arrowMc.hit1"));
  EXPECT_EQ(farm().starthit1, 2);
  letGo();
  EXPECT_EQ(farm().starthit1, 0);
  // hit1 and then hit3, going round hit2: not yet.
  pointerAt(headless::PointerAction::Down, centreOf("arrowMc.hit1"));
  slideTo(centreOf("arrowMc.hit1"));
  const rt::Rect second = object("arrowMc.hit2").bounds();
  slideTo({centreOf("arrowMc.hit1").x, second.y1 + 90});
  slideTo({centreOf("arrowMc.hit3").x, second.y1 + 90});
  slideTo(centreOf("arrowMc.hit3"));
  EXPECT_EQ(carried(), 2) << "a stroke that missed hit2 does not end";
  letGo();
  // In order, in one press: it ends and the straw rolls up.
  stroke({"hit1", "hit2", "hit3"});
  EXPECT_TRUE(parked());
  EXPECT_EQ(frameOf("arrowMc"), 1);
  EXPECT_GT(frameOf("dustmc.dd1.ddd"), 1);
  ASSERT_TRUE(waitLive("dustmc.dd1"));
  EXPECT_EQ(frameOf("dustmc.dd1"), 3);
}

TEST_F(SingleSpotPlay, AHiddenStrokeMarkerStillEndsTheStroke) {
  toLevel();
  startLevel();
  playTo(1);
  ASSERT_TRUE(waitShown("arrowMc.hit1"));
  ASSERT_TRUE(click("setmenu01"));
  EXPECT_FALSE(object("dragMc").visible());
  ASSERT_TRUE(click("closeBtn"));
  EXPECT_FALSE(object("dragMc").visible()) << "the marker stays hidden after the menu";
  stroke({"hit1", "hit2", "hit3"});
  EXPECT_TRUE(parked());
  EXPECT_GT(frameOf("dustmc.dd1.ddd"), 1);
}

TEST_F(SingleSpotPlay, ACarriedItemLetGoOffItsPlaceGoesBackAndWaitsForANewPress) {
  toLevel();
  startLevel();
  playTo(15);
  ASSERT_TRUE(waitLive("arrowMc.hit11"));
  ASSERT_TRUE(press("arrowMc.hit11"));
  EXPECT_EQ(carried(), 60);
  EXPECT_EQ(frameOf("dustmc.box1"), 2);
  EXPECT_EQ(frameOf("arrowMc"), 10);
  const rt::Rect shelf = object("arrowMc.hit").bounds();
  pointerAt(headless::PointerAction::Up, {shelf.centre().x, shelf.y1 + 150});
  EXPECT_TRUE(parked());
  EXPECT_EQ(frameOf("dustmc.box1"), 1);
  EXPECT_EQ(frameOf("arrowMc"), 9);
  // Moving about picks nothing up; only a new press on the click spot does.
  slideTo(centreOf("arrowMc.hit11"));
  EXPECT_TRUE(parked());
  ASSERT_TRUE(live("arrowMc.hit11"));
  perform(kStory[15]);
  EXPECT_EQ(frameOf("dustmc.box1"), 3);
}

TEST_F(SingleSpotPlay, PraiseShowsABubbleFromTheSeededSourceAndGoesAfter2500Ms) {
  for (uint64_t seed : {3u, 7u, 11u}) {
    SCOPED_TRACE(seed);
    toLevel();
    startLevel();
    playTo(6);
    ASSERT_TRUE(takeTool(3));
    scrubUntil("dustmc.dut1", [&] { return parked(); });
    letGo();
    driver->stage().random().seed(seed);
    rt::Random expected(seed);
    const int frame = expected.below(6) + 1;
    driver->wait(520);
    EXPECT_EQ(frameOf("dreamMc"), frame);
    EXPECT_TRUE(object("dreamMc").visible());
    driver->wait(2400);  // 2920 ms after the end
    EXPECT_TRUE(object("dreamMc").visible());
    driver->wait(120);
    EXPECT_FALSE(object("dreamMc").visible());
    EXPECT_TRUE(waitLive(toolName(4)));
  }
}

TEST_F(SingleSpotPlay, WhileTheSoundMenuShowsNoToolIsTakenAndNoDropLands) {
  toLevel();
  startLevel();
  ASSERT_TRUE(waitLive(toolName(1)));
  ASSERT_TRUE(click("setmenu01"));
  ASSERT_TRUE(press(toolName(1)));
  EXPECT_TRUE(parked());
  letGo();
  ASSERT_TRUE(click("closeBtn"));
  ASSERT_TRUE(takeTool(1));
  ASSERT_TRUE(click("setmenu01"));
  ASSERT_TRUE(dropOn("arrowMc.hit"));
  EXPECT_EQ(carried(), 47) << "a release while the menu shows drops nothing";
  EXPECT_EQ(frameOf("dustmc.dd1"), 1);
  ASSERT_TRUE(click("closeBtn"));
  ASSERT_TRUE(dropOn("arrowMc.hit"));
  EXPECT_TRUE(parked());
  EXPECT_EQ(frameOf("dustmc.dd1"), 2);
}

TEST_F(SingleSpotPlay, AShowerToolTakesOnePressAndItsLoopStopsWithTheMeter) {
  toLevel();
  startLevel();
  playTo(21);
  ASSERT_TRUE(waitLive(toolName(19)));
  const rt::Point button = *pressPoint(object(toolName(19)));
  sounds();
  pointerAt(headless::PointerAction::Down, button);
  pointerAt(headless::PointerAction::Up, button);
  pointerAt(headless::PointerAction::Down, button);  // a second press where the button was
  pointerAt(headless::PointerAction::Up, button);
  EXPECT_EQ(playsOf(sounds(), "shower1"), 1);
  EXPECT_EQ(carried(), 65);
  EXPECT_EQ(frameOf(toolName(19)), 2) << "the shower tool keeps its look";
  EXPECT_FALSE(object(toolName(19)).mouseEnabled()) << "but takes no more presses";
  scrubUntil("arrowMc.hit", [&] { return parked(); });
  const std::vector<SoundEvent> events = sounds();
  EXPECT_TRUE(stops(events, "showersoundChannel"));
  EXPECT_EQ(playsOf(events, "shower1"), 0);
  EXPECT_EQ(frameOf("arrowMc"), 1);
  ASSERT_TRUE(waitShown("horsemc"));
}

TEST_F(SingleSpotPlay, ClosingTheGameWithAToolInHandShowsThePointer) {
  toLevel();
  startLevel();
  ASSERT_TRUE(takeTool(1));
  EXPECT_FALSE(driver->state().cursor);
  ASSERT_TRUE(click("S2"));
  EXPECT_EQ(app.game(), nullptr);
  EXPECT_TRUE(driver->state().cursor);
}

TEST_F(SingleSpotPlay, AfterTheNextButtonNothingOfTheLevelReactsAndALateStepDoesNothing) {
  toLevel();
  const size_t inLevel = rootListeners();  // the template's and the level's press, release and move
  startLevel();
  // A praise pause's step falls due on the select page.
  playTo(7);
  run("goto selectPage");
  driver->wait(500);
  sounds();
  driver->wait(3000);
  EXPECT_EQ(playsOf(sounds(), "panel"), 0);
  EXPECT_EQ(label(), "selectPage");
  // Played again, the level has one set of handlers, and after its next button none.
  ASSERT_TRUE(click("iconMc3"));
  startLevel();
  EXPECT_EQ(rootListeners(), inLevel);
  playTo(kStory.size());
  ASSERT_TRUE(waitLive("dreamMc.nxt002"));
  ASSERT_TRUE(click("dreamMc.nxt002"));
  EXPECT_EQ(label(), "finalPage");
  EXPECT_EQ(rootListeners(), inLevel - 3);
  // Presses, moves and releases on the final page find no level handler.
  ASSERT_TRUE(waitLive("replayBut"));
  const rt::Point picture = centreOf("bgSc");
  sounds();
  pointerAt(headless::PointerAction::Down, picture);
  slideTo({picture.x + 40, picture.y});
  letGo();
  EXPECT_EQ(playsOf(sounds(), "btns"), 0);
}

// ---- the art ----

TEST_F(SingleSpotPlay, TheArtHoldsEveryNameFrameAndLabelTheCodeAddresses) {
  toLevel();
  expectArtKeeps(horsefarm::SingleSpotLevel::artContract());
}

TEST_F(SingleSpotPlay, EveryStateTheCodeSetsCanBeSeen) {
  toLevel();
  startLevel();
  ASSERT_TRUE(waitLive(toolName(1)));
  const std::string tool1 = toolName(1);
  // Dirt fades, the trough fills, things move and change, meters fill.
  expectSeenChanges({{tool1, 2, 3}, {tool1, 3, 4}, {"dustmc.dut1", 2, 201}, {"dustmc.dut2", 2, 201}, {"dustmc.dut3", 2, 201},
                     {"dustmc.dut4", 2, 201}, {"dustmc.dut61", 2, 201}, {"dustmc.dut71", 2, 201},
                     {"dustmc.dut81", 2, 201}, {"dustmc.water01", 1, 200}, {"dustmc.box1", 1, 3},
                     {"dustmc.doormc", 1, 2}, {"dustmc.doormc1", 1, 2}, {"dustmc.doormc1", 2, 3},
                     {"dustmc.doormc1", 3, 25}, {"dustmc.basketmc1", 2, 1}, {"dustmc.dd1", 1, 2},
                     {"dustmc.dd1", 2, 3}, {"dustmc.dd1", 3, 4}, {"bgmc13.sp1", 1, 2}, {"bgmc13.sp1", 2, 25},
                     {"bgmc13.sp1", 25, 100}});
}

TEST_F(SingleSpotPlay, ControlsAreBigEnoughAndTheLevelStaysOnTheSeenScreenAt854x480) {
  toLevel(true, 854, 480);
  startLevel();
  expectPressableOnTheSeenScreen(toolName(1));
  const rt::Rect panel = object("toolset01").bounds();
  EXPECT_LE(panel.x1, 854);
  EXPECT_GE(panel.y0, kSeenTop);
  perform(kStory[0]);
  perform(kStory[1]);
  expectPressableOnTheSeenScreen("dustmc.dd1");
  for (const char* piece : {"bgmc13", "arrowMc", "dreamMc"}) {
    EXPECT_LE(object(piece).bounds().y1, kSeenBottom + 1) << piece;
  }
}

}  // namespace
}  // namespace games::testing
