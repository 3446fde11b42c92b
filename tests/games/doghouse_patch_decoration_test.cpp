// The dog-house patch-and-decoration level, played as a child plays it: from its level card,
// through the toy box, both batches of rubbish, ten tools, three close-ups, the wardrobe's
// doors, six decorations and the two hanging things, to the well-done panel and back to the
// select page. Pointer input only; the edge cases start from the stage a play reached.
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "games/doghouse/doghouse.h"
#include "games/doghouse/patch_decoration.h"
#include "template/art_contract.h"
#include "tests/games/patch_decoration_play.h"

namespace {

using doghouse::DogHouseRoot;
using games::testing::kDogHouseIcon;
using games::testing::PatchDecorationPlay;
using games::testing::PlayOn;

// Drives the level by pointer and compares what the hand, the spots, the meter and the room's
// scale show after each move. A typical test opens the level from its card, lets playBefore or the
// other inherited play steps bring it to one task, then makes a single telling move there. Tasks
// depend on each other, so these steps must run in the level's own order. In the checks, carried()
// is 1 for an empty hand and another number for the thing held, such as 12 for the filler and 13
// for the roller, while stage() grows as tasks end.
class PatchPlay : public PatchDecorationPlay {
 protected:
  // Opens the game and its select page, with the effects on or off.
  void openSelect(bool effects = true, int w = 800, int h = 600) {
    open(kDogHouseIcon, w, h);
    click("playBut");
    // Lets the wipe and the entrances end before the next click.
    driver->wait(1500);
    if (!effects) click("snd1_mc1");
  }
  // Opens the level from its card and notes when its screen was entered.
  void openLevel(bool effects = true, int w = 800, int h = 600) {
    openSelect(effects, w, h);
    click("level1Mc");
    ASSERT_EQ(label(), "level1");
    // Noted right after the click that enters the level, since the tests' 7300 and 8900 ms marks
    // are counted from here.
    entered = driver->stage().now();
  }
  int64_t sinceEntry() { return driver->stage().now() - entered; }
  DogHouseRoot& root() { return gameAs<DogHouseRoot>(); }
  // 1 is the resting view, and a larger value means a close-up, 1.75 in the wardrobe's.
  double roomScale() { return clipNamed("mainBg").scaleX(); }
  void screenshot(const std::string& name) {
    driver->screenshot(games::testing::screenshotFolder("doghouse", "patch_decoration") / (name + ".png"));
  }

