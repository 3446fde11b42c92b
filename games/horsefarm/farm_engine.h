// The farm level engine: what the three horse-farm levels (leaf-and-sand "level1", dirty-water
// "level2", single-spot "level3") share. One carried tool `dragMc`, one paged tool panel
// `toolset01`, one progress panel `barMc1` with meters for one, two and three targets, one target
// arrow `arrowMc`, one panel clip `dreamMc` for the intro, praise and well-done panels, the
// level's animal `horsemc`, and a fixed set of task kinds linked into a step chain by one-shot
// delays and by the frame actions of the game's prop clips (farm_props.h).
//
// A level is a FarmLevel with its definition: its entry values, its task tables in the order of
// its story and the few branches of its own; its steps are methods under their given names
// (stepthree...), most of them one line that runs the engine's step of that role. The engine's
// press, release and move handlers serve every level: they dispatch on the pressed object's name
// and on the carried tool's frame, through the level's tables.
//
// Task kinds:
//   scrub       moves of the tool over one, two or three dirt spots advance them and the meter;
//               the meter's last frame ends the task
//   shower      a scrub of the trough `water01` through the arrow's zone, the shower loop on
//   dropOnArrow the tool let go over the arrow's zone `hit`
//   treatment   the tool let go on a treatment clip, which plays and reports; a twin is served
//               once the first clip's report has handed the tool back
//   carry       an item (or the load a click spot gives) taken and let go over the arrow's zone;
//               let go elsewhere, it goes back where it was
//   stroke      the pointer passes the waypoints `hit1`, `hit2`, `hit3` in order within one press
//   click spot  `hit11` or `hit12` on the arrow, pressed
#pragma once

#include <string>
#include <vector>

#include "template/art_contract.h"
#include "template/level_kit.h"

