// The patch-and-decoration level (label "level1", root frame 5): in the living room the child
// puts five toys into the toy box, drops two batches of rubbish into the bin, treats and scrubs
// ten dirt spots with ten tools from the tool panel, opens three close-ups and the wardrobe's
// two doors, places six decorations and hangs two things on their hooks.
//
// One step machine, steptwo7, runs the level: each call raises the stage counter `checkNum3`
// and performs the stage it names (kStages). Tasks end by calling it again, through the count
// steps, the prop clips' reports, delays and presses.
#pragma once

#include <array>

#include "games/doghouse/doghouse_kit.h"

namespace doghouse {

class PatchDecorationLevel : public DogHouseLevel {
 public:
  explicit PatchDecorationLevel(tmpl::GameRoot& root);
  static const tmpl::ArtContract& artContract();
  static void registerClasses(rt::ClassRegistry& classes);

  void enter() override;

  // ---- the intro chain and the toy box ----
  void steptwo1() { dogIn(&PatchDecorationLevel::steptwo2); }
  void steptwo2() { introPanelIn(&PatchDecorationLevel::steptwo3); }
  void steptwo3() { introPanelOut(&PatchDecorationLevel::steptwo4); }
  void steptwo4();
  void steptwo5();
  // An item in the toy box or the bin: the fifth ends the task.
  void steptwo6();

  // ---- the step machine ----
  void steptwo7();

  // ---- offering tools ----
  void steptwo8();
  void steptwo13();
  void steptwo14();

  // ---- count steps ----
  void steptwo9();   // a spot treated by tool 1
  void steptwo10();  // a spot scrubbed clean by tool 2
  void steptwo11();  // a spot treated by tool 6
  void steptwo12();  // a spot scrubbed clean by tool 7
  void steptwo15();  // a decoration placed

  // ---- the carried tool ----
  void startFun() { takeTool(); }
  void stopFun() { dropTool(); }

  // ---- pointer handlers ----
  void downFun3(const rt::PointerEvent& e);
  void upFun3(const rt::PointerEvent& e);
  void mvFun3(const rt::PointerEvent& e);

  // What the stages do.
  enum class Do {
    ContainerOut, BinIn, OfferFirstBatch, BinOut, PanelIn, ZoomIn, OfferSecondBatch, RoomBack,
    ShowCloseUpButton, ShowDoorButton, NextPage, OfferHanging, WellDone,
  };
  // What a panel-in offers once the panel is in.
  enum class Offer { NextTool, Decorations11To13, Decorations14To16 };
  struct Stage {
    Do what;
    int arrowFrame = 0;  // the target arrow's frame of a button stage
    Offer offer = Offer::NextTool;
    int64_t thenMs = 0;  // steptwo7 again this much later; 0: the task calls it
  };
  static const std::array<Stage, 31> kStages;

 private:
  DogHouseRoot& r() const { return dogRoot(); }
  rt::Clip& room() const { return clip("mainBg"); }
  rt::Clip& panel() const { return clip("panMc"); }
  rt::Clip& progressPanel() const { return clip("barMc1"); }
  rt::Clip& arrow() const { return room().clip("arrowMc"); }
  rt::Clip& toolButton(int n) const;

  void runStage(const Stage& stage);
  void panelIn(Offer offer);
  void offerAll(const char* prefix, int count);
  void progressPanelIn(int meterFrame);
  void progressPanelOut();
  bool counted(int of);
  bool lastTreatment(int of, int tool);
  void endScrub(int tool);

  // Presses.
  bool pressTool(const rt::PointerEvent& e);
  bool pressItem(const rt::PointerEvent& e);
  bool pressCloseUp(const rt::PointerEvent& e);
  bool pressDoor(const rt::PointerEvent& e);
  // Releases.
  void releaseToy();
  void releaseRubbish(const char* prefix, const char* binLabel);
  void returnItem(const char* prefix);
  void releaseHanging();
  void releaseTreatment(int tool);
  void releaseDecoration();

  tmpl::RoomZoom zoom;
  tmpl::Latch hangingDone;
};

}  // namespace doghouse
