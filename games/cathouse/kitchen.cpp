#include "games/cathouse/kitchen.h"

namespace cathouse {
namespace {

using tmpl::DropTarget;
using tmpl::SpotRule;

const ToolChainNames kNames{"level2", "dustPanel", "hintMc", "loadMc", "vacumMc", "dustBinMc",
                            "arrMc", "drmSc", "finaltext", "bgT", "timerMc", 73};

// The room's close views.
constexpr tmpl::View kStainView{-167, -193, 1.15, 1.15};    // zoominFuns
constexpr tmpl::View kCounterView{-167, -130, 1.15, 1.15};  // zoominFuns1
constexpr tmpl::View kFridgeView{-110, -130, 1.15, 1.15};   // zoominFuns2

// Step 1: the pieces, each with its carried frame and its bin frame.
constexpr BinPiece kPieces[] = {{"dus1", 2, 3},  {"dus2", 3, 4}, {"dus3", 4, 5},  {"dus4", 5, 8}, {"dus5", 6, 6},
                                {"dus6", 7, 9},  {"dus7", 8, 7}, {"dus8", 9, 11}, {"dus9", 10, 10}};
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
const ToolTake kWaterPanelTake{.button = "toolSc4"};
constexpr const char* kVacuumTool = "toolSc2";
constexpr int kVacuumNozzle = 12, kVacuumHint = 2, kVacuumMeter = 3;
constexpr int kStainScrubber = 15, kStainMeter = 4;

// The scrub tasks, each with its spots in test order, their zones, limits and rule.
const ScrubTask kPuddles{11, {{{"water1", "", 150}, {"water2", "", 150}, {"water3", "", 150}}, SpotRule::OneSpot}, "ldM1"};
const ScrubTask kMat{12, {{{"matdust", "", 200}}}, "ldM2"};
const ScrubTask kStains{15, {{{"Fdust1.hit", "Fdust1.aa", 150}, {"Fdust2.hit", "Fdust2.aa", 150}}}, "ldM3"};
const ScrubTask kPatches{17, {{{"homedust1", "homedust1.aa", 150}, {"homedust2", "homedust2.aa", 150}}}, "ldM4"};
const ScrubTask kSpots{19,
                       {{{"dustR1.hit", "dustR1.aa", 150},
                         {"dustR2.hit", "dustR2.aa", 150},
                         {"dustR3.hit", "dustR3.aa", 150},
                         {"dustR4.hit", "dustR4.aa", 150},
                         {"dustR5.hit", "dustR5.aa", 150}}},
                       "ldM5"};
const ScrubTask kStove{20, {{{"stoveDust", "", 180}}}, "ldM6"};
const ScrubTask* const kScrubTasks[] = {&kPuddles, &kMat, &kStains, &kPatches, &kSpots, &kStove};

// The drops: the targets of each drop tool, in test order.
const DropTarget kStainTargets[] = {{"Fdust1", "Fdust1.hit"}, {"Fdust2", "Fdust2.hit"}};
const DropTarget kWaterZone[] = {{"arrMc", "arrMc.hitAc5", 6}};  // from the root: the arrow's zone
const DropTarget kHandle[] = {{"fridgeS.handleM"}};
const DropTarget kSpotTargets[] = {{"dustR1", "dustR1.hit"}, {"dustR2", "dustR2.hit"}, {"dustR3", "dustR3.hit"},
                                   {"dustR4", "dustR4.hit"}, {"dustR5", "dustR5.hit"}};
constexpr int kTreated = 3;
constexpr int kStainTool = 13, kWaterTool = 14, kHandleTool = 16, kSpotTool = 18;

constexpr int kStains2 = 2, kSpots5 = 5, kPieceCount = 9;

}  // namespace

KitchenLevel::KitchenLevel(tmpl::GameRoot& root) : ToolChainLevel(root, kNames) {
  defineStep("funA19", &KitchenLevel::funA19);
  defineStep("funA35", &KitchenLevel::funA35);
}

// ---- entry ----

void KitchenLevel::enter() {
  parkForEntry();
  countG = countG1 = countG2 = countG3 = countG4 = countG5 = countG6 = 0;
  clip("dustBinMc1").setX(1200);
  checkNum1 = checkNum2 = 0;
  clip("waterPanel").setVisible(false);
  clip("dustPanel1").setX(1100);
  clip("drmSc1").gotoAndStop("end");
  countR = 0;
  for (tmpl::Latch* l : {&binDone_, &puddlesDone_, &stainsDone_, &patchesDone_, &spotsDone_}) l->reset();
  after(500, &KitchenLevel::Introfun);
  listen(screen(), rt::EventType::Press, this, &KitchenLevel::downFun1);
  listen(screen(), rt::EventType::Release, this, &KitchenLevel::upfun1);
  listen(screen(), rt::EventType::Move, this, &KitchenLevel::moveFun1);
}

// ---- handlers ----

void KitchenLevel::downFun1(const rt::PointerEvent& e) {
  if (closeIntro(e, "nextBut1")) {
    after(500, &KitchenLevel::funA1);
    return;
  }
  if (takePiece(e, kPieces, kBinZoneFrame)) return;
  if (pressTool(e)) return;
  pressArrow(e);
}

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

bool KitchenLevel::pressArrow(const rt::PointerEvent& e) {
  if (pressArrowButton(e, "hitAc1", 2)) {
    root().clicksound();
    openBin();
    after(600, &KitchenLevel::funA3);
    return true;
  }
  if (pressArrowButton(e, "hitAc3", 4)) {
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

void KitchenLevel::upfun1() {
  if (tool.carriesOneOf(2, 10)) {
    if (dropPiece(kPieces, "arrMc.hitAc2")) after(600, &KitchenLevel::funA4);
  } else if (tool.carries(kStainTool)) {
    dropTool(kStainTargets, kTreated);
  } else if (tool.carries(kWaterTool)) {
    if (dropTool(kWaterZone, 1, root()) >= 0) clip("waterPanel.watr").gotoAndPlay(2);
  } else if (tool.carries(kHandleTool)) {
    if (dropTool(kHandle, kTreated) < 0) return;
    zoomoutFuns();
    screen().transitions().start(room().find("fridgeS.handleM"), {rt::TransitionType::Photo, true, 1, rt::Ease::BounceOut});
    after(500, &KitchenLevel::funA27);
  } else if (tool.carries(kSpotTool)) {
    dropTool(kSpotTargets, kTreated);
  }
}

void KitchenLevel::moveFun1() {
  for (const ScrubTask* task : kScrubTasks) scrub(*task);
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
void KitchenLevel::funA13() {
  complete(&root().dryersoundChannel);
  vacuum().gotoAndStop(1);
  after(500, &KitchenLevel::funA14);
}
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
  ++countR;
  if (countR < kStains2) {
    rearm(kStainTool);
  } else if (countR == kStains2) {
    timerIn(2);
  }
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
void KitchenLevel::funA23() {
  rearm(kStainScrubber);
  room().findClip("Fdust1").gotoAndStop(4);
  room().findClip("Fdust2").gotoAndStop(4);
  root().dressupsound();
  meterIn(kStainMeter);
  screen().transitions().start(clip("waterPanel"), {rt::TransitionType::Zoom, false, 1, rt::Ease::StrongOut});
  zoominFuns();
}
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
  ++countG1;
  if (countG1 < kSpots5) {
    rearm(kSpotTool);
  } else if (countG1 == kSpots5) {
    timerIn(3);
  }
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
void KitchenLevel::funA43() {
  praise.hide();
  for (const char* button : {"Zoom1", "Zoom2"}) tmpl::offerControl(root(), room().find(button));
}

// ---- prop clips ----

void KitchenLevel::registerClasses(rt::ClassRegistry& classes) {
  using namespace tmpl;
  auto sound = [](void (GameRoot::*player)()) { return whenShowing("level2", call(player)); };
  // The room puts the fridge pieces on their frame before the fridge tasks.
  classes.add("Group4_692", props({{1, {childToFrame("frdu1", 3), childToFrame("frdu2", 3), childToFrame("frdu3", 3),
                                        childToFrame("frdu4", 3), childToFrame("frdu5", 3)}}}));
  classes.add("rewere_878", props({{1, {stop, offerChild("nextBut")}}, {2, {offerChild("nextBut1")}}}));
  classes.add("dfsd_790", props({{1, {stop}}, {150, {stop, report(&KitchenLevel::funA8)}}}));
  classes.add("cvcv_784", props({{1, {stop}}, {200, {stop, report(&KitchenLevel::funA13)}}}));
  // The stains' treatment: it plays from the moment it shows; the variant holds on its first.
  classes.add("Layer50_763", props({{10, {sound(&GameRoot::mixsound)}}, {21, {stop, report(&KitchenLevel::funA18)}}}));
  classes.add("Layer50copy2_557", props({{1, {stop}}, {10, {sound(&GameRoot::mixsound)}}, {21, {stop, report(&KitchenLevel::funA18)}}}));
  classes.add("Group2_916", props({{1, {stop}}, {6, {sound(&GameRoot::mixsound)}}, {16, {stop, report(&KitchenLevel::funA23)}}}));
  classes.add("dfg_764", props({{1, {stop}}, {150, {stop, report(&KitchenLevel::funA24)}}}));
  classes.add("ddd_752", props({{1, {stop}}, {150, {stop, report(&KitchenLevel::funA30)}}}));
  classes.add("Tween1copy_774", props({{11, {sound(&GameRoot::mixsound)}}, {19, {stop, report(&KitchenLevel::funA34)}}}));
  classes.add("asddfdf_783", props({{1, {stop}}, {150, {stop, report(&KitchenLevel::funA37)}}}));
  classes.add("sdfdfd_756", props({{1, {stop}}, {180, {stop, report(&KitchenLevel::funA41)}}}));
}

// ---- what the code addresses in the art ----

const tmpl::ArtContract& KitchenLevel::artContract() {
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
          {.path = "bgT.Zoom{1..2}", .minFrames = 2},
      }};
  return contract;
}

}  // namespace cathouse
