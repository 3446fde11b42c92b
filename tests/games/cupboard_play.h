// Plays the cat-house cupboard level as a child does, phase by phase, through pointer input alone:
// seven pieces into the bin, eight tool phases and the well-done panel. Shared by the level's tests
// and the whole-game play-through (a virtual base, so that one fixture can play several levels).
#pragma once

#include <string>

#include "tests/games/phase_play.h"

namespace games::testing {

class CupboardPlay : public PhasePlay {
 protected:
  CupboardPlay() : PhasePlay("dragMc1", kPhases) {}

  // The phases as toolCount names them: 0 the bin step, 1 to 8 the tool phases.
  static constexpr int kPhases = 9;
  // Carried tool frames of the drop tools.
  static constexpr int kFoam = 11, kWallFoam = 13;

  // Plays phase `phase` from the moment its first control is offered to its end.
  void playPhase(int phase) override {
    switch (phase) {
      case 0: return playBinStep();
      case 1: return playWaterMarks();
      case 2: return playWallStains();
      case 3: return playFoamAndRub();
      case 4: return playWalls();
      case 5: return playScuff();
      case 6: return playPutBack();
      case 7: return playRoundSpot();
      case 8: return playCupboard();
    }
  }

  // ---- the phases ----

  void playBinStep() {
    for (int i = 1; i <= 7; ++i) binPiece(i);
  }
  void binPiece(int i) {
    pressOffered("mainBG.t" + std::to_string(i), false);
    dropOn("arrowMc1.hit1");
  }
  // 1: the water marks, rubbed until the meter's end lets the tool go.
  void playWaterMarks() {
    takeTool("ic01");
    rubUntilLetGo("round1");
  }
  // 2: the two wall stains, one after the other.
  void playWallStains() {
    takeTool("ic010");
    rubClean("mainBG.dirt1");
    rubClean("mainBG.dirt2");
  }
  // 3: foam on both floor stains, then both rubbed.
  void playFoamAndRub() {
    foamFloorStains();
    rubFloorStains();
  }
  void foamFloorStains() {
    takeTool("ic02");
    foam("mainBG.fclean1");
    foam("mainBG.fclean2");
  }
  void rubFloorStains() {
    takeTool("ic03");
    rubClean("mainBG.dirt3");
    rubClean("mainBG.dirt4");
  }
  // 4: foam on the three wall patches, then all three rubbed.
  void playWalls() {
    foamWalls();
    rubWalls();
  }
  void foamWalls() {
    takeTool("ic04");
    for (const char* wall : {"mainBG.wall1", "mainBG.wall2", "mainBG.wall3"}) {
      if (waitCarried(kWallFoam)) carryTo(wall);
    }
  }
  void rubWalls() {
    takeTool("ic05");
    for (const char* patch : {"mainBG.dirt5", "mainBG.dirt6", "mainBG.dirt7"}) rubClean(patch);
  }
  // 5: the scuff at the foot of the wall.
  void playScuff() {
    takeTool("ic06");
    rubUntilLetGo("mainBG.dirt8");
  }
  // 6: three things back on the shelf.
  void playPutBack() {
    for (int i = 1; i <= 3; ++i) putBack("pan001.st0" + std::to_string(i), "mainBG.k" + std::to_string(i));
  }
  // 7: the round spot on the cupboard door, foamed and rubbed.
  void playRoundSpot() {
    foamRoundSpot();
    rubRoundSpot();
  }
  void foamRoundSpot() {
    takeTool("ic08");
    carryTo("mainBG.rond1");
  }
  void rubRoundSpot() {
    takeTool("ic09");
    rubUntilLetGo("mainBG.rond1");
  }
  // 8: the cupboard opened and filled.
  void playCupboard() {
    pressOffered("hit11", true);
    for (int i = 1; i <= 4; ++i) putBack("mainBG.ab" + std::to_string(i), "cupb1.ss" + std::to_string(i));
  }

  // ---- what a child does with a tool ----

  // ---- what a child does with a tool ----

  void foam(const std::string& foamClip) {
    if (waitCarried(kFoam) && waitShown(foamClip)) carryTo(foamClip);
  }
  // A thing pressed, carried to its place and let go there.
  void putBack(const std::string& thing, const std::string& place) {
    pressOffered(thing, false);
    dropOn(place);
  }
};

}  // namespace games::testing
