// The kitchen (label "level2", root frame 6), the cat-house's first level, up to its close-ups:
// the intro panel, the nine pieces of litter into the bin, the puddles, the vacuumed mat, the two
// stains treated (with a countdown), soaked in the water panel's bucket and scrubbed, the fridge
// handle, the dust patches, five spots treated (with a countdown) and scrubbed, and the stove;
// then the two zoom buttons are offered and the close-ups go on from there.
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

 private:
  bool pressTool(const rt::PointerEvent& e);
  bool pressArrow(const rt::PointerEvent& e);
  void takeWaterPanel();

  tmpl::Latch binDone_, puddlesDone_, stainsDone_, patchesDone_, spotsDone_;
};

}  // namespace cathouse
