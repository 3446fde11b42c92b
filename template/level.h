// A level: one labelled screen of a game's root timeline, its steps, its pointer handlers and
// its tables. A game's root owns one Level per level frame and runs its entry when the frame's
// set-up script has done the screen-entry pattern (stop, wipe, level music).
//
// What every level can rely on here:
// - `after(ms, &MyLevel::step)`: a one-shot delay whose step runs only while the root still shows
//   the level's label (the label guard), so a late delay after the level was left changes nothing.
// - `listen(...)`: screen-wide (or root) pointer handlers that end with the module, and that the
//   level's exit removes again with `unlisten(...)`; `listenPointer(...)` puts on a level's press,
//   release and move handlers at once, and `unlistenPointer()` takes them all off again.
// - `Latch`: an end check that acts once per task; a level resets its latches on entry.
// - `whenReady(...)`: a check that waits for a clip to come to rest is retried until it holds.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "runtime/clip.h"
#include "runtime/event.h"
#include "runtime/stage.h"

namespace tmpl {

class GameRoot;

// Acts once until it is reset: the completion of a task that two reports or two checks may both
// find complete.
class Latch {
 public:
  // True the first time only.
  bool once() {
    if (closed_) return false;
    closed_ = true;
    return true;
  }
  bool closed() const { return closed_; }
  void reset() { closed_ = false; }

 private:
  bool closed_ = false;
};

class Level {
 public:
  Level(GameRoot& root, std::string label);
  virtual ~Level();
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  GameRoot& root() const { return root_; }
  const std::string& label() const { return label_; }
  // The label guard: the root timeline still shows this level's screen.
  bool showing() const;

  // The level's own entry, run by the level frame's set-up script after the screen-entry
  // pattern.
  virtual void enter() = 0;

  // Runs the step this level defined under `name`, under the label guard; false when it has none.
  // Prop clips whose code lives apart from the level (a family of meters or timers that several
  // levels share) reach its steps this way.
  bool callStep(std::string_view name);
  bool definesStep(std::string_view name) const { return steps_.count(name) != 0; }

 protected:
  rt::Stage& screen() const { return rt::Stage::current(); }
  // Lookups by dotted instance path from the root timeline; the null object when nothing matches.
  rt::Clip& clip(std::string_view path) const;
  rt::DisplayObject& object(std::string_view path) const;

  // One-shot delays that end with the module and apply the label guard when they fire.
  void after(int64_t ms, std::function<void()> step);
  template <class L>
  void after(int64_t ms, void (L::*step)()) {
    L* self = static_cast<L*>(this);
    after(ms, [self, step] { (self->*step)(); });
  }
  // Runs `then` as soon as `ready` holds: at once when it already does, otherwise tested again
  // every `retryMs` while the level shows. A check that waits for an animation to come to rest
  // can therefore never stall the level, whatever the frame rate.
  void whenReady(std::function<bool()> ready, int64_t retryMs, std::function<void()> then);

  // Makes a step callable by name (see callStep).
  template <class L>
  void defineStep(std::string name, void (L::*step)()) {
    L* self = static_cast<L*>(this);
    steps_[std::move(name)] = [self, step] { (self->*step)(); };
  }

  // Pointer handlers of the level, on the screen or on the root timeline. They end with the
  // module; the same (event, handler) added twice is added once.
  template <class C, class D, class M>
  void listen(rt::DisplayObject& on, rt::EventType type, C* self, M D::*method) {
    D* base = self;  // the handler may come from a base class, like a game engine's
    on.addListener(type, rt::HandlerKey::of(base, method), rt::bindHandler(base, method), owner());
  }
  template <class C, class D, class M>
  void unlisten(rt::DisplayObject& on, rt::EventType type, C* self, M D::*method) {
    const D* base = self;
    on.removeListener(type, rt::HandlerKey::of(base, method));
  }
  // The level's three pointer handlers -- press, release, move -- on `on` (the screen or the root
  // timeline), from its entry until its exit calls unlistenPointer().
  template <class DC, class D, class UC, class U, class MC, class M>
  void listenPointer(rt::DisplayObject& on, D DC::*down, U UC::*up, M MC::*move) {
    DC* downSelf = static_cast<DC*>(this);
    UC* upSelf = static_cast<UC*>(this);
    MC* moveSelf = static_cast<MC*>(this);
    listen(on, rt::EventType::Press, downSelf, down);
    listen(on, rt::EventType::Release, upSelf, up);
    listen(on, rt::EventType::Move, moveSelf, move);
    unlistenPointer_ = [this, &on, downSelf, upSelf, moveSelf, down, up, move] {
      unlisten(on, rt::EventType::Press, downSelf, down);
      unlisten(on, rt::EventType::Release, upSelf, up);
      unlisten(on, rt::EventType::Move, moveSelf, move);
    };
  }
  // Takes off the handlers that listenPointer put on; nothing when there are none.
  void unlistenPointer() {
    if (unlistenPointer_) unlistenPointer_();
  }

 private:
  rt::Ref<rt::DisplayObject> owner() const;

  GameRoot& root_;
  std::string label_;
  std::map<std::string, std::function<void()>, std::less<>> steps_;
  std::function<void()> unlistenPointer_;
};

}  // namespace tmpl
