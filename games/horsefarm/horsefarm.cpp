/*
 * Holds the game's settings table, its root timeline and the registration of its clip classes. The
 * root passes the settings to the template's GameRoot and attaches one level each to frames 5, 6
 * and 7. On the select page, selectPageEntry dresses the icons from the progress counters and
 * starts listening for presses; downfun10 turns a press on an offered icon into a jump to that
 * level's label.
 */
#include "games/horsefarm/horsefarm.h"

#include "games/horsefarm/dirty_water.h"
#include "games/horsefarm/farm_props.h"
#include "games/horsefarm/leaf_sand.h"
#include "games/horsefarm/single_spot.h"

#include "template/portal_links.h"
#include "template/prop_clip.h"

namespace horsefarm {

using tmpl::Player;

// The lambda runs once, on the first call; later calls return the same object, so the reference
// stays valid until the program ends.
const tmpl::GameDef& definition() {
  static const tmpl::GameDef def = [] {
    tmpl::GameDef d;
    d.gameName = "tolvenmark";
    d.title = "Tolvenmark";
    d.stretchY = 1.17;
    d.figures = {{"modelMc", 4}, {"modelMc1", 6}};
    d.playButtonCursor = true;  // a child looks for the hand over the one button to press
    d.musicVolume = 0.6;
    d.toggleVolume = 0.6;
    d.levelMusicFromSelect = true;
    d.soundMenu = true;
    d.players = {
        {Player::click, "btns"},     {Player::roll, "btn"},       {Player::roll1, "btn"},
        {Player::magic, "magicsud"}, {Player::icon1, "iconsud1"}, {Player::panel, "panel"},
        {Player::dressup, "dsound"}, {Player::spray, "spray1"},   {Player::cut, "cut"},
        {Player::mixer, "mixer"},    {Player::effect, "effect2"}, {Player::gift, "gift"},
        {Player::shower1, "shower1", "showersoundChannel"},
    };
    // The shower's channel name must be spelled as in its `players` entry above.
    d.effectsOffStops = {"timesoundChannel", "teasoundChannel", "watersoundChannel",
                         "showersoundChannel", "dryersoundChannel", "btnsoundChannel"};
    // These repeat the carried frame of the shower tasks: tool 19 has frame 46 in level1 and 65 in
    // level3, so change both places together.
    d.showerToolFrames = {{"level1", 46}, {"level2", 17}, {"level3", 65}};
    d.pictureClip = "bgScHolder.bgSc";
    d.finalButtonStartPoints = {4, 4, 4};
    return d;
  }();
  return def;
}

HorseFarmRoot::HorseFarmRoot(std::shared_ptr<const rt::Library> library, const rt::Symbol& symbol)
    : GameRoot(std::move(library), symbol, definition()) {
  addLevel<LeafSandLevel>(5);
  addLevel<DirtyWaterLevel>(6);
  addLevel<SingleSpotLevel>(7);
}

// With both select counters back at 0, the next select page offers iconMc1 alone.
void HorseFarmRoot::resetProgress() { selectNo1 = selectNo2 = toolval = leafval = leafval1 = starthit1 = 0; }

void HorseFarmRoot::makePressable(const char* icon) {
  rt::Clip& c = clip(icon);
  offer(c);
  c.setMouseEnabled(true);
}

void HorseFarmRoot::selectPageEntry() {
  if (selectNo1 == 0) {
    clip("iconMc1").gotoAndStop(2);
    makePressable("iconMc1");
  }
  if (selectNo1 == 1) {
    clip("iconMc1").gotoAndStop(3);
    clip("iconMc2").gotoAndStop(2);
    makePressable("iconMc1");
    makePressable("iconMc2");
  }
  // The tests are not exclusive, so order matters: with both counters at 1, the branch above puts
  // iconMc2 on frame 2 and this one then moves it to 3.
  if (selectNo2 == 1) {
    clip("iconMc1").gotoAndStop(3);
    clip("iconMc2").gotoAndStop(3);
    clip("iconMc3").gotoAndStop(2);
    for (const char* icon : {"iconMc1", "iconMc2", "iconMc3"}) makePressable(icon);
  }
  addListener(rt::EventType::Press, this, &HorseFarmRoot::downfun10);
}

void HorseFarmRoot::downfun10(const rt::PointerEvent& e) {
  static constexpr std::pair<const char*, const char*> kIconLevels[] = {
      {"iconMc1", "level1"}, {"iconMc2", "level2"}, {"iconMc3", "level3"}};
  for (const auto& [icon, level] : kIconLevels) {
    // The name alone is not enough: a press on an icon without button mode does nothing, and the
    // listener stays for the next press.
    if (e.targetName() != icon || !e.target->buttonMode()) continue;
    clicksound();
    bg2soundChannel();  // the level's own set-up script starts no music
    // Undoes the addListener of selectPageEntry, which adds it again on the next visit; otherwise
    // presses made during the level would still arrive here.
    removeListener(rt::EventType::Press, this, &HorseFarmRoot::downfun10);
    gotoAndStop(level);
    return;
  }
}

void registerClasses(rt::ClassRegistry& classes) {
  using namespace tmpl;
  classes.add<HorseFarmRoot>(kRootClass);
  classes.add("MOREEND_32", linkClip("endscreen|more"));
  classes.add("noodles_399copy2_121", props({{1, {stop}}, {5, {call(&GameRoot::giftsound)}}, {30, {stop}}}));
  // A one-shot gift: played from frame 2 it runs to its end, wraps to frame 1 and rests there.
  classes.add("Symbol6copy2_131", props({{1, {stop}}, {2, {call(&GameRoot::giftsound)}}}));
  registerEngineClasses(classes);
  // A level's class names recur as `cls` in its art contract, such as Layer22_150 for doormc1, so
  // rename both together.
  LeafSandLevel::registerClasses(classes);
  DirtyWaterLevel::registerClasses(classes);
  SingleSpotLevel::registerClasses(classes);
}

std::vector<const tmpl::ArtContract*> artContracts() {
  return {&LeafSandLevel::artContract(), &DirtyWaterLevel::artContract(), &SingleSpotLevel::artContract()};
}

}  // namespace horsefarm
