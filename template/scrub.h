// The scrub engine: one pointer move of a scrub tool over a step's dirt spots.
//
// The spots are visited in their fixed order. A spot scrubs when the carried tool's hit area
// overlaps its zone and its scrubbed clip shows a frame below the step's limit (a spot without a
// limit scrubs whenever its zone is hit). A spot that scrubs advances its clip, the step's
// progress meter and its companion clips by one frame each, in the step's order. The rule says
// how many spots one move may advance:
// - EverySpot: every spot that scrubs (the meter once per spot);
// - OneSpot: only the first spot in order that scrubs;
// - FirstOverlapping: the first spot in order whose zone is hit is chosen on the overlap alone,
//   and then advances only if it scrubs (a clean first spot blocks the ones behind it).
//
// Every clip's new frame runs its frame actions at once, inside the move: a spot's report at its
// limit may end the task and release the tool. Each spot is therefore tested afresh, with the hit
// area looked up again, so that nothing is advanced for a tool that is no longer carried.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/handle.h"

namespace tmpl {

class CarriedTool;

struct Companion {
  std::string clip;  // path from the scope
  int limit = 0;     // advanced only below this frame; 0: up to its last frame
};

struct ScrubSpot {
  std::string zone;  // path from the scope of what the hit area must overlap
  std::string clip;  // path from the scope of the clip that advances; empty: the zone itself
  int limit = 0;     // the frame limit L; 0: no limit (up to its last frame, where it stays)
  std::vector<Companion> companions;
};

enum class SpotRule { EverySpot, OneSpot, FirstOverlapping };
// Which of spot and meter advances first for each spot.
enum class AdvanceOrder { SpotFirst, MeterFirst };

struct ScrubStep {
  std::vector<ScrubSpot> spots;
  SpotRule rule = SpotRule::EverySpot;
  AdvanceOrder order = AdvanceOrder::SpotFirst;
};

// Called after each spot's advance; returning false ends the move there (a task that the
// advance finished).
using AfterAdvance = std::function<bool(int spotIndex)>;

// One scrub move. `meter` is the progress meter (null: none). Returns how many spots advanced.
int scrubMove(const CarriedTool& tool, const rt::Container& scope, const ScrubStep& step,
              rt::Ref<rt::Clip> meter, const AfterAdvance& afterAdvance = {});

// Whether every spot's scrubbed clip shows `label` on its labelled frame: the clean check of a
// step with several spots.
bool allShowLabel(const rt::Container& scope, const ScrubStep& step, std::string_view label);

}  // namespace tmpl
