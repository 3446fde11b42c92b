/*
 * Loads a picture in two steps: load queues a request on the stage clock, and finish reads,
 * decodes and shows it. The request number lets only the latest request take effect.
 */
#include "runtime/loader.h"

#include "runtime/stage.h"

namespace rt {

Loader& Loader::null() {
  static Loader n{NullTag{}};
  return n;
}

void Loader::load(std::string path) {
  Stage* stage = Stage::currentOrNull();
  if (!alive() || stage == nullptr) return;
  const uint64_t request = ++request_;
  stage->clock().delay(
      0, [this, request, path = std::move(path)] { finish(request, path); }, Ref<DisplayObject>(*this));
}

void Loader::finish(uint64_t request, const std::string& path) {
  if (request != request_) return;  // replaced or unloaded meanwhile
  Services& services = Stage::current().services();
  std::shared_ptr<const Image> image;
  if (auto bytes = services.readAsset(path)) image = services.decodePicture(*bytes);
  // A failed read or decode leaves the picture already shown, and its url, in place.
  if (!image) {
    if (onError_) onError_(*this);
    return;
  }
  while (numChildren() > 0) removeChild(childAt(0));
  addChild(make<Picture>(std::move(image), path));
  url_ = path;
  // Called last, so the callback sees the new content and url.
  if (onComplete_) onComplete_(*this);
}

Picture* Loader::content() const { return numChildren() > 0 ? dynamic_cast<Picture*>(&childAt(0)) : nullptr; }

void Loader::unload() {
  ++request_;
  while (numChildren() > 0) removeChild(childAt(0));
  url_.clear();
}

}  // namespace rt
