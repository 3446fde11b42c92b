// Prop clips: clips of a screen's art whose frames run actions of their own. A prop class is
// declared as a table of frame actions and registered under its class name:
//
//   classes.add("noodles_399copy2_221", props({{1, {stop}}, {8, {call(&GameRoot::giftsound)}}, {35, {stop}}}));
//   classes.add("dfsd_790", props({{1, {stop}}, {150, {stop, report(&KitchenLevel::funA8)}}}));
//
// A report calls a step of a level by name; it runs only while the root shows that level's label.
#pragma once

#include <cstdint>
#include <string_view>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/symbol.h"
#include "runtime/transition.h"
#include "template/level.h"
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
// The same for a child of the clip: a press on it lands on the child itself.
PropAction childrenOffOf(std::string child);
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

// The same `ms` later (a one-shot delay that ends with the module).
template <class Root>
PropAction callAfter(int64_t ms, void (Root::*step)()) {
  return [ms, step](PropClip& clip) {
    Root* r = clip.root<Root>();
    if (r == nullptr) return;
    r->screen().clock().delay(ms, [r, step] { (r->*step)(); }, rt::Ref<rt::DisplayObject>(*r));
  };
}

// Calls a step of a level, under the level's label guard.
template <class L>
PropAction report(void (L::*step)()) {
  return [step](PropClip& clip) {
    GameRoot* r = clip.root<GameRoot>();
    L* level = r ? r->level<L>() : nullptr;
    if (level != nullptr && level->showing()) (level->*step)();
  };
}

// The same `ms` later; the guard is applied when the delay fires.
template <class L>
PropAction reportAfter(int64_t ms, void (L::*step)()) {
  return [ms, step](PropClip& clip) {
    GameRoot* r = clip.root<GameRoot>();
    L* level = r ? r->level<L>() : nullptr;
    if (level == nullptr) return;
    r->screen().clock().delay(
        ms, [level, step] { if (level->showing()) (level->*step)(); }, rt::Ref<rt::DisplayObject>(*r));
  };
}

// Calls the step that the level of `label` defined under `name` (Level::defineStep), under the
// level's label guard. Every name a class reports to this way is remembered, so that a test can
// check that each level defines the steps its prop clips call.
PropAction reportByName(std::string label, std::string step);
struct NamedReport {
  std::string label, step;
};
const std::vector<NamedReport>& namedReports();

// Offers a child of the clip (hand cursor, its children off, hover grow), as a panel does for its
// own button when its frame shows.
PropAction offerChild(std::string child);
// A child of the clip grows under the pointer (the template's hover grow) without becoming a
// button: the level decides when it takes presses.
PropAction hoverGrowOn(std::string child);

// Sends the clip itself, its parent or a child of it to a frame (which runs that frame's
// actions at once).
PropAction toFrame(int frame);
PropAction parentToFrame(int frame);
PropAction childToFrame(std::string child, int frame);
// Hides the clip itself, or an object found by its instance path from the root timeline.
void hide(PropClip& clip);
PropAction hideOnRoot(std::string path);
// Stops one of the root's loop channels.
PropAction stopLoop(rt::Channel GameRoot::*channel);
// Starts a transition on an object found by its instance path from the root timeline.
PropAction transitionOnRoot(std::string path, rt::TransitionSpec spec);

// A progress meter: it stops on frame 1 and never plays; the level advances it frame by frame.
// Each tick frame plays the tick sound (only while the root shows `guard`, when one is given);
// on its last frame it stops and runs `atEnd`. A meter on its last frame stays there and runs
// nothing again.
struct MeterDef {
  std::vector<int> ticks;
  Player tick = Player::spray;
  std::string guard;              // a label; empty: the ticks sound on any screen
  std::vector<PropAction> atEnd;  // after the stop on the last frame
};
rt::ClipFactory meterClass(MeterDef def);

}  // namespace tmpl
