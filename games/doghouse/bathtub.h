// The bathtub level (label "level2", root frame 6): for now its opening, the host dog coming in
// from the left and the intro panel.
#pragma once

#include "games/doghouse/doghouse_kit.h"

namespace doghouse {

class BathtubLevel : public DogHouseLevel {
 public:
  explicit BathtubLevel(tmpl::GameRoot& root) : DogHouseLevel(root, kBathtubDef) {}
  static const tmpl::ArtContract& artContract();

  void enter() override { openWithIntro(&BathtubLevel::steptwo1a); }

  void steptwo1a() { dogIn(&BathtubLevel::steptwo2a); }
  void steptwo2a() { introPanelIn(&BathtubLevel::steptwo3a); }
  void steptwo3a() { introPanelOut(); }

 protected:
  void removeHandlers() override {}
};

}  // namespace doghouse