  int64_t entered = 0;
};

// ---- the whole level ----

class PatchPlayThrough : public PatchPlay, public ::testing::WithParamInterface<PlayOn> {};

// On the flattest screen the app is made for, every control the child presses is measured too.
TEST_P(PatchPlayThrough, FromItsCardToTheSelectPageUnlockingTheBathtub) {
  const PlayOn& on = GetParam();
  // Set before the level opens, so that the presses made inside playToWellDone are measured as
  // well.
  measureControls = on.height == 480;
  openLevel(on.effects, on.width, on.height);
  // Empties the log of the start and select pages, so the sounds checked below come from the
  // level.
  sounds();
  playToWellDone();
  measure("nxt002");
  expectHeard(played(), on.effects, {"btns", "magicsud", "iconsud1", "spray1"});
  EXPECT_NEAR(roomScale(), 1, 1e-9) << "the room is not back in its resting view";
  press("nxt002");
  EXPECT_EQ(label(), "selectPage");
  // Ending the first level raises the count to 2. The select page then shows card 1 as done on
  // frame 3 and card 2 as playable on frame 2.
  EXPECT_EQ(root().levelcount1, 2);
  driver->wait(1500);
  EXPECT_EQ(frameOf("level1Mc"), 3);
  EXPECT_EQ(frameOf("level2Mc"), 2);
  click("level2Mc");
  EXPECT_EQ(label(), "level2");
}

INSTANTIATE_TEST_SUITE_P(Plays, PatchPlayThrough, ::testing::ValuesIn(games::testing::kPlaysOn), games::testing::playOnName);

TEST_F(PatchPlay, ReplayingTheLevelAfterLaterOnesKeepsTheirProgress) {
  openSelect();
  root().levelcount1 = 3;  // as the bathtub level's end leaves it
  // The cards take their frames from the count when the page is entered, so the page is entered
  // again after the count is set.
  run("goto selectPage");
  driver->wait(1500);
  click("level1Mc");
  playToWellDone();
  press("nxt002");
  // The level's end may raise the count but must not lower it. Set back to 2, it would put the
  // third card on its locked frame 1.
  EXPECT_EQ(root().levelcount1, 3);
  driver->wait(1500);
  EXPECT_EQ(frameOf("level3Mc"), 2) << "the tidy room was locked again";
}

// ---- the toy box ----

TEST_F(PatchPlay, NoToyReactsBeforeTheyAreOffered1600MsAfterTheToyBoxComesIn) {
  openLevel();
  // Lands at 7400 ms after entry, whatever time has passed: the box has been in since 7300, and
  // the toys are offered at 8900.
  driver->wait(7300 - sinceEntry() + 100);
  ASSERT_TRUE(object("tubeMc").visible());
  press("vs1");
  EXPECT_EQ(carried(), 1) << "a toy was taken before it was offered";
  letGo();
  driver->wait(8900 - sinceEntry());
  EXPECT_TRUE(live("vs1"));
  EXPECT_EQ(frameOf("vs1"), 2);
}

TEST_F(PatchPlay, AToyLetGoBesideTheBoxComesBackAndTheFifthInWhicheverOrderEndsTheTask) {
  openLevel();
  ASSERT_TRUE(waitLive("vs2"));
  press("vs2");
  EXPECT_FALSE(object("vs2").visible()) << "the toy stays in its place while carried";
  EXPECT_EQ(frameOf("arrowMc"), 2) << "the arrow does not point at the box";
  dropOn("dust6");  // on the wall, far from the box
  EXPECT_TRUE(object("vs2").visible());
  EXPECT_TRUE(live("vs2")) << "the toy that came back cannot be taken again";
  EXPECT_EQ(frameOf("arrowMc"), 1);
  // checkNum2 counts toys that landed in the box, so a miss must leave it at 0.
  EXPECT_EQ(root().checkNum2, 0);
  // Toy 3 is held back and the rest go in out of order. The copies shown in the box must follow
  // the toy's own number, not the order of arrival.
  for (int n : {5, 2, 4, 1}) carryTo("vs" + std::to_string(n), "tubeMc");
  EXPECT_EQ(root().checkNum2, 4);
  EXPECT_EQ(stage(), 0) << "the task ended before the fifth toy";
  for (int n : {1, 2, 4, 5}) EXPECT_TRUE(object("tubeMc.p" + std::to_string(n)).visible());
  EXPECT_FALSE(object("tubeMc.p3").visible());
  carryTo("vs3", "tubeMc");
  // The fifth toy ends the task and clears the counter, so the value goes from 4 to 0 and never
  // rests at 5.
  EXPECT_EQ(root().checkNum2, 0);
  ASSERT_TRUE(waitStage(1));
}

// ---- treatments ----

TEST_F(PatchPlay, TheFillerTreatsOnlyTheFirstArmedPatchUnderItAndStaysInHandOverATreatedOne) {
  openLevel();
  playBefore(kWallPatches);
  takeTool(1);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(frameOf("dust" + std::to_string(n)), 2) << "dust" << n << " is not armed";
  // Between dust1 and dust2, over both.
  const rt::Rect a = object("dust1").bounds(), b = object("dust2").bounds();
  // Aims halfway across the gap between the two boxes. If dust1 ended at 200 and dust2 began at
  // 240, the pointer would go to 220.
  driver->pointer(headless::PointerAction::Move, {(a.x1 + b.x0) / 2, a.centre().y});
  // Guards the premise: unless the tool's hit area touches both patches, the checks below would
  // prove nothing.
  ASSERT_TRUE(object("dragMc.hitMc").bounds().overlaps(a) && object("dragMc.hitMc").bounds().overlaps(b));
  letGo();
  // The hand is empty while the patch plays its treatment. The filler comes back as number 12 once
  // dust1 has reached frame 25.
  EXPECT_EQ(carried(), 1);
  driver->frames(1);
  EXPECT_GT(frameOf("dust1"), 2) << "the first patch under the tool is not treated";
  EXPECT_EQ(frameOf("dust2"), 2) << "the second patch under the tool was treated too";
  ASSERT_TRUE(waitCarried(12));
  EXPECT_EQ(frameOf("dust1"), 25);
  // dust1 is no longer armed, so this drop finds nothing to treat. The same filler must then still
  // work on dust2.
  dropOn("dust1");
  EXPECT_EQ(carried(), 12) << "the filler left the hand over a patch that is already treated";
  EXPECT_EQ(frameOf("dust1"), 25);
  dropOn("dust2");
  EXPECT_EQ(carried(), 1);
}

TEST_F(PatchPlay, OneFoamDropOverBothPawPrintsTreatsBothAndEndsTheTaskWithTheToolPutAway) {
  openLevel();
  playBefore(kSofa);
  pressWhenLive("mBtn");
  takeTool(6);
  const rt::Rect a = object("dust7").bounds(), b = object("dust8").bounds();
  // The midpoint is taken both ways, as the two prints need not lie at the same height.
  driver->pointer(headless::PointerAction::Move, {(a.x1 + b.x0) / 2, (a.centre().y + b.centre().y) / 2});
  ASSERT_TRUE(object("dragMc.hitMc").bounds().overlaps(a) && object("dragMc.hitMc").bounds().overlaps(b));
  letGo();
  ASSERT_TRUE(waitFrame("dust8", 25));
  EXPECT_EQ(frameOf("dust7"), 25);
  // After the last spot the tool is put away for good, unlike the filler, which returns between
  // patches. The cursor is shown again and the tool's button turns to its done frame 4.
  EXPECT_EQ(carried(), 1) << "the foam was handed back after the last report";
  EXPECT_TRUE(driver->state().cursor);
  EXPECT_EQ(frameOf("tool6"), 4);
  EXPECT_TRUE(waitStage(17));
}

// ---- scrubs ----

TEST_F(PatchPlay, AScrubOverTwoPatchesAdvancesBothAndTheMeterTwiceAndACleanPatchCountsNoMore) {
  openLevel();
  playBefore(kWallPatches);
  // The roller works on treated patches, so the four are filled first.
  treat(1, {"dust1", "dust2", "dust3", "dust4"});
  takeTool(2);
  EXPECT_EQ(frameOf("barMc1"), 5);
  EXPECT_EQ(frameOf("bar"), 1);
  const rt::Rect a = object("dust1").bounds(), b = object("dust2").bounds();
  const rt::Point between{(a.x1 + b.x0) / 2, a.centre().y};
  driver->pointer(headless::PointerAction::Move, between);
  EXPECT_EQ(frameOf("dust1"), 27);
  EXPECT_EQ(frameOf("dust2"), 27);
  // One move over two patches counts once for each, taking the meter from 1 to 3.
  EXPECT_EQ(frameOf("bar"), 3);
  scrubUntil("dust1", [&] { return frameOf("dust1") == 176; });
  const int meter = frameOf("bar");
  // The x switches between two neighbouring pixels, so each of the 20 events is a real move over
  // the patch, yet neither the patch nor the meter may advance.
  for (int k = 0; k < 20; ++k) driver->pointer(headless::PointerAction::Move, {a.x0 + 4 + k % 2, a.centre().y});
  EXPECT_EQ(frameOf("dust1"), 176);
  EXPECT_EQ(frameOf("bar"), meter) << "moves over a clean patch still fill the meter";
  EXPECT_EQ(carried(), 13) << "the roller left the hand before all four patches were clean";
}

TEST_F(PatchPlay, EachScrubEndsOnItsSpotsCleanFrameAndEachTreatmentMarksItsToolDone) {
  openLevel();
  playBefore(kSecondBatch);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(frameOf("dust" + std::to_string(n)), 176);
  playSecondBatch();
  // Clean frames differ from spot to spot: 176 for the wall patches, 201 for dust6 and 226 for
  // dust5.
  scrub(3, {"dust6"}, 201);
  EXPECT_EQ(frameOf("dust6"), 201);
  EXPECT_EQ(frameOf("tool3"), 4);
  // dust5 needs two tools in this order: tool 4 treats it, then tool 5 scrubs it to its clean
  // frame.
  treat(4, {"dust5"});
  EXPECT_EQ(frameOf("tool4"), 4);
  scrub(5, {"dust5"}, 226);
  EXPECT_EQ(frameOf("dust5"), 226);
  ASSERT_TRUE(waitStage(14));
  EXPECT_EQ(frameOf("panMc"), 3) << "the panel did not turn to the sofa's page";
}

TEST_F(PatchPlay, ACarriedToolGivesWayToThePointerOverTheSoundToggles) {
  openLevel();
  ASSERT_TRUE(waitLive("vs1"));
  // Sets the baseline with an empty hand, when hovering over a toggle must change nothing.
  moveTo("snd_mc");
  EXPECT_TRUE(object("dragMc").visible()) << "with nothing carried the rule changes nothing";
  EXPECT_TRUE(driver->state().cursor);
  // The toy stays in hand through both rounds of the loop. Only its picture gives way, and it must
  // return once the pointer is back over the room.
  press("vs1");
  for (const char* toggle : {"snd_mc", "snd_mc1"}) {
    SCOPED_TRACE(toggle);
    moveTo(toggle);
    EXPECT_FALSE(object("dragMc").visible());
    EXPECT_TRUE(driver->state().cursor);
    moveTo("dust6");
    EXPECT_TRUE(object("dragMc").visible());
    EXPECT_FALSE(driver->state().cursor);
  }
}

// ---- close-ups, decorations and the hanging things ----

TEST_F(PatchPlay, AMissedDecorationComesBackOneFrameFurtherAndAPlacedOneIsGreyAndDead) {
  openLevel();
  playBefore(kDecorations);
  for (int miss = 1; miss <= 2; ++miss) {
    takeTool(11);
    // The first take shows frame 2 and the second frame 3, so each miss moves the button on by
    // one.
    EXPECT_EQ(frameOf("tool11"), 1 + miss);
    dropOn("dust5");  // on the floor, away from the wardrobe
    EXPECT_EQ(carried(), 1);
    EXPECT_FALSE(object("bot1").visible());
    EXPECT_TRUE(live("tool11")) << "a missed decoration cannot be taken again";
  }
  takeTool(11);
  dropOn("hit");
  EXPECT_TRUE(object("bot1").visible());
  // Greying is done with a filter on the button, so a filter list that is not empty marks it as
  // used.
  EXPECT_FALSE(object("tool11").filters().empty()) << "the placed decoration's button is not greyed";
  EXPECT_FALSE(live("tool11"));
  press("tool11");
  EXPECT_EQ(carried(), 1) << "a placed decoration was taken again";
}

TEST_F(PatchPlay, TheRoomStaysInItsLastCloseUpUntilBothThingsHangAndAHungThingStaysPut) {
  openLevel();
  // The wardrobe task is played step by step here so that the scale can be read inside the
  // close-up.
  playBefore(kWardrobe);
  pressWhenLive("mBtn");
  driver->wait(3000);
  EXPECT_NEAR(roomScale(), 1.75, 1e-9);
  pressWhenLive("mBtn1");
  scrub(10, {"dust10"}, 201);
  playDecorations();
  pressWhenLive("hitbox01");
  carryTo("sp01", "sp1");
  // The entry put the hook on its empty frame 3, and frame 1 shows the coat hanging.
  EXPECT_EQ(frameOf("sp1"), 1);
  const rt::Point lay = object("sp01").bounds().centre();
  // Longer than the 3000 ms and one frame in which the room returns after the second thing hangs,
  // so an early return would show.
  driver->wait(4000);
  EXPECT_NEAR(roomScale(), 1.75, 1e-9) << "the room left its close-up before the second thing hung";
  // Pressed by position, not by name, to try whatever now lies at that spot.
  driver->pointer(headless::PointerAction::Down, lay);
  EXPECT_EQ(carried(), 1) << "the coat was taken off its hook again";
  EXPECT_EQ(frameOf("sp1"), 1);
  letGo();
  carryTo("sp02", "sp2");
  driver->wait(3000 + kFrameMs);
  EXPECT_NEAR(roomScale(), 1, 1e-9);
  EXPECT_TRUE(waitLive("nxt002"));
  EXPECT_EQ(stage(), 31);
}

// ---- the art ----

TEST_F(PatchPlay, TheArtHoldsEveryNameFrameCountAndLabelTheCodeAddresses) {
  open(kDogHouseIcon);
  const rt::Library& library = *game().library();
  for (const tmpl::ArtContract* contract : doghouse::artContracts()) {
    SCOPED_TRACE(contract->name);
    // Comparing with an empty list makes a failure print each mismatch between the art and the
    // contract.
    EXPECT_EQ(tmpl::checkArtContract(library, "main", *contract), std::vector<std::string>{});
  }
}

// The scene clips that the steps drive by frame stand still on frame 1 from the entry on, and each
// segment played from a label or frame plays once and comes back to rest there.
TEST_F(PatchPlay, SceneClipsRestOnFrameOneAndEverySegmentComesBackToIt) {
  openLevel();
  driver->wait(1000);  // the wipe is over, the intro panel not yet open
  // The entry sends the hooks to their empty frame; the bubble waits on its frame "end".
  const std::map<std::string, int> sent = {{"sp1", 3}, {"sp2", 3}, {"dreamMc", 8}};
  std::vector<rt::Clip*> moving;
  std::function<void(rt::DisplayObject&)> visit = [&](rt::DisplayObject& o) {
    // Clips of a single frame cannot move and are passed over, but their children are still
    // visited below.
    if (rt::Clip* clip = o.asClip(); clip && clip->totalFrames() > 1) {
      const auto to = sent.find(clip->name());
      // A clip must be on its expected frame and also stopped, since a playing one could be
      // passing through that frame by chance.
      if (clip->currentFrame() != (to == sent.end() ? 1 : to->second) || clip->isPlaying()) moving.push_back(clip);
    }
    if (rt::Container* c = o.asContainer()) {
      for (int i = 0; i < c->numChildren(); ++i) visit(c->childAt(i));
    }
  };
  for (const char* top : {"mainBg", "panMc", "barMc1", "dragMc", "dreamMc", "puppyMc", "wellpan"}) visit(object(top));
  for (const rt::Clip* clip : moving) ADD_FAILURE() << headless::instancePath(*clip) << " does not stand still where the entry left it";

  auto comesBack = [&](rt::Clip& clip, const std::function<void()> start, const std::string& what) {
    start();
    int furthest = clip.currentFrame();
    // Gives the segment at most 24 frames to come to rest. A clip started with gotoAndPlay(1) is
    // on frame 1 but playing, so the loop still runs. One that never starts leaves furthest at 1
    // and fails the first check.
    for (int f = 0; f < 24 && (clip.currentFrame() != 1 || clip.isPlaying()); ++f) {
      driver->frames(1);
      furthest = std::max(furthest, clip.currentFrame());
    }
    EXPECT_GT(furthest, 1) << what << " did not play";
    EXPECT_EQ(clip.currentFrame(), 1) << what;
    EXPECT_FALSE(clip.isPlaying()) << what;
  };
  rt::Clip& bin = clipNamed("dustbinMc");
  for (const char* batch : {"x", "y"}) {
    for (int n = 1; n <= 5; ++n) {
      const std::string label = batch + std::to_string(n);
      comesBack(bin, [&] { bin.gotoAndPlay(label); }, "the bin from " + label);
    }
  }
  for (const char* sparkle : {"tubeMc.star", "star1"}) {
    rt::Clip& clip = clipNamed(sparkle);
    comesBack(clip, [&] { clip.gotoAndPlay(1); }, sparkle);
  }
}

TEST_F(PatchPlay, ScreenshotsOfTheRoomAtEntryMidTaskInACloseUpAndDone) {
  for (auto [w, h] : {std::pair{800, 600}, std::pair{854, 480}}) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    open(kDogHouseIcon, w, h);
    click("playBut");
    driver->wait(1500);
    click("level1Mc");
    // 3000 ms falls between the panel's opening at 1700 and its closing at 5700, so the picture
    // shows the intro.
    driver->wait(3000);
    screenshot("intro-" + size);
    playBefore(kWallPatches);
    treat(1, {"dust1", "dust2"});
    // Short enough to catch the second treatment while it is still playing.
    driver->wait(200);
    screenshot("treating-" + size);
    ASSERT_TRUE(waitCarried(12));
    dropOn("dust3");
    ASSERT_TRUE(waitCarried(12));
    dropOn("dust4");
    takeTool(2);
    // Stops partway, at 100 of 176, so the picture shows a half-scrubbed patch. The scrub is then
    // carried to its end, as the next task needs clean patches.
    scrubUntil("dust1", [&] { return frameOf("dust1") == 100; });
    screenshot("scrubbing-" + size);
    scrubUntil("dust1", [&] { return frameOf("dust1") == 176; });
    for (const char* spot : {"dust2", "dust3", "dust4"}) scrubUntil(spot, [&] { return frameOf(spot) == 176; });
    playSecondBatch();
    playCrayonAndSpill();
    playSofa();
    playWindow();
    playWardrobe();
    playDecorations();
    pressWhenLive("hitbox01");
    driver->wait(1500);
    carryTo("sp01", "sp1");
    ASSERT_TRUE(waitLive("sp02"));
    // The thing is held over its hook for the picture. Letting go there hangs it, which brings on
    // the well-done panel.
    press("sp02");
    moveTo("sp2");
    screenshot("close-up-" + size);
    letGo();
    ASSERT_TRUE(waitLive("nxt002"));
    driver->wait(1000);
    screenshot("done-" + size);
  }
}

}  // namespace
