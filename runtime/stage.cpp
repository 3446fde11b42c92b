/*
 * Runs the display tree: it moves the clock, ticks clips and listeners on each frame, and turns
 * pointer and key input into events. Pointer input goes from the hit test through hover changes to
 * dispatch. Handlers may destroy objects at any step, so targets are kept as Refs across calls,
 * and an Entry around each outer call holds back deletion until it returns.
 */
#include "runtime/stage.h"

#include <algorithm>
#include <limits>

namespace rt {
namespace {
Stage* currentStage = nullptr;

template <class List>
auto snapshot(List& list) {
  // Callers still test the owner before each call, since an earlier listener in the same round may
  // destroy it. A listener removed during the round still runs in it.
  std::erase_if(list, [](const auto& l) { return l->owned && !l->owner; });
  return list;  // copies of the shared entries: later changes do not touch this call
}
}  // namespace

// Counts nested runtime calls. A handler that calls pointerMove during pointerUp takes depth_ from
// 1 to 2 and back; only the return to 0 deletes retired objects, which code further up the stack
// may still be using.
class Stage::Entry {
 public:
  explicit Entry(Stage& s) : s_(s) { ++s_.depth_; }
  ~Entry() {
    if (--s_.depth_ == 0) collectGarbage();
  }
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;

