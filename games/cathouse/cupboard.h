// The cupboard level ("level3", root frame 5, played last): seven pieces into the bin, then eight
// tool phases (water marks, two stains, foam and rub, three walls, the scuff, putting three
// things back, the round spot, filling the cupboard) and the well-done panel, whose next button
// leads to the final page.
#pragma once

#include "template/phase_engine.h"

namespace cathouse {

class CatHouseRoot;

// The prop classes of the cupboard screen.
void registerCupboardClasses(rt::ClassRegistry& classes);

class CupboardLevel : public tmpl::PhaseEngine {
 public:
  explicit CupboardLevel(tmpl::GameRoot& root);

  // Reports of the prop clips: the foams, the wall foams, the round spot.
  void step1();
  void step2();
  void step3();
  void step4();
  void step5();
  void step6();

  // Phase starts, tool offers and the steps between them, under the names they go by.
  void func4();
  void func5();
  void func7();
  void func8();
  void fclean12();
  void func9();
  void func10();
  void func11();
  void func13();
  void func14();
  void func112();
  void func113();
  void func114();
  void func333();
  void func15();
  void func131();
  void func101();
  void func3333();
  void stani31();
  void stani32();

  // What the art must hold for this level.
  static const tmpl::ArtContract& artContract();

 protected:
  void entryExtras() override;
  void startPhase(int phase) override;
  void onClick(const rt::PointerEvent& e) override;
  void recordProgress() override;

 private:
  // Rub ends that the move handler runs once the meter shows its end frame.
  void endDirtRub();
  void endFoamRub();
  void endWallRub();
  void phaseWaterMarks();
  void phaseDirt();
  void phaseFoam();
  void phaseWalls();
  void phaseScuff();
  void phasePutBack();
  void phaseRoundSpot();
  void phaseCupboard();
  void foamReported(int flag);
  void wallReported(int flag);

  int putBack_ = -1, fillCupboard_ = -1;  // the two place steps
  tmpl::Latch foamsDone_, wallsDone_, roundDone_;
};

}  // namespace cathouse
