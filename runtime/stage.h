// The screen: the root of the display tree and the one entry point for time and input.
//
// Pointer events: the target is the topmost visible, mouse-enabled object whose drawn shape is
// under the pointer, lifted to the outermost ancestor with mouseChildren off; hidden objects and
// empty frames take nothing, and a miss targets the stage. Events bubble target -> ancestors ->
// stage; the path and every listener list are fixed when dispatch starts, and listeners run in
// registration order. Mouse-out of the old target comes before roll-over of the new.
//
// A frame tick: playing clips advance in tree order (parents before children, bottom to top),
// then enter-frame listeners run, then tweens and transitions update.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/clip.h"
#include "runtime/clock.h"
#include "runtime/damage.h"
#include "runtime/display.h"
#include "runtime/random.h"
#include "runtime/services.h"
#include "runtime/transition.h"
#include "runtime/tween.h"

namespace rt {

class Stage : public Container {
 public:
  Stage(int width, int height, Services& services, uint64_t seed = 1);
  ~Stage() override;

  // The stage that runs now: the latest one made that still exists.
  static Stage& current();
  static Stage* currentOrNull();

  const char* kind() const override { return "stage"; }
  int width() const { return width_; }
  int height() const { return height_; }
  Services& services() { return services_; }
  Clock& clock() { return clock_; }
  Tweens& tweens() { return tweens_; }
  const Tweens& tweens() const { return tweens_; }
  Transitions& transitions() { return transitions_; }
  const Transitions& transitions() const { return transitions_; }
  Random& random() { return random_; }

  // Time.
  int64_t now() const { return clock_.now(); }
  uint64_t frameCount() const { return clock_.frames(); }
  void advance(int64_t ms);
  void advanceTo(int64_t t);
  void runFrames(int n);  // up to and including the n-th next frame tick
  // When time next changes anything: the next frame tick while a clip plays or a tween,
  // transition or frame listener runs, else the next delay or timer; INT64_MAX when nothing
  // waits. Until then a backend may sleep: the frame ticks in between change nothing.
  int64_t nextChangeTime() const;

  // Input, in screen pixels. A press or release somewhere else than the last move first moves
  // the pointer there.
  void pointerMove(Point p);
  void pointerDown(Point p);
  void pointerUp(Point p);
  void keyDown(Key key);
  Point pointer() const { return pointer_; }
  bool isPointerDown() const { return down_; }
  // What a press at `p` would target (the stage itself for a miss).
  DisplayObject& targetAt(Point p);

  // Pointer look.
  bool systemPointerShown() const { return pointerShown_; }
  void showSystemPointer() { pointerShown_ = true; }
  void hideSystemPointer() { pointerShown_ = false; }
  // Whether the hand cursor shows: the object under the pointer, or one it lies in, is in
  // button mode.
  bool handCursor() const;

  // Dragging: the object's origin follows the pointer in its parent's coordinates; positions
  // update before move events are dispatched. One object at a time.
  void startDrag(DisplayObject& object);
  void stopDrag();
  DisplayObject* dragged() const { return drag_.get(); }

  // Application-wide listeners.
  void addKeyListener(HandlerKey key, std::function<void(Key)> fn, Ref<DisplayObject> owner = {});
  void removeKeyListener(HandlerKey key);
  void addFrameListener(HandlerKey key, std::function<void()> fn, Ref<DisplayObject> owner = {});
  void removeFrameListener(HandlerKey key);

  // Redrawing: the screen areas whose drawing changed since the last call (runtime/damage.h), in
  // whole pixels within the screen. A backend that keeps what it drew redraws only these.
  std::vector<PixelRect> takeDamage();
  // Adds screen bounds that must be drawn again (what a removed object drew).
  void addDamage(const Rect& bounds) { damage_.add(bounds); }

  // Dispatches one event to `target` and, when it bubbles, its ancestors.
  void dispatch(DisplayObject& target, EventType type, bool bubbles);

 private:
  template <class Fn>
  struct AppListener {
    HandlerKey key;
    Fn fn;
    Ref<DisplayObject> owner;
    bool owned;
  };
  class Entry;  // marks an outermost call, which collects garbage when it returns

  void frameTick();
  DisplayObject* findTarget(Container& c, Point local);
  void collectPlaying(Container& c, std::vector<Ref<Clip>>& out);
  static bool anyPlaying(const Container& c);
  void updateHover(DisplayObject& target);
  void moveTo(Point p);

  int width_, height_;
  Services& services_;
  Clock clock_;
  Tweens tweens_;
  Transitions transitions_;
  Random random_;
  Damage damage_;
  Stage* previous_;
  int depth_ = 0;

  Point pointer_{-1, -1};
  bool down_ = false;
  bool pointerShown_ = true;
  Ref<DisplayObject> hover_;
  Ref<DisplayObject> pressed_;
  Ref<DisplayObject> drag_;
  std::vector<std::shared_ptr<AppListener<std::function<void(Key)>>>> keyListeners_;
  std::vector<std::shared_ptr<AppListener<std::function<void()>>>> frameListeners_;
};

}  // namespace rt
