/*
 * Implements the display tree: transforms and looks, ownership of children, lookup by name,
 * bounds, hit tests and listener lists. A setter that changes how an object draws marks it and its
 * ancestors for the damage walk; one that moves or resizes it also drops the cached culling boxes
 * above it. Both marks climb only until an ancestor already has them, so an edit to the tree must
 * leave no marked object below an unmarked ancestor. A retired object gives up its handle slot at
 * once but stays in memory for a while, so property setters test alive() first.
 */
#include "runtime/display.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/clip.h"
#include "runtime/stage.h"

namespace rt {
namespace {
const std::string kEmpty;
}

// ---- DisplayObject ----

DisplayObject::DisplayObject() : id_(detail::acquireSlot(this)) {}
// Born retired and without a slot of its own: setters ignore it, and the destructor has nothing to
// release.
DisplayObject::DisplayObject(NullTag) : retired_(true) {}
DisplayObject::~DisplayObject() {
  if (!retired_) detail::releaseSlot(id_);
}

DisplayObject& DisplayObject::null() {
  static DisplayObject n{NullTag{}};
  return n;
}

const std::string& DisplayObject::symbolName() const { return kEmpty; }
const std::string& DisplayObject::className() const { return kEmpty; }

// The flag goes up before onRetire() runs, so a setter called from there does nothing and a nested
// retire() returns at once. It also tells the destructor that the slot was already released.
void DisplayObject::retire() {
  if (retired_) return;
  retired_ = true;
  detail::releaseSlot(id_);
  onRetire();
  listeners_.reset();
}

void DisplayObject::setName(std::string name) {
  if (alive()) name_ = std::move(name);
}

// touchTransform() comes before the equality test on purpose: setting x to the value it already
// has redraws nothing, yet still takes the transform away from the timeline.
#define PN_SETTER(fn, field)    \
  void DisplayObject::fn(double v) { \
    if (!alive()) return;       \
    touchTransform();           \
    if (field == v) return;     \
    field = v;                  \
    invalidateAncestorBounds(); \
    lookChanged();              \
  }
PN_SETTER(setX, x_)
PN_SETTER(setY, y_)
PN_SETTER(setScaleX, scaleX_)
PN_SETTER(setScaleY, scaleY_)
PN_SETTER(setRotation, rotation_)
#undef PN_SETTER

void DisplayObject::setAlpha(double v) {
  if (!alive()) return;
  touchTransform();
  v = std::clamp(v, 0.0, 1.0);
  if (alpha_ == v) return;
  // Bounds ignore alpha, so the culling boxes above stay valid and only the redraw mark is needed.
  alpha_ = v;
  lookChanged();
}
void DisplayObject::setVisible(bool v) {
  if (!alive()) return;
  // Kept apart from scriptTransformed_: after this call a timeline may still key position and
  // scale, but keyTransform() keeps the visibility set here, even if the value did not change.
  scriptVisibility_ = true;
  if (visible_ != v) {
    visible_ = v;
    lookChanged();
  }
}
void DisplayObject::setFilters(std::vector<ColorMatrix> filters) {
  if (!alive()) return;
  const auto same = [](const ColorMatrix& a, const ColorMatrix& b) { return a.m == b.m; };
  if (std::equal(filters.begin(), filters.end(), filters_.begin(), filters_.end(), same)) return;
  filters_ = std::move(filters);
  lookChanged();
}
void DisplayObject::setFlash(double v) {
  if (!alive()) return;
  v = std::clamp(v, 0.0, 1.0);
  if (flash_ == v) return;
  flash_ = v;
  lookChanged();
}
void DisplayObject::setMouseEnabled(bool v) {
  if (alive()) mouseEnabled_ = v;
}
void DisplayObject::setButtonMode(bool v) {
  if (alive()) buttonMode_ = v;
}

void DisplayObject::keyTransform(double x, double y, double sx, double sy, double rot, double alpha,
                                 bool visible) {
  if (!alive() || scriptTransformed_) return;
  if (scriptVisibility_) visible = visible_;
  if (x_ == x && y_ == y && scaleX_ == sx && scaleY_ == sy && rotation_ == rot && alpha_ == alpha &&
      visible_ == visible) {
    return;  // a held key: nothing to redraw
  }
  x_ = x;
  y_ = y;
  scaleX_ = sx;
  scaleY_ = sy;
  rotation_ = rot;
  alpha_ = alpha;
  visible_ = visible;
  invalidateAncestorBounds();
  lookChanged();
}

double DisplayObject::width() const { return contentBounds(matrix()).width(); }
double DisplayObject::height() const { return contentBounds(matrix()).height(); }

void DisplayObject::setWidth(double w) {
  if (!alive()) return;
  // Measures the width at horizontal scale 1 with the other scale and the rotation kept. For
  // unrotated content 50 wide, a width of 100 gives 100 / 50 = 2 as the new scaleX. Empty content
  // returns below, before it could divide by zero.
  const double unscaled = contentBounds(Matrix::compose(0, 0, 1, scaleY_, rotation_)).width();
  if (unscaled <= 0) return;
  setScaleX(w / unscaled);
}
void DisplayObject::setHeight(double h) {
  if (!alive()) return;
  const double unscaled = contentBounds(Matrix::compose(0, 0, scaleX_, 1, rotation_)).height();
  if (unscaled <= 0) return;
  setScaleY(h / unscaled);
}

void DisplayObject::lookChanged() {
  damageMarks_ |= kLookChanged;
  // Every marked object's ancestors carry kBelowChanged, so the walk stops at the first that has it.
  for (DisplayObject* p = parent_; p != nullptr && !(p->damageMarks_ & kBelowChanged); p = p->parent_) {
    p->damageMarks_ |= kBelowChanged;
  }
}

void DisplayObject::invalidateAncestorBounds() {
  // A dirty container has only dirty ancestors, so the climb can stop at the first one. The
  // object's own box is in its own coordinates and survives a move; only the boxes above it
  // change.
  for (Container* p = parent_; p != nullptr && !p->cullingDirty_; p = p->parent_) p->cullingDirty_ = true;
}

Stage* DisplayObject::stage() const {
  const DisplayObject* o = this;
  while (o->parent_ != nullptr) o = o->parent_;
  return const_cast<Stage*>(dynamic_cast<const Stage*>(o));
}

Clip* DisplayObject::rootClip() const {
  Clip* root = nullptr;
  // Each clip met on the way up replaces the last, so the topmost one wins; the search includes
  // this object and yields null when there is no clip.
  for (const DisplayObject* o = this; o != nullptr; o = o->parent_) {
    if (auto* c = dynamic_cast<const Clip*>(o)) root = const_cast<Clip*>(c);
  }
  return root;
}

Matrix DisplayObject::globalMatrix() const {
  Matrix m = matrix();
  // Parents multiply on the left, so the object's own matrix applies first: x = 10 inside an
  // unrotated parent at x = 100 with scale 2 lands at 10 * 2 + 100 = 120.
  for (const DisplayObject* p = parent_; p != nullptr; p = p->parent_) m = p->matrix() * m;
  return m;
}

Rect DisplayObject::contentBounds(const Matrix&) const { return {}; }
bool DisplayObject::coversLocalPoint(Point) const { return false; }

Point DisplayObject::fromParent(Point p) const {
  if (rotation_ == 0) {
    // A zero scale cannot be inverted. The infinite x lies outside any finite shape, so hit tests
    // on the result miss.
    if (scaleX_ == 0 || scaleY_ == 0) return {std::numeric_limits<double>::infinity(), 0};
    return {(p.x - x_) / scaleX_, (p.y - y_) / scaleY_};
  }
  return matrix().inverted().apply(p);
}

void DisplayObject::addListener(EventType type, HandlerKey key, Handler handler,
                                Ref<DisplayObject> owner) {
  if (!alive() || hasListener(type, key)) return;
  if (!listeners_) listeners_ = std::make_unique<ListenerList>();
  // Recorded now because an empty `owner` later could mean either that there never was one or that
  // it is gone; hasListener() needs to tell these apart.
  const bool owned = static_cast<bool>(owner);
  listeners_->push_back(std::make_shared<const Listener>(
      Listener{type, key, owner, owned, std::move(handler)}));
}

void DisplayObject::removeListener(EventType type, HandlerKey key) {
  if (!listeners_) return;
  std::erase_if(*listeners_, [&](const auto& l) { return l->type == type && l->key == key; });
}

bool DisplayObject::hasListener(EventType type, HandlerKey key) const {
  if (!listeners_) return false;
  return std::any_of(listeners_->begin(), listeners_->end(), [&](const auto& l) {
    // An entry whose owner is gone counts as absent, so the same key can be registered again while
    // the dead entry is still in the list.
    return l->type == type && l->key == key && (!l->owned || l->owner);
  });
}

// ---- Container ----

Container& Container::null() {
  static Container n{NullTag{}};
  return n;
}

void Container::setMouseChildren(bool v) {
  if (alive()) mouseChildren_ = v;
}

void Container::retire() {
  if (!alive()) return;
  // Must follow the alive() test, since it sets the flag that test reads. From here on
  // insertChild() refuses new children, while the existing ones stay in the list and are retired
  // in turn.
  DisplayObject::retire();
  for (auto& c : children_) c->retire();
}

DisplayObject& Container::childAt(int index) const {
  if (index < 0 || index >= numChildren()) return DisplayObject::null();
  return *children_[index];
}

int Container::childIndex(const DisplayObject& child) const {
  for (int i = 0; i < numChildren(); ++i) {
    if (children_[i].get() == &child) return i;
  }
  return -1;
}

void Container::insertChild(Owned<DisplayObject> child, int index) {
  if (!child) return;
  if (!alive()) return;  // dropping `child` destroys it
  index = std::clamp(index, 0, numChildren());
  child->parent_ = this;
  DisplayObject& added = *child;
  children_.insert(children_.begin() + index, std::move(child));
  cullingDirty_ = true;
  invalidateAncestorBounds();
  // Runs once parent_ is set, so the marks climb the new ancestors; without them the damage walk
  // would never reach the added child.
  added.lookChanged();
}

DisplayObject& Container::addChild(DisplayObject& existing) {
  if (!alive() || !existing.alive() || &existing == this) return existing;
  // Climbs from this container to the top: if `existing` is found there, adding it would put it
  // inside its own subtree.
  for (const DisplayObject* a = this; a != nullptr; a = a->parent()) {
    if (a == &existing) return existing;  // would make a cycle
  }
  if (existing.parent_ == this) {
    setChildIndex(existing, numChildren() - 1);
    return existing;
  }
  if (existing.parent_ == nullptr) return existing;  // not owned by anyone we can take it from
  Owned<DisplayObject> moved = existing.parent_->removeChild(existing);
  insertChild(std::move(moved), numChildren());
  return existing;
}

Owned<DisplayObject> Container::removeChild(DisplayObject& child) {
  const int i = childIndex(child);
  if (i < 0) return nullptr;
  Owned<DisplayObject> out = std::move(children_[i]);
  children_.erase(children_.begin() + i);
  // Where it drew must be drawn again without it, whatever becomes of it.
  if (Stage* screen = stage(); screen != nullptr && !out->drawn_.empty()) screen->addDamage(out->drawn_);
  // Cleared because these bounds have been dealt with; otherwise adding the object elsewhere would
  // damage the old place a second time.
  out->drawn_ = {};
  out->parent_ = nullptr;
  cullingDirty_ = true;
  invalidateAncestorBounds();
  return out;
}

void Container::setChildIndex(DisplayObject& child, int index) {
  const int from = childIndex(child);
  if (from < 0) return;
  // The index counts positions after the child was taken out: moving A to 2 in A B C D gives B C A
  // D.
  index = std::clamp(index, 0, numChildren() - 1);
  Owned<DisplayObject> moving = std::move(children_[from]);
  children_.erase(children_.begin() + from);
  DisplayObject& moved = *moving;
  children_.insert(children_.begin() + index, std::move(moving));
  // Order affects what covers what but not the extent, so the culling boxes stay valid.
  if (from != index) moved.lookChanged();
}

DisplayObject& Container::child(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name() == name && c->alive()) return *c;
  }
  return DisplayObject::null();
}

