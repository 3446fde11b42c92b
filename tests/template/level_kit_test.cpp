// The level kit on a small fixture game: the carried tool, offered and taken controls, the drop
// test, the scrub engine and its rules, label-guarded delays, latches and retried checks, the
// praise bubble, the room zoom and the prop-clip actions.
#include <algorithm>
#include <map>

#include "tests/template/kit_fixture.h"

namespace tmpl::testing {
namespace {

// ---- carried tool ----

TEST_F(KitTest, ATakenToolFollowsThePointerOnItsFrameAndAReleaseParksIt) {
  // The pointer is placed before the take, so the jump to x 300 must come from the take itself and
  // not from a later move.
  stage.pointerMove({300, 200});
  level->tool.take(5);
  EXPECT_FALSE(stage.systemPointerShown());
  EXPECT_EQ(level->tool.frame(), 5);
  EXPECT_DOUBLE_EQ(clip("dragMc").x(), 300) << "the origin jumps to the pointer at the take";
  stage.pointerMove({320, 240});
  EXPECT_DOUBLE_EQ(clip("dragMc").x(), 320);
  EXPECT_DOUBLE_EQ(clip("dragMc").y(), 240);
  // The hit area moves with the clip: its left edge lies 10 left of the pointer and its lower edge
  // 10 below it, so a pointer at (320, 240) gives x0 = 310 and y1 = 250.
  const rt::Rect hit = level->tool.hitArea().bounds();
  EXPECT_DOUBLE_EQ(hit.x0, 310);
  EXPECT_DOUBLE_EQ(hit.y1, 250);

  level->tool.release();
  EXPECT_TRUE(stage.systemPointerShown());
  EXPECT_TRUE(level->tool.empty());
  EXPECT_TRUE(level->tool.hitArea().isNull()) << "the empty frame has no hit area";
  EXPECT_DOUBLE_EQ(clip("dragMc").x(), 1200);
  // The clip now stands at its park position, x 1200. A further move shows that the drag itself
  // has ended, since a tool that was parked but still dragged would jump to x 100 here.
  stage.pointerMove({100, 100});
  EXPECT_DOUBLE_EQ(clip("dragMc").x(), 1200) << "it follows no more";
  EXPECT_FALSE(level->tool.over(clip("room.spot1")));
}

TEST_F(KitTest, ReleasePositionsAndShowOnTakeFollowTheDefinition) {
  // This second tool drives the same dragMc clip as level->tool and differs only in its
  // definition. Without a park position, a plain release changes the frame and the pointer but
  // leaves the clip's place alone.
  CarriedTool staysPut(*root, {.clip = "dragMc", .parkX = std::nullopt});
  stage.pointerMove({250, 260});
  staysPut.take(3);
  staysPut.release();
  EXPECT_DOUBLE_EQ(clip("dragMc").x(), 250) << "no park position: it stays where it was let go";
  staysPut.take(3);
  // A position given at the release is used even though the definition has no park position of its
  // own.
  staysPut.releaseAt(1600);
  EXPECT_DOUBLE_EQ(clip("dragMc").x(), 1600);

  // A take does not touch visibility unless showOnTake is set, so a level that hides its tool clip
  // must either show it again or use that field. The two takes on the same hidden clip show both
  // cases.
  clip("dragMc").setVisible(false);
  level->tool.take(4);
  EXPECT_FALSE(clip("dragMc").visible()) << "a plain take leaves a hidden tool hidden";
  CarriedTool shows(*root, {.clip = "dragMc", .showOnTake = true});
  shows.take(4);
  EXPECT_TRUE(clip("dragMc").visible());
}

TEST_F(KitTest, AToolThatPassesPressesLetsAPressReachWhatLiesUnderIt) {
  const rt::Point at = centreOf("panel.tool1");
  offerControl(*root, clip("panel.tool1"));
  stage.pointerMove(at);
  level->tool.take(3);
  // Addresses are compared, so this checks which object would receive the press, not just its
  // name. The tool's hit child lies under the pointer it follows and therefore covers the button
  // below.
  EXPECT_EQ(&stage.targetAt(at), &clip("dragMc.hitMc")) << "a plain carried tool takes the press";
  level->tool.release();
  // With passesPresses the same clip on the same frame is skipped when the press target is looked
  // for, and the button under it is found instead. Dragging is a separate matter and stays on, as
  // the last check shows.
  CarriedTool passes(*root, {.clip = "dragMc", .passesPresses = true});
  passes.take(3);
  EXPECT_EQ(&stage.targetAt(at), &clip("panel.tool1"));
  EXPECT_EQ(stage.dragged(), &clip("dragMc")) << "it follows the pointer all the same";
}

TEST_F(KitTest, ARearmHandsTheSameToolBackAtThePointer) {
  stage.pointerMove({200, 150});
  level->tool.take(7);
  level->tool.release();
  // The pointer moves while nothing is carried, so the second take has to read the current
  // pointer: x must be 420, neither the 200 of the first take nor the place where the release
  // parked the clip.
  stage.pointerMove({420, 330});
  level->tool.take(7);
  EXPECT_EQ(level->tool.frame(), 7);
  EXPECT_DOUBLE_EQ(clip("dragMc").x(), 420);
  EXPECT_FALSE(stage.systemPointerShown());
  EXPECT_EQ(stage.dragged(), &clip("dragMc"));
}

// ---- controls ----

TEST_F(KitTest, AnOfferedControlTakesThePressItselfAndGrowsUnderThePointer) {
  rt::Clip& button = clip("panel.tool1");
  const rt::Point at = centreOf("panel.tool1");
  EXPECT_EQ(&stage.targetAt(at), &button.clip("icon")) << "before the offer its picture takes presses";
  // Offering sends the button to frame 2, turns its button mode on and makes the button itself the
  // press target in place of its icon. Handlers can then compare the event's target with the
  // button directly.
  offerControl(*root, button);
  EXPECT_EQ(button.currentFrame(), 2);
  EXPECT_TRUE(button.buttonMode());
  EXPECT_EQ(&stage.targetAt(at), &button);
  stage.pointerMove(at);
  EXPECT_NEAR(button.scaleX(), 1.05, 1e-9) << "the hover grow";
  // The pointer has to leave the button for the scale to return to 1. This also lets the later
  // move onto it count as a fresh hover, so the withdrawn button is tested from the same starting
  // point.
  stage.pointerMove({790, 10});
  EXPECT_NEAR(button.scaleX(), 1, 1e-9);

  withdrawControl(*root, button);
  EXPECT_FALSE(button.buttonMode());
  stage.pointerMove(at);
  EXPECT_NEAR(button.scaleX(), 1, 1e-9) << "no grow once withdrawn";
}

TEST_F(KitTest, LivenessIsTestedOnThePressedObjectNeverOnANameLookup) {
  rt::Clip& inPanel = clip("panel.tool1");
  rt::Clip& inRoom = clip("room.tool1");  // another object of the same name
  offerControl(*root, inPanel);
  // The event is filled by hand so that its target can be chosen freely. Both clips are called
  // tool1, and only the one in the panel was offered, so a test that looked the name up could
  // confuse them.
  rt::PointerEvent e;
  e.target = inRoom;
  EXPECT_FALSE(pressedLive(e, "tool1")) << "the name matches, but the pressed one is not offered";
  e.target = inPanel;
  EXPECT_TRUE(pressedLive(e, "tool1"));
  // The optional third argument also asks for a frame. The offer left the control on frame 2, so
  // asking for 2 succeeds and asking for 4 fails although the control is live.
  EXPECT_TRUE(pressedLive(e, "tool1", 2));
  EXPECT_FALSE(pressedLive(e, "tool1", 4));
  EXPECT_FALSE(pressedLive(e, "tool2"));

  markTaken(inPanel, 4);
  EXPECT_EQ(inPanel.currentFrame(), 4);
  EXPECT_FALSE(pressedLive(e, "tool1", 2));
  EXPECT_NE(&stage.targetAt(centreOf("panel.tool1")), &inPanel) << "a taken control takes no more presses";
}

TEST_F(KitTest, ATakenControlOfferedAgainTakesPressesAgainOnItsOfferedFrame) {
  rt::Clip& button = clip("panel.tool1");
  const rt::Point at = centreOf("panel.tool1");
  offerControl(*root, button);
  // The button is marked taken on frame 1, a frame other than its offered one, so that the return
  // to frame 2 below must be the work of offerAgain.
  markTaken(button, 1);
  EXPECT_NE(&stage.targetAt(at), &button);
  offerAgain(*root, button);
  EXPECT_EQ(button.currentFrame(), 2);
  EXPECT_TRUE(button.buttonMode());
  EXPECT_EQ(&stage.targetAt(at), &button) << "it takes the press itself again";
  // The scale also tells whether a second offer doubled the hover effect: one grow gives 1.05,
  // while two multiplied together would give 1.05 * 1.05 = 1.1025 and fail the tolerance.
  stage.pointerMove(at);
  EXPECT_NEAR(button.scaleX(), 1.05, 1e-9) << "and grows under the pointer, once";
}

TEST_F(KitTest, ARetiredControlIsWithdrawnOnItsFrameAndTakesNoMorePresses) {
  rt::Clip& button = clip("panel.tool1");
  const rt::Point at = centreOf("panel.tool1");
  // Both rounds use the same button. offerAgain puts it on frame 2 first, so retiring with frame 0
  // must leave 2 and retiring with frame 4 must show 4. The second round also proves that a
  // retired control can be offered again.
  for (int frame : {0, 4}) {
    SCOPED_TRACE(frame);
    offerAgain(*root, button);
    retireControl(*root, button, frame);
    EXPECT_EQ(button.currentFrame(), frame == 0 ? 2 : frame) << "frame 0 keeps the frame it shows";
    EXPECT_FALSE(button.buttonMode());
    EXPECT_NE(&stage.targetAt(at), &button);
    stage.pointerMove(at);
    EXPECT_NEAR(button.scaleX(), 1, 1e-9) << "it still grows under the pointer";
    // The pointer is taken off the button so that the next round starts with no hover in progress.
    stage.pointerMove({790, 10});
  }
}

TEST_F(KitTest, APressFindsTheLiveMemberOfANumberedFamilyByItsNumber) {
  EXPECT_EQ(numbered("tool", 12), "tool12");
  rt::Clip& second = clip("panel.tool2");
  offerControl(*root, second);
  rt::PointerEvent e;
  e.target = second;
  // The answer is the member's own number, counted from 1, which leaves 0 free to mean that no
  // live member was pressed. The arguments are the name's stem, the size of the family and,
  // optionally, the frame the member must show.
  EXPECT_EQ(pressedMember(e, "tool", 2), 2);
  EXPECT_EQ(pressedMember(e, "tool", 2, 2), 2);
  EXPECT_EQ(pressedMember(e, "tool", 2, 3), 0) << "the member is not on the frame asked for";
  EXPECT_EQ(pressedMember(e, "tool", 1), 0) << "the member is beyond the family's count";
  EXPECT_EQ(pressedMember(e, "spot", 3), 0) << "the member is of another family";
  e.target = clip("panel.tool1");
  EXPECT_EQ(pressedMember(e, "tool", 2), 0) << "the pressed member is not offered";
}

// ---- drop test ----

TEST_F(KitTest, TheFirstArmedTargetInOrderUnderTheHitAreaTakesTheDrop) {
  // An entry names the clip whose frame decides whether it is armed and the zone that the tool has
  // to touch. With no frame given, a stain counts as armed on frame 2, as the steps below show.
  const DropTarget stains[] = {{"stain1", "stain1.hit"}, {"stain2", "stain2.hit"}};
  rt::Clip& room = clip("room");
  stage.pointerMove({175, 300});  // over both stains
  level->tool.take(6);
  // The overlap alone is not enough. The result is an index into the table, so 0 is a hit on the
  // first entry and a miss has to be -1; a caller must not test the result as a boolean.
  EXPECT_EQ(firstArmedHit(level->tool, room, stains), -1) << "neither is armed";
  clip("room.stain1").gotoAndStop(2);
  clip("room.stain2").gotoAndStop(2);
  EXPECT_EQ(firstArmedHit(level->tool, room, stains), 0);
  // On frame 3 the first stain is no longer armed, and the search goes on to the second one
  // instead of stopping at the first overlap. The order of the table decides only among armed
  // targets.
  clip("room.stain1").gotoAndStop(3);  // treated
  EXPECT_EQ(firstArmedHit(level->tool, room, stains), 1);
  stage.pointerMove({60, 300});
  EXPECT_EQ(firstArmedHit(level->tool, room, stains), -1) << "a miss hits nothing";

  // A target arrow's zone is armed while the arrow shows its frame.
  const DropTarget arrowZone[] = {{"arrow", "arrow.zone", 2}};
  stage.pointerMove(centreOf("arrow"));
  EXPECT_EQ(firstArmedHit(level->tool, *root, arrowZone), -1);
  clip("arrow").gotoAndStop(2);
  // The zone's centre is read after the arrow has gone to frame 2, the frame on which its table
  // entry is armed.
  stage.pointerMove(centreOf("arrow.zone"));
  EXPECT_EQ(firstArmedHit(level->tool, *root, arrowZone), 0);
  // A target that must be shown takes nothing while hidden.
  const DropTarget shown[] = {{"arrow", "arrow.zone", 2, true}};
  // The arrow still shows frame 2 and the pointer still lies on its zone, so the only thing that
  // can refuse the drop is the fourth field, which asks for a visible target.
  clip("arrow").setVisible(false);
  EXPECT_EQ(firstArmedHit(level->tool, *root, shown), -1);
  level->tool.release();
  // The entry without the visibility condition is used here on purpose: the arrow is hidden by
  // now, so the other one would answer -1 even with a tool in hand.
  EXPECT_EQ(firstArmedHit(level->tool, *root, arrowZone), -1) << "nothing carried, nothing dropped";
}

// ---- scrub engine ----

class Scrub : public KitTest {
 protected:
  // spot1 spans x 100..200, spot2 150..250: the pointer at x 175 is over both.
  void spots(SpotRule rule, int limit = 150) {
    // Both spots get the same limit, the last frame to which scrubbing may take them. The level
    // reads this step on pointer moves, so it must be set before the moves that are meant to
    // scrub.
    level->step = {{{"spot1", "", limit}, {"spot2", "", limit}}, rule};
  }
  // One call makes exactly `moves` pointer moves, with x going p.x, p.x + 1, p.x and so on. The
  // shift of one pixel is small enough to stay over the same spots, so expected frames can be
  // counted from the number of moves.
  void scrubAt(rt::Point p, int moves = 1) {
    for (int i = 0; i < moves; ++i) {
      stage.pointerMove({p.x + (i % 2), p.y});
    }
  }
  int frame(const std::string& path) { return clip(path).currentFrame(); }
};

TEST_F(Scrub, EverySpotAdvancesEachOverlappedSpotAndTheMeterOncePerSpot) {
  spots(SpotRule::EverySpot);
  // The pointer is put in place before the tool is taken, so this first move scrubs nothing and
  // the counts start at frame 1.
  stage.pointerMove({175, 150});
  level->tool.take(5);
  // Three moves over two spots take each spot from frame 1 to 4 and the meter from 1 to 1 + 3 * 2
  // = 7. The two moves over spot1 alone then add 2 to spot1 and 2 to the meter, giving 6 and 9.
  scrubAt({175, 150}, 3);
  EXPECT_EQ(frame("room.spot1"), 4);
  EXPECT_EQ(frame("room.spot2"), 4);
  EXPECT_EQ(frame("meter"), 7);
  scrubAt({120, 150}, 2);  // over spot1 only
  EXPECT_EQ(frame("room.spot1"), 6);
  EXPECT_EQ(frame("room.spot2"), 4);
  EXPECT_EQ(frame("meter"), 9);
}

TEST_F(Scrub, OneSpotAdvancesOnlyTheFirstSpotThatScrubs) {
  spots(SpotRule::OneSpot, 5);
  stage.pointerMove({175, 150});
  level->tool.take(5);
  // The first four moves take spot1 from frame 1 to its limit of 5. The other two fall to spot2,
  // which goes from 1 to 3. The meter gains one per move whichever spot scrubs, so it ends at 1 +
  // 6 = 7.
  scrubAt({175, 150}, 6);
  EXPECT_EQ(frame("room.spot1"), 5) << "stopped at its limit";
  EXPECT_EQ(frame("room.spot2"), 3) << "takes over once the first is at its limit";
  EXPECT_EQ(frame("meter"), 7);
}

TEST_F(Scrub, FirstOverlappingLetsACleanFirstSpotBlockTheOnesBehindIt) {
  spots(SpotRule::FirstOverlapping, 5);
  // spot1 starts at its limit, so it cannot advance. Under OneSpot the moves would pass to spot2;
  // under this rule the first overlap settles the choice and the move is spent without any
  // advance.
  clip("room.spot1").gotoAndStop(5);
  stage.pointerMove({175, 150});
  level->tool.take(5);
  scrubAt({175, 150}, 3);
  EXPECT_EQ(frame("room.spot2"), 1) << "the clean spot1 is chosen on the overlap alone";
  EXPECT_EQ(frame("meter"), 1);
  // At x 230 the tool's left edge is at 220, beyond the end of spot1 at 200, so spot2 is the first
  // overlap and scrubs normally: three moves, three frames, three meter steps.
  scrubAt({230, 150}, 3);  // spot2 alone
  EXPECT_EQ(frame("room.spot2"), 4);
  EXPECT_EQ(frame("meter"), 4);
}

TEST_F(Scrub, ASpotAtItsLimitNoLongerAdvancesNorMovesTheMeter) {
  spots(SpotRule::EverySpot, 10);
  stage.pointerMove({120, 150});
  level->tool.take(5);
  // Nine of the twenty moves advance the spot from frame 1 to 10. The other eleven find it at its
  // limit and leave the meter alone too, so the meter also rests on 10 and its sound there is
  // heard once.
  scrubAt({120, 150}, 20);
  EXPECT_EQ(frame("room.spot1"), 10);
  EXPECT_EQ(frame("meter"), 10);
  EXPECT_EQ(played(), (std::vector<std::string>{"spray1"})) << "the meter's tick at its frame 10";
}

TEST_F(Scrub, ASpotWithoutALimitKeepsTheMeterGoingAtItsLastFrame) {
  // A limit of 0 means no limit. The foam starts one frame before its last, so the first of four
  // moves takes it to 125 and the other three cannot move it, yet all four count for the meter: 1
  // + 4 = 5.
  level->step = {{{"foam", "", 0}}, SpotRule::EverySpot};
  clip("room.foam").gotoAndStop(124);
  stage.pointerMove({105, 255});
  level->tool.take(5);
  scrubAt({105, 255}, 4);
  EXPECT_EQ(frame("room.foam"), 125);
  EXPECT_EQ(frame("meter"), 5);
}

TEST_F(Scrub, LayersZonesAndCompanionsAdvanceTogetherUpToTheirLimits) {
  clip("room.stain1").gotoAndStop(4);
  // The tool is tested against stain1.hit while the frames of stain1.aa advance, and foam goes
  // along with its own limit of 3. After four moves the layer is on 5, foam stopped on 3 after two
  // of them, and the meter gained one per move, with nothing extra for the companion.
  level->step = {{{"stain1.hit", "stain1.aa", 150, {{"foam", 3}}}}, SpotRule::EverySpot};
  stage.pointerMove({120, 300});
  level->tool.take(5);
  scrubAt({120, 300}, 4);
  EXPECT_EQ(frame("room.stain1.aa"), 5);
  EXPECT_EQ(frame("room.stain1"), 4) << "the spot holds its frame while its layer is scrubbed";
  EXPECT_EQ(frame("room.foam"), 3) << "a companion stops at its own limit";
  EXPECT_EQ(frame("meter"), 5);
}

TEST_F(Scrub, TheSpotOrMeterAdvancesFirstAsTheStepSays) {
  // Each spot's last frame records the meter's frame at the moment the spot reaches it.
  std::map<std::string, int> meterAtReport;
  for (const char* name : {"spot1", "spot3"}) {
    clip(std::string("room.") + name).gotoAndStop(149);
    // The spots wait on frame 149 so that a single scrub move runs this action. The name is
    // captured by value because the loop variable is gone by the time the action runs; the map is
    // captured by reference and outlives the loop.
    clip(std::string("room.") + name).setFrameAction(150, [&, name] { meterAtReport[name] = frame("meter"); });
  }
  stage.pointerMove({120, 150});
  level->tool.take(5);
  level->step = {{{"spot1", "", 150}}, SpotRule::EverySpot, AdvanceOrder::SpotFirst};
  scrubAt({121, 150});
  // With the spot first, the action on frame 150 still sees the meter on 1, and only then does the
  // meter go to 2. With the meter first, it goes from 2 to 3 before the spot moves, so the second
  // action sees 3.
  EXPECT_EQ(meterAtReport["spot1"], 1);
  EXPECT_EQ(frame("meter"), 2);
  level->step = {{{"spot3", "", 150}}, SpotRule::EverySpot, AdvanceOrder::MeterFirst};
  scrubAt({420, 150});
  EXPECT_EQ(meterAtReport["spot3"], 3);
}

TEST_F(Scrub, AReportThatReleasesTheToolInsideTheMoveStopsTheSpotsBehindIt) {
  spots(SpotRule::EverySpot);
  clip("room.spot1").gotoAndStop(149);
  // The level lets the tool go from within its report, which runs in the middle of the scrub move
  // when spot1 reaches frame 150. The engine must therefore not rely on the tool still being held
  // after it has advanced a spot.
  level->releaseOnReport = true;
  stage.pointerMove({175, 150});
  level->tool.take(5);
  scrubAt({176, 150});
  EXPECT_EQ(level->reports, 1);
  EXPECT_TRUE(level->tool.empty());
  EXPECT_EQ(frame("room.spot2"), 1) << "each spot is tested afresh: no tool, no scrub";
  EXPECT_EQ(frame("meter"), 2) << "the reporting spot's own meter advance still happens";
  scrubAt({177, 150}, 3);
  EXPECT_EQ(frame("meter"), 2);
}

TEST_F(Scrub, AnAdvanceCheckCanEndTheMoveAndTheCleanCheckWantsTheLabelledFrame) {
  spots(SpotRule::EverySpot);
  stage.pointerMove({175, 150});
  level->tool.take(5);
  int calls = 0;
  // scrubMove is called directly, with no pointer move after the take, because a move would make
  // the level scrub as well and spoil the counts. The check receives the spot's index after an
  // advance, and returning false ends the move: one advance is counted and spot2 is not reached.
  const int n = scrubMove(level->tool, clip("room"), level->step, clip("meter"), [&](int spot) {
    ++calls;
    return spot != 0;  // the first advance ends the move
  });
  EXPECT_EQ(n, 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(frame("room.spot2"), 1);

  EXPECT_FALSE(allShowLabel(clip("room"), level->step, "end"));
  clip("room.spot1").gotoAndStop(150);
  // One clean spot is not enough; the answer turns true when both spots of the step show the frame
  // labelled end, which is frame 150 here.
  EXPECT_FALSE(allShowLabel(clip("room"), level->step, "end"));
  clip("room.spot2").gotoAndStop(150);
  EXPECT_TRUE(allShowLabel(clip("room"), level->step, "end"));
}

// ---- delays, latches, retried checks ----

TEST_F(KitTest, DelayedStepsRunOnlyWhileTheLevelShows) {
  level->after(500, &KitLevel::stepAfterDelay);
  level->after(1500, &KitLevel::stepAfterDelay);
  stage.advance(600);
  EXPECT_EQ(level->delayedSteps, 1);
  // The second delay is still pending at 600 ms. Leaving the label does not have to cancel it: the
  // clock runs on to 1600 ms, past its time, and the step must still not be counted.
  root->gotoAndStop("selectPage");
  stage.advance(1000);
  EXPECT_EQ(level->delayedSteps, 1) << "a late delay after leaving the level changes nothing";
}

TEST_F(KitTest, ALatchActsOnceUntilReset) {
  Latch latch;
  EXPECT_TRUE(latch.once());
  EXPECT_FALSE(latch.once());
  EXPECT_TRUE(latch.closed());
  latch.reset();
  EXPECT_TRUE(latch.once());
}

TEST_F(KitTest, ACheckThatWaitsForRestIsRetriedUntilTheClipRests) {
  rt::Clip& spot = clip("room.spot3");
  spot.gotoAndPlay(2);  // an animation that comes back to rest on frame 1 only when told
  int ran = 0;
  // The check is tried at once and then every 100 ms. During the first 1000 ms the clip is not on
  // frame 1, so the action waits; after it has run, the retries stop and a further 1000 ms adds
  // nothing.
  level->whenReady([&] { return spot.currentFrame() == 1; }, 100, [&] { ++ran; });
  stage.advance(1000);
  EXPECT_EQ(ran, 0);
  spot.gotoAndStop(1);
  stage.advance(100);
  EXPECT_EQ(ran, 1) << "found at the next retry";
  stage.advance(1000);
  EXPECT_EQ(ran, 1);
  level->whenReady([] { return true; }, 100, [&] { ++ran; });
  EXPECT_EQ(ran, 2) << "a check that holds runs at once";
  spot.gotoAndPlay(2);
  level->whenReady([&] { return spot.currentFrame() == 1; }, 100, [&] { ++ran; });
  root->gotoAndStop("selectPage");
  // The condition is made true after the level has been left. The count can then stay at 2 only
  // because the retries stopped, not because the check kept failing.
  spot.gotoAndStop(1);
  stage.advance(500);
  EXPECT_EQ(ran, 2) << "the retries end with the level";
}

// ---- praise bubble and room zoom ----

TEST_F(KitTest, ThePraiseBubbleComesInOnItsFrameWithItsSoundAndLeavesHidden) {
  rt::Clip& bubble = clip("bubble");
  // The bubble is put on another frame first, so that frame 3 has to come from show. The bare call
  // to played() empties the list of sounds made so far, leaving only those of the praise for the
  // next check.
  bubble.gotoAndStop("end");
  played();
  level->praise.show(3);
  EXPECT_EQ(bubble.currentFrame(), 3);
  EXPECT_TRUE(bubble.visible());
  EXPECT_EQ(played(), (std::vector<std::string>{"correct"}));
  EXPECT_LT(bubble.x(), 300) << "flying in from the left";
  // The transition is over within 1100 ms. The bubble's x is the same 300 after coming in and
  // after going out, so a later show starts from an undisturbed place.
  stage.advance(1100);
  EXPECT_DOUBLE_EQ(bubble.x(), 300);
  level->praise.hide();
  stage.advance(1100);
  EXPECT_FALSE(bubble.visible());
  EXPECT_DOUBLE_EQ(bubble.x(), 300) << "back at its own place";

  Praise atOnce(*root, {.bubble = "bubble"});
  atOnce.show(2);
  atOnce.hide();
  EXPECT_FALSE(bubble.visible()) << "without an out-transition it is hidden at once";
}

TEST_F(KitTest, PraiseFramesComeFromTheSeededSourceWithTheirOdds) {
  std::map<int, int> any, rounded;
  for (int i = 0; i < 6000; ++i) {
    ++any[Praise::anyOf(stage.random(), 6)];
    ++rounded[Praise::roundedOfSix(stage.random())];
  }
  // anyOf gives six equal shares, 6000 / 6 = 1000. roundedOfSix has the odds of rounding a number
  // spread evenly from 1 to 6: the two end frames collect half an interval each, one tenth or 600,
  // and the four inner ones a whole interval, one fifth or 1200. The size checks rule out frames
  // outside 1 to 6.
  for (int f = 1; f <= 6; ++f) EXPECT_NEAR(any[f], 1000, 120) << f;
  EXPECT_EQ(any.size(), 6u);
  EXPECT_NEAR(rounded[1], 600, 100);
  EXPECT_NEAR(rounded[6], 600, 100);
  for (int f = 2; f <= 5; ++f) EXPECT_NEAR(rounded[f], 1200, 150) << f;
  EXPECT_EQ(rounded.size(), 6u);
}

TEST_F(KitTest, TheRoomZoomsToAViewAndBackToTheViewSavedOnEntry) {
  rt::Clip& room = clip("room");
  level->zoom.to({-167, -193, 1.15, 1.15});
  stage.advance(500);
  EXPECT_GT(room.scaleX(), 1);
  EXPECT_LT(room.scaleX(), 1.15);
  // The second view is asked for at 500 ms, while the first zoom is still between scale 1 and
  // 1.15. If the old tweens kept running they would pull y towards -193, so the exact -130 shows
  // that they were replaced.
  level->zoom.to({-167, -130, 1.15, 1.15});  // replaces the running tweens
  stage.advance(1100);
  EXPECT_DOUBLE_EQ(room.y(), -130);
  EXPECT_DOUBLE_EQ(room.scaleY(), 1.15);
  // Two views have been visited by now, and back goes to neither: it returns to the position 0, 0
  // and scale 1 that the room had on entry. Zooms do not stack.
  level->zoom.back();
  stage.advance(1100);
  EXPECT_DOUBLE_EQ(room.x(), 0);
  EXPECT_DOUBLE_EQ(room.y(), 0);
  EXPECT_DOUBLE_EQ(room.scaleX(), 1);
}

// ---- prop-clip actions ----

TEST_F(KitTest, AMeterTicksAtItsFramesUnderItsGuardAndEndsOnceAtItsLastFrame) {
  rt::Clip& meter = clip("meter");
  meter.tick(1);
  EXPECT_EQ(meter.currentFrame(), 1) << "a meter never plays";
  played();
  // Nineteen advances lead from frame 1 to 20 and pass the tick frames 10 and 20, hence two
  // sounds. The list is emptied by this check, so the single sound found at frame 300 also proves
  // that frames 21 to 299 were silent.
  for (int f = 2; f <= 20; ++f) meter.nextFrame();
  EXPECT_EQ(played(), (std::vector<std::string>{"spray1", "spray1"}));
  while (meter.currentFrame() < 299) meter.nextFrame();
  EXPECT_EQ(level->meterEnds, 0);
  meter.nextFrame();
  EXPECT_EQ(played(), (std::vector<std::string>{"spray1"})) << "its last frame is a tick frame too";
  EXPECT_EQ(level->meterEnds, 1);
  // A meter on its last frame stays there, and because no frame is entered, neither its tick nor
  // its end report runs again. Scrubbing may therefore go on past a full meter without ending the
  // step twice.
  meter.nextFrame();
  EXPECT_EQ(meter.currentFrame(), 300);
  EXPECT_EQ(level->meterEnds, 1) << "further advances run nothing";
  EXPECT_TRUE(played().empty());

  root->gotoAndStop("selectPage");
  // A fresh meter is added to the root after the label has changed. It passes the same frames 10
  // and 20 as before, so the silence comes from the label guard and not from the clip's frames.
  rt::Clip& elsewhere = root->addChild(loaded.library->createClip("meter"));
  for (int f = 2; f <= 20; ++f) elsewhere.nextFrame();
  EXPECT_TRUE(played().empty()) << "off its label the ticks are silent";
}

TEST_F(KitTest, AReportCallsTheLevelsStepOnlyWhileItsLabelShows) {
  clip("room.spot1").gotoAndStop(150);
  EXPECT_EQ(level->reports, 1);
  root->gotoAndStop("selectPage");
  // A newly made spot is used because the level's label no longer shows. The library hands over
  // ownership, so it must be moved into addChild, which returns the clip now owned by the root.
  rt::Owned<rt::Clip> late = loaded.library->createClip("spot");
  root->addChild(std::move(late)).gotoAndStop(150);
  EXPECT_EQ(level->reports, 1);
}

TEST_F(KitTest, StepsCalledByNameRunUnderTheLabelGuardOfTheirLevel) {
  // The actions work on a PropClip, and a cast to a reference throws if the clip is of another
  // class, so a wrong fixture fails here and not later inside an action.
  PropClip& spot = dynamic_cast<PropClip&>(clip("room.spot1"));
  reportByName("level1", "stepAfterDelay")(spot);
  EXPECT_EQ(level->delayedSteps, 1);
  reportByName("level1", "noSuchStep")(spot);
  reportByName("level2", "stepAfterDelay")(spot);  // a screen without a level
  EXPECT_EQ(level->delayedSteps, 1);
  EXPECT_TRUE(level->definesStep("stepAfterDelay"));
  EXPECT_FALSE(level->definesStep("noSuchStep"));
  const auto& named = namedReports();
  EXPECT_TRUE(std::any_of(named.begin(), named.end(), [](const NamedReport& n) { return n.label == "level1" && n.step == "noSuchStep"; }))
      << "every name reported to is remembered for the tests that check them";
  root->gotoAndStop("selectPage");
  EXPECT_FALSE(level->callStep("nothing"));
  // The return value says whether the level has a step of that name, not whether the step did
  // anything: off the label it is still true, while the count stays at 1.
  EXPECT_TRUE(level->callStep("stepAfterDelay"));
  EXPECT_EQ(level->delayedSteps, 1) << "off its label the step does nothing";
}

// A level whose three pointer handlers count what reaches them.
class PointerLevel : public Level {
 public:
  explicit PointerLevel(GameRoot& root) : Level(root, "level1") {}
  void enter() override {}
  // The three handlers are passed in one call so that they are put on and taken off as a set. The
  // release handler takes no event, unlike the other two.
  void listenOn(rt::DisplayObject& on) { listenPointer(on, &PointerLevel::down, &PointerLevel::up, &PointerLevel::move); }
  using Level::unlistenPointer;
  void down(const rt::PointerEvent&) { ++downs; }
  void up() { ++ups; }
  void move(const rt::PointerEvent&) { ++moves; }
  int downs = 0, ups = 0, moves = 0;
};

TEST_F(KitTest, APointersHandlersGoOnOnceTogetherAndComeOffTogether) {
  const rt::Point at = centreOf("room.spot1");
  // The handlers must work on the screen as well as on the root, which are different types; the
  // casts give the list one common element type. Each round builds a new level, so its counters
  // start at 0.
  for (rt::DisplayObject* on : {static_cast<rt::DisplayObject*>(&stage), static_cast<rt::DisplayObject*>(root)}) {
    SCOPED_TRACE(on == root ? "on the root" : "on the screen");
    PointerLevel pointer(*root);
    pointer.unlistenPointer();  // nothing on yet: nothing to take off
    pointer.listenOn(*on);
    pointer.listenOn(*on);  // an entry again puts on no second set
    stage.pointerDown(at);
    stage.pointerMove({at.x + 2, at.y});
    stage.pointerUp(at);
    EXPECT_EQ(pointer.downs, 1);
    EXPECT_GE(pointer.moves, 1);
    EXPECT_EQ(pointer.ups, 1);
    // The number of moves is checked only for a lower bound above, so the exact count is kept here
    // and must not change after the handlers come off. The same press, move and release are then
    // repeated.
    const int moves = pointer.moves;
    pointer.unlistenPointer();
    stage.pointerDown(at);
    stage.pointerMove({at.x - 2, at.y});
    stage.pointerUp(at);
    EXPECT_EQ(pointer.downs, 1) << "the press handler is still on";
    EXPECT_EQ(pointer.moves, moves) << "the move handler is still on";
    EXPECT_EQ(pointer.ups, 1) << "the release handler is still on";
  }
}

TEST_F(KitTest, APanelCanOfferItsOwnChildWhenItsFrameShows) {
  rt::Clip& button = clip("panel.tool2");
  EXPECT_FALSE(button.buttonMode());
  // Going to frame 2 runs an action of the panel that offers tool2. Unlike offerControl in the
  // tests above, it leaves the button on its frame 1; the grow, the button mode and the closed
  // children are the same.
  clip("panel").gotoAndStop(2);
  EXPECT_TRUE(button.buttonMode());
  EXPECT_FALSE(button.mouseChildren());
  EXPECT_EQ(button.currentFrame(), 1) << "its frame stays";
  stage.pointerMove(centreOf("panel.tool2"));
  EXPECT_NEAR(button.scaleX(), 1.05, 1e-9);
}

TEST_F(KitTest, AClipCanLetItsChildGrowUnderThePointerWithoutMakingItAButton) {
  PropClip& panel = dynamic_cast<PropClip&>(clip("panel"));
  // hoverGrowOn returns an action, which is then run on the panel as a frame of it would do. It
  // names the child relative to that clip, and a name that is not found is passed over without an
  // error.
  hoverGrowOn("tool1")(panel);
  rt::Clip& button = clip("panel.tool1");
  stage.pointerMove(centreOf("panel.tool1"));
  EXPECT_NEAR(button.scaleX(), 1.05, 1e-9);
  EXPECT_FALSE(button.buttonMode()) << "whether it takes presses is the level's to say";
  hoverGrowOn("noSuchChild")(panel);  // nothing to grow: nothing happens
}

TEST_F(KitTest, AClipCanTurnItsChildsChildrenOffSoThatAPressLandsOnTheChild) {
  PropClip& panel = dynamic_cast<PropClip&>(clip("panel"));
  rt::Clip& button = clip("panel.tool1");
  const rt::Point at = centreOf("panel.tool1");
  EXPECT_EQ(&stage.targetAt(at), &button.clip("icon"));
  childrenOffOf("tool1")(panel);
  EXPECT_EQ(&stage.targetAt(at), &button);
  EXPECT_FALSE(button.buttonMode()) << "it does not become a button";
  childrenOffOf("noSuchChild")(panel);  // nothing to turn off: nothing happens
}

TEST_F(KitTest, PropActionsSendFramesHideStopLoopsAndCallLater) {
  PropClip& spot = dynamic_cast<PropClip&>(clip("room.spot1"));
  toFrame(40)(spot);
  EXPECT_EQ(spot.currentFrame(), 40);

  // The stain is sent to frame 4 before its layer is looked up. The action then runs on the layer
  // but moves the stain, so 4 turning into 2 shows that the parent was addressed.
  clip("room.stain1").gotoAndStop(4);
  PropClip& layer = dynamic_cast<PropClip&>(clip("room.stain1.aa"));
  parentToFrame(2)(layer);
  EXPECT_EQ(clip("room.stain1").currentFrame(), 2) << "the layer's parent went to frame 2";
  PropClip& other = dynamic_cast<PropClip&>(clip("room.spot2"));
  childToFrame("nothing", 3)(other);  // a child it does not have: nothing happens
  EXPECT_EQ(other.currentFrame(), 1);

  hideOnRoot("arrow")(spot);
  EXPECT_FALSE(clip("arrow").visible());
  hide(spot);
  EXPECT_FALSE(spot.visible());

  // The loop has to be sounding first, or the stop would prove nothing. The action names the
  // channel by a pointer to member, so one action can serve whichever loop of the root is passed
  // to it.
  root->dryersound();
  ASSERT_TRUE(root->dryersoundChannel.sounding());
  stopLoop(&GameRoot::dryersoundChannel)(spot);
  EXPECT_FALSE(root->dryersoundChannel.sounding());
  // The sounds made so far are dropped, so that silence at 299 ms and one sound at 300 ms can be
  // read as the delayed call alone.
  played();
  callAfter(300, &GameRoot::rollsound)(spot);
  stage.advance(299);
  EXPECT_TRUE(played().empty());
  stage.advance(1);
  EXPECT_EQ(played(), (std::vector<std::string>{"btn"}));

  // The fade-out lasts half a second and leaves the bubble hidden at its end, so 600 ms is enough
  // to see the result.
  transitionOnRoot("bubble", {rt::TransitionType::Fade, false, 0.5})(spot);
  stage.advance(600);
  EXPECT_FALSE(clip("bubble").visible());

  reportAfter(500, &KitLevel::stepAfterDelay)(spot);
  stage.advance(499);
  EXPECT_EQ(level->delayedSteps, 0);
  stage.advance(1);
  EXPECT_EQ(level->delayedSteps, 1);
  // The second delay is started while the label still shows and the label changes before it is
  // due. A guard tested only at the start would let this one through and make the count 2.
  reportAfter(500, &KitLevel::stepAfterDelay)(spot);
  root->gotoAndStop("selectPage");
  stage.advance(600);
  EXPECT_EQ(level->delayedSteps, 1) << "the guard is applied when the delay fires";
}

}  // namespace
}  // namespace tmpl::testing
