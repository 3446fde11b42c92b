/*
 * Runs the "level2" screen as a chain of cleaning steps, linked mostly by delayed calls. A press
 * goes through the piece, tool and arrow handlers and can put a tool on the pointer; moves then
 * advance the scrub spots, and a release drops the carried thing on its target. When a prop clip
 * reaches a set frame it reports to a funA method, which checks a counter or latch and, once the
 * task is complete, schedules the next step. Carried frame numbers tie the tables together: the
 * same number stands in a tool's take, its scrub task and its release branch, so they must change
 * together.
 */
#include "games/cathouse/kitchen.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "games/cathouse/cathouse.h"

namespace cathouse {
namespace {

using tmpl::DropTarget;
using tmpl::SpotRule;

// The clip names handed to the shared tool-chain base. Names in the task tables below are relative
// to the room bgT unless a call passes another parent, so "water1" there means bgT.water1. The
// last entry is a member pointer to the root's progress value for this level.
const ToolChainNames kNames{"level2", "dustPanel", "hintMc", "loadMc", "vacumMc", "dustBinMc",
                            "arrMc", "drmSc", "finaltext", "bgT", "timerMc", 73, &CatHouseRoot::selectNo1};

// The room's close views.
constexpr tmpl::View kStainView{-167, -193, 1.15, 1.15};    // zoominFuns
// Set by the take of toolSc7 and kept through steps 7 to 10, until funA41 zooms back out.
constexpr tmpl::View kCounterView{-167, -130, 1.15, 1.15};  // zoominFuns1
// Held from funA64 until funA74, so all the fridge steps are played in this view.
constexpr tmpl::View kFridgeView{-110, -130, 1.15, 1.15};   // zoominFuns2

// Step 1: the pieces, each with its carried frame and its bin frame.
constexpr BinPiece kPieces[] = {{"dus1", 2, 3},  {"dus2", 3, 4}, {"dus3", 4, 5},  {"dus4", 5, 8}, {"dus5", 6, 6},
                                {"dus6", 7, 9},  {"dus7", 8, 7}, {"dus8", 9, 11}, {"dus9", 10, 10}};
// The arrow clip's frame that holds hitAc2, the zone upfun1 tests for these pieces; it must be
// showing while a piece is carried.
constexpr int kBinZoneFrame = 3;

// The tool takes of steps 2 to 10 with their task set-ups.
const ToolTake kTakes[] = {
    {.button = "toolSc1", .carried = 11, .arm = {{"water1", 2}, {"water2", 2}, {"water3", 2}}, .hint = 1, .meter = 2},
    {.button = "toolSc3", .carried = 13, .arm = {{"Fdust1", 2}, {"Fdust2", 2}}},
    {.button = "toolSc5", .carried = 14, .arrow = 6},
    {.button = "toolSc6", .carried = 16, .arm = {{"fridgeS.handleM", 2}}},
    {.button = "toolSc7", .carried = 17, .arm = {{"homedust1", 2}, {"homedust2", 2}}, .hint = 4, .meter = 5, .zoom = kCounterView},
    {.button = "toolSc8", .carried = 18, .arm = {{"dustR1", 2}, {"dustR2", 2}, {"dustR3", 2}, {"dustR4", 2}, {"dustR5", 2}}},
    {.button = "toolSc9", .carried = 19, .arm = {{"dustR1", 4}, {"dustR2", 4}, {"dustR3", 4}, {"dustR4", 4}, {"dustR5", 4}}, .hint = 5, .meter = 6},
    {.button = "toolSc10", .carried = 20, .hint = 6, .meter = 7, .dryer = true},
};
// Has no carried frame: this press only brings in the water panel, so pressTool handles it apart
// from kTakes.
const ToolTake kWaterPanelTake{.button = "toolSc4"};
// Also outside kTakes, because the press does not start the scrub: the vacuum waits for the arrow
// button hitAc3 before the nozzle is taken.
constexpr const char* kVacuumTool = "toolSc2";
// Meter frames run one ahead of the meter's number: frame 3 of loadMc holds ldM2, which kMat
// fills. The same offset holds for every meter value in the tables, up to frame 11 with ldM10.
constexpr int kVacuumNozzle = 12, kVacuumHint = 2, kVacuumMeter = 3;
// Frame 15 has no take of its own. The player takes toolSc5 as frame 14, and funA23 switches the
// carried tool to 15 after the water has played.
constexpr int kStainScrubber = 15, kStainMeter = 4;

// The scrub tasks, each with its spots in test order, their zones, limits and rule.
const ScrubTask kPuddles{11, {{{"water1", "", 150}, {"water2", "", 150}, {"water3", "", 150}}, SpotRule::OneSpot}, "ldM1"};
// The first number is the carried frame that may scrub. The limit of 200 equals the frame on which
// the mat's clip reports to funA13; a lower limit would stop the rub before the report and the
// chain would not go on.
const ScrubTask kMat{12, {{{"matdust", "", 200}}}, "ldM2"};
// The zone and the clip that advances are separate children here. The aa child exists on frame 4
// of Fdust1 and Fdust2, so this task has something to advance only after funA23 has put both
// there.
const ScrubTask kStains{15, {{{"Fdust1.hit", "Fdust1.aa", 150}, {"Fdust2.hit", "Fdust2.aa", 150}}}, "ldM3"};
const ScrubTask kPatches{17, {{{"homedust1", "homedust1.aa", 150}, {"homedust2", "homedust2.aa", 150}}}, "ldM4"};
// The meter's length is the sum of its spots' limits: five spots of 150 need the 750 frames of
// ldM5, as three puddles of 150 need the 450 of ldM1. Changing a limit or adding a spot means
// changing the meter too.
const ScrubTask kSpots{19,
                       {{{"dustR1.hit", "dustR1.aa", 150},
                         {"dustR2.hit", "dustR2.aa", 150},
                         {"dustR3.hit", "dustR3.aa", 150},
                         {"dustR4.hit", "dustR4.aa", 150},
                         {"dustR5.hit", "dustR5.aa", 150}}},
                       "ldM5"};
const ScrubTask kStove{20, {{{"stoveDust", "", 180}}}, "ldM6"};
// Tasks whose spots lie in the room. Their carried frames all differ (11, 12, 15, 17, 19, 20), so
// one move can match at most one of them.
const ScrubTask* const kScrubTasks[] = {&kPuddles, &kMat, &kStains, &kPatches, &kSpots, &kStove};

// The drops: the targets of each drop tool, in test order.
const DropTarget kStainTargets[] = {{"Fdust1", "Fdust1.hit"}, {"Fdust2", "Fdust2.hit"}};
// Frame 6 of the arrow holds hitAc5 and is the frame that the take of toolSc5 shows.
const DropTarget kWaterZone[] = {{"arrMc", "arrMc.hitAc5", 6}};  // from the root: the arrow's zone
// With no zone named, the handle clip itself is the target.
const DropTarget kHandle[] = {{"fridgeS.handleM"}};
const DropTarget kSpotTargets[] = {{"dustR1", "dustR1.hit"}, {"dustR2", "dustR2.hit"}, {"dustR3", "dustR3.hit"},
                                   {"dustR4", "dustR4.hit"}, {"dustR5", "dustR5.hit"}};
// The frame a hit target is sent to. On frame 3 a stain or spot holds the treatment clip that
// plays by itself and reports at its end, to funA18 or funA34.
constexpr int kTreated = 3;
constexpr int kStainTool = 13, kWaterTool = 14, kHandleTool = 16, kSpotTool = 18;

// These totals must equal the lengths of kStainTargets, kSpotTargets and kPieces. A larger total
// would leave the chain waiting for a report that cannot come; a smaller one would move on while a
// target was still untreated.
constexpr int kStains2 = 2, kSpots5 = 5, kPieceCount = 9;

// ---- the close-ups (steps 11a to 11e), in the inset ZoombF ----

constexpr const char* kCloseUp = "ZoombF";
constexpr int kHobFrame = 2, kSinkFrame = 3;  // the inset's frame of each close-up
// Frames of the room's Zoom1 and Zoom2 buttons. A press counts only on the offered frame, which
// keeps a finished close-up from being opened again.
constexpr int kZoomNotOffered = 1, kZoomOffered = 2, kZoomDone = 3;
constexpr int kHobPage = 6, kSinkPage = 7;
// For each close-up, a tool that is dropped on the spills and then one that is rubbed: 21 and 22
// for the hob, 23 and 24 for the sink.
constexpr int kHobTreater = 21, kHobScrubber = 22, kSinkTreater = 23, kSinkScrubber = 24;

// The treaters arm spills that live in the inset, hence armIn; without it the names would be
// looked up in the room. The scrubbers arm nothing, since their spot is ready once the spills are
// treated.
const ToolTake kCloseUpTakes[] = {
    {.button = "toolSc12", .carried = kHobTreater, .arm = {{"liquid1", 2}, {"liquid2", 2}}, .armIn = kCloseUp},
    {.button = "toolSc13", .carried = kHobScrubber, .hint = 7, .meter = 8},
    {.button = "toolSc14", .carried = kSinkTreater, .arm = {{"toiletliquid1", 2}, {"toiletliquid2", 2}}, .armIn = kCloseUp},
    {.button = "toolSc15", .carried = kSinkScrubber, .hint = 8, .meter = 9},
};
// The spills take the drop on their own bounds and play their treatment from frame 3.
const DropTarget kHobSpills[] = {{"liquid1"}, {"liquid2"}};
const DropTarget kSinkSpills[] = {{"toiletliquid1"}, {"toiletliquid2"}};
// Frame 1 is the rest and frame 2 the armed state, so the treatment starts at 3. A hob spill then
// plays to 33 and a sink spill to 44, where each stops and reports.
constexpr int kTreatmentFrom = 3;
constexpr int kSpills2 = 2;
// One spot each; the spills (and the sink's foam) move on with the scrub to their last frames.
const ScrubTask kHobCrust{kHobScrubber, {{{"stoDust", "", 180, {{"liquid1"}, {"liquid2"}}}}}, "ldM7"};
// The companions advance along with the grime. A treated sink spill rests on frame 44 and has up
// to frame 85 left for the rub to carry it through.
const ScrubTask kSinkGrime{kSinkScrubber, {{{"dubdust", "", 180, {{"bubbleSc"}, {"toiletliquid1"}, {"toiletliquid2"}}}}}, "ldM8"};
// The shower's arrow frames: turn the water on, then rinse.
constexpr int kShowerButtonFrame = 9, kRinseButtonFrame = 10;

// ---- the fridge (steps 12 to 17), with its own panel, bin and praise bubble ----

const ToolPanel kFridgePanel{"dustPanel1", {1100, 736, 1200}};
// Two resting places for the panel: the sprayer's take moves it to x 1000, and funA73 slides it
// out to 1100, the x that enter also gives it.
constexpr double kFridgePanelOutForSpray = 1000, kFridgePanelOutAtTheEnd = 1100;
constexpr HintPlaces kFridgeHint{1000, 676, 298, 1200};
// Passing this to the bin helpers makes them work on the fridge's own bin dustBinMc1; the calls of
// step 1 leave it out and use the room's bin.
const BinPlaces kFridgeBin{"dustBinMc1", 717, 1100, false};
// The fridge's frames. Ice, bottles and dirt exist on the open frame, the food places on the
// emptied one, so their clips may be looked up only while that frame shows.
constexpr int kFridgeClosed = 1, kFridgeOpen = 2, kFridgeEmptied = 3;
constexpr int kFridgeToolsPage = 1, kFoodStripPage = 2;
constexpr int kDoorButtonFrame = 2, kCloseButtonFrame = 3;  // of the fridge's arrow arrEc
// The dryer is 46 because 27 to 40 carry the foods and 41 to 45 the fridge pieces. A number inside
// those ranges would be handled on release as a food or a piece.
constexpr int kSprayer = 25, kWiper = 26, kDryer = 46;

// The table's order is not the order of play: the steps offer toolMc3 first, then toolMc1, then
// toolMc2.
const ToolTake kFridgeTakes[] = {
    {.button = "toolMc3", .carried = kDryer, .hint = 10, .meter = 11, .dryer = true, .panel = &kFridgePanel, .hintAt = &kFridgeHint},
    {.button = "toolMc1",
     .carried = kSprayer,
     .arm = {{"fridgeS.spp1", 2}, {"fridgeS.spp2", 2}, {"fridgeS.spp3", 2}, {"fridgeS.spp4", 2}},
     .panel = &kFridgePanel,
     .panelOut = kFridgePanelOutForSpray},
    {.button = "toolMc2", .carried = kWiper, .hint = 9, .meter = 10, .panel = &kFridgePanel, .hintAt = &kFridgeHint},
};
const ScrubTask kIce{kDryer, {{{"fridgeS.iceSc1", "", 150}, {"fridgeS.iceSc2", "", 150}, {"fridgeS.iceSc3", "", 150}}}, "ldM10"};
// The pieces the ice held: frozen in the fridge, then loose in the room at the same places.
constexpr const char* kFrozenPieces[] = {"fridgeS.frdu11", "fridgeS.frdu12", "fridgeS.frdu13", "fridgeS.frdu14", "fridgeS.frdu15"};
// Each entry gives the loose piece, its carried frame and its frame in the fridge bin: frdu3 is
// carried on 43 and shown in the bin on 14.
constexpr BinPiece kFridgePieces[] = {
    {"frdu1", 41, 12}, {"frdu2", 42, 13}, {"frdu3", 43, 14}, {"frdu4", 44, 15}, {"frdu5", 45, 16}};
// A frame of the arrow arrMc, the one holding hitAc11. That the first bin frame above is also 12
// is a coincidence of two different clips.
constexpr int kFridgeBinZoneFrame = 12, kFridgePieceCount = 5;
const DropTarget kBottles[] = {{"fridgeS.spp1"}, {"fridgeS.spp2"}, {"fridgeS.spp3"}, {"fridgeS.spp4"}};
constexpr int kBottleCount = 4;
// Each dirt patch moves its own two bottles on: rubbing fridgedust1 advances spp1 and spp2 from
// frame 21, where the spray left them, towards 60.
const ScrubTask kFridgeDirt{kWiper,
                            {{{"fridgeS.fridgedust1", "", 180, {{"fridgeS.spp1"}, {"fridgeS.spp2"}}},
                              {"fridgeS.fridgedust2", "", 180, {{"fridgeS.spp3"}, {"fridgeS.spp4"}}}}},
                            "ldM9"};
// Kept apart from the other lists because moveFun1 looks these spots up inside the inset instead
// of the room.
const ScrubTask* const kCloseUpScrubs[] = {&kHobCrust, &kSinkGrime};
const ScrubTask* const kFridgeScrubs[] = {&kIce, &kFridgeDirt};

// The food strip: food n is carried on frame 26 + n to its own shelf place thingsM n; the strip
// scrolls between seven stops.
constexpr int kFoodCount = 14, kFoodCarriedBase = 26;
// States of a food in the strip. One can be taken on frame 1 only, so a food being carried or
// already placed does not answer a press.
constexpr int kFoodInStrip = 1, kFoodTaken = 2, kFoodPlaced = 3;
// States of a shelf place: marked while its food is being carried, back to empty on a miss, filled
// on a hit.
constexpr int kSlotFilled = 1, kSlotMarked = 2, kSlotEmpty = 3;
// The y positions of the strip, from its top to its last foods. scrollFoodStrip compares the
// strip's y with these values exactly, so the strip must start on one of them.
constexpr double kStripStops[] = {0, -171, -341, -500, -680, -868, -1056};
// The last index of kStripStops; it has to follow any change in the number of stops.
constexpr int kLastStop = 6;
constexpr int kScrollEnabled = 1, kScrollDisabled = 2;

constexpr const char* kFood = "Muu";  // the foods Muu1 .. Muu14
std::string food(int n) { return tmpl::numbered(kFood, n); }
std::string foodSlot(int n) { return tmpl::numbered("thingsM", n); }

}  // namespace

// The fridge has its own praise bubble, drmSc1, beside the base's praise, which the room and
// close-up steps use.
KitchenLevel::KitchenLevel(tmpl::GameRoot& root)
    : ToolChainLevel(root, kNames), fridgePraise(root, praiseAt("drmSc1", 6)) {
  // These two steps are bound by name. Both begin with timerOut and follow a timer started by
  // funA18 or funA34, and no method here schedules them with after, so the strings matter as much
  // as the method names.
  defineStep("funA19", &KitchenLevel::funA19);
  defineStep("funA35", &KitchenLevel::funA35);
}

// ---- entry ----

void KitchenLevel::enter() {
  parkForEntry();
  // One counter for each counted task: countG the room's pieces, countG1 the spots, countG2 and
  // countG3 the hob's and sink's spills, countG4 the bottles, countG5 the foods, countG6 the
  // fridge pieces, and countR below the two stains. A value left from an earlier visit would spoil
  // the totals; funA73, for one, tests for exactly 14.
  countG = countG1 = countG2 = countG3 = countG4 = countG5 = countG6 = 0;
  clip("dustBinMc1").setX(1200);
  // The flags of the finished close-ups, 1 for the hob and 2 for the sink; funA63 is reached only
  // when both are 1.
  checkNum1 = checkNum2 = 0;
  clip("waterPanel").setVisible(false);
  clip("dustPanel1").setX(1100);
  clip("drmSc1").gotoAndStop("end");
  countR = 0;
  // The latches let each task's end run once per visit. A new latch must join this list, or its
  // step would not complete on the second visit.
  for (tmpl::Latch* l : {&binDone_, &puddlesDone_, &stainsDone_, &patchesDone_, &spotsDone_, &iceDone_,
                         &fridgePiecesDone_, &bottlesDone_, &fridgeDirtDone_, &foodDone_})
    l->reset();
  // The intro comes half a second after entry, and its next button is what starts the chain at
  // funA1.
  after(500, &KitchenLevel::Introfun);
  listenPointer(screen(), &KitchenLevel::downFun1, &KitchenLevel::upfun1, &KitchenLevel::moveFun1);
}

// ---- handlers ----

void KitchenLevel::downFun1(const rt::PointerEvent& e) {
  // The intro's button is nextBut1; the well-done panel's is nextBut, handled at the end of
  // pressCloseUpOrFridge. Both belong to the same clip, on different frames.
  if (closeIntro(e, "nextBut1")) {
    after(500, &KitchenLevel::funA1);
    return;
  }
  // Each handler returns true once it has used the press, so a single press cannot trigger two
  // actions.
  if (takePiece(e, kPieces, kBinZoneFrame)) return;
  if (pressTool(e)) return;
  if (pressArrow(e)) return;
  pressCloseUpOrFridge(e);
}

// Tries the buttons of steps 2 to 10. The tools in kTakes are fully set up by their table entry;
// the vacuum and the water panel need a further step, which is started here.
bool KitchenLevel::pressTool(const rt::PointerEvent& e) {
  for (const ToolTake& take : kTakes) {
    if (takeTool(e, take)) return true;
  }
  if (takeVacuum(e, kVacuumTool)) {
    after(500, &KitchenLevel::funA12);
    return true;
  }
  if (takeTool(e, kWaterPanelTake)) {
    takeWaterPanel();
    return true;
  }
  return false;
}

// The frame numbers must match those that funA2, funA12 and funA14 pass to showArrowButton: an
// arrow shown on frame 4 is answered by the hitAc3 branch alone.
bool KitchenLevel::pressArrow(const rt::PointerEvent& e) {
  if (pressArrowButton(e, "hitAc1", 2)) {
    root().clicksound();
    openBin();
    after(600, &KitchenLevel::funA3);
    return true;
  }
  if (pressArrowButton(e, "hitAc3", 4)) {
    // The nozzle now scrubs the mat as carried frame 12, and the mat's clip reports to funA13 on
    // frame 200.
    startVacuum(kVacuumNozzle, kVacuumHint, kVacuumMeter);
    return true;
  }
  if (pressArrowButton(e, "hitAc4", 5)) {
    putVacuumAway();
    after(500, &KitchenLevel::funA15);
    return true;
  }
  return false;
}

// Chooses the action by the carried frame: 2 to 10 are room pieces, 27 to 40 foods, 41 to 45
// fridge pieces, and the drop tools have single numbers. Scrubbing tools such as 11, 15 or 46 have
// no branch, so letting the button go does nothing to them here.
void KitchenLevel::upfun1() {
  if (tool.carriesOneOf(2, 10)) {
    // The count waits 600 ms and is made only for a piece that landed; a missed drop never reaches
    // funA4.
    if (dropPiece(kPieces, "arrMc.hitAc2")) after(600, &KitchenLevel::funA4);
  } else if (tool.carries(kStainTool)) {
    dropTool(kStainTargets, kTreated);
  } else if (tool.carries(kWaterTool)) {
    // The zone is looked up from the root, since the arrow is not part of the room. A hit plays
    // the water, whose clip reports to funA23 on frame 16.
    if (dropTool(kWaterZone, 1, root()) >= 0) clip("waterPanel.watr").gotoAndPlay(2);
  } else if (tool.carries(kHandleTool)) {
    // A negative result is a miss. Only a hit zooms out and goes on, so the handle can be tried
    // again.
    if (dropTool(kHandle, kTreated) < 0) return;
    zoomoutFuns();
    screen().transitions().start(room().find("fridgeS.handleM"), {rt::TransitionType::Photo, true, 1, rt::Ease::BounceOut});
    after(500, &KitchenLevel::funA27);
  } else if (tool.carries(kSpotTool)) {
    dropTool(kSpotTargets, kTreated);
  } else if (tool.carries(kHobTreater)) {
    // The spills play inside their own clip from frame 3, unlike the stains, which are switched to
    // a frame holding a separate treatment clip.
    dropToolAndPlay(kHobSpills, kTreatmentFrom, closeUp());
  } else if (tool.carries(kSinkTreater)) {
    dropToolAndPlay(kSinkSpills, kTreatmentFrom, closeUp());
  } else if (tool.carries(kSprayer)) {
    dropToolAndPlay(kBottles, kTreatmentFrom, room());
  } else if (tool.carriesOneOf(41, 45)) {
    if (dropPiece(kFridgePieces, "arrMc.hitAc11", kFridgeBin)) after(600, &KitchenLevel::funA700);
  } else if (tool.carriesOneOf(kFoodCarriedBase + 1, kFoodCarriedBase + kFoodCount)) {
    placeFood();
  }
}

// Offers every move to all the tasks. The carried frame decides which one reacts, so no step
// number is needed here, but two tasks sharing a carried frame would both respond.
void KitchenLevel::moveFun1() {
  for (const ScrubTask* task : kScrubTasks) scrub(*task);
  for (const ScrubTask* task : kCloseUpScrubs) scrub(*task, closeUp());
  for (const ScrubTask* task : kFridgeScrubs) scrub(*task);
}

// The close-ups' and the fridge's presses: the zoom buttons, their tools, the shower's and the
// fridge's arrow buttons, the fridge's pieces and foods, the food strip's scroll buttons, and the
// well-done panel's next button.
bool KitchenLevel::pressCloseUpOrFridge(const rt::PointerEvent& e) {
  // The two close-ups can be entered in either order; each branch opens the inset on its own frame
  // and starts its own chain, funA44 for the hob and funA45 for the sink.
  if (tmpl::pressedLive(e, "Zoom1", kZoomOffered)) {
    openCloseUp(kHobFrame);
    after(500, &KitchenLevel::funA44);
    return true;
  }
  if (tmpl::pressedLive(e, "Zoom2", kZoomOffered)) {
    openCloseUp(kSinkFrame);
    after(500, &KitchenLevel::funA45);
    return true;
  }
  for (const ToolTake& take : kCloseUpTakes) {
    if (takeTool(e, take)) return true;
  }
  if (pressArrowButton(e, "hitAc8", kShowerButtonFrame)) {
    root().rollsound();
    root().showersound();
    // This water1 is the shower in the inset, not the puddle of the same name in the room. It
    // plays from 2 to 64 and then reports to funA60, which shows the rinse button.
    closeUp().findClip("water1").gotoAndPlay(2);
    return true;
  }
  if (pressArrowButton(e, "hitAc9", kRinseButtonFrame)) {
    root().rollsound();
    root().watersoundChannel.stop();
    // The label a1 lies on a different frame in each clip: 70 in water1, 181 in bubbleSc and 200
    // in dubdust. It is dubdust that ends the step, reporting to funA61 on frame 240.
    for (const char* rinsed : {"water1", "bubbleSc", "dubdust"}) closeUp().findClip(rinsed).gotoAndPlay("a1");
    return true;
  }
  if (pressArrowButton(e, fridgeArrow(), "hitRE1", kDoorButtonFrame)) {
    root().rollsound();
    fridge().gotoAndStop(kFridgeOpen);
    after(500, &KitchenLevel::funA65);
    return true;
  }
  for (const ToolTake& take : kFridgeTakes) {
    if (takeTool(e, take)) return true;
  }
  if (takePiece(e, kFridgePieces, kFridgeBinZoneFrame)) return true;
  // The strip's buttons and the foods come before the closing button, which appears only after the
  // last food is placed.
  if (scrollFoodStrip(e) || takeFood(e)) return true;
  if (pressArrowButton(e, fridgeArrow(), "hitRE2", kCloseButtonFrame)) {
    root().rollsound();
    fridge().gotoAndStop(kFridgeClosed);
    after(500, &KitchenLevel::funA74);
    return true;
  }
  if (tmpl::pressedLive(e, "nextBut")) {
    leave();
    return true;
  }
  return false;
}

// ---- room zooms ----

void KitchenLevel::zoominFuns() { zoom.to(kStainView); }
void KitchenLevel::zoominFuns1() { zoom.to(kCounterView); }
void KitchenLevel::zoominFuns2() { zoom.to(kFridgeView); }
void KitchenLevel::zoomoutFuns() { zoom.back(); }

// ---- step 0: the intro panel ----

void KitchenLevel::Introfun() { showIntro(); }

// ---- step 1: the bin ----

void KitchenLevel::funA1() {
  binIn();
  after(600, &KitchenLevel::funA2);
}
void KitchenLevel::funA2() { showArrowButton(2, "hitAc1"); }
void KitchenLevel::funA3() { offerPieces(kPieces); }
void KitchenLevel::funA4() {
  // The latch is asked second on purpose. Asked first, it would be used up by the first piece, and
  // the ninth could no longer start the praise.
  if (countPiece(countG, kPieceCount) && binDone_.once()) after(500, &KitchenLevel::funA5);
}
void KitchenLevel::funA5() {
  praiseIn(1);
  after(2800, &KitchenLevel::funA6);
}
void KitchenLevel::funA6() {
  praiseOutAndPanelIn(1);
  after(500, &KitchenLevel::funA7);
}
void KitchenLevel::funA7() { offerTool("toolSc1"); }

// ---- step 2: the puddles ----

void KitchenLevel::funA8() {
  if (!allClean(kPuddles, puddlesDone_)) return;
  complete();
  after(500, &KitchenLevel::funA9);
}
void KitchenLevel::funA9() {
  praiseIn(2);
  after(2800, &KitchenLevel::funA10);
}
void KitchenLevel::funA10() {
  praiseOutAndPanelIn(1, "toolSc1");
  after(500, &KitchenLevel::funA11);
}
void KitchenLevel::funA11() { offerTool(kVacuumTool); }

// ---- step 3: the vacuum ----

void KitchenLevel::funA12() { showArrowButton(4, "hitAc3"); }
// Runs on the mat's last frame. The dryer sound channel is passed on to complete here, as in the
// other two steps that end a powered tool.
void KitchenLevel::funA13() {
  complete(&root().dryersoundChannel);
  vacuum().gotoAndStop(1);
  after(500, &KitchenLevel::funA14);
}
// The vacuum has to be put away by its own button hitAc4 before the praise appears.
void KitchenLevel::funA14() { showArrowButton(5, "hitAc4"); }
void KitchenLevel::funA15() {
  praiseIn(3);
  after(2800, &KitchenLevel::funA16);
}
void KitchenLevel::funA16() {
  praiseOutAndPanelIn(2);
  after(500, &KitchenLevel::funA17);
}
void KitchenLevel::funA17() { offerTool("toolSc3"); }

// ---- step 4: the stains treated ----

void KitchenLevel::funA18() {
  if (treated(countR, kStains2, kStainTool)) timerIn(2);
}
void KitchenLevel::funA19() {
  timerOut();
  panelIn(2, "toolSc3");
  after(500, &KitchenLevel::funA20);
}
void KitchenLevel::funA20() { offerTool("toolSc4"); }

// ---- step 5: the water panel, the stains scrubbed ----

void KitchenLevel::takeWaterPanel() {
  rt::Clip& panel = clip("waterPanel");
  panel.setVisible(true);
  screen().transitions().start(panel, {rt::TransitionType::Zoom, true, 1, rt::Ease::StrongOut});
  after(500, &KitchenLevel::funA21);
}
void KitchenLevel::funA21() {
  panelIn(3);
  after(500, &KitchenLevel::funA22);
}
void KitchenLevel::funA22() { offerTool("toolSc5"); }
// Runs when the water clip has played out. The carried tool becomes the scrubber, both stains go
// to the frame holding their rub clips, and meter 4 comes in with the close view; before this no
// rub of the stains is possible.
void KitchenLevel::funA23() {
  rearm(kStainScrubber);
  room().findClip("Fdust1").gotoAndStop(4);
  room().findClip("Fdust2").gotoAndStop(4);
  root().dressupsound();
  meterIn(kStainMeter);
  screen().transitions().start(clip("waterPanel"), {rt::TransitionType::Zoom, false, 1, rt::Ease::StrongOut});
  zoominFuns();
}
// Ends without praise and goes straight to the tool for the handle. The view stays close until the
// handle is hit in upfun1.
void KitchenLevel::funA24() {
  if (!allClean(kStains, stainsDone_)) return;
  complete();
  after(500, &KitchenLevel::funA25);
}
void KitchenLevel::funA25() {
  panelIn(3, "toolSc5");
  after(500, &KitchenLevel::funA26);
}
void KitchenLevel::funA26() { offerTool("toolSc6"); }

// ---- step 6: the fridge handle ----

void KitchenLevel::funA27() {
  praiseIn(4);
  after(2800, &KitchenLevel::funA28);
}
void KitchenLevel::funA28() {
  praiseOutAndPanelIn(4);
  after(500, &KitchenLevel::funA29);
}
void KitchenLevel::funA29() { offerTool("toolSc7"); }

// ---- step 7: the dust patches ----

void KitchenLevel::funA30() {
  if (!allClean(kPatches, patchesDone_)) return;
  complete();
  after(500, &KitchenLevel::funA31);
}
void KitchenLevel::funA31() {
  praiseIn(5);
  after(2800, &KitchenLevel::funA32);
}
void KitchenLevel::funA32() {
  praiseOutAndPanelIn(4, "toolSc7");
  after(500, &KitchenLevel::funA33);
}
void KitchenLevel::funA33() { offerTool("toolSc8"); }

// ---- step 8: the spots treated ----

void KitchenLevel::funA34() {
  if (treated(countG1, kSpots5, kSpotTool)) timerIn(3);
}
void KitchenLevel::funA35() {
  timerOut();
  panelIn(4, "toolSc8");
  after(500, &KitchenLevel::funA36);
}
void KitchenLevel::funA36() { offerTool("toolSc9"); }

// ---- step 9: the spots scrubbed ----

void KitchenLevel::funA37() {
  if (!allClean(kSpots, spotsDone_)) return;
  complete();
  after(500, &KitchenLevel::funA38);
}
void KitchenLevel::funA38() {
  praiseIn(1);
  after(2800, &KitchenLevel::funA39);
}
void KitchenLevel::funA39() {
  praiseOutAndPanelIn(5);
  after(500, &KitchenLevel::funA40);
}
void KitchenLevel::funA40() { offerTool("toolSc10"); }

// ---- step 10: the stove ----

void KitchenLevel::funA41() {
  complete(&root().dryersoundChannel);
  zoomoutFuns();
  after(500, &KitchenLevel::funA42);
}
void KitchenLevel::funA42() {
  praiseIn(2);
  after(2800, &KitchenLevel::funA43);
}
// No tool panel follows this praise; the chain stops here until one of the two zoom buttons is
// pressed.
void KitchenLevel::funA43() {
  praise.hide();
  for (const char* button : {"Zoom1", "Zoom2"}) tmpl::offerControl(root(), room().find(button));
}

// ---- step 11: the close-ups, in the order the child picks ----

void KitchenLevel::openCloseUp(int frame) {
  root().rollsound();
  for (const char* button : {"Zoom1", "Zoom2"}) tmpl::markTaken(room().find(button), kZoomNotOffered);
  root().dressupsound();
  closeUp().gotoAndStop(frame);
  screen().transitions().start(closeUp(), {rt::TransitionType::Fade, true, 1, rt::Ease::StrongOut});
}
void KitchenLevel::funA44() {
  panelIn(kHobPage);
  after(500, &KitchenLevel::funA46);
}
void KitchenLevel::funA45() {
  panelIn(kSinkPage);
  after(500, &KitchenLevel::funA53);
}

// Sets the flag before testing both, so the close-up that has just ended counts. With the hob
// first, checkNum1 becomes 1 while checkNum2 is 0 and the result is false; when the sink ends
// later the result is true.
bool KitchenLevel::closeUpDone(int& doneFlag) {
  doneFlag = 1;
  screen().transitions().start(closeUp(), {rt::TransitionType::Fade, false, 1, rt::Ease::StrongOut});
  return checkNum1 == 1 && checkNum2 == 1;
}
// Marks the finished button done and offers only the other one, which openCloseUp had taken away.
void KitchenLevel::offerOtherZoom(const char* done, const char* other) {
  room().findClip(done).gotoAndStop(kZoomDone);
  tmpl::offerAgain(root(), room().find(other), {.frame = kZoomOffered});
}
void KitchenLevel::bothCloseUpsDone() {
  for (const char* button : {"Zoom1", "Zoom2"}) room().findClip(button).gotoAndStop(kZoomDone);
  after(600, &KitchenLevel::funA63);
}

// ---- step 11a: the hob's spills ----

void KitchenLevel::funA46() { offerTool("toolSc12"); }
// A hob spill stops on frame 33 and reports here. The rest of its frames, up to 110, are left for
// the rub of the crust, which carries both spills along.
void KitchenLevel::funA47() {
  if (!treated(countG2, kSpills2, kHobTreater)) return;
  praiseIn(3);
  after(2800, &KitchenLevel::funA48);
}
void KitchenLevel::funA48() {
  praiseOutAndPanelIn(kHobPage, "toolSc12");
  after(500, &KitchenLevel::funA49);
}
void KitchenLevel::funA49() { offerTool("toolSc13"); }

// ---- step 11b: the hob's crust; the first close-up ends without praise ----

void KitchenLevel::funA50() {
  complete();
  after(500, &KitchenLevel::funA51);
}
void KitchenLevel::funA51() { closeUpDone(checkNum1) ? bothCloseUpsDone() : funA52(); }
void KitchenLevel::funA52() { offerOtherZoom("Zoom1", "Zoom2"); }

// ---- step 11c: the sink's spills ----

void KitchenLevel::funA53() { offerTool("toolSc14"); }
void KitchenLevel::funA54() {
  if (!treated(countG3, kSpills2, kSinkTreater)) return;
  praiseIn(4);
  after(2800, &KitchenLevel::funA55);
}
void KitchenLevel::funA55() {
  praiseOutAndPanelIn(kSinkPage, "toolSc14");
  after(500, &KitchenLevel::funA56);
}
void KitchenLevel::funA56() { offerTool("toolSc15"); }

// ---- steps 11d and 11e: the sink's grime, the shower and the rinse ----

void KitchenLevel::funA57() {
  complete();
  after(600, &KitchenLevel::funA58);
}
void KitchenLevel::funA58() {
  praiseIn(2);
  after(2800, &KitchenLevel::funA59);
}
// After the sink's rub nothing is carried on to a next tool; the shower and the rinse are two
// arrow buttons, shown one after the other.
void KitchenLevel::funA59() {
  praise.hide();
  showArrowButton(kShowerButtonFrame, "hitAc8");
}
void KitchenLevel::funA60() { showArrowButton(kRinseButtonFrame, "hitAc9"); }
void KitchenLevel::funA61() { closeUpDone(checkNum2) ? bothCloseUpsDone() : funA62(); }
void KitchenLevel::funA62() { offerOtherZoom("Zoom2", "Zoom1"); }

// ---- both close-ups done: on to the fridge ----

void KitchenLevel::funA63() {
  praiseIn(1);
  after(2800, &KitchenLevel::funA64);
}
// Both close-ups are finished by now. The door button sits on the fridge's own arrow, arrEc, which
// has its own frame numbers.
void KitchenLevel::funA64() {
  praise.hide();
  zoominFuns2();
  showArrowButton(fridgeArrow(), kDoorButtonFrame, "hitRE1");
}
void KitchenLevel::funA65() {
  panelIn(kFridgePanel, kFridgeToolsPage);
  after(500, &KitchenLevel::funA666);
}

// ---- step 12: the ice ----

void KitchenLevel::funA666() { offerTool(kFridgePanel, "toolMc3"); }
// Swaps the pieces once all three ice patches are gone: the frozen ones inside the fridge are
// hidden and the loose ones in the room go to frame 1. The room's class had parked those on frame
// 3 so that they would not appear early.
void KitchenLevel::funA667() {
  if (!allClean(kIce, iceDone_)) return;
  complete(&root().dryersoundChannel);
  for (const char* frozen : kFrozenPieces) room().find(frozen).setVisible(false);
  for (const BinPiece& p : kFridgePieces) room().findClip(p.piece).gotoAndStop(1);
  after(600, &KitchenLevel::funA668);
}
void KitchenLevel::funA668() {
  fridgePraise.show(5);
  after(2800, &KitchenLevel::funA699);
}
// The bin is opened and slid in before the pieces are offered, so a piece can be dropped as soon
// as it can be taken.
void KitchenLevel::funA699() {
  fridgePraise.hide();
  openBin(kFridgeBin);
  slideBinIn(kFridgeBin);
  for (const char* stain : {"Fdust1", "Fdust2"}) room().findClip(stain).gotoAndStop(5);
  offerPieces(kFridgePieces);
}

// ---- step 13: the pieces into the fridge bin ----

void KitchenLevel::funA700() {
  // The count runs on every call because it stands first; the latch is reached only at the fifth
  // piece.
  if (!countPiece(countG6, kFridgePieceCount, kFridgeBin) || !fridgePiecesDone_.once()) return;
  fridgePraise.show(4);
  after(2800, &KitchenLevel::funA701);
}
void KitchenLevel::funA701() {
  fridgePraise.hide();
  panelIn(kFridgePanel, kFridgeToolsPage, "toolMc3");
  after(500, &KitchenLevel::funA66);
}

// ---- step 14: the bottles ----

void KitchenLevel::funA66() { offerTool(kFridgePanel, "toolMc1"); }
// Each bottle reports on frame 21 of its spray. The later frames up to 60 carry no report, so
// wiping the dirt moves the bottles on without calling this again.
void KitchenLevel::funA67() {
  if (!treated(countG4, kBottleCount, kSprayer) || !bottlesDone_.once()) return;
  fridgePraise.show(1);
  after(2800, &KitchenLevel::funA68);
}
void KitchenLevel::funA68() {
  fridgePraise.hide();
  panelIn(kFridgePanel, kFridgeToolsPage, "toolMc1");
  after(500, &KitchenLevel::funA69);
}

// ---- step 15: the fridge's dirt ----

void KitchenLevel::funA69() { offerTool(kFridgePanel, "toolMc2"); }
void KitchenLevel::funA70() {
  if (!allClean(kFridgeDirt, fridgeDirtDone_)) return;
  complete();
  after(500, &KitchenLevel::funA71);
}
void KitchenLevel::funA71() {
  fridgePraise.show(3);
  after(2800, &KitchenLevel::funA72);
}
void KitchenLevel::funA72() {
  // Entering frame 3 also clears every shelf place through the fridge's class, which has to happen
  // before the player can take a food from the strip.
  fridge().gotoAndStop(kFridgeEmptied);
  fridgePraise.hide();
  panelIn(kFridgePanel, kFoodStripPage);
}

// ---- step 16: the food strip ----

rt::Clip& KitchenLevel::foodStrip() const { return clip(kFridgePanel.name).findClip("Mk1"); }

// Moves the strip by one stop and keeps the two buttons in step with it. It returns true for any
// press on a button, even one that scrolls nothing, so the press is not passed on to the foods.
bool KitchenLevel::scrollFoodStrip(const rt::PointerEvent& e) {
  const bool next = tmpl::pressedLive(e, "Noo1"), back = !next && tmpl::pressedLive(e, "boo1");
  if (!next && !back) return false;
  rt::Clip& panel = clip(kFridgePanel.name);
  // The strip exists only on the panel's second page, so this test must come before the lookup of
  // Mk1.
  if (panel.currentFrame() != kFoodStripPage) return true;
  rt::Clip& strip = foodStrip();
  const auto* stop = std::find(std::begin(kStripStops), std::end(kStripStops), strip.y());
  if (stop == std::end(kStripStops)) return true;  // between two stops: still scrolling
  const int at = static_cast<int>(stop - std::begin(kStripStops));
  // From y -171, which is stop 1, next gives stop 2 at -341 and back gives stop 0 at 0.
  const int to = next ? at + 1 : at - 1;
  if (to < 0 || to > kLastStop) return true;
  root().clicksound();
  screen().tweens().to(strip, rt::Property::Y, kStripStops[to], 1, rt::Ease::StrongOut);
  rt::Clip& nextButton = panel.findClip("Noo1");
  rt::Clip& backButton = panel.findClip("boo1");
  // A button returns when the strip leaves the end that had disabled it: going on from stop 0
  // brings back boo1, going back from stop 6 brings back Noo1.
  if (next && at == 0) tmpl::offerControl(root(), backButton, {.frame = kScrollEnabled});
  if (back && at == kLastStop) tmpl::offerControl(root(), nextButton, {.frame = kScrollEnabled});
  // The button that led to an end is withdrawn there: going from stop 5 to 6 disables Noo1, and
  // from 1 to 0 disables boo1. In between, neither changes.
  rt::Clip* ended = to == kLastStop ? &nextButton : to == 0 ? &backButton : nullptr;
  if (ended != nullptr) {
    tmpl::withdrawControl(root(), *ended);
    ended->gotoAndStop(kScrollDisabled);
  }
  return true;
}

// Zero means that no food was pressed. Food 5 is carried on frame 31 and marks thingsM5, its only
// valid place; placeFood works the number out again from the carried frame.
bool KitchenLevel::takeFood(const rt::PointerEvent& e) {
  const int n = tmpl::pressedMember(e, kFood, kFoodCount, kFoodInStrip);
  if (n == 0) return false;
  root().rollsound();
  tool.take(kFoodCarriedBase + n);
  fridge().findClip(foodSlot(n)).gotoAndStop(kSlotMarked);
  e.target->asClip()->gotoAndStop(kFoodTaken);
  return true;
}

void KitchenLevel::placeFood() {
  const int n = tool.frame() - kFoodCarriedBase;
  rt::Clip& item = foodStrip().findClip(food(n));
  rt::Clip& slot = fridge().findClip(foodSlot(n));
  // Tested before releaseTool, while the tool is still being carried; the food's number above is
  // read early for the same reason.
  const bool onItsPlace = tool.over(slot);
  onItsPlace ? root().correctsound() : root().wrongsound();
  releaseTool();
  // A miss restores both the place and the food, so the same food can be taken again, and nothing
  // is counted.
  if (!onItsPlace) {
    slot.gotoAndStop(kSlotEmpty);
    item.gotoAndStop(kFoodInStrip);
    return;
  }
  tmpl::markTaken(item, kFoodPlaced);
  slot.gotoAndStop(kSlotFilled);
  screen().transitions().start(slot, {rt::TransitionType::Photo, true, 0.5, rt::Ease::StrongOut});
  after(500, &KitchenLevel::funA73);
}

void KitchenLevel::funA73() {
  // The fourteenth placed food ends the task; the panel then leaves and the closing button appears
  // on the fridge's arrow.
  if (++countG5 != kFoodCount || !foodDone_.once()) return;
  slide(clip(kFridgePanel.name), kFridgePanelOutAtTheEnd, 0.8);
  showArrowButton(fridgeArrow(), kCloseButtonFrame, "hitRE2");
}

// ---- step 17: the fridge closed, the level's end ----

void KitchenLevel::funA74() {
  // Zooms back out before the well-done panel is shown; from there its next button calls leave.
  root().doorsound();
  zoomoutFuns();
  root().starMc().gotoAndPlay(2);
  showWellDone();
}

// ---- prop clips ----

void KitchenLevel::registerClasses(rt::ClassRegistry& classes) {
  using namespace tmpl;
  // Wraps a sound so that it plays only while "level2" is showing; clips with these actions stay
  // silent on other screens.
  auto sound = [](void (GameRoot::*player)()) { return whenShowing("level2", call(player)); };
  // The room puts the fridge pieces on their frame before the fridge tasks.
  classes.add("Group4_692", props({{1, {childToFrame("frdu1", 3), childToFrame("frdu2", 3), childToFrame("frdu3", 3),
                                        childToFrame("frdu4", 3), childToFrame("frdu5", 3)}}}));
  // One clip serves both panels: frame 1 is the well-done panel with nextBut, frame 2 the intro
  // with nextBut1.
  classes.add("rewere_878", props({{1, {stop, offerChild("nextBut")}}, {2, {offerChild("nextBut1")}}}));
  // In these entries the stop on frame 1 keeps a clip still until a drop or a rub moves it, and
  // the reporting frame matches the limit in its scrub task. Change one and the other must follow.
  classes.add("dfsd_790", props({{1, {stop}}, {150, {stop, report(&KitchenLevel::funA8)}}}));
  classes.add("cvcv_784", props({{1, {stop}}, {200, {stop, report(&KitchenLevel::funA13)}}}));
  // The stains' treatment: it plays from the moment it shows; the variant holds on its first.
  classes.add("Layer50_763", props({{10, {sound(&GameRoot::mixsound)}}, {21, {stop, report(&KitchenLevel::funA18)}}}));
  classes.add("Layer50copy2_557", props({{1, {stop}}, {10, {sound(&GameRoot::mixsound)}}, {21, {stop, report(&KitchenLevel::funA18)}}}));
  classes.add("Group2_916", props({{1, {stop}}, {6, {sound(&GameRoot::mixsound)}}, {16, {stop, report(&KitchenLevel::funA23)}}}));
  classes.add("dfg_764", props({{1, {stop}}, {150, {stop, report(&KitchenLevel::funA24)}}}));
  classes.add("ddd_752", props({{1, {stop}}, {150, {stop, report(&KitchenLevel::funA30)}}}));
  // Has no stop on frame 1, because the clip appears only when its spot is treated and must play
  // at once.
  classes.add("Tween1copy_774", props({{11, {sound(&GameRoot::mixsound)}}, {19, {stop, report(&KitchenLevel::funA34)}}}));
  classes.add("asddfdf_783", props({{1, {stop}}, {150, {stop, report(&KitchenLevel::funA37)}}}));
  classes.add("sdfdfd_756", props({{1, {stop}}, {180, {stop, report(&KitchenLevel::funA41)}}}));

  // The close-ups: the spills treated (played from 3) and carried on by the scrub to their last
  // frames, the hob's crust, the sink's grime (scrubbed, then rinsed from "a1") and its shower.
  const PropAction mix = sound(&GameRoot::mixsound);
  classes.add("Group1copy_855", props({{1, {stop}}, {12, {mix}}, {23, {mix}}, {33, {stop, report(&KitchenLevel::funA47)}}, {110, {stop}}}));
  classes.add("sfdsfdf_851", props({{1, {stop}}, {180, {stop, report(&KitchenLevel::funA50)}}}));
  classes.add("Group4_874", props({{1, {stop}}, {5, {mix}}, {26, {mix}}, {44, {stop, report(&KitchenLevel::funA54)}}, {85, {stop}}}));
  // Two reports in one clip: 180 ends the rub, and 240 ends the rinse, which starts from a1 on
  // 200. The stop on 180 keeps the grime waiting while the shower runs.
  classes.add("dsw_871", props({{1, {stop}}, {180, {stop, report(&KitchenLevel::funA57)}}, {240, {stop, report(&KitchenLevel::funA61)}}}));
  // Stops on 64 so that the rinse button can be offered, then plays from a1 on 70 to 130 during
  // the rinse.
  classes.add("dfert_865", props({{1, {stop}}, {64, {stop, report(&KitchenLevel::funA60)}}, {77, {mix}}, {94, {mix}}, {116, {mix}}, {130, {stop}}}));
  // The fridge: the ice, the bottles (sprayed from 3, then shining on with the wipe), the dirt,
  // the fridge itself (its emptied frame clears every food place), its panel and the food strip.
  classes.add("ewrere_728", props({{1, {stop}}, {150, {stop, report(&KitchenLevel::funA667)}}}));
  classes.add("Tween2copy_727", props({{1, {stop}}, {11, {mix}}, {21, {stop, report(&KitchenLevel::funA67)}}, {60, {stop}}}));
  classes.add("dfdgf_725", props({{1, {stop}}, {180, {stop, report(&KitchenLevel::funA70)}}}));
  // Frame 3 stops the fridge and then sets thingsM1 to thingsM14 to empty, built in a loop so that
  // it follows kFoodCount.
  std::vector<PropAction> emptied = {stop};
  for (int n = 1; n <= kFoodCount; ++n) emptied.push_back(childToFrame(foodSlot(n), kSlotEmpty));
  classes.add("sdfdfdf_707", props({{1, {stop}}, {2, {stop}}, {3, std::move(emptied)}}));
  // On opening the food page the strip is at its top, so back starts disabled and only next is
  // offered, which matches stop 0 in scrollFoodStrip.
  classes.add("fdfdfd_964", props({{1, {stop}}, {2, {stop, childToFrame("boo1", kScrollDisabled), childrenOffOf("boo1"), offerChild("Noo1")}}}));
  std::vector<PropAction> offerFoods;
  for (int n = 1; n <= kFoodCount; ++n) offerFoods.push_back(offerChild(food(n)));
  classes.add("dasdas_966", props({{1, std::move(offerFoods)}}));
}

// ---- what the code addresses in the art ----

const tmpl::ArtContract& KitchenLevel::artContract() {
  // Built on the first call and shared afterwards. A path may appear twice, as dustPanel does with
  // 5 and then 7 frames, each entry stating what its group of steps needs. A clip renamed or
  // renumbered in the tables above has to be changed here too.
  static const tmpl::ArtContract contract{
      "kitchen",
      "level2",
      {
          {.path = "dragMc", .frames = 46},
          {.path = "dragMc@2..46.hitMc"},
          {.path = "dustPanel", .minFrames = 5},
          {.path = "dustPanel@1.toolSc{1..2}", .minFrames = 4},
          {.path = "dustPanel@2.toolSc{3..4}", .minFrames = 4},
          {.path = "dustPanel@3.toolSc{5..6}", .minFrames = 4},
          {.path = "dustPanel@4.toolSc{7..9}", .minFrames = 4},
          {.path = "dustPanel@5.toolSc10", .minFrames = 4},
          {.path = "hintMc", .minFrames = 6},
          {.path = "loadMc", .minFrames = 7},
          {.path = "loadMc@2.ldM1", .frames = 450, .cls = "Symbol4copy15_922"},
          {.path = "loadMc@3.ldM2", .minFrames = 200, .cls = "Symbol4copy2_927"},
          {.path = "loadMc@4.ldM3", .frames = 300, .cls = "Symbol4copy2_927"},
          {.path = "loadMc@5.ldM4", .frames = 300, .cls = "Symbol4copy2_927"},
          {.path = "loadMc@6.ldM5", .frames = 750, .cls = "Symbol4copy4_928"},
          {.path = "loadMc@7.ldM6", .frames = 180, .cls = "Symbol4copy5_930"},
          {.path = "vacumMc", .minFrames = 2},
          {.path = "dustBinMc", .minFrames = 11},
          {.path = "arrMc", .minFrames = 6},
          {.path = "arrMc@2.hitAc1"},
          {.path = "arrMc@3.hitAc2"},
          {.path = "arrMc@4.hitAc3"},
          {.path = "arrMc@5.hitAc4"},
          {.path = "arrMc@6.hitAc5"},
          {.path = "drmSc", .minFrames = 6, .labels = {{"end", 6}}},
          {.path = "finaltext", .frames = 2, .cls = "rewere_878"},
          {.path = "finaltext@1.nextBut"},
          {.path = "finaltext@2.nextBut1"},
          {.path = "waterPanel.watr", .minFrames = 16, .cls = "Group2_916"},
          {.path = "timerMc", .minFrames = 3},
          {.path = "timerMc@2.*", .minFrames = 119, .cls = "hhh5_959"},
          {.path = "timerMc@3.*", .minFrames = 119, .cls = "hhh5copy_963"},
          {.path = "bgT", .frames = 1, .cls = "Group4_692"},
          {.path = "bgT.dus{1..9}", .minFrames = 2},
          {.path = "bgT.water{1..3}", .frames = 150, .labels = {{"end", 150}}, .cls = "dfsd_790"},
          {.path = "bgT.matdust", .frames = 200, .labels = {{"end", 200}}, .cls = "cvcv_784"},
          {.path = "bgT.Fdust{1..2}", .minFrames = 4},
          {.path = "bgT.Fdust{1..2}@2,4.hit"},
          {.path = "bgT.Fdust{1..2}@3.*", .cls = "Layer50_763"},
          {.path = "bgT.Fdust{1..2}@4.aa", .frames = 150, .labels = {{"end", 150}}, .cls = "dfg_764"},
          {.path = "bgT.homedust{1..2}", .minFrames = 2},
          {.path = "bgT.homedust{1..2}@2.aa", .frames = 150, .labels = {{"end", 150}}, .cls = "ddd_752"},
          {.path = "bgT.dustR{1..5}", .minFrames = 4},
          {.path = "bgT.dustR{1..5}@2,4.hit"},
          {.path = "bgT.dustR{1..5}@3.*", .cls = "Tween1copy_774"},
          {.path = "bgT.dustR{1..5}@4.aa", .frames = 150, .labels = {{"end", 150}}, .cls = "asddfdf_783"},
          {.path = "bgT.stoveDust", .frames = 180, .labels = {{"end", 180}}, .cls = "sdfdfd_756"},
          {.path = "bgT.fridgeS.handleM", .minFrames = 3},
          // The close-ups.
          {.path = "bgT.Zoom{1..2}", .minFrames = 3},
          {.path = "dustPanel", .minFrames = 7},
          {.path = "dustPanel@6.toolSc{12..13}", .minFrames = 4},
          {.path = "dustPanel@7.toolSc{14..15}", .minFrames = 4},
          {.path = "hintMc", .minFrames = 10},
          {.path = "loadMc", .minFrames = 11},
          {.path = "loadMc@8.ldM7", .frames = 180, .cls = "Symbol4copy5_930"},
          {.path = "loadMc@9.ldM8", .frames = 180, .cls = "Symbol4copy5_930"},
          {.path = "loadMc@10.ldM9", .frames = 360, .cls = "Symbol4copy6_931"},
          {.path = "loadMc@11.ldM10", .frames = 450, .cls = "Symbol4copy15_922"},
          {.path = "arrMc", .minFrames = 12},
          {.path = "arrMc@9.hitAc8"},
          {.path = "arrMc@10.hitAc9"},
          {.path = "arrMc@12.hitAc11"},
          {.path = "ZoombF", .minFrames = 3},
          {.path = "ZoombF@2.liquid{1..2}", .frames = 110, .cls = "Group1copy_855"},
          {.path = "ZoombF@2.stoDust", .frames = 180, .labels = {{"end", 180}}, .cls = "sfdsfdf_851"},
          {.path = "ZoombF@3.toiletliquid{1..2}", .frames = 85, .cls = "Group4_874"},
          {.path = "ZoombF@3.dubdust", .frames = 240, .labels = {{"a1", 200}}, .cls = "dsw_871"},
          {.path = "ZoombF@3.bubbleSc", .minFrames = 181, .labels = {{"a1", 181}}},
          {.path = "ZoombF@3.water1", .frames = 130, .labels = {{"a1", 70}}, .cls = "dfert_865"},
          // The fridge.
          {.path = "bgT.arrEc", .minFrames = 3},
          {.path = "bgT.arrEc@2.hitRE1"},
          {.path = "bgT.arrEc@3.hitRE2"},
          {.path = "bgT.fridgeS", .frames = 3, .cls = "sdfdfdf_707"},
          {.path = "bgT.fridgeS@2.iceSc{1..3}", .frames = 150, .labels = {{"end", 150}}, .cls = "ewrere_728"},
          {.path = "bgT.fridgeS@2.frdu{11..15}"},
          {.path = "bgT.fridgeS@2.spp{1..4}", .frames = 60, .cls = "Tween2copy_727"},
          {.path = "bgT.fridgeS@2.fridgedust{1..2}", .frames = 180, .labels = {{"end", 180}}, .cls = "dfdgf_725"},
          {.path = "bgT.fridgeS@3.thingsM{1..14}", .minFrames = 3},
          {.path = "bgT.frdu{1..5}", .minFrames = 3},
          {.path = "bgT.Fdust{1..2}", .minFrames = 5},
          {.path = "dustPanel1", .minFrames = 2, .cls = "fdfdfd_964"},
          {.path = "dustPanel1@1.toolMc{1..3}", .minFrames = 4},
          {.path = "dustPanel1@2.Mk1", .cls = "dasdas_966"},
          {.path = "dustPanel1@2.Mk1.Muu{1..14}", .minFrames = 3},
          {.path = "dustPanel1@2.Noo1", .minFrames = 2},
          {.path = "dustPanel1@2.boo1", .minFrames = 2},
          {.path = "dustBinMc1", .minFrames = 16},
          {.path = "dustBinMc1@12.*", .cls = "ererer_895"},
          {.path = "dustBinMc1@13,16.*", .cls = "fdsdfd_886"},
          {.path = "dustBinMc1@14.*", .cls = "ertrt_894"},
          {.path = "dustBinMc1@15.*", .cls = "ere_898"},
          {.path = "drmSc1", .minFrames = 6, .labels = {{"end", 6}}},
          {.path = "finaltext@1.nextBut"},
      }};
  return contract;
}

}  // namespace cathouse
