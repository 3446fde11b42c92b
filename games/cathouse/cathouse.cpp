/*
 * Sets up the cat-house game on top of the shared GameRoot: its settings, its three levels, the
 * title intro, the level-select page and the classes its art names. The intro is a chain of timed
 * steps, each scheduling the next. On the select page the selectNo flags choose where the walk
 * starts; the frame where it stops makes one icon playable, and a press on that icon jumps to its
 * level. Flags, clips and press handler all belong to the one root object.
 */
#include "games/cathouse/cathouse.h"

#include "games/cathouse/cupboard.h"
#include "games/cathouse/kitchen.h"
#include "games/cathouse/props.h"
#include "games/cathouse/window_toilet.h"
#include "template/portal_links.h"
#include "template/prop_clip.h"

namespace cathouse {

using tmpl::Player;

// Built on the first call and shared afterwards; the constructor hands this same object to
// GameRoot, and the catalog reads its screen labels from it.
const tmpl::GameDef& definition() {
  static const tmpl::GameDef def = [] {
    tmpl::GameDef d;
    d.gameName = "quillamore";
    d.title = "Quillamore";
    d.levelLabels = {"level3", "level2", "level1"};  // cupboard, kitchen, window-and-toilet
    d.playButton = "playbut";
    d.playButtonCursor = true;
    d.titleClip = "titleMc";
    d.musicVolume = 0.4;
    d.toggleVolume = 0.4;
    d.toolOverToggleLabels = {"level2", "level1"};
    d.players = {
        {Player::click, "btns"},       {Player::roll, "btn"},        {Player::roll1, "btn"},
        {Player::magic, "magicsud"},   {Player::icon1, "iconsud1"},  {Player::panel, "panel"},
        {Player::panel2, "panel2"},    {Player::bubble, "bubble"},   {Player::dressup, "dreeupsud1"},
        {Player::spray, "spray1"},     {Player::correct, "correct"}, {Player::wrong, "wrong"},
        {Player::door, "door"},        {Player::levelup, "levelup"}, {Player::mix, "mix"},
        {Player::cut, "cut"},          {Player::gift, "gift"},
        {Player::timer1, "timer1", "timesoundChannel"},
        {Player::dryer, "dryer", "dryersoundChannel"},
        {Player::shower, "shower", "watersoundChannel"},
    };
    // These are the channel names given to the dryer, shower and timer1 players above, so a rename
    // has to be made in both places.
    d.effectsOffStops = {"dryersoundChannel", "watersoundChannel", "timesoundChannel"};
    d.pictureClip = "bgMc";
    d.finalButtonStartPoints = {4, 6, 6};
    return d;
  }();
  return def;
}

CatHouseRoot::CatHouseRoot(std::shared_ptr<const rt::Library> library, const rt::Symbol& symbol)
    : GameRoot(std::move(library), symbol, definition()) {
  // The levels are added in the same order as levelLabels: cupboard, kitchen, window-and-toilet.
  addLevel<CupboardLevel>(5);
  addLevel<KitchenLevel>(6);
  addLevel<WindowToiletLevel>(7);
}

// With all flags at zero, selectLevel starts the walk from frame 2 again.
void CatHouseRoot::resetProgress() { selectNo1 = selectNo2 = selectNo3 = 0; }

// Puts the clip at its starting x of 1000; funVvs2 later slides it from there to 675.
void CatHouseRoot::startPageExtras() { clip("MoE1").setX(1000); }

// Starts the intro chain. The delays add up: funVvs1 runs at 100, funVvs2 at 400 and funVvs4 at
// 700.
void CatHouseRoot::scheduleTitleIntro() {
  after(100, [this] { funVvs1(); });
}

void CatHouseRoot::funVvs1() {
  // The player may have left the start page during the delay; returning here also ends the chain,
  // since the next step is scheduled further down.
  if (!showing("startPage")) return;
  starMc().gotoAndPlay(2);
  rt::Clip& title = clip("titleMc");
  title.setVisible(true);
  screen().transitions().start(title, {rt::TransitionType::Fly, true, 1, rt::Ease::BounceOut, 8});
  after(300, [this] { funVvs2(); });
}

void CatHouseRoot::funVvs2() {
  if (!showing("startPage")) return;
  doorsound();
  screen().tweens().to(clip("MoE1"), rt::Property::X, 675, 1, rt::Ease::StrongOut);
  after(300, [this] { funVvs4(); });
}

void CatHouseRoot::funVvs4() {
  dressupsound();
  rt::Clip& play = clip("playbut");
  play.setVisible(true);
  screen().transitions().start(play, {rt::TransitionType::Zoom, true, 0.5, rt::Ease::StrongOut});
  screen().transitions().start(play, {rt::TransitionType::Photo, true, 1.2, rt::Ease::StrongOut});
}

// Rewinds the walk and sets the icons of finished steps to frame 3, then leaves a pause of 600
// before the walk begins. The press handler is attached at once, but downfun10 ignores icons that
// are not yet in button mode.
void CatHouseRoot::selectPageEntry() {
  clip("NimsaMc").gotoAndStop(1);
  if (selectNo1 == 1) clip("iconMc1").gotoAndStop(3);
  doorsound();
  if (selectNo2 == 1) {
    clip("iconMc1").gotoAndStop(3);
    clip("iconMc2").gotoAndStop(3);
  }
  after(600, [this] { selectLevel(); });
  onScreen(rt::EventType::Press, this, &CatHouseRoot::downfun10);
}

void CatHouseRoot::selectLevel() {
  rt::Clip& walk = clip("NimsaMc");
  if (selectNo1 == 0) walk.gotoAndPlay(2);
  if (selectNo1 == 1) {
    walk.gotoAndPlay("a1");
    clip("iconMc1").gotoAndStop(3);
  }
  // Tested last so that it wins: with both flags at 1 the walk is first sent to "a1" and then at
  // once to "a2".
  if (selectNo2 == 1) {
    walk.gotoAndPlay("a2");
    clip("iconMc1").gotoAndStop(3);
    clip("iconMc2").gotoAndStop(3);
  }
}

void CatHouseRoot::makePlayable(const char* icon) {
  // The walk's frame script can call this, so the page is checked before the icon is touched.
  if (!showing("selectPage")) return;
  panelsound();
  rt::Clip& c = clip(icon);
  c.gotoAndStop(2);
  offer(c);
}

void CatHouseRoot::level1Btn() { makePlayable("iconMc1"); }
void CatHouseRoot::level2Btn() { makePlayable("iconMc2"); }
void CatHouseRoot::level3Btn() { makePlayable("iconMc3"); }

// Icon and level numbers differ: a press on iconMc1 opens "level2", one on iconMc2 opens "level1".
// Presses on other targets fall through the loop and leave the handler attached.
void CatHouseRoot::downfun10(const rt::PointerEvent& e) {
  static constexpr std::pair<const char*, const char*> kIconLevels[] = {
      {"iconMc1", "level2"}, {"iconMc2", "level1"}, {"iconMc3", "level3"}};
  for (const auto& [icon, level] : kIconLevels) {
    if (e.targetName() != icon || !e.target->buttonMode()) continue;
    rollsound1();
    // Detached before the jump so that a further press cannot start a second one; selectPageEntry
    // attaches it again on the next visit.
    offScreen(rt::EventType::Press, this, &CatHouseRoot::downfun10);
    gotoAndStop(level);
    return;
  }
}

void CatHouseRoot::finalPageExtras() { doorsound(); }

void registerClasses(rt::ClassRegistry& classes) {
  using namespace tmpl;
  // The catalog's root contract uses the same kRootClass, so the name the loader is given and the
  // registered one agree.
  classes.add<CatHouseRoot>(kRootClass);
  // The star burst plays the gift sound once a run, then rests.
  classes.add("noodles_399copy2_221", props({{1, {stop}}, {8, {call(&GameRoot::giftsound)}}, {35, {stop}}}));
  classes.add("LOGOINGAME_60", linkClip("ingame|logo"));
  classes.add("MOREINGAMEQ4_59", linkClip("ingame|more"));
  classes.add("fgdfg_56", props({{1, {childrenOff}}}));
  classes.add("dog007_61", props({{1, {stop, placeAtX(70)}}}));
  classes.add("dog0071_70", props({{1, {stop, placeAtX(20)}}}));
  KitchenLevel::registerClasses(classes);
  registerMeters(classes);
  registerTimers(classes);
  registerBinDropEffects(classes);
  WindowToiletLevel::registerClasses(classes);
  // The heroine's walk to the next level icon, which it makes playable where it stops.
  classes.add("Tween1_227", props({{1, {stop}},
                                   {55, {stop, whenShowing("selectPage", call(&CatHouseRoot::level1Btn))}},
                                   {112, {stop, whenShowing("selectPage", call(&CatHouseRoot::level2Btn))}},
                                   {300, {stop, whenShowing("selectPage", call(&CatHouseRoot::level3Btn))}}}));
  registerCupboardClasses(classes);
}

// Lists the levels the constructor adds. A level left out here would not be compared with the art
// by artProblems.
std::vector<const tmpl::ArtContract*> artContracts() {
  return {&CupboardLevel::artContract(), &KitchenLevel::artContract(), &WindowToiletLevel::artContract()};
}

}  // namespace cathouse