 private:
  Stage& s_;
};

const char* keyName(Key key) {
  switch (key) {
    case Key::Back: return "back";
    case Key::Menu: return "menu";
    case Key::Search: return "search";
    case Key::Other: return "other";
  }
  return "other";
}

const char* eventName(EventType type) {
  switch (type) {
    case EventType::Press: return "press";
    case EventType::Release: return "release";
    case EventType::Move: return "move";
    case EventType::Click: return "click";
    case EventType::RollOver: return "rollOver";
    case EventType::RollOut: return "rollOut";
    case EventType::MouseOver: return "mouseOver";
    case EventType::MouseOut: return "mouseOut";
  }
  return "";
}

const std::string& PointerEvent::targetName() const { return target->name(); }

Stage::Stage(int width, int height, Services& services, uint64_t seed)
    : width_(width),
      height_(height),
      services_(services),
      tweens_(clock_),
      transitions_(clock_, Rect::xywh(0, 0, width, height)),
      random_(seed),
      damage_(PixelRect{0, 0, width, height}),
      previous_(currentStage) {
  // previous_ was set before this line, so stages destroyed in reverse order of creation each
  // bring back the one before.
  currentStage = this;
}

Stage::~Stage() {
  // Children go while the stage can still answer them.
  while (numChildren() > 0) removeChild(childAt(numChildren() - 1));
  // Deletion comes before the current stage changes, so destructors that ask for it still find the
  // same one.
  collectGarbage();
  if (currentStage == this) currentStage = previous_;
}

// Needs a stage to exist; code that may run without one uses currentOrNull.
Stage& Stage::current() { return *currentStage; }
Stage* Stage::currentOrNull() { return currentStage; }

// ---- time ----

void Stage::advanceTo(int64_t t) {
  Entry entry(*this);
  clock_.advanceTo(t, [this] { frameTick(); });
}

void Stage::advance(int64_t ms) { advanceTo(now() + std::max<int64_t>(ms, 0)); }

void Stage::runFrames(int n) {
  for (int i = 0; i < n; ++i) advanceTo(clock_.nextFrameTime());
}

void Stage::collectPlaying(Container& c, std::vector<Ref<Clip>>& out) {
  for (int i = 0; i < c.numChildren(); ++i) {
    Container* container = c.childAt(i).asContainer();
    if (container == nullptr) continue;
    if (Clip* clip = container->asClip(); clip && clip->isPlaying()) out.emplace_back(*clip);
    collectPlaying(*container, out);
  }
}

bool Stage::anyPlaying(const Container& c) {
  for (int i = 0; i < c.numChildren(); ++i) {
    Container* container = c.childAt(i).asContainer();
    if (container == nullptr) continue;
    // A playing clip with one frame has nothing new to show, so it does not count, but its
    // children are still searched.
    if (const Clip* clip = container->asClip(); clip && clip->isPlaying() && clip->totalFrames() > 1) {
      return true;
    }
    if (anyPlaying(*container)) return true;
  }
  return false;
}

// Live frame listeners, tweens, transitions and playing clips can change something on each frame,
// so with any of them the answer is the next frame. Otherwise nothing happens before the clock's
// next due event.
int64_t Stage::nextChangeTime() const {
  const bool listening = std::any_of(frameListeners_.begin(), frameListeners_.end(),
                                     [](const auto& l) { return !l->owned || l->owner; });
  if (listening || tweens_.count() > 0 || transitions_.count() > 0 || anyPlaying(*this)) {
    return clock_.nextFrameTime();
  }
  return clock_.nextDue();
}

void Stage::frameTick() {
  const uint64_t tick = frameCount();
  std::vector<Ref<Clip>> playing;
  // The list is complete before the first tick, so a clip that starts playing during the loop is
  // not ticked by it until the next frame. The Refs let a tick destroy clips further down the
  // list.
  collectPlaying(*this, playing);
  for (const Ref<Clip>& c : playing) {
    if (Clip* clip = c.get()) clip->tick(tick);
  }
  for (const auto& l : snapshot(frameListeners_)) {
    if (!l->owned || l->owner) l->fn();
  }
  tweens_.update();
  transitions_.update();
}

std::vector<PixelRect> Stage::takeDamage() {
  detail::collectDamage(*this, damage_);
  return damage_.take();
}

// ---- input ----

// Depth-first from the top; a container with mouseChildren off answers for its subtree.
DisplayObject* Stage::findTarget(Container& c, Point local) {
  for (int i = c.numChildren() - 1; i >= 0; --i) {
    DisplayObject& child = c.childAt(i);
    if (!child.visible()) continue;
    const Point inChild = child.fromParent(local);
    if (Container* cc = child.asContainer()) {
      if (!cc->cullingBounds().contains(inChild)) continue;
      if (!cc->mouseChildren()) {
        if (cc->mouseEnabled() && cc->coversLocalPoint(inChild)) return cc;
        continue;
      }
      if (DisplayObject* t = findTarget(*cc, inChild)) return t;
    } else if (c.mouseEnabled() && child.coversLocalPoint(inChild)) {
      // A plain child is not a target itself: the container holding it is. If that container has
      // mouseEnabled off, the search goes on to the siblings below.
      return &c;
    }
  }
  return nullptr;
}

DisplayObject& Stage::targetAt(Point p) {
  DisplayObject* t = findTarget(*this, fromParent(p));
  // Where nothing is hit the stage itself is the target, so callers need no null test.
  return t ? *t : static_cast<DisplayObject&>(*this);
}

void Stage::dispatch(DisplayObject& target, EventType type, bool bubbles) {
  struct Call {
    Ref<DisplayObject> node;
    std::shared_ptr<const Listener> listener;
  };
  // The path from the target up, with its matching listeners, is gathered before any handler runs.
  // Handlers may then move objects or edit listener lists without changing who is called; only a
  // destroyed node or owner drops out.
  std::vector<Call> calls;
  for (DisplayObject* node = &target; node != nullptr; node = node->parent()) {
    if (const ListenerList* list = node->listeners()) {
      for (const auto& l : *list) {
        if (l->type == type) calls.push_back({Ref<DisplayObject>(*node), l});
      }
    }
    if (!bubbles) break;
  }
  PointerEvent e{type, Ref<DisplayObject>(target), {}, pointer_};
  for (const Call& c : calls) {
    if (!c.node || (c.listener->owned && !c.listener->owner)) continue;
    e.currentTarget = c.node;
    c.listener->handler(e);
  }
}

// Moving from A to B inside the same box sends MouseOut and RollOut to A, then MouseOver and
// RollOver to B. The box is in both chains, so it gets no roll event of its own, though the
// bubbling MouseOut and MouseOver pass through it.
void Stage::updateHover(DisplayObject& target) {
  DisplayObject* old = hover_.get();
  if (old == &target) return;
  auto chain = [this](DisplayObject* o) {
    std::vector<DisplayObject*> out;
    for (; o != nullptr && o != this; o = o->parent()) out.push_back(o);
    return out;  // innermost first, the stage left out
  };
  const std::vector<DisplayObject*> oldChain = chain(old);
  const std::vector<Ref<DisplayObject>> newChain = [&] {
    std::vector<Ref<DisplayObject>> refs;
    for (DisplayObject* o : chain(&target)) refs.emplace_back(*o);
    return refs;
  }();
  hover_ = Ref<DisplayObject>(target);
  auto inNew = [&](const DisplayObject* o) {
    return std::any_of(newChain.begin(), newChain.end(), [&](const auto& r) { return r.is(o); });
  };
  // Taken as Refs before the first dispatch, because a MouseOut handler may destroy objects in the
  // old chain.
  std::vector<Ref<DisplayObject>> rollOuts;
  for (DisplayObject* o : oldChain) {
    if (!inNew(o)) rollOuts.emplace_back(*o);
  }
  if (old != nullptr && old != this) dispatch(*old, EventType::MouseOut, true);
  for (const auto& r : rollOuts) {
    if (DisplayObject* o = r.get()) dispatch(*o, EventType::RollOut, false);
  }
  // Read again from hover_, since the handlers above may have destroyed the target.
  if (DisplayObject* t = hover_.get(); t && t != this) dispatch(*t, EventType::MouseOver, true);
  // RollOver goes from the outermost object inwards, the reverse of RollOut.
  for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
    DisplayObject* o = it->get();
    if (o == nullptr) continue;
    if (std::find(oldChain.begin(), oldChain.end(), o) == oldChain.end()) {
      dispatch(*o, EventType::RollOver, false);
    }
  }
}

