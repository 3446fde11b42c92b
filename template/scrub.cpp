/*
 * Turns one pointer move into frame advances. For each spot scrubMove tests the overlap, then the
 * frame limit, and only then moves the clips on, while the step's rule decides whether later spots
 * get a turn. The other two functions only read clip state, to tell when a step is done or which
 * target a tool has hit.
 */
#include "template/scrub.h"

#include "template/carried_tool.h"
#include "template/drop.h"

namespace tmpl {
namespace {

rt::Clip& scrubbedClip(const rt::Container& scope, const ScrubSpot& spot) {
  return scope.findClip(spot.clip.empty() ? spot.zone : spot.clip);
}

// With limit 30 a clip on frame 29 still moves to 30 and then stays. A missing clip never scrubs,
// even without a limit.
bool belowLimit(const rt::Clip& clip, int limit) {
  if (clip.isNull()) return false;
  return limit <= 0 || clip.currentFrame() < limit;
}

void advance(rt::Clip& clip, int limit) {
  if (belowLimit(clip, limit)) clip.nextFrame();
}

// The spot's clip, then (or first) the meter, then its companions. Each lookup is fresh: an
// action of an earlier advance may have replaced or removed what comes next.
void advanceSpot(const rt::Container& scope, const ScrubSpot& spot, AdvanceOrder order,
                 const rt::Ref<rt::Clip>& meter) {
  if (order == AdvanceOrder::MeterFirst) meter->nextFrame();
  scrubbedClip(scope, spot).nextFrame();
  if (order == AdvanceOrder::SpotFirst) meter->nextFrame();
  for (const Companion& c : spot.companions) advance(scope.findClip(c.clip), c.limit);
}

}  // namespace

// Say spot A is at its limit, B and C are below theirs, and the tool covers all three: EverySpot
// advances B and C and returns 2, OneSpot advances B and returns 1, FirstOverlapping stops at A
// and returns 0.
int scrubMove(const CarriedTool& tool, const rt::Container& scope, const ScrubStep& step,
              rt::Ref<rt::Clip> meter, const AfterAdvance& afterAdvance) {
  int advanced = 0;
  for (size_t i = 0; i < step.spots.size(); ++i) {
    const ScrubSpot& spot = step.spots[i];
    if (!tool.over(scope.find(spot.zone))) continue;
    const bool scrubs = belowLimit(scrubbedClip(scope, spot), spot.limit);
    if (!scrubs) {
      if (step.rule == SpotRule::FirstOverlapping) break;
      continue;
    }
    advanceSpot(scope, spot, step.order, meter);
    ++advanced;
    // The spot is already counted, so a move ended here still reports it.
    if (afterAdvance && !afterAdvance(static_cast<int>(i))) break;
    if (step.rule != SpotRule::EverySpot) break;
  }
  return advanced;
}

// True for a step without spots.
bool allShowLabel(const rt::Container& scope, const ScrubStep& step, std::string_view label) {
  for (const ScrubSpot& spot : step.spots) {
    if (!scrubbedClip(scope, spot).showsLabel(label)) return false;
  }
  return true;
}

// Gives the index of the first target in table order that is hit, or -1. A target counts only on
// exactly its armed frame, so one that has moved past it lets later targets be hit.
int firstArmedHit(const CarriedTool& tool, const rt::Container& scope, std::span<const DropTarget> targets) {
  for (size_t i = 0; i < targets.size(); ++i) {
    const DropTarget& t = targets[i];
    const rt::Clip& target = scope.findClip(t.target);
    if (target.isNull() || target.currentFrame() != t.armedFrame) continue;
    if (t.mustBeShown && !target.visible()) continue;
    if (tool.over(t.zone.empty() ? static_cast<const rt::DisplayObject&>(target) : scope.find(t.zone)))
      return static_cast<int>(i);
  }
  return -1;
}

}  // namespace tmpl
