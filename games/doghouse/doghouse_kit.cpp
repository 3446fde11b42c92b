#include "games/doghouse/doghouse_kit.h"

#include <algorithm>

namespace doghouse {

using tmpl::CarriedToolDef;

// The dog-house levels side by side: where the dog waits and comes in, the bubble clip and how it
// waits at entry, how the carried tool is parked, whether its helpers are guarded, and the exit.
const DogLevelDef kPatchDecorationDef{
    "level1", {1200, 740, "dreamMc", true}, CarriedToolDef{.parkX = 1200, .showOnTake = true}, false, {2, "selectPage"}};
const DogLevelDef kBathtubDef{"level2", {-300, 70, "dreamMc1", false},
                              CarriedToolDef{.hitArea = "hit", .parkX = std::nullopt}, true, {3, "selectPage"}};
const DogLevelDef kTidyRoomDef{
    "level3", {1200, 740, "dreamMc", false}, CarriedToolDef{.parkX = 1200, .passesPresses = true}, true, {4, "finalPage"}};

DogHouseLevel::DogHouseLevel(tmpl::GameRoot& root, const DogLevelDef& def)
    : Level(root, def.label),
      tool(root, def.tool),
      praise(root, {.bubble = def.intro.bubble, .sound = tmpl::Player::icon1, .in = kZoomIn, .out = std::nullopt}),
      def_(def) {}

// ---- intro chain ----

void parkForIntro(tmpl::GameRoot& root, const IntroDef& intro) {
  root.clip("puppyMc").setX(intro.dogParkX);
  rt::Clip& bubble = root.clip(intro.bubble);
  if (intro.bubbleOnEnd) {
    bubble.gotoAndStop("end");
  } else {
    bubble.setVisible(false);
  }
  root.clip("wellpan").setVisible(false);
}

void slideDogIn(tmpl::GameRoot& root, const IntroDef& intro) {
  root.magicsound();
  root.screen().tweens().to(root.clip("puppyMc"), rt::Property::X, intro.dogTargetX, DogHouseLevel::kDogInSeconds,
                            rt::Ease::StrongOut);
}

void DogHouseLevel::parkForIntro() { doghouse::parkForIntro(root(), def_.intro); }

void DogHouseLevel::slideDogIn() { doghouse::slideDogIn(root(), def_.intro); }

void DogHouseLevel::openIntroPanel() {
  root().magicsound();
  bubble().gotoAndStop(7);
  screen().transitions().start(bubble(), kZoomIn);
}

void DogHouseLevel::introPanelOut() {
  root().magicsound();
  screen().transitions().start(bubble(), kZoomOut);
}

// ---- praise ----

void DogHouseLevel::dreamFun1() {
  praise.show(tmpl::Praise::anyOf(screen().random(), 6));
  after(kPraiseMs, &DogHouseLevel::dreamFun2);
}

void DogHouseLevel::dreamFun2() { praise.hide(); }

// ---- the carried tool ----

void DogHouseLevel::takeTool() {
  if (def_.toolGuarded && !showing()) return;
  tool.follow();
}

void DogHouseLevel::dropTool() {
  if (def_.toolGuarded && !showing()) return;
  tool.release();
}

void DogHouseLevel::carry(int frame) {
  takeTool();
  tool.clip().gotoAndStop(frame);
}

// ---- the end ----

void DogHouseLevel::showWellDone() {
  root().iconsound1();
  screen().transitions().start(clip("wellpan"), kZoomIn);
  // The next button acts on its name alone; the hand cursor shows that it can be pressed.
  clip("wellpan").child("nxt002").setButtonMode(true);
}

void raiseProgress(DogHouseRoot& root, const ExitDef& exit) { root.levelcount1 = std::max(root.levelcount1, exit.progress); }

void DogHouseLevel::leaveLevel() {
  root().clicksound();
  raiseProgress(dogRoot(), def_.exit);
  unlistenPointer();
  root().gotoAndStop(def_.exit.screen);
}

tmpl::PhaseEngineDef phaseEngineDef(const DogLevelDef& def) {
  tmpl::PhaseEngineDef d;
  d.label = def.label;
  d.carried = def.tool;
  d.bubble = def.intro.bubble;
  d.nextLabel = def.exit.screen;
  return d;
}

tmpl::ArtContract levelArtContract(const char* name, const DogLevelDef& def, const std::vector<tmpl::ArtClip>& own) {
  tmpl::ArtClip bubble{.path = def.intro.bubble, .frames = 8};
  if (def.intro.bubbleOnEnd) bubble.labels = {{"end", 8}};
  tmpl::ArtContract contract{name, def.label, {{.path = "puppyMc"}, bubble, {.path = "wellpan"}, {.path = "wellpan.nxt002"}}};
  contract.clips.insert(contract.clips.end(), own.begin(), own.end());
  return contract;
}

bool allOnFrame(const rt::Clip& scope, const char* prefix, int count, int frame) {
  for (int n = 1; n <= count; ++n) {
    if (scope.clip(tmpl::numbered(prefix, n)).currentFrame() != frame) return false;
  }
  return true;
}

// ---- the progress meters ----

namespace {
using tmpl::MeterDef;
using tmpl::PropAction;

std::vector<int> ticksOf200() { return {5, 20, 40, 60, 80, 100, 120, 140, 160, 180}; }
std::vector<int> ticksOf300() {
  std::vector<int> t = ticksOf200();
  t.insert(t.end(), {199, 219, 238, 258, 276});
  return t;
}
std::vector<int> ticksOf600() {
  std::vector<int> t = ticksOf300();
  t.insert(t.end(), {294, 313, 333, 351, 368, 386, 403, 423, 441, 458, 476, 493, 513, 531, 548, 566, 584});
  return t;
}
std::vector<int> ticksOf100() { return {3, 16, 32, 45, 63, 79, 97}; }

// The bathtub's progress panel leaves towards the middle of the right edge.
const PropAction kPanelOutRight = tmpl::transitionOnRoot("barMc", {rt::TransitionType::Fly, false, 1, rt::Ease::StrongOut, 6});
}  // namespace

void registerKitClasses(rt::ClassRegistry& classes) {
  classes.add("Symbvcbcvbvcol24_300", tmpl::meterClass({.ticks = ticksOf200()}));
  classes.add("Symbvcbcvbvcol24copy_301", tmpl::meterClass({.ticks = ticksOf300()}));
  classes.add("Symbvcbcvbvcol24copy3_303", tmpl::meterClass({.ticks = ticksOf600()}));
  // The bathtub's meters: one ends the tub rub, one flies the panel out, one ends the soak.
  classes.add("Symbvcbcvbvcol24copy5_439", tmpl::meterClass({.ticks = ticksOf100(), .atEnd = {tmpl::reportByName("level2", "step4")}}));
  classes.add("Symbvcbcvbvcol24copy7_442", tmpl::meterClass({.ticks = ticksOf100(), .atEnd = {kPanelOutRight}}));
  classes.add("Symbvcbcvbvcol24copy4_438",
              tmpl::meterClass({.ticks = {3, 16, 32, 45, 63, 79, 97, 114, 130, 145, 160, 178, 194},
                                .atEnd = {tmpl::reportByName("level2", "stani1"), kPanelOutRight}}));
  // The tidy room's meter hands the end of its scrub to its panel.
  classes.add("Symbvcbcvbvcol24copy8_569", tmpl::meterClass({.ticks = ticksOf200(), .atEnd = {tmpl::parentToFrame(2)}}));
}

}  // namespace doghouse
