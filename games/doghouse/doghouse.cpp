/*
 * Sets up the dog-house game's root: it supplies the shared game definition, ties the three level
 * classes to their root frames and runs the select and final pages. Progress travels through
 * `levelcount1`: a level's exit raises it, the select page turns it into button frames, and a
 * click on an unlocked button sends the root to that level's label. The art classes are registered
 * separately, those of the root and its links first, then the kit's and each level's.
 */
#include "games/doghouse/doghouse.h"

#include "games/doghouse/bathtub.h"
#include "games/doghouse/doghouse_kit.h"
#include "games/doghouse/patch_decoration.h"
#include "games/doghouse/tidy_room.h"

#include "template/portal_links.h"
#include "template/prop_clip.h"

namespace doghouse {

using tmpl::Player;

// Built on the first call and kept in a function static, so the root's constructor can pass on the
// reference and every caller sees the same object.
const tmpl::GameDef& definition() {
  static const tmpl::GameDef def = [] {
    tmpl::GameDef d;
    d.gameName = "brandoweth";
    d.title = "Brandoweth";
    d.stretchY = 1.17;
    d.figures = {{"modelMc", 4}};
    d.musicVolume = 0.4;
    d.toggleVolume = 0.5;
    d.menuMusicBeforeWipe = true;
    d.hoverSound = false;
    d.players = {
        {Player::click, "btns"},     {Player::roll, "btn"},       {Player::roll1, "btn"},
        {Player::magic, "magicsud"}, {Player::icon1, "iconsud1"}, {Player::panel, "panel"},
        {Player::panel2, "panel2"},  {Player::bubble, "bubble"},  {Player::spray, "spray1"},
        {Player::point, "correct"},  {Player::gift, "gift"},
        {Player::timer1, "timer1", "timesoundChannel"},
        {Player::dryer, "dryer", "dryersoundChannel"},
    };
    d.effectsOffStops = {"timesoundChannel", "teasoundChannel", "btnsoundChannel"};
    d.pictureClip = "bgScHolder.bgSc";
    d.finalButtonStartPoints = {6, 4, 6};
    return d;
  }();
  return def;
}

DogHouseRoot::DogHouseRoot(std::shared_ptr<const rt::Library> library, const rt::Symbol& symbol)
    : GameRoot(std::move(library), symbol, definition()) {
  // The numbers are root frames, while the select page jumps by the labels in `kLevels`; a frame
  // and its label must stay on the same screen.
  addLevel<PatchDecorationLevel>(5);
  addLevel<BathtubLevel>(6);
  addLevel<TidyRoomLevel>(7);
}

// Zero is a start value that `selectPageEntry` turns into 1.
void DogHouseRoot::resetProgress() {
  levelcount1 = 0;
  checkNum1 = checkNum2 = checkNum3 = checkNum4 = starthit1 = 0;
}

void DogHouseRoot::startPageExtras() {
  // Both members are computed from `colourFilter` here, so a later change to the filter does not
  // reach them until this runs again.
  mColourMatrix = rt::ColorMatrix::adjust(colourFilter.brightness, colourFilter.contrast,
                                          colourFilter.saturation, colourFilter.hue);
  mMatrix = mColourMatrix.m;
}

namespace {
struct Unlock {
  int frame;
  bool on;
};
// The level buttons' frames (1 locked, 2 playable, 3 done) by progress.
constexpr Unlock kUnlockTable[3][3] = {
    {{2, true}, {1, false}, {1, false}},
    {{3, true}, {2, true}, {1, false}},
    {{3, true}, {3, true}, {2, true}},
};
// Button names, level labels and the table's columns share one index, so their order must match.
constexpr const char* kButtons[3] = {"level1Mc", "level2Mc", "level3Mc"};
constexpr const char* kLevels[3] = {"level1", "level2", "level3"};
}  // namespace

void DogHouseRoot::selectPageEntry() {
  for (const char* name : kButtons) {
    rt::Clip& button = clip(name);
    button.addListener(rt::EventType::RollOver, this, &DogHouseRoot::rollsound);
    // With its children out of mouse handling, the button itself is the event target, which the
    // name test in `gameselect0b` relies on.
    button.setMouseChildren(false);
    button.setButtonMode(true);
  }
  if (levelcount1 == 0) levelcount1 = 1;
  // Progress 2 gives row 1: first level done, second playable, third locked. Progress 4, recorded
  // by the last level, is clamped to row 2.
  const int row = std::clamp(levelcount1, 1, 3) - 1;
  for (int i = 0; i < 3; ++i) {
    rt::Clip& button = clip(kButtons[i]);
    button.gotoAndStop(kUnlockTable[row][i].frame);
    button.setMouseEnabled(kUnlockTable[row][i].on);
  }
  addListener(rt::EventType::Click, this, &DogHouseRoot::gameselect0b);
}

void DogHouseRoot::gameselect0b(const rt::PointerEvent& e) {
  for (int i = 0; i < 3; ++i) {
    if (e.targetName() != kButtons[i] || clip(kButtons[i]).currentFrame() == 1) continue;
    rollsound1();
    // The root outlives the page, so the listener comes off before the jump; `selectPageEntry`
    // adds it again.
    removeListener(rt::EventType::Click, this, &DogHouseRoot::gameselect0b);
    gotoAndStop(kLevels[i]);
    return;
  }
}

// The room keeps the tidy-room level's state, and its figure, hidden during the level, comes
// back. The level moved and zoomed the room by code, after which no timeline key places it any
// more: the page puts it at rest in its holder, which frames it.
void DogHouseRoot::finalPageExtras() {
  rt::Clip& room = pictureClip();
  room.setPosition(0, 0);
  room.setScale(1);
  room.clip("modelMc11").setVisible(true);
}

void registerClasses(rt::ClassRegistry& classes) {
  using namespace tmpl;
  classes.add<DogHouseRoot>(kRootClass);
  classes.add("LOGOINGAME_113", linkClip("ingame|logo"));
  classes.add("MOREINGAME_112", linkClip("ingame|more"));
  classes.add("playbut_96", props({{1, {buttonLook}}}));
  // The dog-house star burst plays the gift sound like the other games' bursts.
  classes.add("dogStarBurst", props({{1, {stop}}, {6, {call(&GameRoot::giftsound)}}, {30, {stop}}}));
  registerKitClasses(classes);
  PatchDecorationLevel::registerClasses(classes);
  BathtubLevel::registerClasses(classes);
  TidyRoomLevel::registerClasses(classes);
}

std::vector<const tmpl::ArtContract*> artContracts() {
  return {&PatchDecorationLevel::artContract(), &BathtubLevel::artContract(), &TidyRoomLevel::artContract()};
}

}  // namespace doghouse
