#include "games/cathouse/cupboard.h"

#include "games/cathouse/cathouse.h"

namespace cathouse {
namespace {

using tmpl::AdvanceOrder;
using tmpl::Player;
using tmpl::SpotRule;
using tmpl::View;

// Carried tool frames.
constexpr int kWaterTool = 9, kDirtTool = 10, kFoamTool = 11, kRubTool = 12, kWallFoamTool = 13,
              kWallTool = 14, kScuffTool = 15, kRoundFoamTool = 22, kRoundTool = 23;
constexpr int kClean = 100;                     // a stain is clean on this frame
constexpr int kFoamGone = 125, kWallFoamGone = 121;  // the foams' last frames

// Room zooms.
constexpr View zoominFun{-650, -209, 1.8, 1.8};   // the three walls
constexpr View zoominFun1{-388, -284, 1.4, 1.4};  // the scuff
constexpr View zoominFun2{-81, -194, 1.5, 1.5};   // the round spot

tmpl::PhaseEngineDef cupboardDefinition() {
  tmpl::PhaseEngineDef d;
  d.label = "level3";
  d.carried = {.clip = "dragMc1", .hitArea = "hit", .parkX = std::nullopt};
  d.rubEndParks = true;
  d.parkX = 1600;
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

// What each tool button's press sets up. `ic010` and `ic06` keep their hand cursor; the others'
// goes with the press.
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
// A spot without a limit: it advances with every move over its zone, up to its last frame.
tmpl::ScrubSpot anyMove(const char* zone, const char* clip = "", std::vector<tmpl::Companion> companions = {}) {
  return {.zone = zone, .clip = clip, .limit = 0, .companions = std::move(companions)};
}
// The stains of a rub are tried in order and the first one under the tool is chosen, clean or
// not; the meter counts each move.
tmpl::ScrubStep firstOverlapping(std::vector<tmpl::ScrubSpot> spots) {
  return {std::move(spots), SpotRule::FirstOverlapping, AdvanceOrder::MeterFirst};
}

}  // namespace

CupboardLevel::CupboardLevel(tmpl::GameRoot& root) : PhaseEngine(root, cupboardDefinition()) {
  std::vector<tmpl::PhaseTool> buttons = tools();
  for (tmpl::PhaseTool& t : buttons) {
    if (t.carried == kFoamTool) t.onTake = [this] { after(1800, &CupboardLevel::fclean12); };
  }
  setTools(std::move(buttons));
  setDrops(drops());
  // The rubs. Each stain needs 99 moves, so a rub's stains are clean exactly when its meter
  // reaches its end frame; the rubs of loaderClip11 end at its last frame, by its own action.
  setRubs({
      {kWaterTool, firstOverlapping({anyMove("round1", "mainBG.water01")}), "barMc.loaderClip11"},
      {kDirtTool, firstOverlapping({stain("dirt1"), stain("dirt2")}), "barMc.loaderClip12", 199,
       {{"mainBG.dirt1", kClean}, {"mainBG.dirt2", kClean}}, [this] { stani31(); }},
      {kRubTool, firstOverlapping({stain("dirt3", {{"mainBG.fclean1"}}), stain("dirt4", {{"mainBG.fclean2"}})}),
       "barMc.loaderClip12", 199,
       {{"mainBG.dirt3", kClean}, {"mainBG.dirt4", kClean}, {"mainBG.fclean1", kFoamGone}, {"mainBG.fclean2", kFoamGone}},
       [this] { stani32(); }},
      {kWallTool,
       firstOverlapping({stain("dirt5", {{"mainBG.wall1"}}), stain("dirt6", {{"mainBG.wall2"}}),
                         stain("dirt7", {{"mainBG.wall3"}})}),
       "barMc.loaderClip13", 298,
       {{"mainBG.dirt5", kClean}, {"mainBG.dirt6", kClean}, {"mainBG.dirt7", kClean},
        {"mainBG.wall1", kWallFoamGone}, {"mainBG.wall2", kWallFoamGone}, {"mainBG.wall3", kWallFoamGone}},
       [this] { stani32(); }},
      {kScuffTool, firstOverlapping({anyMove("mainBG.dirt8")}), "barMc.loaderClip11"},
      {kRoundTool, firstOverlapping({anyMove("mainBG.rond1", "", {{"mainBG.dirtyy"}})}), "barMc.loaderClip11"},
  });
  // Foam on the two floor stains, on the three walls, on the round spot.
  foams_ = addTreatStep({.flags = {8, 9}, .carried = kFoamTool, .page = 2}, [this] { func9(); });
  wallFoams_ = addTreatStep({.flags = {10, 11, 12}, .carried = kWallFoamTool, .page = 3}, [this] { func13(); });
  roundFoam_ = addTreatStep({.flags = {}, .carried = kRoundFoamTool, .page = 0}, [this] { func131(); });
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

void CupboardLevel::recordProgress() { static_cast<CatHouseRoot&>(root()).selectNo3 = 1; }

// ---- the phase table: how each phase starts ----

void CupboardLevel::startPhase(int phase) {
  switch (phase) {
    case 1: return panelIn(1, &CupboardLevel::func4);    // water marks
    case 2: return panelIn(6, &CupboardLevel::func5);    // the two wall stains
    case 3: return panelIn(2, &CupboardLevel::func8);    // foam and rub
    case 4: return panelIn(3, &CupboardLevel::func10);   // the three walls
    case 5: return panelIn(4, &CupboardLevel::func14);   // the scuff
    case 6: return putBackPhase();                       // three things back on the shelf
    case 7: return panelIn(5, &CupboardLevel::func15);   // the round spot
    case 8: return cupboardPhase();                      // the cupboard filled
  }
}

// 1: the water marks, rubbed with `ic01`; the meter's last frame ends the phase.
void CupboardLevel::func4() { offerTool("ic01"); }

// 2: the two wall stains, with `ic010`; the rub's end flies the progress panel out.
void CupboardLevel::func5() { offerTool("ic010"); }
void CupboardLevel::stani31() {
  progressOut(4, 1);
  after(1000, &PhaseEngine::stani1);
}

// 3: foam dropped on both floor stains, then both rubbed with `ic03`.
void CupboardLevel::func8() { offerTool("ic02"); }
// The second foam shows a while after the foam tool was taken.
void CupboardLevel::fclean12() { object("mainBG.fclean2").setVisible(true); }
void CupboardLevel::step1() {
  setFlag(8);
  func7();
}
void CupboardLevel::step2() {
  setFlag(9);
  func7();
}
void CupboardLevel::func7() { checkTreatStep(foams_); }
void CupboardLevel::func9() {
  offerTool("ic03");
  toolOff("ic02");
}
// The end of the foam and wall rubs: the progress panel fades out.
void CupboardLevel::stani32() {
  progressFadeOut(0.8);
  after(1000, &PhaseEngine::stani1);
}

// 4: the room zooms onto the walls; foam on all three, then the three patches rubbed with `ic05`
// (the zoom stays).
void CupboardLevel::func10() { offerTool("ic04"); }
void CupboardLevel::step3() {
  setFlag(10);
  func11();
}
void CupboardLevel::step4() {
  setFlag(11);
  func11();
}
void CupboardLevel::step5() {
  setFlag(12);
  func11();
}
void CupboardLevel::func11() { checkTreatStep(wallFoams_); }
void CupboardLevel::func13() {
  offerTool("ic05");
  toolOff("ic04");
}

// 5: the scuff at the foot of the wall, zoomed, with `ic06`.
void CupboardLevel::func14() { offerTool("ic06"); }

// 6: three things back on the shelf.
void CupboardLevel::putBackPhase() {
  for (const char* place : {"mainBG.k1", "mainBG.k2", "mainBG.k3"}) {
    rt::Clip& k = clip(place);
    k.gotoAndStop(2);
    k.setButtonMode(false);
    k.setMouseEnabled(false);
  }
  after(900, &CupboardLevel::func112);
}
void CupboardLevel::func112() { after(200, &CupboardLevel::func113); }
void CupboardLevel::func113() { panelIn(8, &CupboardLevel::func114); }
void CupboardLevel::func114() { offerPlaceItems(putBack_); }
void CupboardLevel::func333() {
  release();
  panelOut(1.5);
  after(1500, &PhaseEngine::stani1);
}

// 7: the round spot on the cupboard door, zoomed: foamed with `ic08`, rubbed with `ic09` (the
// zoom stays).
void CupboardLevel::func15() { offerTool("ic08"); }
void CupboardLevel::step6() { checkTreatStep(roundFoam_); }
void CupboardLevel::func131() {
  offerTool("ic09");
  toolOff("ic08");
}

// 8: the cupboard opened by its button, then filled.
void CupboardLevel::cupboardPhase() {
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

void registerCupboardClasses(rt::ClassRegistry& classes) {
  using namespace tmpl;
  using L = CupboardLevel;
  // The foams report when they have swelled and rest, gone, on their last frame.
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
