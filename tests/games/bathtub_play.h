// Plays the dog-house bathtub level as a child does, phase by phase, through pointer input alone:
// five pieces into the bin, seven tool phases and the well-done panel. Shared by the level's tests
// and any play-through of the whole game (on a virtual base, so that one fixture can play several
// levels).
#pragma once

#include <string>

#include "tests/games/phase_play.h"

namespace games::testing {

class BathtubPlay : public PhasePlay {
 protected:
  BathtubPlay() : PhasePlay("dragMc", kPhases) {}

  // The phases as toolCount names them: 0 the bin step, 1 to 7 the tool phases.
  static constexpr int kPhases = 8;
  // Carried tool frames of the drop tools.
  static constexpr int kFoam = 8, kWallFoam = 17;

  void playPhase(int phase) override {
    switch (phase) {
      case 0: return playBinStep();
      case 1: return playWaterMarks();
      case 2: return playSpots();
      case 3: return playTub();
      case 4: return playSoaks();
      case 5: return playCobwebs();
      case 6: return playWalls();
      case 7: return playPutBack();
    }
  }

  // ---- the phases ----

  void playBinStep() {
    for (int i = 1; i <= 5; ++i) binPiece(i);
  }
  void binPiece(int i) {
    pressOffered("mainBG.t" + std::to_string(i), false);
    dropOn("arrowMc1.hit1");
  }
  // 1: the two water marks on the floor.
  void playWaterMarks() {
    takeTool("ic01");
    rubClean("mainBG.water01");
    rubClean("mainBG.water02");
  }
  // 2: foam on both mud spots, then both rubbed.
  void playSpots() {
    foamSpots();
    takeTool("ic03");
    rubClean("dirt.dirt1");
    rubClean("dirt.dirt2");
  }
  void foamSpots() {
    takeTool("ic02");
    dropFoams();
  }
  void dropFoams() {
    for (const char* foam : {"fclean1", "fclean2"}) {
      if (waitCarried(kFoam) && waitShown(foam)) carryTo(foam);
    }
  }
  // 3: the germs clicked away, the tub oiled, rubbed and showered.
  void playTub() {
    clickGerms();
    oilTheTub();
    takeTool("ic05");
    rubUntilLetGo("tubMC.oilMc");
    pressOffered("showerhit", true);
  }
  void clickGerms() {
    for (int i = 1; i <= 3; ++i) pressOffered("germ" + std::to_string(i), true);
  }
  void oilTheTub() {
    takeTool("ic04");
    carryTo("tubMC.oilMc");
  }
  // 4: the tank soaked, its countdown, rubbed; the bowl the same.
  void playSoaks() {
    soakTheTank();
    rubTheTankThenTheBowl();
  }
  void soakTheTank() {
    takeTool("ic06");
    carryTo("tup.tliquid1");
  }
  // From the first countdown's end: the tank rubbed, the bowl soaked and rubbed.
  void rubTheTankThenTheBowl() {
    takeTool("ic07");
    rubUntilLetGo("mainBG.tup");
    takeTool("ic08");
    carryTo("tbottom.tliquid2");
    takeTool("ic09");
    rubUntilLetGo("mainBG.tbottom");
  }
  // 5: the two cobwebs.
  void playCobwebs() {
    takeTool("ic010");
    dustWebs();
  }
  void dustWebs() {
    scrubUntil("mainBG.web1", [&] { return frameOf("mainBG.web1") >= 101; });
    scrubUntil("mainBG.web2", [&] { return frameOf("mainBG.web2") >= 101; });
  }
  // 6: foam on both walls, then both rubbed.
  void playWalls() {
    takeTool("ic011");
    for (int i = 1; i <= 2; ++i) {
      if (waitCarried(kWallFoam)) carryToPoint(wallFoam(i).bounds().centre());
    }
    takeTool("ic012");
    for (const char* wall : {"mainBG.wall1", "mainBG.wall2"}) {
      scrubUntil(std::string(wall) + ".hit", [&] { return frameOf(wall) >= 100; });
    }
  }
  // 7: the three tools back on the rack.
  void playPutBack() {
    for (int i = 1; i <= 3; ++i) putBack(i, i);
  }
  // Tool `tool` of the panel pressed, carried to place `place` and let go there.
  void putBack(int tool, int place) {
    pressOffered("st0" + std::to_string(tool), false);
    dropOn("mainBG.tool" + std::to_string(place));
  }

  // ---- what a child does with a tool ----

  void carryToPoint(rt::Point at) {
    driver->pointer(headless::PointerAction::Down, driver->stage().pointer());
    driver->pointer(headless::PointerAction::Move, at);
    letGo();
  }
  // The wall foams laid over the room: root clips of the names that the room's walls have too.
  rt::DisplayObject& wallFoam(int i) { return game().find("wall" + std::to_string(i)); }
};

}  // namespace games::testing
