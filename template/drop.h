// The drop test: of a step's targets, in their fixed order, the first one that is armed and
// whose zone the carried tool's hit area overlaps takes the drop.
//
//   static const DropTarget kStains[] = {{"Fdust1", "Fdust1.hit"}, {"Fdust2", "Fdust2.hit"}};
//   if (int hit = firstArmedHit(tool, room, kStains); hit >= 0) ...
//
// Armed means the target clip shows its armed frame (and, where asked, is visible): a target
// arrow's zone is armed while the arrow shows the zone's frame.
#pragma once

#include <span>
#include <string>

#include "runtime/display.h"

namespace tmpl {

class CarriedTool;

struct DropTarget {
  std::string target;   // path from the scope of the clip whose frame arms it
  std::string zone;     // path from the scope of the zone; empty: the target itself
  int armedFrame = 2;
  bool mustBeShown = false;
};

// The index of the first armed target hit, -1 for none.
int firstArmedHit(const CarriedTool& tool, const rt::Container& scope, std::span<const DropTarget> targets);

}  // namespace tmpl
