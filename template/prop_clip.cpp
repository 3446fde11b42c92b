/*
 * Builds clips whose frames run lists of small actions. The factories keep their tables by value
 * and give every clip they make its own copy. Actions that need the game root look it up when they
 * run and do nothing without one, so they can be built before any game exists. Reports work in two
 * stages: the name is recorded when the action is built, the level is found when it runs.
 */
#include "template/prop_clip.h"

#include <algorithm>

#include "template/controls.h"

namespace tmpl {

PropClip::PropClip(std::shared_ptr<const rt::Library> library, const rt::Symbol& symbol,
                   const std::vector<FrameActions>& table)
    : rt::Clip(std::move(library), symbol) {
  for (const FrameActions& entry : table) {
    const int frame = entry.frame;
    setFrameAction(frame, [this, frame, run = entry.run] {
      for (const PropAction& action : run) {
        // An action may move the clip to another frame or end its life, and the rest of the list
        // is then dropped. After toFrame(5) on frame 1, later actions of frame 1 do not run.
        if (!alive() || currentFrame() != frame) return;
        action(*this);
      }
    });
  }
}

rt::ClipFactory props(std::vector<FrameActions> table) {
  return [table = std::move(table)](std::shared_ptr<const rt::Library> library, const rt::Symbol& symbol) {
    return rt::Owned<rt::Clip>(new PropClip(std::move(library), symbol, table));
  };
}

void stop(PropClip& clip) { clip.stop(); }

void childrenOff(PropClip& clip) { clip.setMouseChildren(false); }

PropAction childrenOffOf(std::string child) {
  return [child = std::move(child)](PropClip& clip) {
    if (rt::Container* c = clip.find(child).asContainer()) c->setMouseChildren(false);
  };
}

void buttonLook(PropClip& clip) {
  clip.setMouseChildren(false);
  clip.setButtonMode(true);
}

PropAction placeAtX(double x) {
  return [x](PropClip& clip) { clip.setX(x); };
}

PropAction whenShowing(std::string label, PropAction action) {
  // The label is tested at each run, not when the action is built.
  return [label = std::move(label), action = std::move(action)](PropClip& clip) {
    if (GameRoot* r = clip.root<GameRoot>(); r && r->showing(label)) action(clip);
  };
}

namespace {
std::vector<NamedReport>& reportRegistry() {
  // Created on first use, so reports built while other files' static tables initialise find it
  // ready.
  static std::vector<NamedReport> names;
  return names;
}
}  // namespace

PropAction reportByName(std::string label, std::string step) {
  std::vector<NamedReport>& names = reportRegistry();
  // Copies the strings, since both are moved into the action below. A pair used by several clips
  // is listed once.
  NamedReport named{label, step};
  if (std::find_if(names.begin(), names.end(), [&](const NamedReport& n) { return n.label == label && n.step == step; }) == names.end())
    names.push_back(named);
  return [label = std::move(label), step = std::move(step)](PropClip& clip) {
    GameRoot* r = clip.root<GameRoot>();
    if (Level* level = r ? r->levelOf(label) : nullptr) level->callStep(step);
  };
}

// The list grows as report actions are built, so it is complete only after the last table exists.
const std::vector<NamedReport>& namedReports() { return reportRegistry(); }

PropAction offerChild(std::string child) {
  return [child = std::move(child)](PropClip& clip) {
    if (GameRoot* r = clip.root<GameRoot>()) offerControl(*r, clip.find(child), {.frame = 0});
  };
}

PropAction hoverGrowOn(std::string child) {
  return [child = std::move(child)](PropClip& clip) {
    if (GameRoot* r = clip.root<GameRoot>()) clip.find(child).addListener(rt::EventType::RollOver, r, &GameRoot::itemOverFun);
  };
}

PropAction toFrame(int frame) {
  return [frame](PropClip& clip) { clip.gotoAndStop(frame); };
}

PropAction parentToFrame(int frame) {
  return [frame](PropClip& clip) {
    // A parent that is a plain container has no frames to go to and is left alone.
    if (rt::Container* parent = clip.parent(); parent && parent->asClip()) parent->asClip()->gotoAndStop(frame);
  };
}

PropAction childToFrame(std::string child, int frame) {
  return [child = std::move(child), frame](PropClip& clip) { clip.findClip(child).gotoAndStop(frame); };
}

void hide(PropClip& clip) { clip.setVisible(false); }

PropAction hideOnRoot(std::string path) {
  return [path = std::move(path)](PropClip& clip) {
    if (GameRoot* r = clip.root<GameRoot>()) r->find(path).setVisible(false);
  };
}

PropAction stopLoop(rt::Channel GameRoot::*channel) {
  return [channel](PropClip& clip) {
    if (GameRoot* r = clip.root<GameRoot>()) (r->*channel).stop();
  };
}

PropAction transitionOnRoot(std::string path, rt::TransitionSpec spec) {
  return [path = std::move(path), spec](PropClip& clip) {
    if (GameRoot* r = clip.root<GameRoot>()) r->screen().transitions().start(r->find(path), spec);
  };
}

rt::ClipFactory meterClass(MeterDef def) {
  return [def = std::move(def)](std::shared_ptr<const rt::Library> library, const rt::Symbol& symbol) {
    PropAction tick = [player = def.tick](PropClip& clip) {
      if (GameRoot* r = clip.root<GameRoot>()) r->playSound(player);
    };
    // The guard silences only the ticks; the end actions run whichever label is showing.
    if (!def.guard.empty()) tick = whenShowing(def.guard, tick);
    std::vector<FrameActions> table{{1, {stop}}};
    for (int frame : def.ticks) table.push_back({frame, {tick}});
    // Stopping comes first because an end action that moves the clip makes the frame check drop
    // whatever follows it.
    std::vector<PropAction> end{stop};
    end.insert(end.end(), def.atEnd.begin(), def.atEnd.end());
    // A tick on the last frame sounds before the end actions.
    if (table.back().frame == symbol.frames) {
      // Only the last entry is compared, so ticks must be in ascending order. With ticks 5 and 10
      // on a 10-frame symbol, frame 10 ticks, stops and runs the end actions; on 12 frames it only
      // ticks and frame 12 ends. A one-frame symbol without ticks runs its end actions on frame 1.
      table.back().run.insert(table.back().run.end(), end.begin(), end.end());
    } else if (symbol.frames > 1) {
      table.push_back({symbol.frames, end});
    }
    return rt::Owned<rt::Clip>(new PropClip(std::move(library), symbol, table));
  };
}

}  // namespace tmpl
