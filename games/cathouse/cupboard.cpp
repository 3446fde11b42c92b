#include "games/cathouse/cupboard.h"

#include "games/cathouse/cathouse.h"

namespace cathouse {
namespace {

using tmpl::Player;
using tmpl::View;

// Carried tool frames.
constexpr int kWaterTool = 9, kDirtTool = 10, kFoamTool = 11, kRubTool = 12, kWallFoamTool = 13,
              kWallTool = 14, kScuffTool = 15, kRoundFoamTool = 22, kRoundTool = 23;
constexpr int kClean = 100;  // a stain is clean on this frame

// Room zooms.
constexpr View zoominFun{-650, -209, 1.8, 1.8};   // the three walls
constexpr View zoominFun1{-388, -284, 1.4, 1.4};  // the scuff
constexpr View zoominFun2{-81, -194, 1.5, 1.5};   // the round spot

tmpl::PhaseEngineDef cupboardDefinition() {
  tmpl::PhaseEngineDef d;
  d.label = "level3";
  d.carried = {.clip = "dragMc1", .hitArea = "hit", .parkX = std::nullopt};
  d.firstStepMs = 1200;
  d.lastPhase = 8;
  d.flags = 22;
  d.bin = {.pieces = 7, .firstCarried = 2, .swallowFrames = {3, 15, 27, 41, 53, 65, 15}, .flyPoint = 6,
           .inSeconds = 1, .outSeconds = 1.5, .pressFrame = 2, .openAfterMs = 1000, .offerAfterMs = 900,
           .checkDelayMs = 1000, .restFrame = 0, .stani1AfterMs = 1500};
  d.hiddenOnEntry = {"binMc", "dreamMc1", "round1", "pan001", "barMc", "mainBG.fclean1", "mainBG.fclean2",
                     "mainBG.wall1", "mainBG.wall2", "mainBG.wall3", "mainBG.a11", "mainBG.rond1", "wellpan"};
  d.nextNeedsCursor = true;
  d.nextLabel = "finalPage";
  return d;
}

// What each tool button's press sets up.
std::vector<tmpl::PhaseTool> tools() {
  return {
      {.button = "ic01", .carried = kWaterTool, .show = {"round1"}, .progressFrame = 1, .meter = "barMc.loaderClip11"},
      {.button = "ic010", .carried = kDirtTool, .sound = Player::bubble, .frames = {{"arrowMc1", 3}},
       .progressFrame = 2, .meter = "barMc.loaderClip12", .keepsHandCursor = true},
      {.button = "ic02", .carried = kFoamTool, .sound = Player::bubble, .panelOutSeconds = 0.5, .show = {"mainBG.fclean1"}},
      {.button = "ic03", .carried = kRubTool, .progressFrame = 2, .meter = "barMc.loaderClip12", .progressFrom = 4},
      {.button = "ic04", .carried = kWallFoamTool, .sound = Player::bubble, .panelOutSeconds = 0.5,
       .show = {"mainBG.wall1", "mainBG.wall2", "mainBG.wall3"}, .zoom = zoominFun},
      {.button = "ic05", .carried = kWallTool, .progressFrame = 4, .meter = "barMc.loaderClip13"},
      {.button = "ic06", .carried = kScuffTool, .sound = Player::bubble, .panelOutSeconds = 0.5, .show = {"mainBG.a11"},
       .zoom = zoominFun1, .progressFrame = 1, .meter = "barMc.loaderClip11", .keepsHandCursor = true},
      {.button = "ic08", .carried = kRoundFoamTool, .sound = Player::bubble, .panelOutSeconds = 1,
       .show = {"mainBG.rond1"}, .zoom = zoominFun2},
      {.button = "ic09", .carried = kRoundTool, .progressFrame = 1, .meter = "barMc.loaderClip11"},
  };
}

// Drop tools and their targets, tried in order: a target takes the drop while it waits on frame 1.
std::vector<tmpl::PhaseDrop> drops() {
  return {
      {kFoamTool, {{"mainBG.fclean1", "", 1}, {"mainBG.fclean2", "", 1, true}}},
      {kWallFoamTool, {{"mainBG.wall1", "", 1}, {"mainBG.wall2", "", 1}, {"mainBG.wall3", "", 1}}},
      {kRoundFoamTool, {{"mainBG.rond1", "", 1}}},
  };
}

tmpl::ScrubSpot stain(const char* name, std::vector<tmpl::Companion> companions = {}) {
  return {.zone = std::string("mainBG.") + name, .clip = "", .limit = kClean, .companions = std::move(companions)};
}

}  // namespace

CupboardLevel::CupboardLevel(tmpl::GameRoot& root) : PhaseEngine(root, cupboardDefinition()) {
  using tmpl::SpotRule;
  using tmpl::AdvanceOrder;
  std::vector<tmpl::PhaseTool> buttons = tools();
  for (tmpl::PhaseTool& t : buttons) {
    if (t.carried == kFoamTool) t.onTake = [this] { after(1800, &CupboardLevel::fclean12); };
  }
  setTools(std::move(buttons));
  setDrops(drops());
  // The rubs. The stains of a rub are tried in order and the first one under the tool is
  // chosen, clean or not; each stain needs 99 moves, so a rub's stains are clean exactly when
  // its meter reaches its end frame.
  setRubs({
      {kWaterTool, {{{.zone = "round1", .clip = "mainBG.water01"}}, SpotRule::FirstOverlapping, AdvanceOrder::MeterFirst},
       "barMc.loaderClip11"},
      {kDirtTool, {{stain("dirt1"), stain("dirt2")}, SpotRule::FirstOverlapping, AdvanceOrder::MeterFirst},
       "barMc.loaderClip12", 199, [this] { endDirtRub(); }},
      {kRubTool,
       {{stain("dirt3", {{"mainBG.fclean1"}}), stain("dirt4", {{"mainBG.fclean2"}})}, SpotRule::FirstOverlapping,
        AdvanceOrder::MeterFirst},
       "barMc.loaderClip12", 199, [this] { endFoamRub(); }},
      {kWallTool,
       {{stain("dirt5", {{"mainBG.wall1"}}), stain("dirt6", {{"mainBG.wall2"}}), stain("dirt7", {{"mainBG.wall3"}})},
        SpotRule::FirstOverlapping, AdvanceOrder::MeterFirst},
       "barMc.loaderClip13", 298, [this] { endWallRub(); }},
      {kScuffTool, {{{.zone = "mainBG.dirt8"}}, SpotRule::FirstOverlapping, AdvanceOrder::MeterFirst}, "barMc.loaderClip11"},
      {kRoundTool,
       {{{.zone = "mainBG.rond1", .companions = {{"mainBG.dirtyy"}}}}, SpotRule::FirstOverlapping, AdvanceOrder::MeterFirst},
       "barMc.loaderClip11"},
  });
  // Three things back on the shelf, then four into the cupboard.
  putBack_ = addPlaceStep({.items = {{"pan001.st01", "mainBG.k1", 19, 16},
                                     {"pan001.st02", "mainBG.k2", 20, 17},
                                     {"pan001.st03", "mainBG.k3", 21, 18}},
                           .takeSound = Player::bubble, .itemTakenFrame = 2, .itemPlacedFrame = 3,
                           .placeLitFrame = 4, .placeFilledFrame = 5, .checkDelayMs = 500},
                          [this] { func333(); });
  fillCupboard_ = addPlaceStep({.items = {{"mainBG.ab1", "mainBG.cupb1.ss1", 24, 19},
                                          {"mainBG.ab2", "mainBG.cupb1.ss2", 25, 20},
                                          {"mainBG.ab3", "mainBG.cupb1.ss3", 26, 21},
                                          {"mainBG.ab4", "mainBG.cupb1.ss4", 27, 22}},
                                .takeSound = Player::bubble, .itemTakenFrame = 3, .itemPlacedFrame = 0,
                                .placeLitFrame = 2, .placeFilledFrame = 3, .checkDelayMs = 500, .hoverGrow = false},
                               [this] { func3333(); });
}

void CupboardLevel::entryExtras() {
  foamsDone_.reset();
  wallsDone_.reset();
  roundDone_.reset();
}

void CupboardLevel::recordProgress() { static_cast<CatHouseRoot&>(root()).selectNo3 = 1; }

// ---- phases ----

void CupboardLevel::startPhase(int phase) {
  using Start = void (CupboardLevel::*)();
  static constexpr Start kPhases[] = {&CupboardLevel::phaseWaterMarks, &CupboardLevel::phaseDirt,
                                      &CupboardLevel::phaseFoam,       &CupboardLevel::phaseWalls,
                                      &CupboardLevel::phaseScuff,      &CupboardLevel::phasePutBack,
                                      &CupboardLevel::phaseRoundSpot,  &CupboardLevel::phaseCupboard};
  if (phase >= 1 && phase <= static_cast<int>(std::size(kPhases))) (this->*kPhases[phase - 1])();
}

// 1: water marks, scrubbed with `ic01`; the meter's last frame ends the phase.
void CupboardLevel::phaseWaterMarks() {
  panelIn(1);
  after(1000, &CupboardLevel::func4);
}
void CupboardLevel::func4() { offerTool("ic01"); }

// 2: the two wall stains, with `ic010`.
void CupboardLevel::phaseDirt() {
  panelIn(6);
  after(1000, &CupboardLevel::func5);
}
void CupboardLevel::func5() { offerTool("ic010"); }

void CupboardLevel::endDirtRub() {
  park();
  clip("mainBG.dirt1").gotoAndStop(kClean);
  clip("mainBG.dirt2").gotoAndStop(kClean);
  after(1000, &CupboardLevel::stani31);
}
void CupboardLevel::stani31() {
  progressOut(4, 1);
  after(1000, &PhaseEngine::stani1);
}

// 3: foam dropped on both floor stains, then both rubbed with `ic03`.
void CupboardLevel::phaseFoam() {
  panelIn(2);
  after(1000, &CupboardLevel::func8);
}
void CupboardLevel::func8() { offerTool("ic02"); }
// The second foam shows a while after the foam tool was taken.
void CupboardLevel::fclean12() { object("mainBG.fclean2").setVisible(true); }

void CupboardLevel::step1() { foamReported(8); }
void CupboardLevel::step2() { foamReported(9); }
void CupboardLevel::foamReported(int flag) {
  setFlag(flag);
  func7();
}
void CupboardLevel::func7() {
  if (!allFlags(8, 9)) {
    rearm(kFoamTool);
    return;
  }
  if (!foamsDone_.once()) return;
  root().magicsound();
  release();
  panelIn(2);
  after(1500, &CupboardLevel::func9);
}
void CupboardLevel::func9() {
  offerTool("ic03");
  toolOff("ic02");
}

void CupboardLevel::endFoamRub() {
  park();
  for (const char* stain : {"mainBG.dirt3", "mainBG.dirt4"}) clip(stain).gotoAndStop(kClean);
  for (const char* foam : {"mainBG.fclean1", "mainBG.fclean2"}) clip(foam).gotoAndStop(125);
  after(1000, &CupboardLevel::stani32);
}
void CupboardLevel::stani32() {
  progressFadeOut(0.8);
  after(1000, &PhaseEngine::stani1);
}

// 4: the room zooms onto the walls; foam on all three, then the three patches rubbed.
void CupboardLevel::phaseWalls() {
  panelIn(3);
  after(1000, &CupboardLevel::func10);
}
void CupboardLevel::func10() { offerTool("ic04"); }

void CupboardLevel::step3() { wallReported(10); }
void CupboardLevel::step4() { wallReported(11); }
void CupboardLevel::step5() { wallReported(12); }
void CupboardLevel::wallReported(int flag) {
  setFlag(flag);
  func11();
}
void CupboardLevel::func11() {
  if (!allFlags(10, 12)) {
    rearm(kWallFoamTool);
    return;
  }
  if (!wallsDone_.once()) return;
  root().magicsound();
  release();
  panelIn(3);
  after(1500, &CupboardLevel::func13);
}
void CupboardLevel::func13() {
  offerTool("ic05");
  toolOff("ic04");
}

void CupboardLevel::endWallRub() {
  park();
  for (const char* stain : {"mainBG.dirt5", "mainBG.dirt6", "mainBG.dirt7"}) clip(stain).gotoAndStop(kClean);
  for (const char* foam : {"mainBG.wall1", "mainBG.wall2", "mainBG.wall3"}) clip(foam).gotoAndStop(121);
  after(1000, &CupboardLevel::stani32);
}

// 5: the scuff at the foot of the wall, zoomed, with `ic06`.
void CupboardLevel::phaseScuff() {
  panelIn(4);
  after(1000, &CupboardLevel::func14);
}
void CupboardLevel::func14() { offerTool("ic06"); }

// 6: three things back on the shelf.
void CupboardLevel::phasePutBack() {
  for (const char* place : {"mainBG.k1", "mainBG.k2", "mainBG.k3"}) {
    rt::Clip& k = clip(place);
    k.gotoAndStop(2);
    k.setButtonMode(false);
    k.setMouseEnabled(false);
  }
  after(900, &CupboardLevel::func112);
}
void CupboardLevel::func112() { after(200, &CupboardLevel::func113); }
void CupboardLevel::func113() {
  panelIn(8);
  after(1000, &CupboardLevel::func114);
}
void CupboardLevel::func114() { offerPlaceItems(putBack_); }
void CupboardLevel::func333() {
  release();
  panelOut(1.5);
  after(1500, &PhaseEngine::stani1);
}

// 7: the round spot on the cupboard door, zoomed: foamed with `ic08`, rubbed with `ic09`.
void CupboardLevel::phaseRoundSpot() {
  panelIn(5);
  after(1000, &CupboardLevel::func15);
}
void CupboardLevel::func15() { offerTool("ic08"); }
void CupboardLevel::step6() {
  if (!roundDone_.once()) return;
  root().magicsound();
  release();
  panelBackIn(1.5);
  after(1500, &CupboardLevel::func131);
}
void CupboardLevel::func131() {
  offerTool("ic09");
  toolOff("ic08");
}

// 8: the cupboard opened and filled.
void CupboardLevel::phaseCupboard() {
  clip("arrowMc1").gotoAndStop(4);
  makePressable(object("arrowMc1.hit11"), false);
}
void CupboardLevel::onClick(const rt::PointerEvent& e) {
  if (!tmpl::pressedLive(e, "hit11")) return;
  root().bubblesound();
  rt::Clip& button = clip("arrowMc1.hit11");
  withdrawControl(root(), button);
  button.gotoAndStop(1);
  clip("arrowMc1").gotoAndStop(1);
  clip("mainBG.cupb1").gotoAndStop(2);
  after(500, &CupboardLevel::func101);
}
void CupboardLevel::func101() {
  for (const char* thing : {"mainBG.ab1", "mainBG.ab2", "mainBG.ab3", "mainBG.ab4"}) clip(thing).gotoAndStop(2);
  offerPlaceItems(fillCupboard_);
}
void CupboardLevel::func3333() {
  release();
  root().starMc().gotoAndPlay(2);
  after(1500, &PhaseEngine::stani1);
}

}  // namespace cathouse

