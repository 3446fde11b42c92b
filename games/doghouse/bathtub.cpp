#include "games/doghouse/bathtub.h"

#include <string>
#include <vector>

namespace doghouse {
namespace {

using tmpl::AdvanceOrder;
using tmpl::Player;
using tmpl::SpotRule;
using tmpl::View;

// Carried tool frames: 2..6 the pieces, then the tools, 19..21 the tools to put back.
constexpr int kWaterCloth = 7, kFoam = 8, kSpotSponge = 9, kOil = 10, kTubSponge = 11, kFirstLiquid = 12,
              kUpperBrush = 13, kSecondLiquid = 14, kLowerBrush = 15, kDuster = 16, kWallFoam = 17, kWallBrush = 18;
constexpr int kClean = 100, kWebClean = 101;         // a mark, spot or wall is clean on this frame
constexpr int kFoamGone = 160, kWallFoamGone = 122;  // the foams' last frames

// Room zooms.
constexpr View zoominFun{-162, -455, 1.62, 1.62};   // the water marks on the floor
constexpr View zoominFun1{-231, -258, 1.2, 1.2};    // the two spots on the tiles
constexpr View zoominFun2{-613, -354, 1.5, 1.5};    // the tub
constexpr View zoominFun3{-211, -557, 1.84, 1.84};  // the two parts to soak

constexpr const char* kMeter11 = "barMc.loaderClip11";

// What sets the bathtub apart from the cupboard on the phase engine: the kit's row (label, the
// carried tool `dragMc` let go where it is, the bubble clip, the select page as exit), rub ends
// that let the tool go, five pieces and a bin that comes and goes on the left and must rest
// before the step ends, seven phases, and a next button that takes any click.
tmpl::PhaseEngineDef bathtubDefinition() {
  tmpl::PhaseEngineDef d = phaseEngineDef(kBathtubDef);
  d.rubEndParks = false;
  d.lastPhase = 7;
  d.flags = 12;
  d.bin = {.pieces = 5, .firstCarried = 2, .swallowFrames = {11, 11, 2, 20, 2}, .flyPoint = 4, .inSeconds = 1,
           .outSeconds = 1, .pressFrame = 1, .openAfterMs = 0, .offerAfterMs = 900, .checkDelayMs = 500,
           .restFrame = 1, .stani1AfterMs = 1500};
  d.hiddenOnEntry = {"binMc", "dreamMc1", "pan001", "round2", "round1", "barMc", "fclean2", "fclean1",
                     "mainBG.germ1", "mainBG.germ2", "mainBG.germ3", "mainBG.tubMC.oilMc", "mainBG.tubMC.showerhit",
                     "mainBG.tup.tliquid1", "mainBG.tbottom.tliquid2", "timerMc", "wall1", "wall2", "wellpan"};
  d.nextNeedsCursor = false;
  return d;
}

// What each tool button's press sets up; every button's hand cursor goes with its press.
std::vector<tmpl::PhaseTool> tools() {
  return {
      {.button = "ic01", .carried = kWaterCloth, .show = {"round1", "round2"}, .zoom = zoominFun, .progressFrame = 1,
       .meter = kMeter11},
      {.button = "ic02", .carried = kFoam, .sound = Player::bubble, .show = {"fclean1", "fclean2"}, .zoom = zoominFun1},
      {.button = "ic03", .carried = kSpotSponge, .sound = Player::bubble, .zoom = zoominFun1, .progressFrame = 1,
       .meter = kMeter11},
      {.button = "ic04", .carried = kOil, .sound = Player::bubble, .show = {"mainBG.tubMC.oilMc"}, .zoom = zoominFun2},
      {.button = "ic05", .carried = kTubSponge, .sound = Player::bubble, .zoom = zoominFun2, .progressFrame = 2,
       .meter = "barMc.loaderClip12"},
      {.button = "ic06", .carried = kFirstLiquid, .sound = Player::bubble, .show = {"mainBG.tup.tliquid1"}},
      {.button = "ic07", .carried = kUpperBrush, .sound = Player::bubble, .progressFrame = 4, .meter = "barMc.loaderClip13"},
      {.button = "ic08", .carried = kSecondLiquid, .sound = Player::bubble, .show = {"mainBG.tbottom.tliquid2"}},
      {.button = "ic09", .carried = kLowerBrush, .sound = Player::bubble, .progressFrame = 5, .meter = "barMc.loaderClip14"},
      {.button = "ic010", .carried = kDuster, .frames = {{"mainBG.web1", 2}, {"mainBG.web2", 2}}, .progressFrame = 1,
       .meter = kMeter11},
      {.button = "ic011", .carried = kWallFoam, .sound = Player::bubble, .show = {"wall1", "wall2"}},
      {.button = "ic012", .carried = kWallBrush, .sound = Player::bubble, .progressFrame = 1, .meter = kMeter11},
  };
}

// Drop tools and their targets, tried in order: a target takes the drop while it waits on frame 1.
std::vector<tmpl::PhaseDrop> drops() {
  return {
      {kFoam, {{"fclean1", "", 1}, {"fclean2", "", 1}}},
      {kOil, {{"mainBG.tubMC.oilMc", "", 1}}},
      {kFirstLiquid, {{"mainBG.tup.tliquid1", "", 1}}},
      {kSecondLiquid, {{"mainBG.tbottom.tliquid2", "", 1}}},
      {kWallFoam, {{"wall1", "", 1}, {"wall2", "", 1}}},
  };
}

// A spot that is clean on `clean`, scrubbed where its own clip stands (or in the zone given).
tmpl::ScrubSpot spot(std::string clip, int clean, std::vector<tmpl::Companion> companions = {}, std::string zone = "") {
  if (zone.empty()) return {.zone = std::move(clip), .clip = "", .limit = clean, .companions = std::move(companions)};
  return {.zone = std::move(zone), .clip = std::move(clip), .limit = clean, .companions = std::move(companions)};
}
// A zone that every move over it scrubs, however far its clip has come.
tmpl::ScrubSpot anyMove(const char* zone, const char* clip, std::vector<tmpl::Companion> companions) {
  return {.zone = zone, .clip = clip, .limit = 0, .companions = std::move(companions)};
}
// The spots of a rub are tried in order and the first one under the tool is chosen, clean or not;
// the meter advances first, then the spot and its companions.
tmpl::ScrubStep firstOverlapping(std::vector<tmpl::ScrubSpot> spots) {
  return {std::move(spots), SpotRule::FirstOverlapping, AdvanceOrder::MeterFirst};
}

}  // namespace

BathtubLevel::BathtubLevel(tmpl::GameRoot& root) : PhaseEngine(root, bathtubDefinition()) {
  defineStep("step4", &BathtubLevel::step4);  // the tub rub's meter reports by name
  setTools(tools());
  setDrops(drops());
  // The rubs. Each mark, spot, web or wall needs 99 moves, so a rub of two ends when its meter
  // reaches frame 199; the tub and the two parts have no limit: their meters, or the upper
  // part's liquid, end them.
  setRubs({
      {kWaterCloth, firstOverlapping({spot("mainBG.water01", kClean), spot("mainBG.water02", kClean)}), kMeter11, 199,
       {{"mainBG.water01", kClean}, {"mainBG.water02", kClean}}, [this] { func5(); }},
      {kSpotSponge,
       firstOverlapping({spot("mainBG.dirt.dirt1", kClean, {{"fclean1"}}), spot("mainBG.dirt.dirt2", kClean, {{"fclean2"}})}),
       kMeter11, 199, {{"fclean1", kFoamGone}, {"fclean2", kFoamGone}}, [this] { func9(); }, 1000, 6},
      {kTubSponge,
       firstOverlapping({anyMove("mainBG.tubMC.oilMc", "", {{"mainBG.tubMC.bubble"}, {"mainBG.tubMC.dirty"}})}),
       "barMc.loaderClip12"},
      {kUpperBrush, firstOverlapping({anyMove("mainBG.tup", "mainBG.tup.tliquid1", {{"mainBG.tup.tdirt1"}})}),
       "barMc.loaderClip13"},
      {kLowerBrush, firstOverlapping({anyMove("mainBG.tbottom", "mainBG.tbottom.tliquid2", {{"mainBG.tbottom.tdirt2"}})}),
       "barMc.loaderClip14"},
      {kDuster, firstOverlapping({spot("mainBG.web1", kWebClean), spot("mainBG.web2", kWebClean)}), kMeter11, 199,
       {{"mainBG.web1", kWebClean}, {"mainBG.web2", kWebClean}}, [this] { func21(); }, 1000, 6},
      {kWallBrush,
       firstOverlapping({spot("mainBG.wall1", kClean, {{"wall1"}}, "mainBG.wall1.hit"),
                         spot("mainBG.wall2", kClean, {{"wall2"}}, "mainBG.wall2.hit")}),
       kMeter11, 199, {{"wall1", kWallFoamGone}, {"wall2", kWallFoamGone}}, [this] { func25(); }},
  });
  // Foam on the two spots, foam on the two walls.
  foams_ = addTreatStep({.flags = {6, 7}, .carried = kFoam, .page = 2}, [this] { func8(); });
  wallFoams_ = addTreatStep({.flags = {11, 12}, .carried = kWallFoam, .page = 7}, [this] { func24(); });
  // Three tools back in their places: a miss sends the tool back to the panel, the place that
  // is filled last ends the phase at once.
  putBack_ = addPlaceStep({.items = {{"pan001.st01", "mainBG.tool1", 19, 0},
                                     {"pan001.st02", "mainBG.tool2", 20, 0},
                                     {"pan001.st03", "mainBG.tool3", 21, 0}},
                           .takeSound = Player::click, .placeSound = std::nullopt, .itemTakenFrame = 2,
                           .itemPlacedFrame = 3, .placeLitFrame = 2, .placeFilledFrame = 1, .missReturns = true,
                           .itemReturnFrame = 1, .placeEmptyFrame = 3, .checkDelayMs = 0},
                          [this] { putBackDone(); });
}

// ---- entry and intro ----

void BathtubLevel::entryExtras() {
  for (const char* place : {"mainBG.tool1", "mainBG.tool2", "mainBG.tool3"}) clip(place).gotoAndStop(3);
  parkForIntro(root(), kBathtubDef.intro);
  germsDone_.reset();
}

// The host dog comes in first; the intro panel follows it.
void BathtubLevel::begin() { after(DogHouseLevel::kDogInMs, &BathtubLevel::steptwo1a); }

void BathtubLevel::steptwo1a() {
  slideDogIn(root(), kBathtubDef.intro);
  after(DogHouseLevel::kPanelInMs, &PhaseEngine::steptwo2a);
}

void BathtubLevel::recordProgress() { raiseProgress(static_cast<DogHouseRoot&>(root()), kBathtubDef.exit); }

// ---- the phase table: how each phase starts ----

void BathtubLevel::startPhase(int phase) {
  switch (phase) {
    case 1: return panelIn(1, &BathtubLevel::func4);   // the water marks
    case 2: return panelIn(2, &BathtubLevel::func6);   // foam and rub
    case 3: return tubPhase();                         // the tub
    case 4: return panelIn(4, &BathtubLevel::func16);  // the two soaks
    case 5: return panelIn(6, &BathtubLevel::func20);  // the cobwebs
    case 6: return panelIn(7, &BathtubLevel::func22);  // the walls
    case 7: return panelIn(8, &BathtubLevel::func26);  // the tools put back
  }
}

// The ends of the rubs that the move handler ends come to this, with or without the progress
// panel still to fly out.
void BathtubLevel::progressOutAndEnd(bool panelStillIn) {
  if (panelStillIn) progressOut(6, 1);
  release();
  after(500, &PhaseEngine::stani1);
}

// 1: the two water marks on the floor, wiped with `ic01`; a clean mark takes the ring away.
void BathtubLevel::func4() { offerTool("ic01"); }
void BathtubLevel::func5() { progressOutAndEnd(true); }

// 2: foam dropped on both spots, then both rubbed with `ic03`.
void BathtubLevel::func6() { offerTool("ic02"); }
void BathtubLevel::step1() {
  setFlag(6);
  func7();
}
void BathtubLevel::step2() {
  setFlag(7);
  func7();
}
void BathtubLevel::func7() { checkTreatStep(foams_); }
void BathtubLevel::func8() { offerTool("ic03"); }
void BathtubLevel::func9() { progressOutAndEnd(false); }

// 3: the tub, zoomed: three germs clicked away, oil dropped on it and rubbed in, then the shower
// rinses it; the shower's end ends the phase.
void BathtubLevel::tubPhase() {
  zoomTo(zoominFun2);
  for (const char* germ : {"mainBG.germ1", "mainBG.germ2", "mainBG.germ3"}) {
    object(germ).setVisible(true);
    makePressable(object(germ), false);
  }
}
void BathtubLevel::clickGerm(int germ) {
  root().bubblesound();
  rt::Clip& g = clip(tmpl::numbered("mainBG.germ", germ));
  withdrawControl(root(), g);
  g.gotoAndStop(2);
  setFlag(7 + germ);
  after(500, &BathtubLevel::func10);
}
// Two germs clicked within 500 ms both find the three gone: the tub's tools come once.
void BathtubLevel::func10() {
  if (!allFlags(8, 10) || !germsDone_.once()) return;
  root().magicsound();
  release();
  after(1500, &BathtubLevel::func11);
}
void BathtubLevel::func11() {
  panelIn(3, 1);
  after(700, &BathtubLevel::func12);
}
void BathtubLevel::func12() { offerTool("ic04"); }
void BathtubLevel::step3() { after(700, &BathtubLevel::func13); }
void BathtubLevel::func13() {
  panelIn(3, 1);
  after(700, &BathtubLevel::func14);
}
void BathtubLevel::func14() { offerTool("ic05"); }
void BathtubLevel::step4() {
  progressOut(6, 1);
  object("mainBG.tubMC.showerhit").setVisible(true);
  release();
  after(500, &BathtubLevel::func15);
}
void BathtubLevel::func15() { makePressable(object("mainBG.tubMC.showerhit"), false); }
void BathtubLevel::clickShower() {
  root().bubblesound();
  rt::DisplayObject& button = object("mainBG.tubMC.showerhit");
  withdrawControl(root(), button);
  clip("mainBG.tubMC.bubble").play();
  clip("mainBG.tubMC.showerMC").gotoAndPlay(2);
  button.setVisible(false);
}

void BathtubLevel::onClick(const rt::PointerEvent& e) {
  if (const int germ = tmpl::pressedMember(e, "germ", 3)) return clickGerm(germ);
  if (tmpl::pressedLive(e, "showerhit")) clickShower();
}

// 4: the upper part soaked with the first liquid, a countdown, then rubbed off; the lower part
// the same with the second liquid. The lower part's meter ends the phase.
void BathtubLevel::func16() {
  zoomTo(zoominFun3);
  offerTool("ic06");
}
void BathtubLevel::step5() {
  object("timerMc").setVisible(true);
  zoomClip(object("timerMc"), true, 1);
  after(200, &BathtubLevel::step6);
}
void BathtubLevel::step6() { clip("timerMc.timerMc1").gotoAndPlay(2); }
void BathtubLevel::step7() {
  panelIn(4, 1);
  release();
  after(700, &BathtubLevel::func17);
}
void BathtubLevel::func17() { offerTool("ic07"); }
void BathtubLevel::step8() {
  panelIn(5, 1);
  release();
  after(700, &BathtubLevel::func18);
}
void BathtubLevel::func18() { offerTool("ic08"); }
void BathtubLevel::step10() {
  rt::Clip& timer = clip("timerMc");
  timer.setVisible(true);
  timer.gotoAndStop(2);
  zoomClip(timer, true, 1);
  after(200, &BathtubLevel::step101);
}
void BathtubLevel::step101() { clip("timerMc.timerMc2").gotoAndPlay(2); }
void BathtubLevel::step12() {
  panelIn(5, 1);
  release();
  after(700, &BathtubLevel::func19);
}
void BathtubLevel::func19() { offerTool("ic09"); }

// 5: the two cobwebs, dusted with `ic010`.
void BathtubLevel::func20() { offerTool("ic010"); }
void BathtubLevel::func21() { progressOutAndEnd(false); }

// 6: foam dropped on both walls, then both rubbed with `ic012`.
void BathtubLevel::func22() { offerTool("ic011"); }
void BathtubLevel::step13() {
  setFlag(11);
  func23();
}
void BathtubLevel::step14() {
  setFlag(12);
  func23();
}
void BathtubLevel::func23() { checkTreatStep(wallFoams_); }
void BathtubLevel::func24() { offerTool("ic012"); }
void BathtubLevel::func25() { progressOutAndEnd(true); }

// 7: three tools back in their places.
void BathtubLevel::func26() {
  for (const char* tool : {"pan001.st01", "pan001.st02", "pan001.st03"}) clip(tool).gotoAndStop(1);
  offerPlaceItems(putBack_);
}
void BathtubLevel::putBackDone() {
  root().magicsound();
  panelOut(1.5);
  after(500, &PhaseEngine::stani1);
}

// ---- prop clips ----

void BathtubLevel::registerClasses(rt::ClassRegistry& classes) {
  using namespace tmpl;
  using L = BathtubLevel;
  // The foams report when they have swelled and rest, rubbed away, on their last frame.
  classes.add("Group1copy_386", props({{1, {stop}}, {60, {stop, report(&L::step1)}}, {160, {stop}}}));
  classes.add("Group1copy2_444", props({{1, {stop}}, {60, {stop, report(&L::step2)}}, {160, {stop}}}));
  classes.add("Group7copy_385", props({{1, {stop}}, {55, {stop, report(&L::step3)}}, {155, {stop}}}));
  classes.add("Group6copy_346", props({{1, {stop}}, {55, {stop, report(&L::step5)}}, {155, {stop, report(&L::step8)}}}));
  classes.add("Group6copy3_357", props({{1, {stop}}, {55, {stop, report(&L::step10)}}, {155, {stop}}}));
  classes.add("Layer16copy3_496", props({{1, {stop}}, {22, {stop, report(&L::step13)}}, {122, {stop}}}));
  classes.add("Layer16copy_445", props({{1, {stop}}, {22, {stop, report(&L::step14)}}, {122, {stop}}}));
  // The shower runs once and ends the tub's phase.
  classes.add("Tween7_381", props({{1, {stop}}, {101, {stop, report<L>(&L::stani1)}}}));
  // The countdowns: the timer loop while the hand goes round, then the holder zooms away.
  const rt::TransitionSpec zoomAway{rt::TransitionType::Zoom, false, 1, rt::Ease::StrongOut};
  const auto countdown = [&](void (L::*end)()) {
    return props({{1, {stop}},
                  {9, {whenShowing("level2", call(&GameRoot::timer1sound))}},
                  {115, {stopLoop(&GameRoot::timesoundChannel)}},
                  {123, {stop, report(end), transitionOnRoot("timerMc", zoomAway)}}});
  };
  classes.add("timerr4copy_600", countdown(&L::step7));
  classes.add("timerr4copy4_499", countdown(&L::step12));
  // A water mark wiped clean takes away the ring of the other number.
  classes.add("bathWaterMark1", props({{1, {stop}}, {kClean, {stop, hideOnRoot("round2")}}}));
  classes.add("bathWaterMark2", props({{1, {stop}}, {kClean, {stop, hideOnRoot("round1")}}}));
}

// ---- the art ----

const tmpl::ArtContract& BathtubLevel::artContract() {
  static const tmpl::ArtContract contract = levelArtContract("bathtub", kBathtubDef, {
      {.path = "mainBG"},
      {.path = "mainBG.t{1..5}", .minFrames = 3},
      {.path = "binMc", .minFrames = 28},
      {.path = "arrowMc1", .minFrames = 2},
      {.path = "arrowMc1@2.hit1"},
      {.path = "dragMc", .minFrames = 21},
      {.path = "dragMc@2..21.hit"},
      {.path = "pan001", .minFrames = 8},
      {.path = "pan001@1.ic01", .minFrames = 3},
      {.path = "pan001@2.ic0{2..3}", .minFrames = 3},
      {.path = "pan001@3.ic0{4..5}", .minFrames = 3},
      {.path = "pan001@4.ic0{6..7}", .minFrames = 3},
      {.path = "pan001@5.ic0{8..9}", .minFrames = 3},
      {.path = "pan001@6.ic010", .minFrames = 3},
      {.path = "pan001@7.ic01{1..2}", .minFrames = 3},
      {.path = "pan001@8.st0{1..3}", .minFrames = 3},
      {.path = "barMc", .minFrames = 5},
      {.path = "barMc@1.loaderClip11", .frames = 200, .cls = "Symbvcbcvbvcol24_300"},
      {.path = "barMc@2.loaderClip12", .frames = 100, .cls = "Symbvcbcvbvcol24copy5_439"},
      {.path = "barMc@4.loaderClip13", .frames = 100, .cls = "Symbvcbcvbvcol24copy7_442"},
      {.path = "barMc@5.loaderClip14", .frames = 200, .cls = "Symbvcbcvbvcol24copy4_438"},
      {.path = "round{1..2}"},
      {.path = "mainBG.water01", .minFrames = kClean, .cls = "bathWaterMark1"},
      {.path = "mainBG.water02", .minFrames = kClean, .cls = "bathWaterMark2"},
      {.path = "fclean1", .frames = kFoamGone, .cls = "Group1copy_386"},
      {.path = "fclean2", .frames = kFoamGone, .cls = "Group1copy2_444"},
      {.path = "mainBG.dirt"},
      {.path = "mainBG.dirt.dirt{1..2}", .minFrames = kClean},
      {.path = "mainBG.germ{1..3}", .minFrames = 2},
      {.path = "mainBG.tubMC"},
      {.path = "mainBG.tubMC.oilMc", .frames = 155, .cls = "Group7copy_385"},
      {.path = "mainBG.tubMC.dirty", .minFrames = 100},
      {.path = "mainBG.tubMC.bubble", .minFrames = 101},
      {.path = "mainBG.tubMC.showerhit"},
      {.path = "mainBG.tubMC.showerMC", .frames = 101, .cls = "Tween7_381"},
      {.path = "mainBG.tup"},
      {.path = "mainBG.tup.tliquid1", .frames = 155, .cls = "Group6copy_346"},
      {.path = "mainBG.tup.tdirt1", .minFrames = 100},
      {.path = "mainBG.tbottom"},
      {.path = "mainBG.tbottom.tliquid2", .frames = 155, .cls = "Group6copy3_357"},
      {.path = "mainBG.tbottom.tdirt2", .minFrames = 100},
      {.path = "timerMc", .minFrames = 2},
      {.path = "timerMc@1.timerMc1", .minFrames = 123, .cls = "timerr4copy_600"},
      {.path = "timerMc@2.timerMc2", .minFrames = 123, .cls = "timerr4copy4_499"},
      {.path = "mainBG.web{1..2}", .minFrames = kWebClean},
      {.path = "mainBG.wall{1..2}", .minFrames = kClean},
      {.path = "mainBG.wall{1..2}.hit"},
      {.path = "wall1", .frames = kWallFoamGone, .cls = "Layer16copy3_496"},
      {.path = "wall2", .frames = kWallFoamGone, .cls = "Layer16copy_445"},
      {.path = "mainBG.tool{1..3}", .minFrames = 3},
  });
  return contract;
}

}  // namespace doghouse
