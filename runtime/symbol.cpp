/*
 * Turns stored symbols into live display objects and answers what a timeline holds at a given
 * frame. Library::define sorts labels and keys by frame, and the frame lookups rely on that order.
 * Library::create builds through instantiate, which prefers a factory from the class registry, and
 * then runs the clip's first-frame actions.
 */
#include "runtime/symbol.h"

#include <algorithm>

#include "runtime/clip.h"

namespace rt {
namespace {

// labelAt returns a reference, so its no-label answer needs a string that outlives the call.
const std::string kEmpty;

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// The clips being made, each inside the one before: a guard for a library that was not checked.
int nesting = 0;

}  // namespace

// upper_bound finds the first key after the frame, so a returned pair has k0.frame <= frame <
// k1.frame and transformAt cannot divide by zero. With tweening keys at 1 and 10, frames 1 to 9
// give the pair; frame 10 gives nulls, as no key follows it.
std::pair<const Keyframe*, const Keyframe*> Placement::tweenAt(int frame) const {
  auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                               [](int f, const Keyframe& k) { return f < k.frame; });
  if (next == keys.begin() || next == keys.end()) return {nullptr, nullptr};
  const Keyframe& k0 = *(next - 1);
  if (!k0.tweenToNext || next->frame == k0.frame) return {nullptr, nullptr};
  return {&k0, &*next};
}

Transform Placement::transformAt(int frame) const {
  if (keys.empty()) return {};
  const auto [k0, k1] = tweenAt(frame);
  if (k0 == nullptr) {
    // Off a tween, the latest key at or before the frame holds; ahead of the first key, the first
    // key's look applies.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](int f, const Keyframe& k) { return f < k.frame; });
    return next == keys.begin() ? keys.front().transform : (next - 1)->transform;
  }
  const Transform& a = k0->transform;
  const Transform& b = k1->transform;
  // The cast keeps the fraction: with keys at 1 and 11, frame 6 gives 5 / 10 = 0.5, where integer
  // division would give 0.
  const double t = static_cast<double>(frame - k0->frame) / (k1->frame - k0->frame);
  // Rotation is mixed as a plain number, so 350 to 10 passes through 180. Visibility has no
  // halfway value and stays the earlier key's until the next key is reached.
  return {lerp(a.x, b.x, t),           lerp(a.y, b.y, t),
          lerp(a.scaleX, b.scaleX, t), lerp(a.scaleY, b.scaleY, t),
          lerp(a.rotation, b.rotation, t), lerp(a.alpha, b.alpha, t),
          a.visible};
}

int Symbol::frameOfLabel(std::string_view label) const {
  for (const auto& [frame, name] : labels) {
    if (name == label) return frame;
  }
  return 0;
}

const std::string& Symbol::labelAt(int frame) const {
  const std::string* found = &kEmpty;
  for (const auto& [f, name] : labels) {
    if (f > frame) break;
    found = &name;
  }
  return *found;
}

void ClassRegistry::add(std::string className, ClipFactory factory) {
  factories_[std::move(className)] = std::move(factory);
}

std::vector<std::string> ClassRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, factory] : factories_) out.push_back(name);
  return out;
}

const ClipFactory* ClassRegistry::find(std::string_view className) const {
  auto it = factories_.find(className);
  return it == factories_.end() ? nullptr : &it->second;
}

Symbol& Library::define(Symbol symbol) {
  std::sort(symbol.labels.begin(), symbol.labels.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (Placement& p : symbol.placements) {
    std::sort(p.keys.begin(), p.keys.end(),
              [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
  }
  // The name is copied first because the symbol that holds it is moved in the same call. Defining
  // a name again overwrites the value in its map node, so pointers from symbol() then see the new
  // contents.
  std::string name = symbol.name;
  return symbols_.insert_or_assign(std::move(name), std::move(symbol)).first->second;
}

const Symbol* Library::symbol(std::string_view name) const {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : &it->second;
}

void Library::addSound(SoundAsset sound) {
  std::string name = sound.name;
  sounds_.insert_or_assign(std::move(name), std::move(sound));
}

const SoundAsset* Library::sound(std::string_view name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : &it->second;
}

Owned<DisplayObject> Library::instantiate(const Symbol& s) const {
  if (s.isGraphic()) return rt::make<Graphic>(s.artwork, s.name);
  if (nesting >= kMaxClipNesting) return nullptr;
  ++nesting;
  Owned<Clip> clip;
  if (!s.className.empty() && classes_ != nullptr) {
    if (const ClipFactory* factory = classes_->find(s.className)) clip = (*factory)(shared_from_this(), s);
  }
  // Also the fallback when the class name is not registered or its factory returns null.
  if (!clip) clip = rt::make<Clip>(shared_from_this(), s);
  clip->construct();
  --nesting;
  return Owned<DisplayObject>(clip.release());
}

Owned<DisplayObject> Library::create(std::string_view name) const {
  const Symbol* s = symbol(name);
  if (s == nullptr) return nullptr;
  Owned<DisplayObject> object = instantiate(*s);
  if (auto* clip = dynamic_cast<Clip*>(object.get())) clip->runFirstFrameActions();
  return object;
}

Owned<Clip> Library::createClip(std::string_view name) const {
  Owned<DisplayObject> object = create(name);
  // A graphic symbol gives null here too, and the object just made goes away with its Owned.
  if (dynamic_cast<Clip*>(object.get()) == nullptr) return nullptr;
  return Owned<Clip>(static_cast<Clip*>(object.release()));
}

}  // namespace rt
