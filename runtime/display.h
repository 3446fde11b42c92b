// The display tree: objects with a transform, a look and pointer flags; containers that own
// their children; graphics and pictures that draw.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/color.h"
#include "runtime/event.h"
#include "runtime/geom.h"
#include "runtime/handle.h"

namespace rt {

class Container;
class Clip;
class Stage;

// Marks the construction of a type's inert null object.
struct NullTag {};

class DisplayObject {
 public:
  DisplayObject();
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  // The inert object that a Ref to a gone object yields.
  static DisplayObject& null();
  bool isNull() const { return id_.index == 0; }
  // False once the object was destroyed (or for the null object).
  bool alive() const { return !retired_; }
  HandleId handle() const { return id_; }

  virtual const char* kind() const { return "object"; }
  // The library symbol it was made from, "" for objects made by code alone.
  virtual const std::string& symbolName() const;
  // The prop-clip class bound to its symbol, "" when none.
  virtual const std::string& className() const;

  const std::string& name() const { return name_; }
  void setName(std::string name);

  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double rotation() const { return rotation_; }
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void setX(double v);
  void setY(double v);
  void setPosition(double x, double y) {
    setX(x);
    setY(y);
  }
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double v) {
    setScaleX(v);
    setScaleY(v);
  }
  void setRotation(double degrees);
  void setAlpha(double v);
  void setVisible(bool v);

  // Size in the parent's coordinates; the setters change the scale (nothing when the content is
  // empty).
  double width() const;
  double height() const;
  void setWidth(double w);
  void setHeight(double h);

  // Colour-matrix filters over this object's whole subtree, applied in order.
  const std::vector<ColorMatrix>& filters() const { return filters_; }
  void setFilters(std::vector<ColorMatrix> filters);
  // A white flash over the subtree, 0 (none) to 1 (white): the photo transition's glare.
  double flash() const { return flash_; }
  void setFlash(double v);

  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v);
  // Button mode: the hand cursor shows while this object is the pointer's target.
  bool buttonMode() const { return buttonMode_; }
  void setButtonMode(bool v);
  // Whether the object itself can be the target of pointer events (containers can; drawn
  // leaves pass their hits to their parent).
  virtual bool interactive() const { return false; }
  // Cheap downcasts for the tree walks that run on every tick and pointer move.
  virtual Container* asContainer() { return nullptr; }
  virtual Clip* asClip() { return nullptr; }

  Container* parent() const { return parent_; }
  Stage* stage() const;
  // The topmost clip below the screen in this object's ancestry (a module's root timeline).
  Clip* rootClip() const;

  Matrix matrix() const { return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_); }
  Matrix globalMatrix() const;  // own coordinates -> screen pixels
  Point localToGlobal(Point p) const { return globalMatrix().apply(p); }
  Point globalToLocal(Point p) const { return globalMatrix().inverted().apply(p); }

  // Bounds of everything drawn under `space`, whether visible or not.
  virtual Rect contentBounds(const Matrix& space) const;
  Rect bounds() const { return contentBounds(globalMatrix()); }  // screen pixels
  Rect localBounds() const { return contentBounds(Matrix{}); }
  // Axis-aligned bounding boxes in screen pixels after every transform; visibility ignored.
  bool hitTestObject(const DisplayObject& other) const { return bounds().overlaps(other.bounds()); }
  // Whether visible drawn content of this object covers a point of its own coordinates.
  virtual bool coversLocalPoint(Point local) const;
  bool coversPoint(Point screen) const { return coversLocalPoint(globalToLocal(screen)); }
  // A point of the parent's coordinates in this object's own.
  Point fromParent(Point p) const;

  // Listeners. A handler's identity is (object, member function); adding it twice adds nothing.
  // A listener whose object is a display object ends with that object.
  template <class C, class D, class M>
  void addListener(EventType type, C* self, M D::*method) {
    D* base = self;  // the method may come from a base class
    addListener(type, HandlerKey::of(base, method), bindHandler(base, method), ownerOf(self));
  }
  template <class C, class D, class M>
  void removeListener(EventType type, C* self, M D::*method) {
    const D* base = self;
    removeListener(type, HandlerKey::of(base, method));
  }
  template <class C, class D, class M>
  bool hasListener(EventType type, C* self, M D::*method) const {
    const D* base = self;
    return hasListener(type, HandlerKey::of(base, method));
  }
  void addListener(EventType type, HandlerKey key, Handler handler, Ref<DisplayObject> owner = {});
  void removeListener(EventType type, HandlerKey key);
  bool hasListener(EventType type, HandlerKey key) const;

  struct Listener {
    EventType type;
    HandlerKey key;
    Ref<DisplayObject> owner;
    bool owned = false;
    Handler handler;
  };
  using ListenerList = std::vector<std::shared_ptr<const Listener>>;
  const ListenerList* listeners() const { return listeners_.get(); }

  // Screen bounds of what this object and its subtree drew when the stage last took its damage
  // (runtime/damage.h); empty when it drew nothing.
  const Rect& drawnBounds() const { return drawn_; }

  // Whether a timeline may still set this object's transform: false once code has set it.
  bool timelineOwnsTransform() const { return !scriptTransformed_; }
  // Used by timelines to key properties without taking the transform away from themselves.
  void keyTransform(double x, double y, double sx, double sy, double rot, double alpha, bool visible);

 protected:
  explicit DisplayObject(NullTag);
  // Runs when the object is destroyed (memory is freed later).
  virtual void onRetire() {}
  virtual void retire();
  void touchTransform() { scriptTransformed_ = true; }
  // The parent chain's cached bounds no longer hold.
  void invalidateAncestorBounds();
  // How this object draws changed: its subtree is redrawn where it was and where it is now.
  void lookChanged();

 private:
  friend class Container;
  friend struct Burial;
  friend struct DamageWalk;
  enum DamageMark : uint8_t { kLookChanged = 1, kBelowChanged = 2 };
  template <class C>
  static Ref<DisplayObject> ownerOf(C* self) {
    if constexpr (std::is_base_of_v<DisplayObject, C>) {
      return Ref<DisplayObject>(static_cast<DisplayObject*>(self));
    } else {
      return {};
    }
  }

  HandleId id_;
  bool retired_ = false;
  Container* parent_ = nullptr;
  std::string name_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  bool buttonMode_ = false;
  bool scriptTransformed_ = false;
  bool scriptVisibility_ = false;
  double flash_ = 0;
  uint8_t damageMarks_ = 0;
  std::vector<ColorMatrix> filters_;
  std::unique_ptr<ListenerList> listeners_;
  Rect drawn_;
};