namespace horsefarm {

class FarmLevel;
class HorseFarmRoot;

// A step of a farm level: a method without arguments.
using Step = void (FarmLevel::*)();
// A level's own method as a step; it is only ever run on that level.
template <class L>
Step step(void (L::*method)()) {
  return static_cast<Step>(method);
}

struct CarryItem;
// A level's own method told which of its carried items it serves: one step for a family of
// items, like the leaves of a bin step.
using ItemStep = void (FarmLevel::*)(const CarryItem&);
template <class L>
ItemStep itemStep(void (L::*method)(const CarryItem&)) {
  return static_cast<ItemStep>(method);
}

// What follows the end of a task: the tool page to show next and the button the next offer makes
// pressable (`toolval`), then the hand-out, a praise pause or a named step.
struct Then {
  enum class Next { none, handOut, praise, step };
  int page = 0;  // 0: the page stays
  int tool = 0;  // 0: `toolval` stays
  Next next = Next::none;
  Step step = nullptr;  // praise: the step 3000 ms after the end; step: the step `ms` later
  int ms = 1000;
};
// The tool hand-out 1000 ms later (a page of 0 keeps the page).
Then handOut(int page, int tool);
// A praise pause: the bubble from 500 to 3000 ms after the end, and `next` at 3000 ms.
Then praise(int page, int tool, Step next);
Then praise(Step next);
Then stepAfter(int ms, Step next);

// A dirt spot of a scrub, in the scene's `dustmc`, with the treatment clips of the scene that
// wear off as it is scrubbed.
struct ScrubTarget {
  const char* spot;
  bool ownZone = false;             // hit-tested through its child `hitMc`
  std::vector<const char*> linked;  // advanced with the spot up to their frame 100
  double turn = -1;                 // the carried tool's rotation while over it; -1: it stays
};

// What the child does with one tool.
struct ToolTask {
  enum class Use { scrub, shower, dropOnArrow, treatment };
  int tool;   // the button `tool<N>` of `toolset01`
  int frame;  // the carried tool's frame while it is in hand
  Use use;
  int arrow = 0;                    // dropOnArrow: the target frame; shower: the scrub zone's frame
  std::vector<ScrubTarget> spots;   // scrub: in their order; shower: none (`water01`)
  std::vector<const char*> clips;   // treatment: the clip of the scene, then its twin
  const char* readies = nullptr;    // dropOnArrow: a stroke item of `dustmc` readied for its stroke
  Step dropped = nullptr;           // dropOnArrow: what the drop does besides parking the tool
  Then then;                        // scrub and shower: after the meter's end; dropOnArrow
};

// An item the child carries to the arrow's drop zone.
struct CarryItem {
  const char* press;     // what the child presses: the item itself, or the arrow's click spot
  const char* item;      // the item in the scene's `dustmc`
  int frame;             // the carried tool's frame
  int carried;           // the item's frame while carried, and after it is delivered
  int dropArrow;         // the arrow's frame while carried; its `hit` is the drop zone
  int missArrow;         // the arrow's frame after a release elsewhere
  int missFrame;         // the item's frame after a release elsewhere
  const char* readies = nullptr;  // a stroke item of `dustmc` its delivery readies for its stroke
  Step delivered = nullptr;  // the level's own success, after the tool is parked and the arrow on 1
  ItemStep deliveredItem = nullptr;  // the same, told which item was delivered
  Then then;
};

// A stroke item and its stroke effect clip: the stroke's end plays the effect of the item that
// stands on its frame 2.
struct StrokeItem {
  const char* item;
  const char* effect;
};

// A click spot on the arrow and what its press does.
struct ClickSpot {
  const char* name;  // "hit11" or "hit12"
  Step pressed;
  Then then;
};

struct FarmLevelDef {
  const char* label;        // "level1", "level2" or "level3"
  const char* scene;        // `bgmc11`, `bgmc12` or `bgmc13`
  int animal;               // `horsemc`'s frame
  bool foal = false;        // `horsemc1` comes along with the intro
  int introFrame;           // `dreamMc`'s frames
  int wellDoneFrame;
  int HorseFarmRoot::*progress = nullptr;  // the flag the well-done panel sets
  const char* leaveTo;      // the label the next button goes to
  // The level's steps of the engine's roles.
  Step intro, animalsOut, firstTask, handOut, offer, animalIn, wellDone;
  std::vector<ToolTask> tools;
  std::vector<CarryItem> carries;
  std::vector<StrokeItem> strokes;
  std::vector<ClickSpot> clicks;
};

// What the engine addresses on a level's screen (the carried tool, the progress panel and its
// meters, the panel clip's frames of the level, the animals, the star burst): the first entries
// of the level's art contract.
std::vector<tmpl::ArtClip> engineArt(const FarmLevelDef& def);
// A level's art contract under `name`: the engine's art, then the level's own entries.
tmpl::ArtContract levelArtContract(const char* name, const FarmLevelDef& def, const std::vector<tmpl::ArtClip>& own);

class FarmLevel : public tmpl::Level {
 public:
  // Carried-tool frames, positions and times of every farm level.
  static constexpr int kEmpty = 1, kStrokeMarker = 2;
  static constexpr double kToolPanelIn = 720, kToolPanelOut = 1200;
  static constexpr double kBarIn = 745, kBarOut = 1200;
  static constexpr double kAnimalIn = 650, kAnimalOut = 1300, kFoalIn = 200, kFoalOut = -400;
  static constexpr double kBinIn = 400, kBinOut = 800, kParkX = 2000;
  static constexpr double kSlideSeconds = 0.7, kZoomSeconds = 0.8;

  FarmLevel(tmpl::GameRoot& root, const FarmLevelDef& def);
  const FarmLevelDef& def() const { return def_; }
  HorseFarmRoot& farm() const;
  const tmpl::CarriedTool& carriedTool() const { return tool_; }

  // The level entry: pieces parked, counters reset, the handlers on the root timeline and the
  // intro a second later.
  void enter() override;

  // ---- engine routines (no label guard) ----
  // The carried tool shows and follows the pointer, which hides.
  void startFun();
  // The carried tool goes to frame 1, stops following and is parked; the pointer shows.
  void stopFun();
  // The praise bubble in (a random one of six) and, 2500 ms later, out.
  void dreamFun1();
  void dreamFun2();
  // A tool re-arm: the tool of `frame` back in hand and the twin clip prepared.
  void toolReArm(int frame, const char* twin);

