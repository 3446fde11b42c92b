// The dirty-water level of the horse-farm game, played as a child plays it: from the second level
// icon through the wash stable back to the select page, by presses, moves and releases at points
// found on the screen. The level's story is one table below; the play-through runs all of it, and
// the edge cases run the part of it they need.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "games/horsefarm/dirty_water.h"
#include "platform/headless/render.h"
#include "tests/games/horsefarm_stories.h"

namespace games::testing {
namespace {

using headless::SoundEvent;

const std::vector<FarmTask>& kStory = kDirtyWaterStory;
// Where the story's tasks begin.
constexpr size_t kStrawIntoTheBarrow = 2, kHayIntoTheBin = 4, kHoofprints = 7, kWindow = 10, kCobwebs = 17,
                 kGroomingBox = 18, kDoor = 20, kShower = 24;

std::filesystem::path screenshots() { return screenshotFolder("horsefarm", "dirty_water"); }

class DirtyWaterPlay : public FarmPlay {
 protected:
  // From the horse-farm's start page to the dirty-water level through its level icon, the
  // leaf-and-sand level counted as done.
  void toLevel(bool effectsOn = true, int w = 800, int h = 600) { FarmPlay::toLevel(2, effectsOn, w, h); }
  void playTo(size_t until) { play(kStory, 0, until); }
  double turn() { return object("dragMc").rotation(); }
  rt::Rect zoneOf(const std::string& spot) { return object("dustmc." + spot + ".hitMc").bounds(); }
  // Moves the pointer to `p` and back and forth by a pixel, `moves` times.
  void rubAt(rt::Point p, int moves) {
    for (int i = 0; i < moves; ++i) pointerAt(headless::PointerAction::Move, {p.x + (i % 2 ? 1 : -1), p.y});
  }
};

// ---- the whole level ----

class DirtyWaterThrough : public DirtyWaterPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(DirtyWaterThrough, FromTheSecondIconBackToTheSelectPageAfterWhichTheThirdIsOffered) {
  const bool effectsOn = GetParam();
  // With the effects off the level is played on the smallest screen, where every control it
  // presses is checked for size.
  toLevel(effectsOn, effectsOn ? 800 : 854, effectsOn ? 600 : 480);
  const std::string size = effectsOn ? "" : "-854x480";
  sounds();
  ASSERT_TRUE(waitShown("dreamMc.nxt001"));
  driver->wait(1000);
  driver->screenshot(screenshots() / ("intro" + size + ".png"));
  startLevel();
  ASSERT_TRUE(waitLive(toolName(7)));
  driver->screenshot(screenshots() / ("entry" + size + ".png"));
  play(kStory, 0, kHayIntoTheBin);
  ASSERT_TRUE(waitLive("dustmc.dd2"));
  driver->screenshot(screenshots() / ("hay-and-bin" + size + ".png"));
  play(kStory, kHayIntoTheBin, kWindow);
  // Half way through the window with the chamois.
  ASSERT_TRUE(takeTool(2));
  scrubUntil("dustmc.dut1", [&] { return frameOf("dustmc.dut1") >= 100; });
  driver->screenshot(screenshots() / ("mid-task" + size + ".png"));
  scrubUntil("dustmc.dut1", [&] { return parked(); });
  letGo();
  play(kStory, kWindow + 1, kCobwebs);
  // The broom turned up under the beam.
  ASSERT_TRUE(takeTool(14));
  scrubUntil("dustmc.dut52", [&] { return frameOf("dustmc.dut52") >= 90; });
  EXPECT_EQ(turn(), 180);
  driver->screenshot(screenshots() / ("broom-under-the-beam" + size + ".png"));
  scrubUntil("dustmc.dut52", [&] { return frameOf("dustmc.dut52") == kSpotClean; });
  scrubUntil("dustmc.dut51", [&] { return frameOf("dustmc.dut51") == kSpotClean; });
  scrubUntil("dustmc.dut53", [&] { return parked(); });
  letGo();
  play(kStory, kCobwebs + 1, kShower);
  ASSERT_TRUE(takeTool(19));
  scrubUntil("arrowMc.hit", [&] { return frameOf("dustmc.water01") >= 100; });
  driver->screenshot(screenshots() / ("shower" + size + ".png"));
  scrubUntil("arrowMc.hit", [&] { return parked(); });
  letGo();

  // The stable is clean and everything is in its place.
  expectLevelEnd("bgmc12",
                 {"dustwater", "dustwater1", "dut1", "dut21", "dut22", "dut3", "dut4", "dut511", "dut521", "dut51", "dut52", "dut53"},
                 {"sp1", "sp21", "sp22", "sp3", "sp41", "sp42", "sp51", "sp52"},
                 {{"dustmc.water01", 200}, {"dustmc.box1", 3}, {"dustmc.doormc", 2}, {"dustmc.basketmc1", 1},
                  {"dustmc.dd1", 4}, {"dustmc.dd2", 4}});
  EXPECT_EQ(turn(), 0);
  ASSERT_TRUE(waitFrame("dustmc.doormc1", 25));

