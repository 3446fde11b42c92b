// The leaf-and-sand level of the horse-farm game, played as a child plays it: from the first level
// icon through the stable yard back to the select page, by presses, moves and releases at points
// found on the screen. The level's story is one table below; the play-through runs all of it, at
// the standard frame rate and at half of it, and the edge cases run the part of it they need.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "games/horsefarm/leaf_sand.h"
#include "tests/games/horsefarm_stories.h"

namespace games::testing {
namespace {

using headless::SoundEvent;

const std::vector<FarmTask>& kStory = kLeafSandStory;
// Where the story's tasks begin.
constexpr size_t kLeaves = 0, kWallMud = 5, kWeedsIntoTheBin = 8, kSand = 10, kFenceMud = 13;

std::filesystem::path screenshots() { return screenshotFolder("horsefarm", "leaf_sand"); }

class LeafSandPlay : public FarmPlay {
 protected:
  // From the horse-farm's start page to the leaf-and-sand level through its level icon, the clock
  // set to `fps` frames a second from the start.
  void toLevel(bool effectsOn = true, int w = 800, int h = 600, int fps = rt::kFramesPerSecond) {
    FarmPlay::toLevel(1, effectsOn, w, h, fps);
  }
  void playTo(size_t until) { play(kStory, 0, until); }
  // A leaf pressed where it lies: in hand.
  void pickLeaf(int n) {
    const std::string leaf = "dustmc.leaf" + std::to_string(n);
    ASSERT_TRUE(waitLive(leaf));
    ASSERT_TRUE(press(leaf));
    ASSERT_EQ(carried(), horsefarm::LeafSandLevel::kFirstLeafFrame + n - 1);
  }
  // A point of the bin's drop zone's edge, moved `out` pixels away from it.
  rt::Point besideZone(double out) {
    const rt::Rect zone = object("arrowMc.hit").bounds();
    return {zone.centre().x, zone.y0 - out};
  }
  rt::Clip& bin() { return clipNamed("dustbin01"); }
};

// ---- the whole level ----

struct Playing {
  const char* name;
  bool effectsOn;
  int w, h, fps;
};

class LeafSandThrough : public LeafSandPlay, public ::testing::WithParamInterface<Playing> {};

TEST_P(LeafSandThrough, FromTheFirstIconBackToTheSelectPage) {
  const Playing playing = GetParam();
  toLevel(playing.effectsOn, playing.w, playing.h, playing.fps);
  const std::string tag = std::string("-") + playing.name;
  sounds();
  ASSERT_TRUE(waitShown("dreamMc.nxt001"));
  driver->wait(1000);
  driver->screenshot(screenshots() / ("intro" + tag + ".png"));
  startLevel();
  ASSERT_TRUE(waitLive("dustmc.leaf1"));
  driver->screenshot(screenshots() / ("leaves" + tag + ".png"));
  play(kStory, kLeaves, kWeedsIntoTheBin);
  driver->screenshot(screenshots() / ("weeds" + tag + ".png"));
  play(kStory, kWeedsIntoTheBin, kSand + 1);
  driver->screenshot(screenshots() / ("sand" + tag + ".png"));
  play(kStory, kSand + 1, kFenceMud);
  // Half way through the fence's mud with the deck brush.
  ASSERT_TRUE(takeTool(4));
  scrubUntil("dustmc.dut21", [&] { return frameOf("dustmc.dut21") >= 120; });
  driver->screenshot(screenshots() / ("mid-task" + tag + ".png"));
  scrubUntil("dustmc.dut21", [&] { return frameOf("dustmc.dut21") == 201; });
  scrubUntil("dustmc.dut22", [&] { return parked(); });
  letGo();
  play(kStory, kFenceMud + 1, kStory.size());

  // The yard is tidy and clean, and everything is in its place.
  expectLevelEnd("bgmc11", {"dut1", "dut21", "dut22", "dut3", "dut4", "dut51", "dut61", "dut71"}, {"sp3", "sp41", "sp42"},
                 {{"dustmc.leaf1", 3}, {"dustmc.leaf2", 3}, {"dustmc.leaf3", 3}, {"dustmc.leaf4", 3}, {"dustmc.leaf5", 3},
                  {"dustmc.dd1", 4}, {"dustmc.sandmc", 58}, {"dustbin02", 51}, {"dustmc.water01", 200},
                  {"dustmc.basketmc1", 1}});
  ASSERT_TRUE(waitFrame("dustmc.doormc1", 25));

  // The level counts as done as soon as its well-done panel shows.
  ASSERT_TRUE(waitFrame("dreamMc", 9));
  EXPECT_EQ(farm().selectNo1, 1);
  ASSERT_TRUE(waitLive("dreamMc.nxt002"));
  EXPECT_EQ(frameOf("horsemc"), 1);
  driver->wait(1000);
  driver->screenshot(screenshots() / ("well-done" + tag + ".png"));
  const std::vector<SoundEvent> events = sounds();
  if (playing.effectsOn) {
    EXPECT_EQ(playsOf(events, "shower1"), 1) << "one shower loop, started with the hose";
    EXPECT_EQ(playsOf(events, "dsound"), 7 * 12 + 25 + 3 + 3)
        << "the ticks of seven one-target meters and one of two targets, the bucket's rounds and the hole's";
  } else {
    expectOnlyTheMusic(events);
  }
  ASSERT_TRUE(click("dreamMc.nxt002"));
  EXPECT_EQ(label(), "selectPage");
  ASSERT_TRUE(waitLive("iconMc2")) << "the dirty-water level can now be played";
  EXPECT_EQ(frameOf("iconMc1"), 3);
  EXPECT_EQ(frameOf("iconMc2"), 2);
  EXPECT_TRUE(driver->state().cursor);
}

INSTANTIATE_TEST_SUITE_P(Runs, LeafSandThrough,
                         ::testing::Values(Playing{"effects-on", true, 800, 600, 24}, Playing{"854x480", false, 854, 480, 24},
                                           Playing{"12fps", true, 800, 600, 12}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return "Run_" + name;
                         });

// ---- the leaves ----

TEST_F(LeafSandPlay, ALeafLetGoBesideTheBinLiesOfferedAgainAndCountsOnlyOnceItIsIn) {
  toLevel();
  startLevel();
  pickLeaf(2);
  EXPECT_EQ(frameOf("dustmc.leaf2"), 3);
  EXPECT_EQ(frameOf("arrowMc"), 2);
  pointerAt(headless::PointerAction::Up, besideZone(60));
  EXPECT_TRUE(parked());
  EXPECT_EQ(frameOf("dustmc.leaf2"), 2);
  EXPECT_EQ(frameOf("arrowMc"), 1);
  EXPECT_EQ(farm().leafval1, 0);
  ASSERT_TRUE(live("dustmc.leaf2")) << "it can be picked again";
  pickLeaf(2);
  ASSERT_TRUE(dropOn("arrowMc.hit"));
  EXPECT_EQ(farm().leafval1, 1);
  EXPECT_EQ(farm().leafval, 2);
  EXPECT_EQ(frameOf("dustbin01.l1"), 2) << "the bin shows the leaf falling in";
}

TEST_F(LeafSandPlay, ABinnedLeafTakesNoMorePresses) {
  toLevel();
  startLevel();
  ASSERT_TRUE(waitLive("dustmc.leaf1"));
  const rt::Point where = *pressPoint(object("dustmc.leaf1"));
  perform(kStory[kLeaves]);
  EXPECT_EQ(farm().leafval1, 1);
  EXPECT_FALSE(object("dustmc.leaf1").mouseEnabled());
  driver->wait(1000);  // the bin is at rest again
  pointerAt(headless::PointerAction::Down, where);
  EXPECT_TRUE(parked());
  pointerAt(headless::PointerAction::Up, where);
  EXPECT_EQ(frameOf("dustmc.leaf1"), 3);
  EXPECT_EQ(farm().leafval1, 1);
}

// A leaf whose release falls outside the game (on the banner above it) stays in hand, and the
// next press and release in the game lets it go: beside the bin it lies offered again.
TEST_F(LeafSandPlay, ALeafLetGoOutsideTheGameStaysInHandUntilTheNextRelease) {
  toLevel();
  startLevel();
  pickLeaf(1);
  pointerAt(headless::PointerAction::Move, {400, 20});
  pointerAt(headless::PointerAction::Up, {400, 20});
  EXPECT_EQ(carried(), horsefarm::LeafSandLevel::kFirstLeafFrame);
  ASSERT_TRUE(click("dustmc.leaf2"));  // where the second leaf lies
  EXPECT_TRUE(parked());
  EXPECT_EQ(frameOf("dustmc.leaf1"), 2);
  EXPECT_EQ(frameOf("dustmc.leaf2"), 2);
  EXPECT_EQ(farm().leafval1, 0);
  play(kStory, kLeaves, kLeaves + 5);
  ASSERT_TRUE(waitLive(toolName(1))) << "all five leaves went in";
}

// The fifth leaf goes in while the bin still plays the fourth's fall. The fourth's check falls due
// during the fifth's fall and leaves the task to the fifth's; that one ends it once the bin is at
// rest: on time at 24 frames a second, later at 12, when the bin's fall outlasts the 700 ms.
TEST_F(LeafSandPlay, TheLastLeafInTheBinEndsTheLeafTaskExactlyOnceAtAnyFrameRate) {
  for (const int fps : {24, 12}) {
    SCOPED_TRACE(std::to_string(fps) + " frames a second");
    toLevel(true, 800, 600, fps);
    startLevel();
    playTo(kLeaves + 3);
    pickLeaf(4);
    ASSERT_TRUE(dropOn("arrowMc.hit"));
    const int64_t fourth = driver->stage().now();
    driver->wait(300);
    ASSERT_NE(bin().currentFrame(), 1) << "the fourth leaf still falls";
    pickLeaf(5);
    ASSERT_TRUE(dropOn("arrowMc.hit"));
    const int64_t fifth = driver->stage().now();
    sounds();
    driver->wait(fourth + horsefarm::LeafSandLevel::kLeafCheckMs + 50 - driver->stage().now());
    EXPECT_NE(bin().currentFrame(), 1);
    EXPECT_EQ(farm().leafval1, 5) << "the fourth's check does nothing";

    // The task ends with the first look that finds all five in and the bin at rest.
    int64_t ended = 0, restedAt = 0;
    while (driver->stage().now() < fifth + 3000 && ended == 0) {
      driver->wait(10);
      if (restedAt == 0 && bin().currentFrame() == 1) restedAt = driver->stage().now();
      if (farm().leafval1 == 0) ended = driver->stage().now();
    }
    ASSERT_NE(ended, 0) << "the leaf task ended";
    ASSERT_NE(restedAt, 0);
    EXPECT_GE(ended, fifth + horsefarm::LeafSandLevel::kLeafCheckMs) << "not before the fifth's own check";
    EXPECT_LE(ended, std::max(restedAt, fifth + horsefarm::LeafSandLevel::kLeafCheckMs) + 50)
        << "as soon as both the check is due and the bin is at rest";
    if (fps == 24) {
      EXPECT_LT(restedAt, fifth + horsefarm::LeafSandLevel::kLeafCheckMs) << "the fall is over in time";
    } else {
      EXPECT_GT(restedAt, fifth + horsefarm::LeafSandLevel::kLeafCheckMs) << "the fall outlasts the check";
    }

    // Once: one panel sound for the bin going aside and one for the tool panel, one tool offered.
    ASSERT_TRUE(waitLive(toolName(1)));
    driver->wait(3000);
    EXPECT_EQ(playsOf(sounds(), "panel"), 2);
    EXPECT_EQ(frameOf("toolset01"), 1);
    EXPECT_EQ(farm().toolval, 1);
    EXPECT_EQ(farm().leafval, 0);
  }
}

// ---- the sand ----

TEST_F(LeafSandPlay, TheBucketsLoadStaysInHandBesideTheHoleAndOnItFillsItOneRound) {
  toLevel();
  startLevel();
  playTo(kSand);
  EXPECT_TRUE(object("dustbin02").visible());
  ASSERT_TRUE(waitLive("arrowMc.hit11"));
  ASSERT_TRUE(click("arrowMc.hit11"));
  EXPECT_EQ(frameOf("arrowMc"), 1);
  ASSERT_TRUE(waitUntil([&] { return !parked(); }, "the bucket's load"));
  EXPECT_EQ(carried(), 34);
  EXPECT_EQ(frameOf("dustbin02"), 16);
  EXPECT_EQ(frameOf("arrowMc"), 8);
  EXPECT_TRUE(driver->state().cursor) << "the load is carried under the pointer";

  // Beside the hole: still in hand, and nothing poured.
  pointerAt(headless::PointerAction::Up, besideZone(70));
  EXPECT_EQ(carried(), 34);
  EXPECT_EQ(frameOf("arrowMc"), 8);
  EXPECT_EQ(frameOf("dustmc.sandmc"), 1);

  // On it: one round of sand, and the bucket back by the heap.
  ASSERT_TRUE(dropOn("arrowMc.hit"));
  EXPECT_TRUE(parked());
  EXPECT_EQ(frameOf("arrowMc"), 1);
  ASSERT_TRUE(waitUntil([&] { return !clipNamed("dustmc.sandmc").isPlaying(); }, "the sand to settle"));
  EXPECT_EQ(frameOf("dustmc.sandmc"), 20);
  EXPECT_EQ(frameOf("dustbin02"), 17);
  ASSERT_TRUE(waitLive("arrowMc.hit11")) << "the next round";
  EXPECT_EQ(frameOf("arrowMc"), 7);
  EXPECT_EQ(frameOf("dustmc.sandmc"), 20);
}

// ---- the fence ----

TEST_F(LeafSandPlay, TheDeckBrushOverBothClumpsOfMudMovesTheMeterTwoFramesAMove) {
  toLevel();
  startLevel();
  playTo(kFenceMud);
  ASSERT_TRUE(takeTool(4));
  EXPECT_EQ(frameOf("barMc1"), 3);
  ASSERT_EQ(clipNamed("barMc1.bar").totalFrames(), 399);
  const rt::Rect a = object("dustmc.dut21").bounds(), b = object("dustmc.dut22").bounds();
  ASSERT_GT(a.x1, b.x0) << "the two clumps meet on the rails";
  const rt::Point both{(a.x1 + b.x0) / 2, (a.centre().y + b.centre().y) / 2};
  for (int move = 1; move <= 10; ++move) {
    pointerAt(headless::PointerAction::Move, {both.x + (move % 2 ? 1 : -1), both.y});
    EXPECT_EQ(frameOf("barMc1.bar"), 1 + 2 * move);
  }
  EXPECT_EQ(frameOf("dustmc.dut21"), 12);
  EXPECT_EQ(frameOf("dustmc.dut22"), 12);
}

// ---- leaving ----

TEST_F(LeafSandPlay, AfterTheNextButtonNothingOfTheLevelReactsAndItPlaysAgainFromItsStart) {
  toLevel();
  const size_t inLevel = rootListeners();  // the template's and the level's press, release and move
  startLevel();
  playTo(kStory.size());
  ASSERT_TRUE(waitLive("dreamMc.nxt002"));
  ASSERT_TRUE(click("dreamMc.nxt002"));
  EXPECT_EQ(rootListeners(), inLevel - 3 + 1) << "the level's three gone, the select page's press come";
  // Played again: the leaves lie about, the counters are back at 0, the bucket is hidden.
  ASSERT_TRUE(waitLive("iconMc1"));
  ASSERT_TRUE(click("iconMc1"));
  EXPECT_EQ(rootListeners(), inLevel);
  EXPECT_EQ(farm().leafval1, 0);
  EXPECT_FALSE(object("dustbin02").visible());
  EXPECT_EQ(object("horsemc1").x(), -400);
  startLevel();
  playTo(kWallMud);
  EXPECT_TRUE(waitLive(toolName(1)));
}

// ---- the art ----

TEST_F(LeafSandPlay, TheArtHoldsEveryNameFrameAndLabelTheCodeAddresses) {
  toLevel();
  expectArtKeeps(horsefarm::LeafSandLevel::artContract());
}

TEST_F(LeafSandPlay, EveryStateTheCodeSetsCanBeSeen) {
  toLevel();
  startLevel();
  ASSERT_TRUE(waitLive("dustmc.leaf1"));
  clipNamed("dustbin01").setY(horsefarm::FarmLevel::kBinOut);  // off the hole it stands over
  // Leaves light up and go, dirt fades, the weeds roll up and go, the door opens, shines and
  // turns red, the basket fills, the hole fills round by round, foam comes and wears off.
  expectSeenChanges({{"dustmc.leaf1", 1, 2}, {"dustmc.leaf1", 2, 3}, {"dustmc.dut1", 2, 201},
                     {"dustmc.dut21", 2, 201}, {"dustmc.dut22", 2, 201}, {"dustmc.dut3", 2, 201},
                     {"dustmc.dut4", 2, 201}, {"dustmc.dut51", 2, 201}, {"dustmc.dut61", 2, 201},
                     {"dustmc.dut71", 2, 201}, {"dustmc.water01", 1, 200}, {"dustmc.dd1", 1, 2},
                     {"dustmc.dd1", 2, 3}, {"dustmc.dd1", 3, 4}, {"dustmc.doormc1", 1, 2},
                     {"dustmc.doormc1", 2, 3}, {"dustmc.doormc1", 3, 25}, {"dustmc.basketmc1", 2, 1},
                     {"dustmc.sandmc", 1, 20}, {"dustmc.sandmc", 20, 41}, {"dustmc.sandmc", 41, 58},
                     {"bgmc11.sp3", 1, 2}, {"bgmc11.sp3", 2, 25}, {"bgmc11.sp3", 25, 100}});
  // The bucket by the heap, filling, in hand and back again; the bin at rest and with a leaf or
  // the weeds falling in.
  clipNamed("dustbin02").setVisible(true);
  clipNamed("dustbin01").setY(horsefarm::FarmLevel::kBinIn);
  expectSeenChanges({{"dustbin02", 1, 8}, {"dustbin02", 8, 16}, {"dustbin02", 16, 17}, {"dustbin01", 1, 24},
                     {"dustbin01", 1, 8}},
                    0.02);
}

TEST_F(LeafSandPlay, ControlsAreBigEnoughAndTheLevelStaysOnTheSeenScreenAt854x480) {
  toLevel(true, 854, 480);
  startLevel();
  for (int n = 1; n <= 5; ++n) expectPressableOnTheSeenScreen("dustmc.leaf" + std::to_string(n));
  playTo(kWallMud);
  expectPressableOnTheSeenScreen(toolName(1));
  play(kStory, kWallMud, kWeedsIntoTheBin);
  expectPressableOnTheSeenScreen("dustmc.dd1");
  play(kStory, kWeedsIntoTheBin, kSand);
  expectPressableOnTheSeenScreen("arrowMc.hit11");
  for (const char* piece : {"bgmc11", "arrowMc", "dreamMc", "dustbin02"}) {
    EXPECT_LE(object(piece).bounds().y1, kSeenBottom + 1) << piece;
  }
}

}  // namespace
}  // namespace games::testing