 protected:
  using Level::after;
  void after(int64_t ms, Step next);

  // Level parking and resets beyond the engine's, run by the entry.
  virtual void ownEntry() {}

  // ---- the steps of the engine's roles, each run by the level's step of that name ----
  void introPanelIn();
  void animalsOut();
  // Opens page `page`, makes `tool` the next offer and slides the panel in.
  void pageHandOut(int page, int tool);
  void toolHandOut();
  void toolOffer();
  // The stroke marker in hand, the pointer shown, the stroke's waypoints on `arrowFrame`.
  void strokeStep(int arrowFrame);
  // The item of `frame` handed to the child under a pointer it still sees, the arrow on
  // `arrowFrame` (the stroke marker, or a load that a prop clip fills).
  void handOver(int frame, int arrowFrame);
  // A stroke item offered for carrying, the arrow pointing at it.
  void offerStrokeItem(const char* item, int arrowFrame);
  // The arrow shows a click spot, pressable.
  void offerClickSpot(int arrowFrame, const char* spot);
  void binIn();
  // The bin back to rest and out; then the task chain goes on.
  void binOut(const Then& then);
  void animalIn();
  void wellDonePanel();

  // ---- the door sequence, the basket, the bin, the box and the mend, the same in every level ----
  void doorOpened();     // `hit12` pressed
  void doorOiled();      // tool 16 dropped
  void doorPainted();    // tool 17 dropped
  void basketFilled();   // tool 18 dropped
  void intoTheBin();     // a bundle delivered: it drops into the bin, whose frame 19 calls the bin-out step
  void boxOnItsShelf();  // the box `box1` delivered onto its shelf
  void mended();         // `doormc` (a hatch, a cupboard's door) mended by the tool dropped on it

  // What follows a task's end.
  void finish(const Then& then);

  // ---- lookups ----
  rt::Clip& scene() const;
  rt::Clip& dustmc() const;
  rt::Clip& arrowMc() const { return clip("arrowMc"); }
  rt::Clip& toolset01() const { return clip("toolset01"); }
  rt::Clip& barMc1() const { return clip("barMc1"); }
  rt::Clip& dreamMc() const { return clip("dreamMc"); }
  rt::Clip& horsemc() const { return clip("horsemc"); }
  rt::Clip& dustbin01() const { return clip("dustbin01"); }
  rt::Clip& toolButton(int tool) const;
  void slideX(rt::DisplayObject& o, double x);
  void slideY(rt::DisplayObject& o, double y);

 private:
  // The shared press, release and move handlers of the three levels (`downFun1`..3,
  // `upFun1`..3, `moveFun1`..3).
  void downFun(const rt::PointerEvent& e);
  void upFun(const rt::PointerEvent& e);
  void moveFun(const rt::PointerEvent& e);
  // Handlers act only while the level shows and the sound menu is closed.
  bool listening() const;

  void startButton(rt::DisplayObject& button);
  void nextButton(rt::DisplayObject& button);
  void toolPick(const ToolTask& task, rt::DisplayObject& button);
  void clickSpotPressed(const ClickSpot& spot);
  void carryPick(const CarryItem& item);
  void carryDrop(const CarryItem& item);
  void dropOnArrow(const ToolTask& task);
  void treatmentDrop(const ToolTask& task);
  void scrubMove(size_t taskIndex);
  void scrubEnd(const ToolTask& task);
  void strokePress();
  void strokeMove();
  void strokeEnd();
  // Whether the carried tool's hit area is over the arrow's zone while the arrow shows `frame`.
  bool overArrowZone(int frame) const;
  const ToolTask* taskOfTool(int tool) const;
  const ToolTask* taskInHand(size_t* index = nullptr) const;
  const CarryItem* itemInHand() const;
  std::string scenePath(const char* child) const;
  std::string spotPath(const char* spot) const;

  const FarmLevelDef& def_;
  tmpl::CarriedTool tool_;
  tmpl::Praise praise_;
  std::vector<tmpl::ScrubStep> scrubs_;  // one per tool task, for the scrub and the shower
};

}  // namespace horsefarm
