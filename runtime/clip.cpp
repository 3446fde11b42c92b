/*
 * Moves a clip through its timeline: a change sets the frame, brings the placed children in line,
 * lets new child clips run their first-frame actions, and then runs the frame's own actions, art
 * before code. Playing and the goto calls share this path in showFrame. Actions are free to change
 * the frame or destroy the clip, so both are checked again after them. Construction is split in
 * two: construct makes the children, and runFirstFrameActions must follow to run what they left
 * waiting.
 */
#include "runtime/clip.h"

#include <algorithm>
#include <cmath>

#include "runtime/stage.h"

namespace rt {
namespace {
// The name and label getters return references, so their empty answer needs an object that
// outlives the call.
const std::string kEmpty;

uint64_t currentTick() {
  Stage* s = Stage::currentOrNull();
  return s ? s->frameCount() : 0;
}

// The frame changes under way, each inside the actions of the one before.
int nestedFrameChanges = 0;

// Lowers the count on every way out of showFrame. The counter is shared by all clips, so a chain
// that hops between clips is bounded too.
struct FrameChangeScope {
  FrameChangeScope() { ++nestedFrameChanges; }
  ~FrameChangeScope() { --nestedFrameChanges; }
  FrameChangeScope(const FrameChangeScope&) = delete;
  FrameChangeScope& operator=(const FrameChangeScope&) = delete;
};
}  // namespace

Clip::Clip() = default;

Clip::Clip(std::shared_ptr<const Library> library, const Symbol& symbol)
    : library_(std::move(library)), symbol_(&symbol) {
  playing_ = symbol.frames > 1;
  // Slot i belongs to placement i for the life of the clip; syncing, tween lookup and child
  // ordering all index both lists together.
  placed_.resize(symbol.placements.size());
}

Clip::Clip(NullTag tag) : Container(tag) {}
Clip::~Clip() = default;

Clip& Clip::null() {
  static Clip n{NullTag{}};
  return n;
}

const std::string& Clip::symbolName() const { return symbol_ ? symbol_->name : kEmpty; }
const std::string& Clip::className() const { return symbol_ ? symbol_->className : kEmpty; }

int Clip::totalFrames() const {
  if (isNull()) return 0;
  return symbol_ ? std::max(1, symbol_->frames) : 1;
}

const std::string& Clip::currentLabel() const {
  return symbol_ ? symbol_->labelAt(frame_) : kEmpty;
}

int Clip::frameOf(std::string_view label) const {
  return symbol_ ? symbol_->frameOfLabel(label) : 0;
}

bool Clip::showsLabel(std::string_view label) const {
  const int f = frameOf(label);
  return f != 0 && f == currentFrame();
}

void Clip::play() {
  if (alive()) setPlaying(true);
}
void Clip::stop() { setPlaying(false); }

void Clip::gotoAndStop(int frame) {
  if (!alive() || frame < 1 || frame > totalFrames()) return;
  // Set before the frame is shown, so that a play() among that frame's actions has the last word.
  setPlaying(false);
  if (frame != frame_) showFrame(frame, true);
}
void Clip::gotoAndStop(std::string_view label) {
  if (const int f = frameOf(label)) gotoAndStop(f);
}
void Clip::gotoAndPlay(int frame) {
  if (!alive() || frame < 1 || frame > totalFrames()) return;
  setPlaying(true);
  // Stamped here as well because showFrame is skipped when the frame is already shown; without it
  // the clip could advance within the same tick.
  codeFrameTick_ = currentTick();
  if (frame != frame_) showFrame(frame, true);
}
void Clip::gotoAndPlay(std::string_view label) {
  if (const int f = frameOf(label)) gotoAndPlay(f);
}
void Clip::nextFrame() {
  // On the last frame this returns before setPlaying, so a playing clip keeps playing.
  if (!alive() || frame_ >= totalFrames()) return;
  setPlaying(false);
  showFrame(frame_ + 1, true);
}
void Clip::prevFrame() {
  if (!alive() || frame_ <= 1) return;
  setPlaying(false);
  showFrame(frame_ - 1, true);
}

void Clip::setFrameAction(int frame, FrameAction action) {
  if (isNull() || frame < 1 || frame > totalFrames()) return;
  // Grows only to the highest frame given an action; the gaps hold empty functions, which
  // runActions skips.
  if (codeActions_.size() < static_cast<size_t>(frame)) codeActions_.resize(frame);
  codeActions_[frame - 1] = std::move(action);
}

void Clip::tick(uint64_t tickNumber) {
  if (!alive() || !playing_ || codeFrameTick_ == tickNumber) return;
  const int total = totalFrames();
  if (total <= 1) return;
  // Set before the wrap is shown, so keyedRest already answers none while frame 1 is being built.
  // With 3 frames, the tick on frame 3 sets it and shows frame 1.
  if (frame_ == total) looped_ = true;
  showFrame(frame_ < total ? frame_ + 1 : 1, false);
}

void Clip::construct() {
  if (constructed_ || isNull()) return;
  constructed_ = true;
  freshChildren_.clear();
  syncChildren(freshChildren_);
}

void Clip::runFirstFrameActions() {
  if (!alive()) return;
  std::vector<Ref<Clip>> fresh;
  // Emptying the member first means a repeated or nested call cannot run the same children's
  // actions twice.
  fresh.swap(freshChildren_);
  for (const Ref<Clip>& c : fresh) {
    if (Clip* child = c.get()) child->runFirstFrameActions();
  }
  // A child's action may have sent this clip elsewhere, and that change has already run the
  // actions of its own frame.
  if (alive() && frame_ == 1) runActions(1);
}

void Clip::showFrame(int frame, bool byCode) {
  // Dropped before anything is touched, so frame and children still agree. The 64th nested change
  // runs; the 65th does not.
  if (nestedFrameChanges >= kMaxNestedFrameChanges) return;
  const FrameChangeScope nested;
  frame_ = frame;
  if (byCode) codeFrameTick_ = currentTick();
  std::vector<Ref<Clip>> fresh;
  syncChildren(fresh);
  for (const Ref<Clip>& c : fresh) {
    if (Clip* child = c.get()) child->runFirstFrameActions();
    if (!alive()) return;
  }
  // If a child's action moved the clip on, the inner change has done its own work and this frame's
  // actions no longer apply.
  if (frame_ == frame) runActions(frame);
}

namespace {

// Of the two keys of a tween that turns the child (and perhaps scales it), the one that draws it
// larger, when the frame lies strictly between them. On a key itself the child has that
// key's own form: a loop that comes round to the same key again changes nothing that would
// redraw it.
std::optional<Transform> largerFormKey(const Placement& p, int frame) {
  const auto [k0, k1] = p.tweenAt(frame);
  if (k0 == nullptr || k0->frame == frame) return std::nullopt;
  const Transform& a = k0->transform;
  const Transform& b = k1->transform;
  // Only turning: forms that a looping scale comes back to are rasterised once and copied
  // after, cheaper than resampling them on every frame.
  if (a.rotation == b.rotation) return std::nullopt;
  // Compares drawn area, with abs because a mirrored child has a negative scale: 1 x 1 against -2
  // x 1 picks the second.
  return std::abs(a.scaleX * a.scaleY) > std::abs(b.scaleX * b.scaleY) ? a : b;
}

}  // namespace

std::optional<Transform> Clip::keyedRest(const DisplayObject& child) const {
  if (!playing_ || looped_ || !symbol_ || !child.timelineOwnsTransform()) return std::nullopt;
  for (size_t i = 0; i < placed_.size(); ++i) {
    if (placed_[i].active && placed_[i].object.is(&child)) return largerFormKey(symbol_->placements[i], frame_);
  }
  return std::nullopt;
}

void Clip::setPlaying(bool playing) {
  if (playing == playing_) return;
  playing_ = playing;
  // Children that keys turn or scale here are drawn otherwise while the clip plays (keyedRest).
  for (size_t i = 0; symbol_ != nullptr && i < placed_.size(); ++i) {
    // One such child is enough, since the notice is given for the clip as a whole.
    if (placed_[i].active && largerFormKey(symbol_->placements[i], frame_)) {
      lookChanged();
      return;
    }
  }
}

// Works on differences, so a child keeps its identity while its span lasts. For a span of frames 3
// to 5, going from 2 to 3 places it, jumping from 3 to 5 only moves it if animated, and going to 6
// removes it.
void Clip::syncChildren(std::vector<Ref<Clip>>& fresh) {
  if (!symbol_) return;
  for (size_t i = 0; i < placed_.size() && alive(); ++i) {
    const Placement& p = symbol_->placements[i];
    Placed& slot = placed_[i];
    const bool inSpan = p.spans(frame_);
    if (slot.active && !inSpan) {
      slot.active = false;
      // Code may have moved the child into another container; it then stays there and only the
      // slot forgets it.
      if (DisplayObject* o = slot.object.get(); o && o->parent() == this) removeChild(*o);
      slot.object.reset();
    } else if (!slot.active && inSpan) {
      // Marked even if place makes nothing, so a missing symbol is not looked up again on each
      // frame, and a child that code removed stays away until its span is entered anew.
      slot.active = true;
      place(i, fresh);
    } else if (slot.active && p.animated()) {
      const Transform t = p.transformAt(frame_);
      slot.object->keyTransform(t.x, t.y, t.scaleX, t.scaleY, t.rotation, t.alpha, t.visible);
    }
  }
}

void Clip::place(size_t index, std::vector<Ref<Clip>>& fresh) {
  const Placement& p = symbol_->placements[index];
  const Symbol* s = library_ ? library_->symbol(p.symbol) : nullptr;
  if (s == nullptr) return;
  Owned<DisplayObject> child = library_->instantiate(*s);
  if (!child) return;
  // A named instance is addressable and pressable whatever it is drawn with: a named graphic
  // stands inside a one-frame clip of its own, which takes the name (and the presses).
  if (!p.name.empty() && child->asClip() == nullptr) {
    Owned<Clip> holder = rt::make<Clip>(library_, *s);
    holder->addChild(std::move(child));
    child = Owned<DisplayObject>(holder.release());
  }
  child->setName(p.name);
  const Transform t = p.transformAt(frame_);
  child->keyTransform(t.x, t.y, t.scaleX, t.scaleY, t.rotation, t.alpha, t.visible);
  DisplayObject& added = addChildAt(std::move(child), insertionIndexFor(index));
  placed_[index].object = Ref<DisplayObject>(added);
  // Only collected here: its actions wait until syncChildren has handled the remaining slots, so
  // they find their siblings in place.
  if (auto* c = dynamic_cast<Clip*>(&added)) fresh.emplace_back(*c);
}

// Keeps timeline children stacked in placement order: directly below the nearest later one on
// show, else directly above the nearest earlier one, else at the bottom. With placements 0 and 2
// at child indices 0 and 1, placement 1 goes in at 1 and pushes 2 up. Children that code added
// above the topmost timeline child stay above.
int Clip::insertionIndexFor(size_t placementIndex) const {
  auto indexOf = [this](size_t i) -> int {
    const DisplayObject* o = placed_[i].object.get();
    return (placed_[i].active && o && o->parent() == this) ? childIndex(*o) : -1;
  };
  for (size_t j = placementIndex + 1; j < placed_.size(); ++j) {
    if (const int at = indexOf(j); at >= 0) return at;
  }
  for (size_t j = placementIndex; j-- > 0;) {
    if (const int at = indexOf(j); at >= 0) return at + 1;
  }
  return 0;
}

void Clip::runActions(int frame) {
  if (symbol_) {
    for (const TimelineAction& a : symbol_->actions) {
      if (a.frame != frame) continue;
      runTimelineAction(a);
      // Once an action has moved or destroyed the clip, the frame's remaining actions, the code
      // action included, are abandoned.
      if (!alive() || frame_ != frame) return;
    }
  }
  if (static_cast<size_t>(frame) <= codeActions_.size() && codeActions_[frame - 1]) {
    // Copy: the action may replace itself or destroy this clip.
    FrameAction action = codeActions_[frame - 1];
    action();
  }
}

void Clip::runTimelineAction(const TimelineAction& a) {
  switch (a.op) {
    case TimelineOp::Stop:
      stop();
      break;
    case TimelineOp::Play:
      play();
      break;
    case TimelineOp::GotoAndStop:
      a.targetLabel.empty() ? gotoAndStop(a.targetFrame) : gotoAndStop(a.targetLabel);
      break;
    case TimelineOp::GotoAndPlay:
      a.targetLabel.empty() ? gotoAndPlay(a.targetFrame) : gotoAndPlay(a.targetLabel);
      break;
  }
}

}  // namespace rt
