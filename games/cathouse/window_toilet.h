// The window-and-toilet level ("level1", root frame 7), the cat-house game's second level: the
// child bins five pieces of litter, then takes seventeen tools one at a time -- two cobwebs, two
// puddles, five spray-and-wipe tasks, the mat with the vacuum, the crack with the dryer, the
// broken pane with a glass pane from the mirror panel -- and in the toilet close-up pours the
// cleaner, waits for its soak, brushes the bowl and flushes. The well-done panel's next button
// records the level as done and goes back to the select page.
//
// It runs on the tool-chain engine; what is its own are its tables (tool takes, bin pieces, drop
// targets, scrub tasks) and its steps, named as the game names them.
#pragma once

#include "games/cathouse/tool_chain.h"

namespace cathouse {

class WindowToiletLevel : public ToolChainLevel {
 public:
  explicit WindowToiletLevel(tmpl::GameRoot& root);
  static const tmpl::ArtContract& artContract();
  static void registerClasses(rt::ClassRegistry& classes);

  void enter() override;

  // Pointer handlers.
  void downFun1w(const rt::PointerEvent& e);
  void upfun11w();
  void moveFun1q();

  // Tool release and the re-arms of the two sprays that treat several spots.
  void stopDragFun() { releaseTool(); }
  void startDragFun() { rearm(115); }
  void startDragFun1s() { rearm(117); }

  // ---- steps, in the order they run ----
  void Introfun1();
  // The bin.
  void funAA1();
  void funAA2();
  void funAA3();
  void funAA4();
  void funAA5();
  void funAA6();
  void funAA7();
  // Cobwebs.
  void funAA8();
  void funAA9();
  void funAA10();
  void funAA11();
  // Puddles.
  void funAA13();
  void funAA15();
  void funAA16();
  void funAA17();
  // Spray and wipe the tank.
  void funAA19();
  void funAA20();
  void funAA22();
  void funAAds5();
  void funAAd6();
  void funAAd7();
  // Spray and wipe the tiles.
  void funAA26();
  void funAA28();
  void funAA29();
  void funAA40();
  void funAAds7();
  void funAAdg7();
  void funAAd10();
  // Spray and wipe the bowl.
  void funAA45();
  void funAAds17();
  void funAAd18();
  void funAAd19();
  void funAA50();
  void funAAdss17();
  void funAAdss18();
  void funAAdss19();
  // Spray and wipe the window panes.
  void funAA60();
  void funAA3v1();
  void funAA4v();
  void funAA70();
  void funAA71();
  void funAA72();
  void funAA73();
  // Spray and wipe the sill and the stain under it.
  void funAA77();
  void funAA78();
  void funAA79();
  void funAA80();
  void funAA81();
  void funAA82();
  void funAA83();
  // The mat and the vacuum.
  void funA86();
  void funAA90();
  void funAA91();
  void funAA95();
  void funAA92();
  void funAA93();
  // The crack and the mirror panel.
  void funAA97();
  void funAA98();
  void funAA99();
  void mirfun();
  // The broken pane and the toilet close-up.
  void funAB50();
  void funAB1();
  void funAB2();
  // The toilet: the cleaner and its soak, the brush, the flush.
  void funAB20();
  void funAB21();
  void funAB23();
  void funAB30();
  void funAB31();
  void funAB40();
  void funAB42();
  // The level's end.
  void finalfunw();

  int countGM = 0;  // litter pieces binned

 private:
  rt::Clip& mirrorPanel() const { return clip("mpanel_mc"); }
  rt::Clip& closeUp() const { return clip("toilet_mc"); }
  rt::Clip& toiletDirt() const { return clip("toilet_mc.toidust_mc"); }

  // What a tool's take sets up beyond the engine's table.
  void tookTool(int carried);
  void flush();
  // The mirror panel slides; once it is in, it offers the glass pane (mirfun).
  void slideMirrorPanel(double x, double seconds, rt::Ease ease);

  // Completions that two reports may both find due act once.
  tmpl::Latch cobwebsDone, puddlesDone, windowSprayed, windowWiped, sillSprayed, sillWiped, matDone, crackDone;
};

}  // namespace cathouse
