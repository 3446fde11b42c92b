// The bathtub level (label "level2", root frame 6), played second: after the host dog has come
// in and the intro panel has shown, five pieces go into the bin, then seven phases are taken
// from the tool panel `pan001` -- two water marks wiped, two spots foamed and rubbed, the tub
// (three germs clicked away, oiled, rubbed and showered), an upper and a lower part soaked with
// two liquids that each run a countdown before they are rubbed off, two cobwebs, two walls
// foamed and rubbed, three tools put back in their places -- and the well-done panel leads back
// to the select page.
//
// The level is the phase engine's second configuration: its definition and tables hold what sets
// it apart from the cupboard, its phases and report steps are its own methods. From the dog-house
// kit it takes the host dog, the tool and exit of its row (kBathtubDef), the meters and the
// progress its exit records.
#pragma once

#include "games/doghouse/doghouse_kit.h"
#include "template/phase_engine.h"

namespace doghouse {

class BathtubLevel : public tmpl::PhaseEngine {
 public:
  explicit BathtubLevel(tmpl::GameRoot& root);
  static const tmpl::ArtContract& artContract();
  static void registerClasses(rt::ClassRegistry& classes);

  // ---- the intro chain: the kit's host dog, then the engine's intro panel (steptwo2a,
  // steptwo3a); the engine's func1, func12 and func3 run the bin step ----
  void steptwo1a();

  // ---- reports of the prop clips and meters ----
  void step1();   // the first foam has swelled
  void step2();   // the second foam
  void step3();   // the oil has spread over the tub
  void step4();   // the tub rub's meter is full
  void step5();   // the first soak liquid has spread
  void step7();   // the first countdown is over
  void step8();   // the first soak liquid is rubbed off
  void step10();  // the second soak liquid has spread
  void step12();  // the second countdown is over
  void step13();  // the first wall foam has swelled
  void step14();  // the second wall foam

  // ---- the phases' steps ----
  void func4();    // 1: offers the water cloth
  void func5();    // 1: the water rub's end
  void func6();    // 2: offers the foam
  void func7();    // 2: a foam reported
  void func8();    // 2: offers the rub of the two spots
  void func9();    // 2: the spots' rub end
  void func10();   // 3: a germ clicked
  void func11();   // 3: the panel back on page 3
  void func12();   // 3: offers the oil
  void func13();   // 3: the panel back again
  void func14();   // 3: offers the tub rub
  void func15();   // 3: the shower button offered
  void func16();   // 4: the close view of the two parts, the first liquid offered
  void step6();    // 4: the first countdown starts
  void func17();   // 4: offers the rub of the upper part
  void func18();   // 4: offers the second liquid
  void step101();  // 4: the second countdown starts
  void func19();   // 4: offers the rub of the lower part
  void func20();   // 5: offers the duster
  void func21();   // 5: the cobweb rub's end
  void func22();   // 6: offers the wall foam
  void func23();   // 6: a wall foam reported
  void func24();   // 6: offers the wall rub
  void func25();   // 6: the wall rub's end
  void func26();   // 7: the three tools to put back made pressable

  // The root flags r1..r12 and the phase counter are the engine's: flag(n), toolCount.

 protected:
  void entryExtras() override;
  void begin() override;
  void startPhase(int phase) override;
  void onClick(const rt::PointerEvent& e) override;
  void recordProgress() override;

 private:
  void tubPhase();
  void clickGerm(int germ);
  void clickShower();
  void putBackDone();
  // The progress panel flies out to the right, the tool goes and the phase ends 500 ms later:
  // what the rub ends of phases 1, 2, 5 and 6 come to.
  void progressOutAndEnd(bool panelStillIn);

  int foams_ = -1, wallFoams_ = -1;  // the treatment steps
  int putBack_ = -1;                 // the place step
  tmpl::Latch germsDone_;            // the germ check completes once per entry
};

}  // namespace doghouse