Clip& Container::clip(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name() == name && c->alive()) {
      // A live child of that name that is no clip is passed over, so this can return a later child
      // than child() does.
      if (auto* clip = dynamic_cast<Clip*>(c.get())) return *clip;
    }
  }
  return Clip::null();
}

DisplayObject& Container::find(std::string_view path) const {
  const Container* at = this;
  while (true) {
    const size_t dot = path.find('.');
    DisplayObject& next = at->child(path.substr(0, dot));
    if (dot == std::string_view::npos || next.isNull()) return next;
    // Every name before the last must belong to a container: "a.b" looks up a here, then b within
    // a.
    at = dynamic_cast<const Container*>(&next);
    if (at == nullptr) return DisplayObject::null();
    path.remove_prefix(dot + 1);
  }
}

Clip& Container::findClip(std::string_view path) const {
  auto* c = dynamic_cast<Clip*>(&find(path));
  return c ? *c : Clip::null();
}

Rect Container::contentBounds(const Matrix& space) const {
  Rect r;
  // Carries the full matrix down to the leaves, so boxes are taken once, in the target space.
  // cullingBounds() instead transforms cached boxes, which may come out larger under rotation but
  // is enough to rule points out.
  for (const auto& c : children_) r = r.united(c->contentBounds(space * c->matrix()));
  return r;
}