  // The level counts as done as soon as its well-done panel shows, not before.
  ASSERT_TRUE(waitShown("horsemc"));
  EXPECT_EQ(farm().selectNo2, 0);
  ASSERT_TRUE(waitFrame("dreamMc", 11));
  EXPECT_EQ(farm().selectNo2, 1);
  ASSERT_TRUE(waitLive("dreamMc.nxt002"));
  EXPECT_EQ(frameOf("horsemc"), 2);
  driver->wait(1000);
  driver->screenshot(screenshots() / ("well-done" + size + ".png"));
  const std::vector<SoundEvent> events = sounds();
  if (effectsOn) {
    EXPECT_EQ(playsOf(events, "shower1"), 1) << "one shower loop, started with the hose";
    EXPECT_EQ(playsOf(events, "dsound"), 6 * 12 + 2 * 25 + 30 + 2)
        << "the ticks of six one-target meters, two of two targets and one of three; sp51's and sp52's";
  } else {
    expectOnlyTheMusic(events);
  }
  expectFingerSized("dreamMc.nxt002");
  ASSERT_TRUE(click("dreamMc.nxt002"));
  EXPECT_EQ(label(), "selectPage");
  EXPECT_TRUE(driver->state().cursor);
  ASSERT_TRUE(waitLive("iconMc3")) << "the single-spot level can now be played";
  EXPECT_EQ(frameOf("iconMc1"), 3);
  EXPECT_EQ(frameOf("iconMc2"), 3);
  EXPECT_EQ(frameOf("iconMc3"), 2);
  ASSERT_TRUE(click("iconMc3"));
  EXPECT_EQ(label(), "level3");
}

INSTANTIATE_TEST_SUITE_P(Effects, DirtyWaterThrough, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "EffectsOn" : "EffectsOff854x480"; });

// ---- the three-target scrub ----

TEST_F(DirtyWaterPlay, TheBroomTurnsUpUnderTheBeamAndUprightOnTheWallAndEndsUpright) {
  toLevel();
  startLevel();
  playTo(kCobwebs);
  ASSERT_TRUE(takeTool(14));
  EXPECT_EQ(frameOf("barMc1"), 4);
  ASSERT_EQ(clipNamed("barMc1.bar").totalFrames(), 598);
  const rt::Rect beamLeft = zoneOf("dut51"), beamRight = zoneOf("dut52"), wall = zoneOf("dut53");
  const rt::Rect hand = object("dragMc.hitMc").bounds();
  ASSERT_GT(wall.y0, beamLeft.y1) << "the wall's cobweb hangs below the beam's";
  ASSERT_LT(wall.y0 - beamLeft.y1, hand.height()) << "the broom reaches both at once";
  const rt::Point both{(std::max(beamLeft.x0, wall.x0) + std::min(beamLeft.x1, wall.x1)) / 2, (beamLeft.y1 + wall.y0) / 2};
  struct Rub {
    const char* where;
    rt::Point at;
    int meter;                  // the meter's advance a move
    std::vector<int> advanced;  // of dut51, dut52, dut53, a move
    double turn;
  };
  const Rub rubs[] = {
      {"over the beam's left cobweb and the wall's at once", both, 2, {1, 0, 1}, 0},
      {"over the beam's right cobweb alone", beamRight.centre(), 1, {0, 1, 0}, 180},
      {"over the beam's left cobweb alone", beamLeft.centre(), 1, {1, 0, 0}, 180},
      {"over the wall's cobweb alone", wall.centre(), 1, {0, 0, 1}, 0},
  };
  for (const Rub& r : rubs) {
    SCOPED_TRACE(r.where);
    const int meter = frameOf("barMc1.bar");
    std::vector<int> spots;
    for (const char* s : {"dustmc.dut51", "dustmc.dut52", "dustmc.dut53"}) spots.push_back(frameOf(s));
    rubAt(r.at, 10);
    EXPECT_EQ(frameOf("barMc1.bar"), meter + 10 * r.meter);
    for (size_t i = 0; i < spots.size(); ++i) {
      EXPECT_EQ(frameOf("dustmc.dut5" + std::to_string(i + 1)), spots[i] + 10 * r.advanced[i]) << "dut5" << i + 1;
    }
    EXPECT_EQ(turn(), r.turn);
  }
  // Ended under the beam, the broom is parked upright.
  scrubUntil("dustmc.dut53", [&] { return frameOf("dustmc.dut53") == kSpotClean; });
  scrubUntil("dustmc.dut51", [&] { return frameOf("dustmc.dut51") == kSpotClean; });
  scrubUntil("dustmc.dut52", [&] { return parked(); });
  EXPECT_EQ(frameOf("barMc1"), 1);
  EXPECT_EQ(turn(), 0);
  EXPECT_EQ(object("dragMc").x(), 2000);
}

// ---- wear-off ----

TEST_F(DirtyWaterPlay, EachTrailsSawdustWearsOffOnlyWithItsOwnTrail) {
  toLevel();
  startLevel();
  playTo(kHoofprints);
  ASSERT_TRUE(takeTool(10));
  ASSERT_EQ(frameOf("bgmc12.sp51"), 25);
  ASSERT_EQ(frameOf("bgmc12.sp52"), 25);
  struct Rub {
    const char* spot;
    const char* ownClip;
    const char* otherClip;
    const char* otherSpot;
  };
  for (const Rub& r : {Rub{"dustmc.dut511", "bgmc12.sp51", "bgmc12.sp52", "dustmc.dut521"},
                       Rub{"dustmc.dut521", "bgmc12.sp52", "bgmc12.sp51", "dustmc.dut511"}}) {
    SCOPED_TRACE(r.spot);
    const int own = frameOf(r.ownClip), other = frameOf(r.otherClip), otherSpot = frameOf(r.otherSpot);
    const int meter = frameOf("barMc1.bar");
    rubAt(centreOf(r.spot), 30);
    EXPECT_EQ(frameOf(r.ownClip), own + 30);
    EXPECT_EQ(frameOf(r.otherClip), other) << "the other trail's sawdust stays";
    EXPECT_EQ(frameOf(r.otherSpot), otherSpot);
    EXPECT_EQ(frameOf("barMc1.bar"), meter + 30);
  }
  // Worn off at 100, the clip stays there while its trail is swept on.
  scrubUntil("dustmc.dut511", [&] { return frameOf("dustmc.dut511") == kSpotClean; });
  EXPECT_EQ(frameOf("bgmc12.sp51"), 100);
  EXPECT_EQ(frameOf("bgmc12.sp52"), 55);
}

// ---- carried items let go off their place ----

TEST_F(DirtyWaterPlay, AnItemLetGoOffItsPlaceGoesBackAndWaitsForANewPress) {
  struct Item {
    size_t task;           // the story's task that carries it
    const char* press;     // what the child presses
    const char* item;
    int carriedFrame;      // the carried tool's frame
    int dropArrow;         // the arrow's frame while carried
    int backFrame;         // the item's frame after a miss
    int backArrow;         // the arrow's frame after a miss
  };
  for (const Item& it : {Item{kStrawIntoTheBarrow, "dustmc.dd1", "dustmc.dd1", 19, 12, 3, 11},
                         Item{kHayIntoTheBin, "dustmc.dd2", "dustmc.dd2", 20, 15, 3, 14},
                         Item{kGroomingBox, "arrowMc.hit11", "dustmc.box1", 12, 3, 1, 2}}) {
    SCOPED_TRACE(it.item);
    toLevel();
    startLevel();
    playTo(it.task);
    ASSERT_TRUE(waitLive(it.press));
    ASSERT_TRUE(press(it.press));
    EXPECT_EQ(carried(), it.carriedFrame);
    ASSERT_EQ(frameOf("arrowMc"), it.dropArrow);
    const rt::Rect place = object("arrowMc.hit").bounds();
    const rt::Point beside{place.centre().x, place.y0 - 70};
    slideTo(beside);
    pointerAt(headless::PointerAction::Up, beside);
    EXPECT_TRUE(parked());
    EXPECT_EQ(frameOf(it.item), it.backFrame);
    EXPECT_EQ(frameOf("arrowMc"), it.backArrow);
    // Moving over it picks nothing up; a new press does, and then it can be delivered.
    slideTo(centreOf(it.press));
    EXPECT_TRUE(parked());
    ASSERT_TRUE(live(it.press));
    play(kStory, it.task, it.task + 1);
    EXPECT_EQ(frameOf("arrowMc"), 1);
  }
}

// ---- the shower ----

TEST_F(DirtyWaterPlay, EffectsOffAndOnAgainDuringTheShowerStartTheShowerLoopAfresh) {
  toLevel();
  startLevel();
  playTo(kShower);
  ASSERT_TRUE(takeTool(19));
  scrubUntil("arrowMc.hit", [&] { return frameOf("dustmc.water01") >= 40; });
  sounds();
  ASSERT_TRUE(click("setmenu01"));
  ASSERT_TRUE(click("snd1_mc1"));
  std::vector<SoundEvent> events = sounds();
  EXPECT_TRUE(stops(events, "showersoundChannel"));
  EXPECT_EQ(playsOf(events, "shower1"), 0);
  ASSERT_TRUE(click("snd1_mc1"));
  events = sounds();
  ASSERT_EQ(playsOf(events, "shower1"), 1) << "the shower sounds again";
  const auto again = std::find_if(events.begin(), events.end(), [](const SoundEvent& e) { return e.sound == "shower1"; });
  EXPECT_EQ(again->field, "showersoundChannel");
  EXPECT_EQ(again->loops, 1000);
  ASSERT_TRUE(click("closeBtn"));
  EXPECT_EQ(carried(), 17) << "the hose is still in hand";
  scrubUntil("arrowMc.hit", [&] { return parked(); });
  events = sounds();
  EXPECT_TRUE(stops(events, "showersoundChannel")) << "the restarted loop stops with the meter";
  EXPECT_EQ(playsOf(events, "shower1"), 0);
  EXPECT_EQ(frameOf("dustmc.water01"), 200);
}

// ---- the art ----

TEST_F(DirtyWaterPlay, TheArtHoldsEveryNameFrameAndLabelTheCodeAddresses) {
  toLevel();
  expectArtKeeps(horsefarm::DirtyWaterLevel::artContract());
}

TEST_F(DirtyWaterPlay, EveryStateTheCodeSetsCanBeSeen) {
  toLevel();
  startLevel();
  ASSERT_TRUE(waitLive(toolName(7)));
  const std::string tool = toolName(7);
  std::vector<FrameChange> changes = {
      {tool, 1, 2}, {tool, 2, 3}, {tool, 3, 4},
      // dirt fades, the trough fills
      {"dustmc.dustwater", 2, 201}, {"dustmc.dustwater1", 2, 201}, {"dustmc.dut1", 2, 201},
      {"dustmc.dut21", 2, 201}, {"dustmc.dut22", 2, 201}, {"dustmc.dut3", 2, 201}, {"dustmc.dut4", 2, 201},
      {"dustmc.dut511", 2, 201}, {"dustmc.dut521", 2, 201}, {"dustmc.dut51", 2, 201}, {"dustmc.dut52", 2, 201},
      {"dustmc.dut53", 2, 201}, {"dustmc.water01", 1, 200},
      // things move, mend and fill
      {"dustmc.box1", 1, 3}, {"dustmc.box1", 3, 1}, {"dustmc.doormc", 1, 2}, {"dustmc.doormc1", 1, 2},
      {"dustmc.doormc1", 2, 3}, {"dustmc.doormc1", 3, 25}, {"dustmc.basketmc1", 2, 1},
      {"dustmc.dd1", 1, 2}, {"dustmc.dd1", 2, 3}, {"dustmc.dd1", 3, 4},
      {"dustmc.dd2", 1, 2}, {"dustmc.dd2", 2, 3}, {"dustmc.dd2", 3, 4},
      // foam and sawdust go on and wear off
      {"bgmc12.sp1", 1, 2}, {"bgmc12.sp1", 2, 25}, {"bgmc12.sp1", 25, 100},
      {"bgmc12.sp51", 1, 2}, {"bgmc12.sp51", 2, 25}, {"bgmc12.sp51", 25, 100},
  };
  // every frame of the target arrow shows where to go
  for (int frame = 2; frame <= 15; ++frame) changes.push_back({"arrowMc", frame, 1});
  expectSeenChanges(changes);
  // The bin in, with the hay falling in and landing.
  clipNamed("dustbin01").setY(horsefarm::FarmLevel::kBinIn);
  expectSeenChanges({{"dustbin01", 1, 8}, {"dustbin01", 1, 12}}, 0.02);
}

TEST_F(DirtyWaterPlay, TheControlsStayOnTheSeenScreenAt854x480) {
  toLevel(true, 854, 480);
  startLevel();
  expectPressableOnTheSeenScreen(toolName(7));
  playTo(kStrawIntoTheBarrow);
  expectPressableOnTheSeenScreen("dustmc.dd1");
  play(kStory, kStrawIntoTheBarrow, kHayIntoTheBin);
  expectPressableOnTheSeenScreen("dustmc.dd2");
  play(kStory, kHayIntoTheBin, kGroomingBox);
  expectPressableOnTheSeenScreen("arrowMc.hit11");
  play(kStory, kGroomingBox, kDoor);
  expectPressableOnTheSeenScreen("arrowMc.hit12");
  for (const char* piece : {"bgmc12", "arrowMc", "dreamMc"}) {
    EXPECT_LE(object(piece).bounds().y1, kSeenBottom + 1) << piece;
  }
}

}  // namespace
}  // namespace games::testing
