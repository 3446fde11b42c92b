// Clips: timelines of numbered frames from 1, with labels, children placed by frame span, art
// timeline actions and code frame actions.
//
// Rules every game relies on:
// - A frame's actions run every time the frame is shown, whether by playing or by a goto /
//   next-frame / play-from; in the second case at once, before that call returns.
// - The children of a newly shown frame exist and have run their own frame-1 actions before
//   the parent's action runs. Going to the frame already shown re-runs nothing.
// - Next-frame on the last frame does nothing; playing past the last frame wraps to frame 1.
// - A multi-frame clip plays from its creation unless its art or its class stops it; play-from
//   shows its frame at once and advances at the next tick.
// - An action may destroy the clip that runs it, or its parent: the clip then does nothing more.
// - Frame changes made while an earlier change still runs its actions nest; a chain deeper than
//   kMaxNestedFrameChanges is taken for actions that can never rest (frame 1 goes to 2, frame 2
//   back to 1), and the deeper change is dropped.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display.h"
#include "runtime/symbol.h"

namespace rt {

class Clip : public Container {
 public:
  using FrameAction = std::function<void()>;
  static constexpr int kMaxNestedFrameChanges = 64;

  // A one-frame empty clip made by code.
  Clip();
  // A clip of a library symbol; the library makes these (Library::create).
  Clip(std::shared_ptr<const Library> library, const Symbol& symbol);
  ~Clip() override;
  static Clip& null();

  const char* kind() const override { return "clip"; }
  Clip* asClip() override { return this; }
  const std::string& symbolName() const override;
  const std::string& className() const override;
  const Symbol* symbol() const { return symbol_; }
  const Library* library() const { return library_.get(); }

  int currentFrame() const { return isNull() ? 0 : frame_; }
  int totalFrames() const;
  const std::string& currentLabel() const;
  bool isPlaying() const { return playing_; }
  // Frame of a label of this clip's timeline, 0 when it has none.
  int frameOf(std::string_view label) const;
  // Whether the clip shows the labelled frame itself (not a later frame that still carries the
  // label as its current one).
  bool showsLabel(std::string_view label) const;

  void play();
  void stop();
  // Frames out of range and unknown labels do nothing.
  void gotoAndStop(int frame);
  void gotoAndStop(std::string_view label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(std::string_view label);
  void nextFrame();
  void prevFrame();

  // The code action of a frame (one per frame; a new one replaces the old). It runs after the
  // art's action of the same frame.
  void setFrameAction(int frame, FrameAction action);

  // The keyed look that a child of this playing clip is turning between (scaling too, perhaps):
  // of the two keys around the current frame, the one that draws it larger. None when the clip
  // stands still or has looped, the child's keys do not turn it there, or code has taken its
  // transform over.
  std::optional<Transform> keyedRest(const DisplayObject& child) const;

  // Advances a playing clip by one frame; the stage calls it once per tick.
  void tick(uint64_t tickNumber);
  // The tick number at which code last set the frame (such a clip waits for the next tick).
  uint64_t lastCodeFrameChange() const { return codeFrameTick_; }

  // Builds frame 1 (children made, no actions run). The library calls it.
  void construct();
  // Runs the pending frame-1 actions of this clip's fresh children and then its own.
  void runFirstFrameActions();

 protected:
  explicit Clip(NullTag tag);

 private:
  struct Placed {
    Ref<DisplayObject> object;
    bool active = false;
  };

  void setPlaying(bool playing);
  void showFrame(int frame, bool byCode);
  // Brings the children in line with the current frame; fresh clips go to `fresh`.
  void syncChildren(std::vector<Ref<Clip>>& fresh);
  void place(size_t index, std::vector<Ref<Clip>>& fresh);
  void runActions(int frame);
  void runTimelineAction(const TimelineAction& action);
  int insertionIndexFor(size_t placementIndex) const;

  std::shared_ptr<const Library> library_;
  const Symbol* symbol_ = nullptr;
  int frame_ = 1;
  bool playing_ = false;
  // Played past its last frame at least once: its children's keyed forms come round again, and
  // once rasterised they are copied, cheaper than being resampled from a key on every frame.
  bool looped_ = false;
  bool constructed_ = false;
  uint64_t codeFrameTick_ = 0;
  std::vector<Placed> placed_;
  std::vector<Ref<Clip>> freshChildren_;  // made at construction, waiting for their actions
  std::vector<FrameAction> codeActions_;  // index frame - 1
};

}  // namespace rt
