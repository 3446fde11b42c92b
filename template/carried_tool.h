// The carried tool: the one clip per level screen that follows the pointer and shows by its frame
// which tool or item the child holds. Frame 1 is empty; every other frame shows one tool or item
// and holds the hit-area child that every bin, drop and scrub test uses.
//
//   CarriedTool tool(root, {.clip = "dragMc", .hitArea = "hitMc", .parkX = 1200});
//   tool.take(11);          // system pointer hidden, frame 11, origin locked on the pointer
//   if (tool.over(zone)) tool.release();   // frame 1, parked at x 1200, pointer shown
//
// The clip is looked up by name on every use, so a screen that makes it anew is always served.
#pragma once

#include <optional>

#include "runtime/clip.h"

namespace tmpl {

class GameRoot;

struct CarriedToolDef {
  const char* clip = "dragMc";   // instance path from the root timeline
  const char* hitArea = "hitMc"; // its child that the hit tests use
  // Where a release parks it (x); none: it stays where it was let go.
  std::optional<double> parkX = 1200;
  // A take also makes the clip visible (where a rule may have hidden it).
  bool showOnTake = false;
  // While carried it takes no pointer events, so that a press goes to what lies under it: the
  // sound toggles can be switched with a tool in hand.
  bool passesPresses = false;
};

class CarriedTool {
 public:
  CarriedTool(GameRoot& root, CarriedToolDef def = {});
  const CarriedToolDef& def() const { return def_; }

  rt::Clip& clip() const;
  // The hit area of the frame shown; the null object on the empty frame.
  rt::Clip& hitArea() const;
  int frame() const { return clip().currentFrame(); }
  bool carries(int frame) const { return !clip().isNull() && clip().currentFrame() == frame; }
  bool carriesOneOf(int first, int last) const { return frame() >= first && frame() <= last; }
  bool empty() const { return frame() <= 1; }

  // Takes the tool or item of `frame`: the system pointer is hidden and the clip follows the
  // pointer with its origin on it. A re-arm after a report is the same call.
  void take(int frame);
  // Follows the pointer on the frame it shows (for a take whose frame was set before).
  void follow();
  // Lets go: the system pointer shows, the clip stops following, shows frame 1 and is parked.
  void release();
  // The same, parked at `x` whatever the definition says.
  void releaseAt(double x);

  // Whether the hit area's bounding box overlaps the zone's; false when either is missing or
  // nothing is carried.
  bool over(const rt::DisplayObject& zone) const;

 private:
  GameRoot& root_;
  CarriedToolDef def_;
};

}  // namespace tmpl
