// Library symbols: what a clip's timeline holds -- frames, labels, child placements by frame
// span with keyed properties, art timeline actions, and the prop-clip class bound to it -- and
// the library that makes display objects from them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display.h"
#include "runtime/sound.h"

namespace rt {

class Clip;
class Library;

// What a library's timelines may ask at most, far beyond any real art: a library past one of
// them is refused by check() rather than left to take the app's stack or memory.
inline constexpr int kMaxFrames = 100000;       // frames of one timeline
inline constexpr int kMaxClipNesting = 64;      // clips inside clips, the outermost counted
inline constexpr int64_t kMaxObjectsAtOnce = 200000;  // what one symbol shows on one frame, with
                                                     // its children's children

// A library's largest figures, to set against those limits.
struct LibraryFigures {
  int frames = 0;              // the longest timeline
  int nesting = 0;             // the deepest chain of clips inside clips
  int64_t objectsAtOnce = 0;   // the most display objects that one symbol makes on one frame
};

// The keyed look of a placed child.
struct Transform {
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
};

struct Keyframe {
  int frame = 1;
  Transform transform;
  bool tweenToNext = true;  // interpolate linearly to the next key, else hold
};

// One child on a span of its parent's frames. Entering the span makes the child anew, staying
// inside keeps it, leaving destroys it.
struct Placement {
  std::string symbol;  // library symbol to make
  std::string name;    // instance name, "" for none
  int from = 1, to = 1;
  std::vector<Keyframe> keys;  // sorted; none means the identity transform

  bool spans(int frame) const { return frame >= from && frame <= to; }
  bool animated() const { return keys.size() > 1; }
  Transform transformAt(int frame) const;
  // The two keys whose tween the frame lies in; null when it lies on no tween.
  std::pair<const Keyframe*, const Keyframe*> tweenAt(int frame) const;
};

enum class TimelineOp { Stop, Play, GotoAndStop, GotoAndPlay };

// A timeline action declared by the art, run when its frame shows.
struct TimelineAction {
  int frame = 1;
  TimelineOp op = TimelineOp::Stop;
  int targetFrame = 0;      // for the goto forms, when no label is given
  std::string targetLabel;  // for the goto forms
};

struct Symbol {
  std::string name;
  int frames = 1;
  std::vector<std::pair<int, std::string>> labels;  // sorted by frame
  std::vector<Placement> placements;                // bottom to top
  std::vector<TimelineAction> actions;
  std::string className;                    // prop-clip class, "" for none
  std::shared_ptr<const Artwork> artwork;   // set for a graphic symbol, which has no timeline

  bool isGraphic() const { return artwork != nullptr; }
  int frameOfLabel(std::string_view label) const;  // 0 when there is no such label
  // The latest label at or before `frame`, "" when none.
  const std::string& labelAt(int frame) const;
};

// Makes the clip of a prop-clip class for one of its symbols.
using ClipFactory = std::function<Owned<Clip>(std::shared_ptr<const Library>, const Symbol&)>;

class ClassRegistry {
 public:
  void add(std::string className, ClipFactory factory);
  template <class T>
  void add(std::string className) {
    add(std::move(className), [](std::shared_ptr<const Library> lib, const Symbol& s) {
      return Owned<Clip>(new T(std::move(lib), s));
    });
  }
  const ClipFactory* find(std::string_view className) const;
  bool has(std::string_view className) const { return find(className) != nullptr; }
  std::vector<std::string> names() const;

 private:
  std::map<std::string, ClipFactory, std::less<>> factories_;
};

class Library : public std::enable_shared_from_this<Library> {
 public:
  static std::shared_ptr<Library> make() { return std::shared_ptr<Library>(new Library()); }

  Symbol& define(Symbol symbol);
  const Symbol* symbol(std::string_view name) const;
  const std::map<std::string, Symbol, std::less<>>& symbols() const { return symbols_; }

  void addSound(SoundAsset sound);
  const SoundAsset* sound(std::string_view name) const;
  const std::map<std::string, SoundAsset, std::less<>>& sounds() const { return sounds_; }

  // The prop-clip classes that symbols may name; must outlive the library.
  void setClasses(const ClassRegistry* classes) { classes_ = classes; }
  const ClassRegistry* classes() const { return classes_; }

  // Every problem that would keep the library from running: unknown symbols in placements,
  // spans outside their timeline, unknown classes, bad labels and actions, art actions that go
  // round without rest, two children with one instance name on one frame, symbols that place
  // themselves, and timelines past the limits above. Problems of one kind in one symbol are
  // told once, with a count. Empty when the library is sound; `figures`, when given, gets the
  // library's largest figures.
  std::vector<std::string> check(LibraryFigures* figures = nullptr) const;

  // Makes a display object of the symbol, on its frame 1, its frame-1 actions run. Null when
  // the symbol does not exist.
  Owned<DisplayObject> create(std::string_view name) const;
  Owned<Clip> createClip(std::string_view name) const;
  // The same without running frame-1 actions: timelines run them once the child is in place.
  Owned<DisplayObject> instantiate(const Symbol& symbol) const;

 private:
  Library() = default;
  std::map<std::string, Symbol, std::less<>> symbols_;
  std::map<std::string, SoundAsset, std::less<>> sounds_;
  const ClassRegistry* classes_ = nullptr;
};

}  // namespace rt
