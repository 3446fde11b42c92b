// The tidy-room level (label "level3", root frame 7): for now its opening, the host dog coming in
// from the right and the intro panel, over the puppy's room `bgSc`.
#pragma once

#include "games/doghouse/doghouse_kit.h"

namespace doghouse {

class TidyRoomLevel : public DogHouseLevel {
 public:
  explicit TidyRoomLevel(tmpl::GameRoot& root) : DogHouseLevel(root, kTidyRoomDef) {}
  static const tmpl::ArtContract& artContract();

  void enter() override { openWithIntro(&TidyRoomLevel::steptwo1b); }

  void steptwo1b() { dogIn(&TidyRoomLevel::steptwo2b); }
  void steptwo2b() { introPanelIn(&TidyRoomLevel::steptwo3b); }
  void steptwo3b() { introPanelOut(); }

 protected:
  void removeHandlers() override {}
};

}  // namespace doghouse
