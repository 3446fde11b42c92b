// The kitchen, played as a child plays it: from the first level icon through the intro, the bin,
// the puddles, the vacuum, the stains, the water panel, the fridge handle, the dust patches, the
// spots and the stove, the two close-ups in either order and the fridge with its food strip, to
// the select page -- by presses, moves and releases at points found from the display tree, on the
// virtual clock, with effects on and off; then the edge cases of its tasks, its art's contract
// with its code, and screenshots.
#include <algorithm>
#include <filesystem>
#include <tuple>

#include "games/catalog.h"
#include "games/cathouse/cathouse.h"
#include "games/cathouse/kitchen.h"
#include "template/art_contract.h"
#include "template/prop_clip.h"
#include "tests/games/kitchen_play.h"

namespace games::testing {
namespace {

using Kind = headless::SoundEvent::Kind;

// SetUp only opens the cat-house game. Each test enters the level itself, through enterKitchen or
// a helper that plays up to a given step, because the choice of effects on or off is made on that
// way in.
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
  // Frame 1 of the carried clip stands for an empty hand; each tool or piece has a frame of its
  // own, such as 11 for the mop or 21 for the hob's spill tool. With the hand empty the pointer
  // must be visible again, which the next line checks.
  EXPECT_EQ(carried(), 1);
  EXPECT_TRUE(driver->state().cursor);
  for (const char* clean : {"bgT.water1", "bgT.water2", "bgT.water3"}) EXPECT_EQ(frameOf(clean), 150);
  EXPECT_EQ(frameOf("bgT.matdust"), 200);
  EXPECT_EQ(frameOf("bgT.stoveDust"), 180);
  EXPECT_EQ(frameOf("bgT.fridgeS.handleM"), 3);
  EXPECT_FALSE(live("dustPanel.toolSc10")) << "the tool panel stays out";
  const auto events = sounds();
  if (effectsOff) {
    // The counts are added up because a sum of zero proves that none of the three played. The
    // other branch shows that the same play does make sounds, so the silence comes from the
    // switch.
    EXPECT_EQ(plays(events, "spray1") + plays(events, "correct") + plays(events, "dryer"), 0);
  } else {
    EXPECT_GT(plays(events, "correct"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Effects, KitchenPlayThrough, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "EffectsOff" : "EffectsOn"; });

// Either close-up first, effects on or off: the whole kitchen to the select page, whose walk then
// makes the second level icon playable.
class KitchenToItsEnd : public Kitchen, public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

// Runs four times: either close-up first, each with effects on and off. The checks on the way hold
// for all four, and only the sound counts depend on the effects.
TEST_P(KitchenToItsEnd, FromTheLevelIconToTheSelectPageByPointerAlone) {
  const auto [hobFirst, effectsOff] = GetParam();
  playToZoomButtons(effectsOff);
  cleanCloseUps(hobFirst);
  ASSERT_TRUE(waitLive("bgT.arrEc.hitRE1"));
  EXPECT_EQ(frameOf("bgT.Zoom1"), 3);
  EXPECT_EQ(frameOf("bgT.Zoom2"), 3);
  EXPECT_FALSE(clipNamed("ZoombF").visible());
  // Stops with the fridge filled but still open, so that the food places can be checked before the
  // door is shut by the tap on hitRE2.
  playFridgeUpTo(17);
  ASSERT_TRUE(waitLive("bgT.arrEc.hitRE2"));
  // A place shows 3 while empty, 2 while its food is in hand and 1 once filled, so frame 1 on all
  // fourteen means that no food is left out.
  for (int n = 1; n <= 14; ++n) EXPECT_EQ(frameOf(foodPlace(n)), 1) << "food " << n << " in its own place";
  tap("bgT.arrEc.hitRE2");
  EXPECT_EQ(frameOf("bgT.fridgeS"), 1) << "shut";
  ASSERT_TRUE(waitLive("finaltext.nextBut"));
  EXPECT_EQ(frameOf("finaltext"), 1);
  EXPECT_EQ(carried(), 1);
  const auto events = sounds();
  if (effectsOff) {
    EXPECT_EQ(plays(events, "correct") + plays(events, "shower") + plays(events, "dryer") + plays(events, "mix"), 0);
  } else {
    EXPECT_GT(plays(events, "shower"), 0);
    EXPECT_GT(plays(events, "dryer"), 0);
    EXPECT_GT(plays(events, "door"), 0);
  }
  tap("finaltext.nextBut");
  EXPECT_EQ(label(), "selectPage");
  // The root keeps the progress that the select page reads: this value must be set by the time the
  // level is left, or the second icon would not open.
  EXPECT_EQ(static_cast<cathouse::CatHouseRoot&>(game()).selectNo1, 1);
  ASSERT_TRUE(waitLive("iconMc2")) << "the walk makes the second level playable";
  EXPECT_EQ(frameOf("iconMc1"), 3) << "the kitchen shows done";
  // The level's handlers are gone: a move and a release on the select page carry nothing.
  moveTo("iconMc3");
  letGo();
  EXPECT_TRUE(driver->state().cursor);
}

INSTANTIATE_TEST_SUITE_P(OrdersAndEffects, KitchenToItsEnd,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()), [](const auto& info) {
                           // Gives each run a readable name, for example HobFirstEffectsOff for
                           // the pair (true, true).
                           return std::string(std::get<0>(info.param) ? "HobFirst" : "SinkFirst") +
                                  (std::get<1>(info.param) ? "EffectsOff" : "EffectsOn");
                         });

// ---- the close-ups ----

class KitchenCloseUpOrder : public Kitchen, public ::testing::WithParamInterface<bool> {};

// Plays one close-up, checks the quiet return to the room, then plays the other and checks the
// common ending. The order is the parameter, so what is expected of a button is written in terms
// of first and second.
TEST_P(KitchenCloseUpOrder, TheOtherZoomButtonComesBackAtOnceWithoutPraiseAndTheCommonPraiseFollowsTheLast) {
  const bool hobFirst = GetParam();
  // Zoom1 opens the hob and Zoom2 the sink.
  const std::string first = hobFirst ? "bgT.Zoom1" : "bgT.Zoom2", second = hobFirst ? "bgT.Zoom2" : "bgT.Zoom1";
  playToZoomButtons();
  tap(first);
  EXPECT_EQ(frameOf("bgT.Zoom1"), 1);
  EXPECT_EQ(frameOf("bgT.Zoom2"), 1);
  EXPECT_FALSE(live(second)) << "both zoom buttons take no press while a close-up is open";
  // One clip serves both close-ups: frame 2 is the hob, frame 3 the sink.
  EXPECT_EQ(frameOf("ZoombF"), hobFirst ? 2 : 3);
  if (hobFirst) {
    treatHobSpills();
    scrapeHob();
  } else {
    treatSinkSpills();
    brushSink();
    tap("arrMc.hitAc8");
    tap("arrMc.hitAc9");
  }
  // Takes the sounds made so far and drops them, so that the next count covers only what follows
  // the first close-up. The other bare calls of sounds() in this file do the same.
  sounds();
  ASSERT_TRUE(waitLive(second));
  EXPECT_EQ(frameOf(first), 3) << "done";
  EXPECT_FALSE(live(first));
  driver->wait(4000);
  EXPECT_EQ(plays(sounds(), "correct"), 0) << "no praise after the first close-up";
  EXPECT_FALSE(live("bgT.arrEc.hitRE1"));
  // The two flags are added so that the check holds in either order: after one close-up the sum is
  // 1, whichever flag was set.
  EXPECT_EQ(game().level<cathouse::KitchenLevel>()->checkNum1 + game().level<cathouse::KitchenLevel>()->checkNum2, 1);
  hobFirst ? cleanSink() : cleanHob();
  ASSERT_TRUE(waitLive("bgT.arrEc.hitRE1"));
  driver->wait(1100);  // the room's zoom ends
  // With the sink second there are two praises of its own and the common one, 3 in all; with the
  // hob second there is one of its own and the common one, 2 in all.
  EXPECT_EQ(plays(sounds(), "correct"), hobFirst ? 3 : 2) << "the second close-up's own praises and the common one";
  EXPECT_EQ(frameOf("drmSc"), 1) << "the common praise shows frame 1";
  EXPECT_EQ(frameOf(first), 3);
  EXPECT_EQ(frameOf(second), 3);
  EXPECT_NEAR(clipNamed("bgT").x(), -110, 1e-6) << "the room zoomed to the fridge";
  EXPECT_NEAR(clipNamed("bgT").scaleX(), 1.15, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Kitchen, KitchenCloseUpOrder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "HobFirst" : "SinkFirst"; });

TEST_F(Kitchen, ATreatedSpillIsSkippedAndADropBetweenTheSpillsKeepsTheTool) {
  playToZoomButtons();
  tap("bgT.Zoom1");
  takeTool("toolSc12");
  EXPECT_EQ(frameOf("ZoombF.liquid1"), 2) << "armed by the take";
  const rt::Rect a = object("ZoombF.liquid1").bounds(), b = object("ZoombF.liquid2").bounds();
  // Halfway between the right edge of the first spill and the left edge of the second, at the
  // first one's mid height. This counts on the first spill lying to the left of the second.
  moveAt({(a.x1 + b.x0) / 2, (a.y0 + a.y1) / 2});
  letGo();
  EXPECT_EQ(carried(), 21) << "between the spills nothing takes the drop";
  dropOn("ZoombF.liquid1");
  EXPECT_EQ(carried(), 1);
  EXPECT_EQ(frameOf("ZoombF.liquid1"), 3) << "played from 3";
  // The tool is put back in hand by the spill's report, not by the drop. Until then nothing is
  // carried, so a second drop made earlier would test nothing.
  ASSERT_TRUE(waitCarried(21)) << "re-armed at the spill's report";
  EXPECT_EQ(frameOf("ZoombF.liquid1"), 33);
  // The frame must still be 33 afterwards: a drop that was taken would have started the treatment
  // again from frame 3.
  dropOn("ZoombF.liquid1");
  EXPECT_EQ(carried(), 21) << "the treated spill takes no drop";
  EXPECT_EQ(frameOf("ZoombF.liquid1"), 33);
  dropOn("ZoombF.liquid2");
  EXPECT_EQ(frameOf("ZoombF.liquid2"), 3);
}

TEST_F(Kitchen, ScrubbingTheCloseUpsCarriesTheirSpillsAndFoamOnToTheirLastFrames) {
  playToZoomButtons();
  tap("bgT.Zoom1");
  treatHobSpills();
  // The sums below start from 33, the frame where a treated spill rests, so the second treatment
  // has to play out before the scraping begins.
  ASSERT_TRUE(waitFrame("ZoombF.liquid2", 33));
  takeTool("toolSc13");
  EXPECT_EQ(frameOf("loadMc"), 8);
  scrubUntil("ZoombF.stoDust", [&] { return frameOf("ZoombF.stoDust") == 50; });
  // Each move that counts takes the crust and both spills one frame on. The crust went from 1 to
  // 50, which is 49 moves, so a spill that began at 33 stands at 82.
  EXPECT_EQ(frameOf("ZoombF.liquid1"), 33 + 49);
  EXPECT_EQ(frameOf("ZoombF.liquid2"), 33 + 49);
  EXPECT_EQ(frameOf("loadMc.ldM7"), 50);
  scrubUntil("ZoombF.stoDust", [&] { return frameOf("ZoombF.stoDust") == 179; });
  // By now 178 moves have counted, and 33 + 178 = 211 lies past the spill's end, so it must hold
  // at 110 and not wrap round to its start.
  EXPECT_EQ(frameOf("ZoombF.liquid1"), 110) << "stopped at its last frame";
  EXPECT_EQ(frameOf("ZoombF.liquid2"), 110);
  // At 179 the crust is one frame short of its report, so the tool has to be in hand still; the
  // next move ends the task.
  EXPECT_EQ(carried(), 22);
  scrubClean("ZoombF.stoDust", "ZoombF.stoDust", 180);
  EXPECT_EQ(carried(), 1) << "the crust's report ends the task";

  ASSERT_TRUE(waitLive("bgT.Zoom2"));
  tap("bgT.Zoom2");
  treatSinkSpills();
  // As on the hob, the treatment must have come to rest, here at 44, before frames are counted
  // from it.
  ASSERT_TRUE(waitFrame("ZoombF.toiletliquid2", 44));
  takeTool("toolSc15");
  EXPECT_EQ(frameOf("ZoombF.bubbleSc"), 1) << "no foam before the brush";
  scrubUntil("ZoombF.dubdust", [&] { return frameOf("ZoombF.dubdust") == 30; });
  EXPECT_EQ(frameOf("ZoombF.bubbleSc"), 30);
  // The foam starts at 1 together with the dirt and shows the same frame, 30. The spills started
  // at 44 and have made the same 29 moves, which gives 73.
  EXPECT_EQ(frameOf("ZoombF.toiletliquid1"), 44 + 29);
  scrubClean("ZoombF.dubdust", "ZoombF.dubdust", 180);
  EXPECT_EQ(frameOf("ZoombF.bubbleSc"), 180);
  EXPECT_EQ(frameOf("ZoombF.toiletliquid1"), 85) << "stopped at its last frame";
  EXPECT_EQ(frameOf("ZoombF.toiletliquid2"), 85);
  EXPECT_EQ(frameOf("loadMc.ldM8"), 180);
}

TEST_F(Kitchen, TheShowerLoopPlaysUntilTheRinseButtonAndTheRinseEndsTheCloseUp) {
  playToZoomButtons();
  tap("bgT.Zoom2");
  treatSinkSpills();
  brushSink();
  ASSERT_TRUE(waitLive("arrMc.hitAc8"));
  sounds();
  tap("arrMc.hitAc8");
  EXPECT_EQ(plays(sounds(), "shower"), 1);
  // The loop has a channel of its own on the root, so the test can ask whether it still sounds,
  // which a count of plays alone could not tell.
  EXPECT_TRUE(game().watersoundChannel.sounding());
  ASSERT_TRUE(waitLive("arrMc.hitAc9")) << "the shower's frame 64 offers the rinse";
  EXPECT_EQ(frameOf("ZoombF.water1"), 64);
  // Long enough to show that the shower waits for the press: neither its clip nor a timer may end
  // the loop.
  driver->wait(6000);
  EXPECT_TRUE(game().watersoundChannel.sounding()) << "the loop goes on while the child waits";
  tap("arrMc.hitAc9");
  EXPECT_FALSE(game().watersoundChannel.sounding());
  EXPECT_EQ(frameOf("ZoombF.dubdust"), 200) << "played from a1";
  ASSERT_TRUE(waitFrame("ZoombF.dubdust", 240));
  ASSERT_TRUE(waitLive("bgT.Zoom1")) << "the sink's close-up ended";
  // The close-up has already reported its end here, yet its clips go on playing, so the frames of
  // the rinse are waited for separately.
  ASSERT_TRUE(waitFrame("ZoombF.water1", 130)) << "the shower's rinse plays out";
  EXPECT_EQ(frameOf("ZoombF.bubbleSc"), 220);
}

// ---- the fridge ----

TEST_F(Kitchen, OneDryerMoveOverTwoIceBlocksMeltsBothAndOnlyTheThirdToMeltEndsTheTask) {
  playToFridge();
  openFridge();
  takeFridgeTool("toolMc3");
  EXPECT_TRUE(game().dryersoundChannel.sounding());
  EXPECT_EQ(frameOf("loadMc"), 11);
  // A point that lies over both blocks, so that one move reaches the two of them but not the
  // third.
  const rt::Point both = between("bgT.fridgeS.iceSc1", "bgT.fridgeS.iceSc2");
  moveAt(both);
  moveAt({both.x + 1, both.y});
  EXPECT_EQ(frameOf("bgT.fridgeS.iceSc1"), 3);
  EXPECT_EQ(frameOf("bgT.fridgeS.iceSc2"), 3);
  EXPECT_EQ(frameOf("bgT.fridgeS.iceSc3"), 1);
  // Two moves over two blocks are four ticks, and the meter starts at 1, so it shows 5. Unlike the
  // puddles, the blocks each take the same move.
  EXPECT_EQ(frameOf("loadMc.ldM10"), 5);
  scrubClean("bgT.fridgeS.iceSc1", "bgT.fridgeS.iceSc1", 150);
  scrubClean("bgT.fridgeS.iceSc2", "bgT.fridgeS.iceSc2", 150);
  // A block's report must count the melted ones and not end the task by itself; the dryer, frame
  // 46, stays in hand until the third.
  EXPECT_EQ(carried(), 46) << "two melted: their reports do nothing";
  EXPECT_TRUE(clipNamed("bgT.fridgeS.frdu11").visible());
  scrubClean("bgT.fridgeS.iceSc3", "bgT.fridgeS.iceSc3", 150);
  EXPECT_EQ(carried(), 1);
  EXPECT_FALSE(game().dryersoundChannel.sounding());
  // Each block goes from 1 to 150 in 149 ticks; three blocks give 447, and with the starting frame
  // the meter ends on 448.
  EXPECT_EQ(frameOf("loadMc.ldM10"), 448);
  for (int k = 1; k <= 5; ++k) {
    // The pieces exist twice: frdu11 to frdu15 lie frozen inside the fridge, and frdu1 to frdu5
    // are the loose ones that can be pressed. When the ice is gone the first set hides and the
    // second leaves frame 3, where it isn't there, for frame 1.
    EXPECT_FALSE(clipNamed("bgT.fridgeS.frdu1" + std::to_string(k)).visible());
    EXPECT_EQ(frameOf("bgT.frdu" + std::to_string(k)), 1) << "loose where it lay frozen";
  }
  ASSERT_TRUE(waitLive("bgT.frdu1"));
  EXPECT_EQ(frameOf("bgT.Fdust1"), 5);
}

TEST_F(Kitchen, AFridgePieceDroppedOffTheBinReturnsAndTheBinStepEndsOnlyAfterAllFive) {
  playToFridge();
  playFridgeUpTo(13);
  ASSERT_TRUE(waitLive("bgT.frdu3"));
  press("bgT.frdu3");
  EXPECT_EQ(carried(), 43);
  EXPECT_EQ(frameOf("arrMc"), 12);
  moveAt({300, 450});
  sounds();
  letGo();
  EXPECT_EQ(plays(sounds(), "wrong"), 1);
  EXPECT_TRUE(live("bgT.frdu3")) << "back where it lay, still offered";
  EXPECT_EQ(frameOf("arrMc"), 1);
  // Piece 3 is among these four, which shows that a missed piece can be taken again and then
  // counts once.
  for (int k : {1, 2, 3, 4}) binFridgePiece(k);
  EXPECT_EQ(frameOf("dustBinMc1"), 15);
  // Gives a step that ended too early the time to show itself. The bin stands at 717 while in use
  // and at 1100 once it has left.
  driver->wait(2000);
  EXPECT_NEAR(object("dustBinMc1").x(), 717, 1e-6) << "one piece still out: the bin stays";
  EXPECT_FALSE(live("dustPanel1.toolMc1"));
  binFridgePiece(5);
  EXPECT_EQ(frameOf("dustBinMc1"), 16);
  ASSERT_TRUE(waitLive("dustPanel1.toolMc1"));
  EXPECT_NEAR(object("dustBinMc1").x(), 1100, 1e-6);
  EXPECT_EQ(frameOf("dustPanel1.toolMc3"), 3) << "the dryer shows done";
}

TEST_F(Kitchen, ASprayedBottleIsSkippedAndTheNextArmedOneTakesTheDrop) {
  playToFridge();
  playFridgeUpTo(14);
  takeFridgeTool("toolMc1");
  dropOn("bgT.fridgeS.spp1");
  EXPECT_EQ(frameOf("bgT.fridgeS.spp1"), 3);
  ASSERT_TRUE(waitCarried(25));
  dropOn("bgT.fridgeS.spp1");
  EXPECT_EQ(carried(), 25) << "the sprayed bottle takes no drop";
  // The point lies over both bottles. The first in order has been sprayed, so the search has to
  // pass over it and not stop there, and the drop goes to the second.
  moveAt(between("bgT.fridgeS.spp1", "bgT.fridgeS.spp2"));
  letGo();
  EXPECT_EQ(frameOf("bgT.fridgeS.spp2"), 3) << "the next armed bottle in order took it";
  for (int i : {3, 4}) {
    // Each drop empties the hand until the bottle's report brings the tool back, so the next drop
    // has to wait for it.
    ASSERT_TRUE(waitCarried(25));
    dropOn("bgT.fridgeS.spp" + std::to_string(i));
  }
  ASSERT_TRUE(waitLive("dustPanel1.toolMc2"));
  EXPECT_EQ(game().level<cathouse::KitchenLevel>()->countG4, 4);
  EXPECT_EQ(frameOf("dustPanel1.toolMc1"), 3);
}

TEST_F(Kitchen, SixNextPressesScrollTheStripToItsEndAndSixBackPressesReturnIt) {
  playToFridge();
  playFridgeUpTo(16);
  ASSERT_TRUE(waitLive("dustPanel1.Noo1"));
  EXPECT_EQ(frameOf("dustPanel1.boo1"), 2);
  EXPECT_FALSE(live("dustPanel1.boo1"));
  // Indexed by the number of Next presses made. The steps are uneven (171, 170, 159, 180 and twice
  // 188), so the stops can't be worked out from one step width and are listed.
  const double stops[] = {0, -171, -341, -500, -680, -868, -1056};
  for (int i = 1; i <= 6; ++i) {
    tap("dustPanel1.Noo1");
    // A press 200 ms into the scroll must be lost: if it counted, the strip would end at -341 and
    // not at -171. The two waits add up to the 1100 ms that the other rounds allow.
    if (i == 1) {
      driver->wait(200);
      tap("dustPanel1.Noo1");  // mid-scroll: nothing
      driver->wait(900);
    } else {
      driver->wait(1100);
    }
    EXPECT_DOUBLE_EQ(clipNamed("Mk1").y(), stops[i]);
  }
  EXPECT_FALSE(live("dustPanel1.Noo1"));
  EXPECT_EQ(frameOf("dustPanel1.Noo1"), 2);
  // The way back passes the same stops in reverse, from -868 after the first press to 0 after the
  // sixth.
  for (int i = 5; i >= 0; --i) {
    tap("dustPanel1.boo1");
    driver->wait(1100);
    EXPECT_DOUBLE_EQ(clipNamed("Mk1").y(), stops[i]);
    if (i == 5) {
      EXPECT_TRUE(live("dustPanel1.Noo1")) << "enabled again on leaving the end";
    }
  }
  EXPECT_FALSE(live("dustPanel1.boo1"));
  EXPECT_EQ(frameOf("dustPanel1.boo1"), 2);
}

TEST_F(Kitchen, AFoodOnAnothersPlaceIsAMissAndAPlacedFoodCannotBeTakenAgain) {
  playToFridge();
  playFridgeUpTo(16);
  ASSERT_TRUE(waitLive(food(1)));
  press(food(1));
  EXPECT_EQ(carried(), 27);
  // A food shows 1 in the strip, 2 while in hand and 3 once placed. Its place runs beside it: 3
  // empty, 2 marked, 1 filled.
  EXPECT_EQ(frameOf(food(1)), 2);
  EXPECT_EQ(frameOf(foodPlace(1)), 2) << "its place is marked";
  sounds();
  dropOn(foodPlace(2));
  EXPECT_EQ(plays(sounds(), "wrong"), 1);
  EXPECT_EQ(carried(), 1);
  EXPECT_EQ(frameOf(food(1)), 1) << "back in the strip";
  EXPECT_EQ(frameOf(foodPlace(1)), 3);
  // The wrong place must stay empty, as it was: a miss changes neither place for good and sends
  // the food back to the strip.
  EXPECT_EQ(frameOf(foodPlace(2)), 3);
  placeFood(1);
  EXPECT_EQ(frameOf(foodPlace(1)), 1);
  EXPECT_EQ(frameOf(food(1)), 3);
  EXPECT_FALSE(live(food(1)));
  moveAt(object(food(1)).bounds().centre());
  driver->pointer(headless::PointerAction::Down, driver->stage().pointer());
  EXPECT_EQ(carried(), 1) << "a placed food takes no press";
  letGo();
  // With food 1 this makes thirteen placed, one short of the end, so the wait that follows proves
  // that the step counts to fourteen.
  for (int n = 2; n <= 13; ++n) placeFood(n);
  driver->wait(2000);
  EXPECT_FALSE(live("bgT.arrEc.hitRE2")) << "one food still out: the fridge stays open";
  placeFood(14);
  ASSERT_TRUE(waitLive("bgT.arrEc.hitRE2"));
  driver->wait(900);
  EXPECT_NEAR(object("dustPanel1").x(), 1100, 1e-6) << "the panel left";
}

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
  // Longer than the 600 ms after which the step would end, so a miss that was counted late would
  // show in countG.
  driver->wait(1000);
  const auto& kitchen = *game().level<cathouse::KitchenLevel>();
  EXPECT_EQ(kitchen.countG, 0);
  for (int i = 1; i <= 9; ++i) binPiece("bgT.dus" + std::to_string(i));
  EXPECT_FALSE(clipNamed("bgT.dus9").visible());
  // One frame for each piece: the bin starts on 1, and nine hits take it to 10.
  EXPECT_EQ(frameOf("dustBinMc"), 10) << "the bin shows the last piece going in";
  const double binX = object("dustBinMc").x();
  // Stops 10 ms short of the 600 ms, so an end that comes early is caught. The 60 ms below pass
  // the mark, and the further second lets the bin finish leaving.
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
  // Two moves at the same point over two puddles: both count, and both go to puddle 2, the first
  // in order. It goes from 2 to 4, puddle 3 stays at 2, and the meter goes from 1 to 3.
  moveAt(between("bgT.water2", "bgT.water3"));
  moveAt(between("bgT.water2", "bgT.water3"));
  EXPECT_EQ(frameOf("bgT.water2"), 4);
  EXPECT_EQ(frameOf("bgT.water3"), 2);
  EXPECT_EQ(frameOf("loadMc.ldM1"), 3);
  const int moves = scrubUntil("bgT.water1", [&] { return frameOf("bgT.water1") == 150; });
  // The take sets a puddle to frame 2 and it is clean at 150, hence 148 moves.
  EXPECT_EQ(moves, 148);
  EXPECT_EQ(carried(), 11) << "the first puddle clean: its report does nothing, the tool stays in hand";
}

TEST_F(Kitchen, OneMoveOverBothDustPatchesAdvancesBothAndTheMeterTwice) {
  enterKitchen();
  playUpTo(7);
  takeTool("toolSc7");
  // The points come from the patches' bounds on screen, which shift while the room zooms, so they
  // are read only when it stands still.
  driver->wait(1100);  // the room zoomed in
  const rt::Point both = between("bgT.homedust1", "bgT.homedust2");
  moveAt(both);
  moveAt({both.x + 1, both.y});
  EXPECT_EQ(frameOf("bgT.homedust1.aa"), 3);
  EXPECT_EQ(frameOf("bgT.homedust2.aa"), 3);
  // Here a move counts for both patches, so two moves are four ticks: the meter goes from 1 to 5,
  // where over two puddles it would reach 3.
  EXPECT_EQ(frameOf("loadMc.ldM4"), 5);
}

TEST_F(Kitchen, ThePuddleMeterEndsOn445WithItsLastTickHeardAndTheSpotMeterOn746After84Ticks) {
  enterKitchen();
  playUpTo(2);
  sounds();
  mopPuddles();
  // Three puddles of 148 moves make 444 ticks, and the meter starts on frame 1.
  EXPECT_EQ(frameOf("loadMc.ldM1"), 445);
  EXPECT_EQ(plays(sounds(), "spray1"), 45);
  // The steps between the puddles and the spots are played only to reach the spots; their sounds
  // are dropped before the second count.
  vacuumMat();
  treatStains();
  soakAndScrubStains();
  fixHandle();
  dustPatches();
  treatSpots();
  sounds();
  scrubSpots();
  // Five spots of 149 ticks each, from frame 1 to 150, make 745, and the starting frame gives 746.
  EXPECT_EQ(frameOf("loadMc.ldM5"), 746);
  EXPECT_EQ(plays(sounds(), "spray1"), 84);
}

TEST_F(Kitchen, TheStoveMeterShowsItsLastFrameOnTheMoveItsDirtReports) {
  enterKitchen();
  playUpTo(10);
  takeTool("toolSc10");
  // Held by reference, because it is read again after the move that ends the task, when a lookup
  // by name might no longer find it.
  rt::Ref<rt::Clip> meter = clipNamed("loadMc.ldM6");
  // Stops one move before the end, with the tool still in hand, so that the single move below has
  // to bring the last frame and the report together.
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
  // Over both stains at once, so the order of the search decides which one takes the drop.
  moveAt(between("bgT.Fdust1.hit", "bgT.Fdust2.hit"));
  letGo();
  EXPECT_EQ(frameOf("bgT.Fdust1"), 3) << "the first in order takes the drop";
  EXPECT_EQ(frameOf("bgT.Fdust2"), 2);
  EXPECT_EQ(carried(), 1) << "nothing is carried while the treatment plays";
  EXPECT_TRUE(driver->state().cursor);
  // Presses and releases do nothing meanwhile.
  moveAt(object("bgT.Fdust2.hit").bounds().centre());
  // Sent straight to the driver, since this press is meant to find nothing in hand and nothing to
  // take.
  driver->pointer(headless::PointerAction::Down, driver->stage().pointer());
  letGo();
  EXPECT_EQ(frameOf("bgT.Fdust2"), 2);
  ASSERT_TRUE(waitCarried(13));
  moveAt(object("bgT.Fdust1.hit").bounds().centre());
  letGo();
  // The hand must still hold frame 13 here, or the drop on the second stain below would have no
  // tool to treat it with.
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
  // An empty spot, away from the bucket. This tool differs from the pieces for the bin, which go
  // back when they miss.
  moveAt({650, 500});
  letGo();
  EXPECT_EQ(carried(), 14) << "released anywhere but the bucket, it stays in hand";
  dropOn("arrMc.hitAc5");
  EXPECT_EQ(carried(), 1);
  // The same tool returns as another frame: 14 is dry, 15 is wet. Between the two the hand is
  // empty while the tool is in the bucket.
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
  // Asks whether the button exists at all, which is stronger than asking whether it takes a press:
  // arrMc must not have gone on to the frame that holds it.
  EXPECT_EQ(lookUp("arrMc.hitAc4"), nullptr) << "no put-away button while the mat is dirty";
  scrubClean("bgT.matdust", "bgT.matdust", 200);
  // The vacuum shows 2 while it runs and 1 when it stands still, so it stops by itself at the
  // mat's last frame, before it is put away.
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
  // Whether the loop plays is decided once, at this press, so switching the effects on afterwards
  // must not start it in the middle of the scrubbing.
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
  // The countdown is on screen and the next tool is not offered yet; only its end may offer it.
  // That end must not hang on the timer sound, which is never played here.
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
  // The praise for the vacuum has to be over before the sounds are dropped, or it would be counted
  // against step 4.
  ASSERT_TRUE(waitLive("dustPanel.toolSc3"));  // the vacuum's praise has come and gone
  sounds();
  treatStains();
  ASSERT_TRUE(waitLive("dustPanel.toolSc4"));
  EXPECT_EQ(plays(sounds(), "correct"), 0) << "step 4 ends without praise";
  soakAndScrubStains();
  ASSERT_TRUE(waitLive("dustPanel.toolSc6"));
  EXPECT_EQ(plays(sounds(), "correct"), 0) << "step 5 ends without praise";
  // The panel is parked to the left of the stage, so a right edge below zero means that no part of
  // it shows.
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
  // Counted from the check above on, so these two belong to the scrubbing of the spots and to the
  // stove.
  EXPECT_EQ(plays(after, "correct"), 2);
}

TEST_F(Kitchen, ALateDelayAfterLeavingTheLevelChangesNothing) {
  enterKitchen();
  closeIntro();
  binAllPieces();
  // Jumps by command, because no button leads out of the level at this moment. The delays that are
  // still pending then run out on another page and must do nothing there.
  run("goto selectPage");  // the level is left while its praise is still due
  sounds();
  driver->wait(6000);
  EXPECT_EQ(plays(sounds(), "correct"), 0);
  EXPECT_EQ(label(), "selectPage");
}

// ---- the art ----

TEST_F(Kitchen, TheArtKeepsEveryNameFrameCountAndLabelTheCodeAddresses) {
  const auto problems = tmpl::checkArtContract(*game().library(), "main", cathouse::KitchenLevel::artContract());
  // The problems are joined into one text, so that a single failure lists them all.
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
  // And on the running screen: the level's own clips as its entry finds them.
  enterKitchen();
  for (const char* name : {"bgT", "dragMc", "dustPanel", "hintMc", "loadMc", "vacumMc", "dustBinMc", "arrMc",
                           "drmSc", "finaltext", "waterPanel", "timerMc"})
    EXPECT_NE(lookUp(name), nullptr) << name;
  EXPECT_EQ(clipNamed("drmSc").currentLabel(), "end");
  EXPECT_EQ(clipNamed("drmSc1").currentLabel(), "end");
  EXPECT_FALSE(clipNamed("finaltext").visible());
  EXPECT_FALSE(clipNamed("waterPanel").visible());
  // Both fridge props wait to the right of the 800 wide stage until their step brings them in.
  EXPECT_DOUBLE_EQ(object("dustPanel1").x(), 1100);
  EXPECT_DOUBLE_EQ(object("dustBinMc1").x(), 1200);
  EXPECT_EQ(frameOf("ZoombF"), 1);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(frameOf("bgT.frdu" + std::to_string(k)), 3) << "not there before the ice melts";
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
  // The pointer has to be over the hit area, while the progress shows on the aa clip beside it, so
  // the two names differ.
  scrubUntil("bgT.dustR1.hit", [&] { return frameOf("bgT.dustR1.aa") == 90; });
  shot("mid_scrub");
  // Spot 1 is in the loop again because it was left at 90 for the picture; it goes on from there
  // to 150.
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

// The close-ups, the open fridge and the filled food strip, as the child sees them; at 800 x 600
// and at 854 x 480.
class KitchenScreenshots : public Kitchen, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  // Replaces the base class's SetUp and doesn't call it, so the game is opened once, at the size
  // of this run.
  void SetUp() override {
    const auto [w, h] = GetParam();
    open(kCatHouseIcon, w, h);
    // Part of each file name, so that the runs at the two sizes don't overwrite each other's
    // pictures.
    size_ = std::to_string(w) + "x" + std::to_string(h);
  }
  void shotAt(const std::string& name) {
    driver->wait(1200);  // every entrance over
    shot(name + "_" + size_);
  }
  std::string size_;
};

TEST_P(KitchenScreenshots, OfTheCloseUpsTheOpenFridgeAndTheFilledFoodStrip) {
  playToZoomButtons();
  tap("bgT.Zoom1");
  takeTool("toolSc12");
  dropOn("ZoombF.liquid1");
  shotAt("hob");
  ASSERT_TRUE(waitCarried(21));
  dropOn("ZoombF.liquid2");
  scrapeHob();
  ASSERT_TRUE(waitLive("bgT.Zoom2"));
  tap("bgT.Zoom2");
  treatSinkSpills();
  takeTool("toolSc15");
  // Two thirds of the way to 180, where the picture shows foam and dirt together.
  scrubUntil("ZoombF.dubdust", [&] { return frameOf("ZoombF.dubdust") == 120; });
  shotAt("sink_foam");
  scrubClean("ZoombF.dubdust", "ZoombF.dubdust", 180);
  tap("arrMc.hitAc8");
  shotAt("sink_shower");
  tap("arrMc.hitAc9");
  ASSERT_TRUE(waitLive("bgT.arrEc.hitRE1"));
  shotAt("fridge_closed");
  openFridge();
  takeFridgeTool("toolMc3");
  scrubUntil("bgT.fridgeS.iceSc1", [&] { return frameOf("bgT.fridgeS.iceSc1") == 100; });
  shotAt("fridge_ice");
  // The first block was stopped at 100 for the picture and is finished here with the other two.
  for (int i = 1; i <= 3; ++i) {
    const std::string ice = "bgT.fridgeS.iceSc" + std::to_string(i);
    scrubClean(ice, ice, 150);
  }
  ASSERT_TRUE(waitLive("bgT.frdu1"));
  shotAt("fridge_open");
  binFridgePieces();
  takeFridgeTool("toolMc1");
  dropOn("bgT.fridgeS.spp1");
  shotAt("fridge_spray");
  // Starts at 2, since bottle 1 was sprayed for the picture above.
  for (int i = 2; i <= 4; ++i) {
    ASSERT_TRUE(waitCarried(25));
    dropOn("bgT.fridgeS.spp" + std::to_string(i));
  }
  wipeJam();
  ASSERT_TRUE(waitLive(food(1)));
  shotAt("food_strip");
  // Food 14 is held back: placing it sends the panel away, and this picture is to show the strip
  // with the other thirteen gone from it.
  for (int n = 1; n <= 13; ++n) placeFood(n);
  shotAt("food_placed");
  placeFood(14);
  ASSERT_TRUE(waitLive("bgT.arrEc.hitRE2"));
  shotAt("fridge_filled");
  tap("bgT.arrEc.hitRE2");
  ASSERT_TRUE(waitLive("finaltext.nextBut"));
  shotAt("well_done");
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(PLAYNOOK_SCREENSHOTS) / ("kitchen_fridge_filled_" + size_ + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Kitchen, KitchenScreenshots, ::testing::Values(std::pair{800, 600}, std::pair{854, 480}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace
}  // namespace games::testing