class Container : public DisplayObject {
 public:
  Container() = default;
  static Container& null();
  const char* kind() const override { return "container"; }
  bool interactive() const override { return true; }
  Container* asContainer() override { return this; }

  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v);

  int numChildren() const { return static_cast<int>(children_.size()); }
  DisplayObject& childAt(int index) const;
  int childIndex(const DisplayObject& child) const;  // -1 when not a child

  // Adds on top and returns the child.
  template <class T>
  T& addChild(Owned<T> child) {
    T& ref = *child;
    insertChild(Owned<DisplayObject>(child.release()), numChildren());
    return ref;
  }
  template <class T>
  T& addChildAt(Owned<T> child, int index) {
    T& ref = *child;
    insertChild(Owned<DisplayObject>(child.release()), index);
    return ref;
  }
  // Adding an object this container already holds moves it to the top; one held elsewhere moves
  // here.
  DisplayObject& addChild(DisplayObject& existing);
  // Detaches the child and hands it over; dropping the result destroys it.
  Owned<DisplayObject> removeChild(DisplayObject& child);
  void destroyChild(DisplayObject& child) { removeChild(child); }
  void setChildIndex(DisplayObject& child, int index);

  // Lookups return the null object when nothing matches; they never throw.
  DisplayObject& child(std::string_view name) const;  // first direct child of that name
  Clip& clip(std::string_view name) const;            // the same, when it is a clip
  DisplayObject& find(std::string_view dottedPath) const;
  Clip& findClip(std::string_view dottedPath) const;

  Rect contentBounds(const Matrix& space) const override;
  bool coversLocalPoint(Point local) const override;
  // A box, in own coordinates, that holds everything drawn below: cached until a child moves or
  // the children change. Pointer searches skip subtrees whose box misses the point.
  const Rect& cullingBounds() const;

 protected:
  explicit Container(NullTag tag) : DisplayObject(tag) {}
  void retire() override;
  void insertChild(Owned<DisplayObject> child, int index);
  std::vector<Owned<DisplayObject>>& children() { return children_; }

 private:
  bool mouseChildren_ = true;
  std::vector<Owned<DisplayObject>> children_;
  friend class DisplayObject;
  friend struct DamageWalk;
  mutable bool cullingDirty_ = true;
  mutable Rect culling_;
};

// Drawn content that a Graphic shows: the renderer knows the concrete kinds.
class Artwork {
 public:
  virtual ~Artwork() = default;
  virtual Rect bounds() const = 0;  // own coordinates
  // Whether the drawn shape covers a point of its own coordinates.
  virtual bool contains(Point p) const { return bounds().contains(p); }
  virtual const std::string& source() const;  // where it came from, for inspection
};

// A filled rectangle or ellipse: simple art for tests and placeholders.
class ShapeArtwork : public Artwork {
 public:
  enum class Form { Rectangle, Ellipse };
  ShapeArtwork(Form form, Rect box, uint32_t argb) : form_(form), box_(box), argb_(argb) {}
  Rect bounds() const override { return box_; }
  bool contains(Point p) const override;
  Form form() const { return form_; }
  uint32_t argb() const { return argb_; }

 private:
  Form form_;
  Rect box_;
  uint32_t argb_;
};

class Graphic : public DisplayObject {
 public:
  explicit Graphic(std::shared_ptr<const Artwork> art, std::string symbol = {});
  static Graphic& null();
  const char* kind() const override { return "graphic"; }
  const std::string& symbolName() const override { return symbol_; }
  const Artwork* artwork() const { return art_.get(); }
  Rect contentBounds(const Matrix& space) const override;
  bool coversLocalPoint(Point local) const override;

 private:
  explicit Graphic(NullTag tag) : DisplayObject(tag) {}
  std::shared_ptr<const Artwork> art_;
  std::string symbol_;
};

// Premultiplied ARGB32 pixels, row by row (the renderer's native format).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

class Picture : public DisplayObject {
 public:
  Picture(std::shared_ptr<const Image> image, std::string source);
  static Picture& null();
  const char* kind() const override { return "picture"; }
  const Image* image() const { return image_.get(); }
  const std::shared_ptr<const Image>& sharedImage() const { return image_; }
  const std::string& source() const { return source_; }
  Rect contentBounds(const Matrix& space) const override;
  bool coversLocalPoint(Point local) const override;

 private:
  explicit Picture(NullTag tag) : DisplayObject(tag) {}
  std::shared_ptr<const Image> image_;
  std::string source_;
};

}  // namespace rt
