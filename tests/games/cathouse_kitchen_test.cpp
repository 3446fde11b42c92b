// The kitchen, played as a child plays it: from the first level icon through the intro, the bin,
// the puddles, the vacuum, the stains, the water panel, the fridge handle, the dust patches, the
// spots and the stove, to the offer of the two zoom buttons -- by presses, moves and releases at
// points found from the display tree, on the virtual clock, with effects on and off; then the edge
// cases of its tasks, its art's contract with its code, and screenshots.
#include <algorithm>
#include <filesystem>

#include "games/catalog.h"
#include "games/cathouse/kitchen.h"
#include "template/art_contract.h"
#include "template/prop_clip.h"
#include "tests/games/kitchen_play.h"

namespace games::testing {
namespace {

using Kind = headless::SoundEvent::Kind;

class Kitchen : public KitchenPlay {
 protected:
  void SetUp() override { open(kCatHouseIcon); }
};

// ---- the whole level ----

class KitchenPlayThrough : public Kitchen, public ::testing::WithParamInterface<bool> {};

TEST_P(KitchenPlayThrough, FromTheLevelIconToTheZoomButtonsByPointerAlone) {
  const bool effectsOff = GetParam();
  enterKitchen(effectsOff);
  playUpTo(11);
  ASSERT_TRUE(waitLive("bgT.Zoom1"));
  EXPECT_TRUE(live("bgT.Zoom2"));
  EXPECT_EQ(label(), "level2");
  EXPECT_EQ(carried(), 1);
  EXPECT_TRUE(driver->state().cursor);
  for (const char* clean : {"bgT.water1", "bgT.water2", "bgT.water3"}) EXPECT_EQ(frameOf(clean), 150);
  EXPECT_EQ(frameOf("bgT.matdust"), 200);
  EXPECT_EQ(frameOf("bgT.stoveDust"), 180);
  EXPECT_EQ(frameOf("bgT.fridgeS.handleM"), 3);
  EXPECT_FALSE(live("dustPanel.toolSc10")) << "the tool panel stays out";
  const auto events = sounds();
  if (effectsOff) {
    EXPECT_EQ(plays(events, "spray1") + plays(events, "correct") + plays(events, "dryer"), 0);
  } else {
    EXPECT_GT(plays(events, "correct"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Effects, KitchenPlayThrough, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "EffectsOff" : "EffectsOn"; });

// ---- the bin ----

TEST_F(Kitchen, TheBinStepEndsSixHundredMillisecondsAfterTheNinthHitAndAMissNeitherCountsNorDisables) {
  enterKitchen();
  closeIntro();
  tap("arrMc.hitAc1");
  ASSERT_TRUE(waitLive("bgT.dus1"));
  press("bgT.dus1");
  moveAt({400, 150});
  sounds();
  letGo();  // a miss: back where it lay, still offered
  EXPECT_EQ(plays(sounds(), "wrong"), 1);
  EXPECT_TRUE(live("bgT.dus1"));
  driver->wait(1000);
  const auto& kitchen = *game().level<cathouse::KitchenLevel>();
  EXPECT_EQ(kitchen.countG, 0);
  for (int i = 1; i <= 9; ++i) binPiece("bgT.dus" + std::to_string(i));
  EXPECT_FALSE(clipNamed("bgT.dus9").visible());
  EXPECT_EQ(frameOf("dustBinMc"), 10) << "the bin shows the last piece going in";
  const double binX = object("dustBinMc").x();
  driver->wait(590);
  EXPECT_DOUBLE_EQ(object("dustBinMc").x(), binX) << "not yet";
  driver->wait(60);
  driver->wait(1000);
  EXPECT_DOUBLE_EQ(object("dustBinMc").x(), cathouse::kBinOut) << "the bin left";
}

// ---- scrubbing ----

TEST_F(Kitchen, OneMoveOverTwoPuddlesAdvancesOnlyTheFirstAndEachPuddleNeeds148Moves) {
  enterKitchen();
  playUpTo(2);
  takeTool("toolSc1");
  EXPECT_EQ(frameOf("bgT.water2"), 2) << "armed by the take";
  moveAt(between("bgT.water2", "bgT.water3"));
  moveAt(between("bgT.water2", "bgT.water3"));
  EXPECT_EQ(frameOf("bgT.water2"), 4);
  EXPECT_EQ(frameOf("bgT.water3"), 2);
  EXPECT_EQ(frameOf("loadMc.ldM1"), 3);
  const int moves = scrubUntil("bgT.water1", [&] { return frameOf("bgT.water1") == 150; });
  EXPECT_EQ(moves, 148);
  EXPECT_EQ(carried(), 11) << "the first puddle clean: its report does nothing, the tool stays in hand";
}

TEST_F(Kitchen, OneMoveOverBothDustPatchesAdvancesBothAndTheMeterTwice) {
  enterKitchen();
  playUpTo(7);
  takeTool("toolSc7");
  driver->wait(1100);  // the room zoomed in
  const rt::Point both = between("bgT.homedust1", "bgT.homedust2");
  moveAt(both);
  moveAt({both.x + 1, both.y});
  EXPECT_EQ(frameOf("bgT.homedust1.aa"), 3);
  EXPECT_EQ(frameOf("bgT.homedust2.aa"), 3);
  EXPECT_EQ(frameOf("loadMc.ldM4"), 5);
}

TEST_F(Kitchen, ThePuddleMeterEndsOn445WithItsLastTickHeardAndTheSpotMeterOn746After84Ticks) {
  enterKitchen();
  playUpTo(2);
  sounds();
  mopPuddles();
  EXPECT_EQ(frameOf("loadMc.ldM1"), 445);
  EXPECT_EQ(plays(sounds(), "spray1"), 45);
  vacuumMat();
  treatStains();
  soakAndScrubStains();
  fixHandle();
  dustPatches();
  treatSpots();
  sounds();
  scrubSpots();
  EXPECT_EQ(frameOf("loadMc.ldM5"), 746);
  EXPECT_EQ(plays(sounds(), "spray1"), 84);
}

TEST_F(Kitchen, TheStoveMeterShowsItsLastFrameOnTheMoveItsDirtReports) {
  enterKitchen();
  playUpTo(10);
  takeTool("toolSc10");
  rt::Ref<rt::Clip> meter = clipNamed("loadMc.ldM6");
  scrubUntil("bgT.stoveDust", [&] { return frameOf("bgT.stoveDust") == 179; });
  EXPECT_EQ(meter->currentFrame(), 179);
  EXPECT_EQ(carried(), 20);
  scrubUntil("bgT.stoveDust", [&] { return frameOf("bgT.stoveDust") == 180; });
  EXPECT_EQ(meter->currentFrame(), 180);
  EXPECT_EQ(carried(), 1) << "the report ended the task in that same move";
}

// ---- drops ----

TEST_F(Kitchen, TheStainToolTreatsTheFirstStainThenOnlyTheOtherAndNothingIsCarriedUntilItsReport) {
  enterKitchen();
  playUpTo(4);
  takeTool("toolSc3");
  moveAt(between("bgT.Fdust1.hit", "bgT.Fdust2.hit"));
  letGo();
  EXPECT_EQ(frameOf("bgT.Fdust1"), 3) << "the first in order takes the drop";
  EXPECT_EQ(frameOf("bgT.Fdust2"), 2);
  EXPECT_EQ(carried(), 1) << "nothing is carried while the treatment plays";
  EXPECT_TRUE(driver->state().cursor);
  // Presses and releases do nothing meanwhile.
  moveAt(object("bgT.Fdust2.hit").bounds().centre());
  driver->pointer(headless::PointerAction::Down, driver->stage().pointer());
  letGo();
  EXPECT_EQ(frameOf("bgT.Fdust2"), 2);
  ASSERT_TRUE(waitCarried(13));
  moveAt(object("bgT.Fdust1.hit").bounds().centre());
  letGo();
  EXPECT_EQ(carried(), 13) << "the treated stain takes no drop: the tool stays in hand";
  dropOn("bgT.Fdust2.hit");
  EXPECT_EQ(frameOf("bgT.Fdust2"), 3);
}

TEST_F(Kitchen, TheWaterToolStaysInHandOffTheBucketAndComesBackWetWithoutANewTake) {
  enterKitchen();
  playUpTo(5);
  takeTool("toolSc4");
  EXPECT_FALSE(live("dustPanel.toolSc4")) << "taken";
  takeTool("toolSc5");
  ASSERT_EQ(carried(), 14);
  moveAt({650, 500});
  letGo();
  EXPECT_EQ(carried(), 14) << "released anywhere but the bucket, it stays in hand";
  dropOn("arrMc.hitAc5");
  EXPECT_EQ(carried(), 1);
  ASSERT_TRUE(waitCarried(15));
  EXPECT_FALSE(driver->state().cursor);
  EXPECT_EQ(frameOf("bgT.Fdust1"), 4);
  EXPECT_EQ(frameOf("bgT.Fdust2"), 4);
  EXPECT_FALSE(live("dustPanel.toolSc6")) << "no new take was needed";
}

TEST_F(Kitchen, TheVacuumGoesAwayOnlyOnceTheMatIsClean) {
  enterKitchen();
  playUpTo(3);
  takeTool("toolSc2");
  tap("arrMc.hitAc3");
  EXPECT_EQ(frameOf("vacumMc"), 2);
  scrubUntil("bgT.matdust", [&] { return frameOf("bgT.matdust") == 100; });
  EXPECT_EQ(lookUp("arrMc.hitAc4"), nullptr) << "no put-away button while the mat is dirty";
  scrubClean("bgT.matdust", "bgT.matdust", 200);
  EXPECT_EQ(frameOf("vacumMc"), 1);
  ASSERT_TRUE(waitLive("arrMc.hitAc4"));
  EXPECT_EQ(frameOf("arrMc"), 5);
}

// ---- sound ----

TEST_F(Kitchen, EffectsOffAtTheVacuumStartMeanNoDryerLoopEvenWhenSwitchedOnLater) {
  enterKitchen();
  playUpTo(3);
  takeTool("toolSc2");
  click("snd1_mc1");  // effects off
  sounds();
  tap("arrMc.hitAc3");
  click("snd1_mc1");  // on again
  scrubUntil("bgT.matdust", [&] { return frameOf("bgT.matdust") == 50; });
  EXPECT_EQ(plays(sounds(), "dryer"), 0);
  EXPECT_FALSE(game().dryersoundChannel.sounding());
}

TEST_F(Kitchen, WithEffectsOffTheCountdownStillReportsAtItsEnd) {
  enterKitchen();
  playUpTo(4);
  click("snd1_mc1");
  treatStains();
  ASSERT_TRUE(waitShown("timerMc"));
  EXPECT_FALSE(live("dustPanel.toolSc4"));
  ASSERT_TRUE(waitLive("dustPanel.toolSc4")) << "the countdown ended the wait";
  EXPECT_EQ(plays(sounds(), "timer1"), 0);
  EXPECT_EQ(frameOf("dustPanel.toolSc3"), 3) << "done";
}

// ---- step ends ----

TEST_F(Kitchen, TheTreatmentsAndTheSoakEndWithoutPraiseAndTheStoveWithTheZoomButtonsAlone) {
  enterKitchen();
  playUpTo(4);
  ASSERT_TRUE(waitLive("dustPanel.toolSc3"));  // the vacuum's praise has come and gone
  sounds();
  treatStains();
  ASSERT_TRUE(waitLive("dustPanel.toolSc4"));
  EXPECT_EQ(plays(sounds(), "correct"), 0) << "step 4 ends without praise";
  soakAndScrubStains();
  ASSERT_TRUE(waitLive("dustPanel.toolSc6"));
  EXPECT_EQ(plays(sounds(), "correct"), 0) << "step 5 ends without praise";
  EXPECT_LT(object("hintMc").bounds().x1, 0) << "and without a hint panel";
  fixHandle();
  dustPatches();
  treatSpots();
  ASSERT_TRUE(waitLive("dustPanel.toolSc9"));
  EXPECT_EQ(plays(sounds(), "correct"), 2) << "the handle and the patches were praised, not the spots' treatment";
  scrubSpots();
  cleanStove();
  ASSERT_TRUE(waitLive("bgT.Zoom1"));
  EXPECT_LT(object("dustPanel").bounds().x1, 0) << "no tool panel";
  const auto after = sounds();
  EXPECT_EQ(plays(after, "correct"), 2);
}

TEST_F(Kitchen, ALateDelayAfterLeavingTheLevelChangesNothing) {
  enterKitchen();
  closeIntro();
  binAllPieces();
  run("goto selectPage");  // the level is left while its praise is still due
  sounds();
  driver->wait(6000);
  EXPECT_EQ(plays(sounds(), "correct"), 0);
  EXPECT_EQ(label(), "selectPage");
}

// ---- the art ----

TEST_F(Kitchen, TheArtKeepsEveryNameFrameCountAndLabelTheCodeAddresses) {
  const auto problems = tmpl::checkArtContract(*game().library(), "main", cathouse::KitchenLevel::artContract());
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
  // And on the running screen: the level's own clips as its entry finds them.
  enterKitchen();
  for (const char* name : {"bgT", "dragMc", "dustPanel", "hintMc", "loadMc", "vacumMc", "dustBinMc", "arrMc",
                           "drmSc", "finaltext", "waterPanel", "timerMc"})
    EXPECT_NE(lookUp(name), nullptr) << name;
  EXPECT_EQ(clipNamed("drmSc").currentLabel(), "end");
  EXPECT_FALSE(clipNamed("finaltext").visible());
  EXPECT_FALSE(clipNamed("waterPanel").visible());
  // Every step a shared clip of the game reports to by name is defined by its level.
  for (const tmpl::NamedReport& r : tmpl::namedReports()) {
    if (r.label != "level2") continue;
    EXPECT_TRUE(game().level<cathouse::KitchenLevel>()->definesStep(r.step)) << r.step;
  }
}

TEST_F(Kitchen, ScreenshotsAtTheEntryMidScrubAndAtTheZoomButtons) {
  enterKitchen();
  driver->wait(1500);
  shot("entry");
  playUpTo(9);
  takeTool("toolSc9");
  scrubUntil("bgT.dustR1.hit", [&] { return frameOf("bgT.dustR1.aa") == 90; });
  shot("mid_scrub");
  for (int i = 1; i <= 5; ++i) {
    const std::string spot = "bgT.dustR" + std::to_string(i);
    scrubClean(spot + ".hit", spot + ".aa", 150);
  }
  cleanStove();
  ASSERT_TRUE(waitLive("bgT.Zoom1"));
  driver->wait(1200);
  shot("zoom_buttons");
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(PLAYNOOK_SCREENSHOTS) / "kitchen_zoom_buttons.png"));
}

}  // namespace
}  // namespace games::testing