void Stage::moveTo(Point p) {
  // Set first because dispatch copies pointer_ into the event. The dragged object moves next, so
  // that the hit test below sees it in its new place.
  pointer_ = p;
  if (DisplayObject* d = drag_.get()) {
    if (Container* parent = d->parent()) {
      const Point local = parent->globalToLocal(p);
      d->setPosition(local.x, local.y);
    } else {
      d->setPosition(p.x, p.y);
    }
  }
  DisplayObject& target = targetAt(p);
  updateHover(target);
  // A hover handler may have retired the target; the caller's Entry keeps its memory valid for
  // this test.
  if (target.alive()) dispatch(target, EventType::Move, true);
}

void Stage::pointerMove(Point p) {
  Entry entry(*this);
  moveTo(p);
}

void Stage::pointerDown(Point p) {
  Entry entry(*this);
  // A press at a new position first acts as a move, so hover is up to date before Press. At an
  // unchanged position no Move is sent.
  if (p.x != pointer_.x || p.y != pointer_.y) moveTo(p);
  down_ = true;
  DisplayObject& target = targetAt(p);
  pressed_ = Ref<DisplayObject>(target);
  dispatch(target, EventType::Press, true);
}

void Stage::pointerUp(Point p) {
  Entry entry(*this);
  if (p.x != pointer_.x || p.y != pointer_.y) moveTo(p);
  down_ = false;
  DisplayObject& target = targetAt(p);
  // A click needs press and release on the same object. This is settled before the Release
  // handlers run, and if they destroy the target, keep is null and no Click follows.
  const bool click = pressed_.is(&target);
  pressed_.reset();
  Ref<DisplayObject> keep(target);
  dispatch(target, EventType::Release, true);
  if (click && keep) dispatch(*keep, EventType::Click, true);
}

void Stage::keyDown(Key key) {
  Entry entry(*this);
  for (const auto& l : snapshot(keyListeners_)) {
    if (!l->owned || l->owner) l->fn(key);
  }
}

bool Stage::handCursor() const {
  // Over a button-mode object or anything inside it, as children expect of a button.
  for (const DisplayObject* o = hover_.get(); o != nullptr && o != this; o = o->parent()) {
    // hover_ changes only with pointer moves, so it may hold an object hidden since then.
    if (!o->visible()) return false;
    if (o->buttonMode()) return true;
  }
  return false;
}

void Stage::startDrag(DisplayObject& object) {
  if (!object.alive()) return;
  drag_ = Ref<DisplayObject>(object);
  // The object's origin jumps to the pointer at once, with no grab offset; without a parent it
  // stays put until the next move.
  if (Container* parent = object.parent()) {
    const Point local = parent->globalToLocal(pointer_);
    object.setPosition(local.x, local.y);
  }
}

void Stage::stopDrag() { drag_.reset(); }

void Stage::addKeyListener(HandlerKey key, std::function<void(Key)> fn, Ref<DisplayObject> owner) {
  if (std::any_of(keyListeners_.begin(), keyListeners_.end(), [&](const auto& l) { return l->key == key; })) return;
  // Remembers that there was an owner: a Ref that was empty from the start and one whose object is
  // gone both test false, yet only the second ends the listener.
  const bool owned = static_cast<bool>(owner);
  keyListeners_.push_back(std::make_shared<AppListener<std::function<void(Key)>>>(
      AppListener<std::function<void(Key)>>{key, std::move(fn), owner, owned}));
}
void Stage::removeKeyListener(HandlerKey key) {
  std::erase_if(keyListeners_, [&](const auto& l) { return l->key == key; });
}
// As with keys, adding a key already listed does nothing, so the first function and owner stay.
void Stage::addFrameListener(HandlerKey key, std::function<void()> fn, Ref<DisplayObject> owner) {
  if (std::any_of(frameListeners_.begin(), frameListeners_.end(), [&](const auto& l) { return l->key == key; })) return;
  const bool owned = static_cast<bool>(owner);
  frameListeners_.push_back(std::make_shared<AppListener<std::function<void()>>>(
      AppListener<std::function<void()>>{key, std::move(fn), owner, owned}));
}
void Stage::removeFrameListener(HandlerKey key) {
  std::erase_if(frameListeners_, [&](const auto& l) { return l->key == key; });
}

}  // namespace rt
