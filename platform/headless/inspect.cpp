/*
 * Finds objects by the end of their dotted path and describes them as JSON. The search walks the
 * live tree, builds each named object's path from its parents and compares the ending, so nothing
 * is cached and a renamed or moved object is found under its current path.
 */
#include "platform/headless/inspect.h"

#include "runtime/clip.h"

namespace headless {
namespace {

Json nullIfEmpty(const std::string& s) { return s.empty() ? Json() : Json(s); }

Json boundsJson(const rt::Rect& r) {
  if (r.empty()) return nullptr;
  return Json::array({r.x0, r.y0, r.x1, r.y1});
}

// Visits a parent before its children, which gives the tree order. A child that is no longer alive
// is skipped together with everything below it. `visit` must not add or remove children, since the
// walk goes by index.
template <class Visit>
void forEachBelow(const rt::Container& c, Visit& visit) {
  for (int i = 0; i < c.numChildren(); ++i) {
    rt::DisplayObject& child = c.childAt(i);
    if (!child.alive()) continue;
    visit(child);
    if (const auto* container = dynamic_cast<const rt::Container*>(&child)) forEachBelow(*container, visit);
  }
}

}  // namespace

std::string instancePath(const rt::DisplayObject& object) {
  std::string path;
  for (const rt::DisplayObject* o = &object; o != nullptr; o = o->parent()) {
    if (o->name().empty()) continue;
    path = path.empty() ? o->name() : o->name() + "." + path;
  }
  return path;
}

// "menu.ok" ends with "ok" after a dot and matches; "menu.book" has an "o" before the ending and
// does not. Equal sizes are tested first, because the index of the preceding character would
// otherwise wrap below zero.
bool pathEndsWith(std::string_view path, std::string_view name) {
  if (name.empty() || !path.ends_with(name)) return false;
  return path.size() == name.size() || path[path.size() - name.size() - 1] == '.';
}

std::vector<rt::DisplayObject*> objectsNamed(const rt::Container& root, std::string_view name) {
  std::vector<rt::DisplayObject*> found;
  auto visit = [&](rt::DisplayObject& o) {
    // An unnamed object has the same path as its nearest named ancestor. Without the name test it
    // would match along with that ancestor and make the name ambiguous.
    if (!o.name().empty() && pathEndsWith(instancePath(o), name)) found.push_back(&o);
  };
  forEachBelow(root, visit);
  return found;
}

Json nodeJson(const rt::DisplayObject& object, bool withChildren) {
  const auto* clip = dynamic_cast<const rt::Clip*>(&object);
  const auto* container = dynamic_cast<const rt::Container*>(&object);
  const auto* picture = dynamic_cast<const rt::Picture*>(&object);
  Json node;
  node["name"] = object.name();
  node["symbol"] = nullIfEmpty(object.symbolName());
  node["class"] = nullIfEmpty(object.className());
  node["frame"] = clip ? Json(clip->currentFrame()) : Json();
  node["frames"] = clip ? Json(clip->totalFrames()) : Json();
  node["label"] = clip ? nullIfEmpty(clip->currentLabel()) : Json();
  node["visible"] = object.visible();
  node["x"] = object.x();
  node["y"] = object.y();
  node["scaleX"] = object.scaleX();
  node["scaleY"] = object.scaleY();
  node["rotation"] = object.rotation();
  node["alpha"] = object.alpha();
  node["bounds"] = boundsJson(object.bounds());
  node["hand"] = object.buttonMode();
  node["mouse"] = object.mouseEnabled();
  node["mouseChildren"] = container ? Json(container->mouseChildren()) : Json();
  node["src"] = picture ? Json(picture->source()) : Json();
  if (withChildren) {
    Json children = Json::array();
    // For an object that is no container the loop ends at once, leaving "children" an empty array.
    for (int i = 0; container && i < container->numChildren(); ++i) {
      const rt::DisplayObject& child = container->childAt(i);
      if (child.alive()) children.push_back(nodeJson(child, true));
    }
    node["children"] = std::move(children);
  }
  return node;
}

}  // namespace headless
