// The dog-house tidy-room level, played as a child plays it: from its level card through the
// bin, the things put back, the door, the eight icons and the tools put back, to the final page
// that shows, prints and saves the room as the level left it. Pointer input only; the edge cases
// start from the task a play reached.
#include <algorithm>
#include <string>
#include <vector>

#include "games/doghouse/doghouse.h"
#include "games/doghouse/tidy_room.h"
#include "template/art_contract.h"
#include "tests/games/tidy_room_play.h"

namespace {

using doghouse::DogHouseRoot;
using games::testing::kDogHouseIcon;
using games::testing::PlayOn;
using games::testing::TidyRoomPlay;
using headless::SoundEvent;
// The module's design pixel on an 800 x 600 screen: 530 / 600 high below the 70-pixel banner.
constexpr double kModuleTop = 70, kDesignPixelHigh = 530.0 / 600;

// Each test opens its own game through `openLevel`, or `openSelect` beneath it, before it uses
// `root()` or the inherited play helpers. The only state added here is `heard`, the last batch of
// sounds taken.
class TidyRoom : public TidyRoomPlay {
 protected:
  // Opens the game on the select page as the bathtub level's end leaves it: the tidy room's card
  // playable.
  void openSelect(bool effects = true, int w = 800, int h = 600) {
    open(kDogHouseIcon, w, h);
    // Set before the play button is clicked, so the select page already finds the count when it
    // comes up. `openLevel` checks the result: the card must stand on frame 2.
    root().levelcount1 = 3;
    click("playBut");
    driver->wait(1500);
    if (!effects) click("snd_mc1");
  }
  void openLevel(bool effects = true, int w = 800, int h = 600) {
    openSelect(effects, w, h);
    // An ASSERT ends only this helper, not the test that called it, so a card that is not playable
    // shows as the first of several failures.
    ASSERT_EQ(frameOf("level3Mc"), 2);
    click("level3Mc");
    ASSERT_EQ(label(), "level3");
  }
  DogHouseRoot& root() { return gameAs<DogHouseRoot>(); }

