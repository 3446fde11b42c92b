// Prop clips: clips of a screen's art whose frames run actions of their own. A prop class is
// declared as a table of frame actions and registered under its class name:
//
//   classes.add("noodles_399copy2_221", props({{1, {stop}}, {8, {call(&GameRoot::giftsound)}}, {35, {stop}}}));
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/symbol.h"
#include "template/root_timeline.h"

namespace tmpl {

class PropClip;
using PropAction = std::function<void(PropClip&)>;

struct FrameActions {
  int frame;
  std::vector<PropAction> run;  // in order; the rest is skipped once the clip left the frame
};

class PropClip : public rt::Clip {
 public:
  PropClip(std::shared_ptr<const rt::Library> library, const rt::Symbol& symbol, const std::vector<FrameActions>& table);

  // The module's root timeline, when this clip stands in one of the given type.
  template <class Root = GameRoot>
  Root* root() const {
    return dynamic_cast<Root*>(rootClip());
  }
};

// Makes the factory of a prop class from its frame-action table.
rt::ClipFactory props(std::vector<FrameActions> table);

// Common actions.
void stop(PropClip& clip);
// Children stop taking pointer events, so that a press lands on the clip itself.
void childrenOff(PropClip& clip);
// The clip becomes a button: hand cursor on, children's pointer events off.
void buttonLook(PropClip& clip);
PropAction placeAtX(double x);
// Runs `action` only while the root timeline shows `label`.
PropAction whenShowing(std::string label, PropAction action);

// Calls a step or sound player of the module's root timeline, if the clip stands in one.
template <class Root>
PropAction call(void (Root::*step)()) {
  return [step](PropClip& clip) {
    if (Root* r = clip.root<Root>()) (r->*step)();
  };
}

}  // namespace tmpl