const Rect& Container::cullingBounds() const {
  if (cullingDirty_) {
    Rect r;
    for (const auto& c : children_) {
      const Container* cc = const_cast<DisplayObject&>(*c).asContainer();
      r = r.united(cc ? c->matrix().apply(cc->cullingBounds()) : c->contentBounds(c->matrix()));
    }
    culling_ = r;
    // The calls above also refreshed the containers below, so a clean box has no dirty one beneath
    // it.
    cullingDirty_ = false;
  }
  return culling_;
}

bool Container::coversLocalPoint(Point local) const {
  // The cheap box test comes first and spares the walk through the children for most misses.
  if (!visible() || !cullingBounds().contains(local)) return false;
  for (const auto& c : children_) {
    if (c->visible() && c->coversLocalPoint(c->fromParent(local))) return true;
  }
  return false;
}

// ---- drawn leaves ----

const std::string& Artwork::source() const { return kEmpty; }

bool ShapeArtwork::contains(Point p) const {
  if (form_ == Form::Rectangle) return box_.contains(p);
  const Point c = box_.centre();
  const double rx = box_.width() / 2, ry = box_.height() / 2;
  if (rx <= 0 || ry <= 0) return false;
  // Scales the ellipse to a unit circle. In a 20 x 10 box at the origin, (16, 8) gives 0.6 and
  // 0.6, sum 0.72, inside; (19, 9) gives 0.9 and 0.8, sum 1.45, outside though within the box.
  const double dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
  return dx * dx + dy * dy <= 1;
}

Graphic::Graphic(std::shared_ptr<const Artwork> art, std::string symbol)
    : art_(std::move(art)), symbol_(std::move(symbol)) {}

Graphic& Graphic::null() {
  static Graphic n{NullTag{}};
  return n;
}

Rect Graphic::contentBounds(const Matrix& space) const {
  return art_ ? space.apply(art_->bounds()) : Rect{};
}

bool Graphic::coversLocalPoint(Point local) const { return art_ && visible() && art_->contains(local); }

Picture::Picture(std::shared_ptr<const Image> image, std::string source)
    : image_(std::move(image)), source_(std::move(source)) {}

Picture& Picture::null() {
  static Picture n{NullTag{}};
  return n;
}

Rect Picture::contentBounds(const Matrix& space) const {
  if (!image_ || image_->width == 0 || image_->height == 0) return {};
  return space.apply(Rect::xywh(0, 0, image_->width, image_->height));
}

bool Picture::coversLocalPoint(Point p) const {
  // The far edges are excluded: an image 64 wide covers x from 0 up to but not including 64. Pixel
  // values are not consulted, so transparent parts count as covered.
  return visible() && image_ && p.x >= 0 && p.y >= 0 && p.x < image_->width && p.y < image_->height;
}

}  // namespace rt