  // Replaced by each call of `played()` and read by `dryerStopped()`.
  std::vector<SoundEvent> heard;
  // The sounds played since the last look, by name, and the events kept for a closer look.
  std::vector<std::string> played() {
    heard = sounds();
    return playedIn(heard);
  }
  // Judges only the batch fetched by the last `played()`, so call that first; without it the
  // answer is about older events. A StopAll counts too, since it silences the dryer along with the
  // rest.
  bool dryerStopped() {
    return std::any_of(heard.begin(), heard.end(), [](const SoundEvent& e) {
      return (e.kind == SoundEvent::Kind::Stop && e.field == "dryersoundChannel") || e.kind == SoundEvent::Kind::StopAll;
    });
  }
  void screenshot(const std::string& name) {
    driver->screenshot(games::testing::screenshotFolder("doghouse", "tidy_room") / (name + ".png"));
  }
};

// ---- the whole level ----

class TidyRoomPlayThrough : public TidyRoom, public ::testing::WithParamInterface<PlayOn> {};

TEST_P(TidyRoomPlayThrough, FromItsCardToTheFinalPageThatShowsTheRoomAsTheLevelLeftIt) {
  const PlayOn& on = GetParam();
  openLevel(on.effects, on.width, on.height);
  // Throws away the sounds made on the way to the level, so the list below is met by the level
  // alone.
  sounds();
  playToWellDone();
  expectHeard(played(), on.effects, {"btns", "btn", "magicsud", "iconsud1", "panel", "panel2", "spray1", "correct", "dryer"});
  // Going from frame 1 to frame 200 takes 199 steps, one for each move of the pointer. The five
  // entries match the five dust clips checked on frame 200 below.
  EXPECT_EQ(scrubMoves, (std::vector<int>{199, 199, 199, 199, 199})) << "a scrub did not take 199 moves";
  press("nxt002");
  EXPECT_EQ(label(), "finalPage");
  // `openSelect` set the count to 3, and finishing the level adds one. Leaving early must keep it
  // at 3, which the intro test checks.
  EXPECT_EQ(root().levelcount1, 4);
  driver->wait(1500);

  // The room as the level left it, the figure shown again.
  rt::Clip& room = game().pictureClip();
  EXPECT_TRUE(room.clip("modelMc11").visible());
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(room.clip("t" + std::to_string(n)).currentFrame(), 3) << n;
  for (int n = 1; n <= 8; ++n) {
    // Frame 3 with its place back on frame 1 means put back. A missed drop leaves the pair on 4
    // and 3 instead, so the two checks together tell the cases apart.
    EXPECT_EQ(room.clip("drr" + std::to_string(n)).currentFrame(), 3) << n;
    EXPECT_EQ(room.clip("drr0" + std::to_string(n)).currentFrame(), 1) << n;
  }
  EXPECT_EQ(room.clip("door01").currentFrame(), 3);
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(room.clip("dust0" + std::to_string(n)).currentFrame(), 200) << n;
  EXPECT_EQ(room.clip("liq01").currentFrame(), 4);
  // A pour clip ends on 100, not on 200 as the dust spots do. It sits inside `liq01`, so it is
  // reached through that clip.
  EXPECT_EQ(room.clip("liq01").clip("liq013").currentFrame(), 100);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(room.clip("tool" + std::to_string(n)).currentFrame(), 3) << n;

  // In its frame: at rest in its holder, which puts its 800 x 480 picture at 36, 144 of the
  // design at 0.55 both ways.
  EXPECT_EQ(room.x(), 0);
  EXPECT_EQ(room.y(), 0);
  EXPECT_EQ(room.scaleX(), 1);
  EXPECT_EQ(room.scaleY(), 1);
  // The expected numbers hold only for the 800 x 600 screen that `kModuleTop` and
  // `kDesignPixelHigh` describe; at that width a design pixel is one screen pixel across.
  if (on.width == 800) {
    const rt::Point topLeft = room.localToGlobal({0, 0}), bottomRight = room.localToGlobal({800, 480});
    EXPECT_NEAR(topLeft.x, 36, 1e-6);
    // Works out as 70 + 184 * 530 / 600, about 232.5. The height below is 480 * 0.55 = 264 design
    // pixels, about 233.2 on the screen.
    EXPECT_NEAR(topLeft.y, kModuleTop + (40 + 144) * kDesignPixelHigh, 1e-6);
    EXPECT_NEAR(bottomRight.x - topLeft.x, 800 * 0.55, 1e-6);
    EXPECT_NEAR(bottomRight.y - topLeft.y, 480 * 0.55 * kDesignPixelHigh, 1e-6);
  }
  screenshot("final-" + std::string(on.name));
}

INSTANTIATE_TEST_SUITE_P(Plays, TidyRoomPlayThrough, ::testing::ValuesIn(games::testing::kPlaysOn), games::testing::playOnName);

// ---- the bin ----

TEST_F(TidyRoom, RubbishInAnyOrderEndsTheBinTask600MsAfterTheFifthPieceOnce) {
  openLevel();
  for (int n : {4, 2, 5, 1}) binPiece(n);
  // With the bin at rest, a missing praise can only come from the missing fifth piece, not from a
  // bin that still holds the task up.
  ASSERT_TRUE(waitFrame("dustbinMcc1", 1));
  EXPECT_FALSE(object("dreamMc").visible()) << "the praise came before the fifth piece";
  carryTo("t3", "arrowMc1.hit1");
  played();
  // Stops one frame short of the delay, and the next wait ends one frame past it, so the praise
  // must fall within two frames around 600 ms.
  driver->wait(600 - kFrameMs);
  EXPECT_FALSE(object("dreamMc").visible()) << "the praise came before 600 ms";
  driver->wait(2 * kFrameMs);
  EXPECT_TRUE(object("dreamMc").visible());
  EXPECT_EQ(frameOf("arrowMc1"), 1);
  // Long enough for a second praise to be heard if the task ended twice.
  driver->wait(3000);
  EXPECT_EQ(count(played(), "iconsud1"), 1);
  EXPECT_TRUE(waitLive("drr1")) << "the things are not offered after the bin";
}

TEST_F(TidyRoom, APieceLetGoWhileTheBinSwallowsOrBesideItComesBack) {
  openLevel();
  binPiece(1);
  // The next drop proves something only while the bin is off its resting frame 1, so this is
  // checked first.
  ASSERT_NE(frameOf("dustbinMcc1"), 1);
  carryTo("t2", "arrowMc1.hit1");
  // A piece on offer stands on frame 2 and a binned one on frame 3, as the last checks show.
  EXPECT_EQ(frameOf("t2"), 2) << "a piece went into a bin that still swallows";
  EXPECT_TRUE(live("t2"));
  carryTo("t2", "bgSc.dust04");  // on the wall
  EXPECT_EQ(frameOf("t2"), 2);
  EXPECT_EQ(carried(), 1);
  EXPECT_EQ(frameOf("arrowMc1"), 1);
  binPiece(2);
  EXPECT_EQ(frameOf("t2"), 3);
  EXPECT_FALSE(live("t2")) << "a binned piece is still offered";
}

// Two pieces in within one delay: both checks find the task done, and it ends once.
TEST_F(TidyRoom, TheBinTaskEndsOnceWhenTheLastTwoPiecesComeWithinOneDelay) {
  openLevel();
  for (int n : {1, 2, 3}) binPiece(n);
  binPiece(4);
  binPiece(5);  // as soon as the bin rests, less than 600 ms after the fourth
  played();
  driver->wait(3000 + 1000);
  // Kept in a variable because both counts need the same batch; another `played()` would return
  // only what sounded since this one.
  const std::vector<std::string> names = played();
  EXPECT_EQ(count(names, "iconsud1"), 1) << "the praise came twice";
  EXPECT_EQ(count(names, "magicsud"), 1) << "the bin went down twice";
}

// A bin held mid-swallow, as a slow device might leave it, holds the task only until it rests.
TEST_F(TidyRoom, TheBinTaskWaitsForASlowBinToRestAndThenEnds) {
  openLevel();
  for (int n : {1, 2, 3, 4}) binPiece(n);
  ASSERT_TRUE(waitFrame("dustbinMcc1", 1));
  carryTo("t5", "arrowMc1.hit1");
  rt::Clip& bin = clipNamed("dustbinMcc1");
  bin.stop();
  // Far more than the 600 ms delay, so by now the stopped bin is all that holds the task.
  driver->wait(2000);
  EXPECT_FALSE(object("dreamMc").visible()) << "the task ended with the bin still swallowing";
  bin.play();
  ASSERT_TRUE(waitFrame("dustbinMcc1", 1));
  // Too short for a fresh 600 ms delay: the task has to go on almost as soon as the bin rests.
  driver->wait(100 + kFrameMs);
  EXPECT_TRUE(object("dreamMc").visible()) << "the task did not go on once the bin rested";
}

// ---- the things put back ----

TEST_F(TidyRoom, ThingsGoBackInAnyOrderAndAMissLeavesThePlaceEmptyAndTheThingOnOffer) {
  openLevel();
  playBefore(TidyRoom::kThings);
  ASSERT_TRUE(waitLive("drr5"));
  press("drr5");
  EXPECT_EQ(carried(), 12);
  EXPECT_EQ(frameOf("drr05"), 2) << "its place does not light up";
  dropOn("drr01");  // someone else's place
  // Frame 1 is the empty hand; any other value stands for what is being carried, such as 12 for
  // this thing.
  EXPECT_EQ(carried(), 1);
  EXPECT_EQ(frameOf("drr05"), 3);
  EXPECT_EQ(frameOf("drr5"), 4);
  EXPECT_TRUE(live("drr5"));
  // Starts with the thing just missed, to show that a failed drop does not use it up.
  for (int n : {5, 3, 8, 1, 7, 2, 6}) putBack(n);
  played();
  putBack(4);
  EXPECT_FALSE(live("drr4")) << "a thing put back is still offered";
  driver->wait(300 + kFrameMs);
  EXPECT_TRUE(object("dreamMc").visible());
  driver->wait(3000);
  EXPECT_EQ(count(played(), "iconsud1"), 1);
  EXPECT_TRUE(live("hit11"));
}

TEST_F(TidyRoom, TheThingsTaskEndsOnceWhenTheLastTwoComeWithinOneDelay) {
  openLevel();
  playBefore(TidyRoom::kThings);
  for (int n = 1; n <= 6; ++n) putBack(n);
  putBack(7);
  // Short against the 300 ms that the test above allows before the praise, so the seventh thing's
  // check can still be waiting when the eighth goes in.
  driver->wait(100);
  putBack(8);
  played();
  driver->wait(3500);
  EXPECT_EQ(count(played(), "iconsud1"), 1) << "the praise came twice";
}

// ---- the door and the icons ----

TEST_F(TidyRoom, TheDoorOpensAndTheIconPanelComesIn1200MsLaterOnPage1) {
  openLevel();
  playBefore(TidyRoom::kDoor);
  ASSERT_TRUE(waitLive("hit11"));
  press("hit11");
  letGo();
  EXPECT_EQ(frameOf("door01"), 2);
  EXPECT_EQ(frameOf("arrowMc1"), 1);
  driver->wait(1200 - kFrameMs);
  // This 1200 is the panel's x before it slides in, and only by coincidence the same number as the
  // delay in milliseconds.
  EXPECT_EQ(object("pan0012").x(), 1200) << "the panel moved before 1200 ms";
  driver->wait(2 * kFrameMs);
  EXPECT_LT(object("pan0012").x(), 1200);
  EXPECT_EQ(frameOf("pan0012"), 1);
  EXPECT_EQ(frameOf("door01"), 3);
  EXPECT_TRUE(waitLive("ic01"));
}

TEST_F(TidyRoom, TheDryerPlaysOnWithEffectsOffUntilTheMeterIsFullAndASecondPressStartsNoOther) {
  openLevel();
  playBefore(TidyRoom::kIcons);
  ASSERT_TRUE(waitLive("ic01"));
  played();
  press("ic01");
  EXPECT_EQ(frameOf("loadClip"), 1) << "the meter is not fresh";
  EXPECT_EQ(count(played(), "dryer"), 1);
  // A bare Down at the icon's centre, with the first press not yet let go, so nothing waits for
  // the icon to be offered again.
  driver->pointer(headless::PointerAction::Down, object("ic01").bounds().centre());  // again, as the panel slides out
  EXPECT_EQ(count(played(), "dryer"), 0) << "a second press started a second dryer";
  EXPECT_EQ(frameOf("ic01"), 3);
  letGo();
  click("snd_mc1");  // the effects off, with the dryer in hand
  EXPECT_EQ(frameOf("snd_mc1"), 2);
  // Called only to refresh `heard` for the check that follows.
  played();
  EXPECT_FALSE(dryerStopped()) << "switching the effects off stopped the dryer";
  // One step short of the meter's end, the last moment at which the dryer must still be playing.
  // The scrub after it runs until the hand is empty.
  scrubUntil("arrowMc1.hit1", [&] { return frameOf("loadClip") == 199; });
  played();
  EXPECT_FALSE(dryerStopped()) << "the dryer stopped before the meter was full";
  scrubUntil("arrowMc1.hit1", [&] { return carried() == 1; });
  played();
  EXPECT_TRUE(dryerStopped()) << "the dryer plays on after its scrub";
}

TEST_F(TidyRoom, APourClipStopsAt100WhileItsSpotGoesOnAndTheRoomStaysZoomedOverThePair) {
  openLevel();
  playBefore(TidyRoom::kIcons);
  for (int i = 0; i < 2; ++i) playIcon(kIconPlays[i]);
  driver->wait(1000);
  EXPECT_NEAR(roomScale(), 1, 1e-6) << "the room is not back after the dryer's scrub";
  playIcon(kIconPlays[2]);  // the soap, poured
  driver->wait(1000);
  EXPECT_NEAR(roomScale(), 1.3, 1e-6);
  // The pour clip runs to frame 20 by itself; the scrub then takes it on from there.
  ASSERT_TRUE(waitFrame("liq011", 20));
  ASSERT_TRUE(waitLive("ic04"));
  EXPECT_NEAR(roomScale(), 1.3, 1e-6) << "the room left its view between the pour and its scrub";
  press("ic04");
  scrubUntil("arrowMc1.hit1", [&] { return frameOf("liq011") == 100; });
  // The spot must still have frames left here, or the next scrub could not show that it goes on
  // after the pour clip has stopped.
  const int spot = frameOf("dust03");
  EXPECT_LT(spot, 200);
  // Twenty more steps of the spot give a pour clip without its stop at 100 the time to move past
  // it.
  scrubUntil("arrowMc1.hit1", [&] { return frameOf("dust03") == spot + 20; });
  EXPECT_EQ(frameOf("liq011"), 100) << "the pour clip went past 100";
  EXPECT_NEAR(roomScale(), 1.3, 1e-6);
  scrubUntil("arrowMc1.hit1", [&] { return carried() == 1; });
  letGo();
  EXPECT_EQ(frameOf("dust03"), 200);
  EXPECT_EQ(frameOf("liq011"), 100);
  driver->wait(1000 + kFrameMs);
  EXPECT_NEAR(roomScale(), 1, 1e-6);
}

TEST_F(TidyRoom, APourLetGoAwayFromItsClipStaysInHand) {
  openLevel();
  playBefore(TidyRoom::kIcons);
  for (int i = 0; i < 2; ++i) playIcon(kIconPlays[i]);
  ASSERT_TRUE(waitLive("ic03"));
  press("ic03");
  dropOn("bgSc.dust04");
  // Unlike a piece of rubbish or a thing, a pour dropped in the wrong place is not taken from the
  // hand.
  EXPECT_EQ(carried(), 18);
  EXPECT_EQ(frameOf("liq011"), 1);
  // The drop above released the pointer, so it goes down again where it is before the next drop.
  driver->pointer(headless::PointerAction::Down, driver->stage().pointer());
  dropOn("liq011.hit");
  EXPECT_EQ(carried(), 1);
  // The clip is already running by now, so only its having left frame 1 can be relied on.
  EXPECT_GT(frameOf("liq011"), 1);
}

// ---- the tools put back and the end ----

TEST_F(TidyRoom, APutBackToolIsDeadOnceInPlaceAndTheWellDonePanelFollows3000MsAfterTheFourth) {
  openLevel();
  playBefore(TidyRoom::kPutBack);
  ASSERT_TRUE(waitLive("st01"));
  carryTo("st01", "bgSc.tool3");  // another tool's place
  EXPECT_EQ(frameOf("st01"), 1);
  EXPECT_EQ(frameOf("tool1"), 1);
  EXPECT_TRUE(live("st01"));
  carryTo("st01", "bgSc.tool1");
  EXPECT_EQ(frameOf("st01"), 3);
  EXPECT_EQ(frameOf("tool1"), 3);
  EXPECT_FALSE(live("st01"));
  driver->pointer(headless::PointerAction::Down, object("st01").bounds().centre());
  EXPECT_EQ(carried(), 1) << "a tool put back was taken again";
  // Ends the press that took nothing, so the next carry starts with the pointer up.
  letGo();
  for (int n : {4, 2}) carryTo("st0" + std::to_string(n), "bgSc.tool" + std::to_string(n));
  // Carried last and outside the loop, so the 3000 ms are counted from the fourth tool in place.
  carryTo("st03", "bgSc.tool3");
  driver->wait(3000 - kFrameMs);
  EXPECT_FALSE(object("wellpan").visible()) << "the well-done panel came before 3000 ms";
  driver->wait(2 * kFrameMs);
  EXPECT_TRUE(object("wellpan").visible());
  EXPECT_TRUE(waitLive("nxt002"));
}

TEST_F(TidyRoom, LeavingDuringTheIntroLeavesTheRestOfTheLevelUndone) {
  openLevel();
  driver->wait(3000);
  run("goto selectPage");
  // Gives steps the intro may have left waiting time to come due; none may then change the page or
  // the level count.
  driver->wait(8000);
  EXPECT_EQ(label(), "selectPage");
  EXPECT_EQ(root().levelcount1, 3);
}

// ---- the art ----

TEST_F(TidyRoom, TheArtHoldsEveryNameFrameCountAndLabelTheCodeAddresses) {
  open(kDogHouseIcon);
  // Compared with an empty list rather than tested for emptiness, so a failure prints the problems
  // found.
  EXPECT_EQ(tmpl::checkArtContract(*game().library(), "main", doghouse::TidyRoomLevel::artContract()),
            std::vector<std::string>{});
}

TEST_F(TidyRoom, ScreenshotsOfTheRoomAtEachTask) {
  for (auto [w, h] : {std::pair{800, 600}, std::pair{854, 480}}) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    // Opens the game anew for each size, so the second pass does not start from the room the first
    // one finished.
    openLevel(true, w, h);
    ASSERT_TRUE(waitLive("t1"));
    driver->wait(200);
    screenshot("bin-" + size);
    playBin();
    ASSERT_TRUE(waitLive("drr1"));
    press("drr1");
    moveTo("drr01");
    screenshot("things-" + size);
    dropOn("bgSc.dust04");  // away from its place: it comes back
    playThings();
    playDoor();
    driver->wait(1300);
    screenshot("door-open-" + size);
    for (int i = 0; i < 3; ++i) playIcon(kIconPlays[i]);
    driver->wait(400);
    screenshot("pouring-" + size);
    // The fourth icon, index 3, is played by hand so that the picture can be taken with the meter
    // on frame 100, about halfway. The loop below therefore goes on from index 4.
    ASSERT_TRUE(waitLive("ic04"));
    press("ic04");
    scrubUntil("arrowMc1.hit1", [&] { return frameOf("loadClip") == 100; });
    screenshot("scrubbing-" + size);
    scrubUntil("arrowMc1.hit1", [&] { return carried() == 1; });
    letGo();
    for (int i = 4; i < 8; ++i) playIcon(kIconPlays[i]);
    ASSERT_TRUE(waitLive("st01"));
    press("st01");
    moveTo("bgSc.tool1");
    screenshot("put-back-" + size);
    // Let go on the wall, so the tool is still to be put back when `playPutBack` runs.
    dropOn("bgSc.dust04");
    playPutBack();
    ASSERT_TRUE(waitLive("nxt002"));
    driver->wait(1000);
    screenshot("done-" + size);
  }
}

}  // namespace
