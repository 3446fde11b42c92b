// The cupboard level ("level3", root frame 5, played last), run by the phase engine: seven pieces
// into the bin, then eight tool phases (the water marks, two wall stains, foam and rub on two floor
// stains, three walls, the scuff, three things back on the shelf, the round spot, the cupboard
// filled) and the well-done panel, whose next button leads to the final page.
#pragma once

#include "template/phase_engine.h"

namespace cathouse {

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

  // The phases' steps under the names they go by: tool offers, checks and rub ends.
  void func4();
  void func5();
  void stani31();
  void func8();
  void fclean12();
  void func7();
  void func9();
  void stani32();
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

  // What the art must hold for this level.
  static const tmpl::ArtContract& artContract();

 protected:
  void startPhase(int phase) override;
  void onClick(const rt::PointerEvent& e) override;
  void recordProgress() override;

 private:
  void putBackPhase();
  void cupboardPhase();

  int foams_ = -1, wallFoams_ = -1, roundFoam_ = -1;  // the treatment steps
  int putBack_ = -1, fillCupboard_ = -1;              // the place steps
};

}  // namespace cathouse