namespace cathouse {

void registerCupboardClasses(rt::ClassRegistry& classes) {
  using namespace tmpl;
  using L = CupboardLevel;
  // The foams report at their swell's end and rest clean on their last frame.
  classes.add("Tween1copy3_399", props({{1, {stop}}, {25, {stop, report(&L::step1)}}, {125, {stop}}}));
  classes.add("Tween1copy2_405", props({{1, {stop}}, {25, {stop, report(&L::step2)}}, {125, {stop}}}));
  classes.add("Tween2copy_453", props({{1, {stop}}, {21, {stop, report(&L::step3)}}, {121, {stop}}}));
  classes.add("Tween2copy2_456", props({{1, {stop}}, {21, {stop, report(&L::step4)}}, {121, {stop}}}));
  classes.add("Tween2copy3_457", props({{1, {stop}}, {21, {stop, report(&L::step5)}}, {121, {stop}}}));
  classes.add("Layer50_428", props({{1, {stop}}, {21, {stop, report(&L::step6)}}, {121, {stop}}}));
  // The well-done panel rests; its next button grows under the pointer.
  classes.add("etertr_610", props({{1, {stop, hoverGrowOn("nxt002")}}}));
}

const tmpl::ArtContract& CupboardLevel::artContract() {
  static const tmpl::ArtContract contract{
      "cupboard",
      "level3",
      {
          {.path = "mainBG"},
          {.path = "mainBG.t{1..7}", .minFrames = 3},
          {.path = "binMc", .minFrames = 76},
          {.path = "arrowMc1", .minFrames = 4},
          {.path = "arrowMc1@2.hit1"},
          {.path = "arrowMc1@4.hit11"},
          {.path = "dragMc1", .minFrames = 27},
          {.path = "dragMc1@2..15.hit"},
          {.path = "dragMc1@19..27.hit"},
          {.path = "pan001", .minFrames = 8},
          {.path = "pan001@1.ic01", .minFrames = 3},
          {.path = "pan001@6.ic010", .minFrames = 3},
          {.path = "pan001@2.ic0{2..3}", .minFrames = 3},
          {.path = "pan001@3.ic0{4..5}", .minFrames = 3},
          {.path = "pan001@4.ic06", .minFrames = 3},
          {.path = "pan001@5.ic0{8..9}", .minFrames = 3},
          {.path = "pan001@8.st0{1..3}", .minFrames = 3},
          {.path = "barMc", .minFrames = 4},
          {.path = "barMc@1.loaderClip11", .frames = 200, .cls = "Symbvcbcvbvcol24copy4_595"},
          {.path = "barMc@2.loaderClip12", .frames = 200, .cls = "Symbvcbcvbvcol24copy5_599"},
          {.path = "barMc@4.loaderClip13", .frames = 300, .cls = "Symbvcbcvbvcol24copy7_602"},
          {.path = "round1"},
          {.path = "mainBG.water01", .minFrames = 200},
          {.path = "mainBG.dirt{1..7}", .minFrames = 100},
          {.path = "mainBG.dirt8", .minFrames = 200},
          {.path = "mainBG.fclean1", .frames = 125, .cls = "Tween1copy3_399"},
          {.path = "mainBG.fclean2", .frames = 125, .cls = "Tween1copy2_405"},
          {.path = "mainBG.wall1", .frames = 121, .cls = "Tween2copy_453"},
          {.path = "mainBG.wall2", .frames = 121, .cls = "Tween2copy2_456"},
          {.path = "mainBG.wall3", .frames = 121, .cls = "Tween2copy3_457"},
          {.path = "mainBG.a11"},
          {.path = "mainBG.rond1", .frames = 121, .cls = "Layer50_428"},
          {.path = "mainBG.dirtyy", .minFrames = 200},
          {.path = "mainBG.k{1..3}", .minFrames = 5},
          {.path = "mainBG.cupb1", .minFrames = 2},
          {.path = "mainBG.cupb1@2.ss{1..4}", .minFrames = 3},
          {.path = "mainBG.ab{1..4}", .minFrames = 3},
          {.path = "dreamMc1", .minFrames = 7},
          {.path = "wellpan", .cls = "etertr_610"},
          {.path = "wellpan.nxt002"},
          {.path = "starMc"},
      }};
  return contract;
}

}  // namespace cathouse
