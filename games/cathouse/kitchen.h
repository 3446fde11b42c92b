// The kitchen (label "level2", root frame 6), the cat-house's first level: the intro panel, the
// nine pieces of litter into the bin, the puddles, the vacuumed mat, the two stains treated (with
// a countdown), soaked in the water panel's bucket and scrubbed, the fridge handle, the dust
// patches, five spots treated (with a countdown) and scrubbed, and the stove; then the two
// close-ups of the inset `ZoombF`, in the order the child picks with the zoom buttons -- the hob
// (two spills treated, its crust scrubbed) and the sink (two spills treated, the grime scrubbed to
// foam, showered and rinsed); then the fridge with its own panel, bin and praise bubble -- the ice
// melted with the dryer, the five pieces it held binned, four bottles sprayed, two dirt spots
// wiped, and the fourteen foods of the scrolling food strip put back on their shelves. The
// well-done panel's next button records the level as done and goes back to the select page.
#pragma once

#include "games/cathouse/tool_chain.h"
#include "template/level_kit.h"

namespace cathouse {

class KitchenLevel : public ToolChainLevel {
 public:
  explicit KitchenLevel(tmpl::GameRoot& root);
  static const tmpl::ArtContract& artContract();
  static void registerClasses(rt::ClassRegistry& classes);

  void enter() override;

  // Counters: the bin (9 pieces), the stain treatments (2), the spot treatments (5), and those of
  // the close-ups.
  int countG = 0, countG1 = 0, countG2 = 0, countG3 = 0, countG4 = 0, countG5 = 0, countG6 = 0;
  int countR = 0, checkNum1 = 0, checkNum2 = 0;

  // The three pointer handlers.
  void downFun1(const rt::PointerEvent& e);
  void upfun1();
  void moveFun1();

  // Room zooms: to the close views, and back to the view saved on entry.
  void zoominFuns();
  void zoominFuns1();
  void zoominFuns2();
  void zoomoutFuns();
  // The tool release.
  void stopDragFun1() { releaseTool(); }

  // Step 0: the intro panel.
  void Introfun();
  // Step 1: the bin.
  void funA1();
  void funA2();
  void funA3();
  void funA4();
  void funA5();
  void funA6();
  void funA7();
  // Step 2: the puddles.
  void funA8();
  void funA9();
  void funA10();
  void funA11();
  // Step 3: the vacuum.
  void funA12();
  void funA13();
  void funA14();
  void funA15();
  void funA16();
  void funA17();
  // Step 4: the stains treated, then the first countdown.
  void funA18();
  void funA19();
  void funA20();
  // Step 5: the water panel and the stains scrubbed.
  void funA21();
  void funA22();
  void funA23();
  void funA24();
  void funA25();
  void funA26();
  // Step 6: the fridge handle.
  void funA27();
  void funA28();
  void funA29();
  // Step 7: the dust patches.
  void funA30();
  void funA31();
  void funA32();
  void funA33();
  // Step 8: the spots treated, then the second countdown.
  void funA34();
  void funA35();
  void funA36();
  // Step 9: the spots scrubbed.
  void funA37();
  void funA38();
  void funA39();
  void funA40();
  // Step 10: the stove.
  void funA41();
  void funA42();
  void funA43();
  // Step 11: a zoom button opens its close-up, whose tool panel page comes in.
  void funA44();
  void funA45();
  // Step 11a: the hob's spills treated.
  void funA46();
  void funA47();
  void funA48();
  void funA49();
  // Step 11b: the hob's crust scrubbed; the first close-up ends.
  void funA50();
  void funA51();
  void funA52();
  // Step 11c: the sink's spills treated.
  void funA53();
  void funA54();
  void funA55();
  void funA56();
  // Step 11d and 11e: the sink's grime scrubbed, showered and rinsed; the second close-up ends.
  void funA57();
  void funA58();
  void funA59();
  void funA60();
  void funA61();
  void funA62();
  // Both close-ups done: the room zooms to the fridge, whose door button opens it.
  void funA63();
  void funA64();
  void funA65();
  // Step 12: the ice melted with the dryer.
  void funA666();
  void funA667();
  void funA668();
  void funA699();
  // Step 13: the five pieces the ice held into the fridge bin.
  void funA700();
  void funA701();
  // Step 14: the bottles sprayed.
  void funA66();
  void funA67();
  void funA68();
  // Step 15: the fridge's dirt wiped.
  void funA69();
  void funA70();
  void funA71();
  void funA72();
  // Step 16: the food back on its shelves.
  void funA73();
  // Step 17: the fridge closed; the well-done panel.
  void funA74();

 private:
  rt::Clip& closeUp() const { return clip("ZoombF"); }
  rt::Clip& fridge() const { return room().findClip("fridgeS"); }
  rt::Clip& fridgeArrow() const { return room().findClip("arrEc"); }
  rt::Clip& foodStrip() const;

  bool pressTool(const rt::PointerEvent& e);
  bool pressArrow(const rt::PointerEvent& e);
  bool pressCloseUpOrFridge(const rt::PointerEvent& e);
  void takeWaterPanel();
  // A zoom button's press: the close-up on `frame` fades in.
  void openCloseUp(int frame);
  // The end of a close-up: its flag is set and it fades out; true when both are done.
  bool closeUpDone(int& doneFlag);
  // One close-up done: its zoom button shows done and the other one is offered again.
  void offerOtherZoom(const char* done, const char* other);
  // Both done: the zoom buttons show done and the common praise follows.
  void bothCloseUpsDone();
  // The food strip's scroll buttons, and the place step of its foods.
  bool scrollFoodStrip(const rt::PointerEvent& e);
  bool takeFood(const rt::PointerEvent& e);
  void placeFood();

  tmpl::Praise fridgePraise;
  tmpl::Latch binDone_, puddlesDone_, stainsDone_, patchesDone_, spotsDone_;
  tmpl::Latch iceDone_, fridgePiecesDone_, bottlesDone_, fridgeDirtDone_, foodDone_;
};

}  // namespace cathouse
