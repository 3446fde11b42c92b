/*
 * Loads one module at a time into a permanent holder container. dd() queues the load on the stage
 * clock, completeHandler() fetches the root clip and places it in the holder, and unload() empties
 * the holder again. The counter request_ ties them together: a completion carrying an old number
 * is ignored.
 */
#include "shell/module_host.h"

#include "runtime/stage.h"

namespace shell {

Game1::Game1(ModuleSource& source, std::string moduleFolder, std::string moduleSuffix)
    : source_(source), folder_(std::move(moduleFolder)), suffix_(std::move(moduleSuffix)) {
  setName("game1");
  auto holder = rt::make<rt::Container>();
  holder->setName("sp");
  sp_ = addChild(std::move(holder));
}

std::string Game1::moduleFile(const std::string& iconFileName) const {
  return folder_ + "/" + iconFileName + suffix_;
}

void Game1::dd() {
  const uint64_t request = ++request_;
  // The name is fixed now, so a later change of path1 does not touch this load. "Harrowdel.png"
  // with the launcher's default folder and suffix gives "modules/Harrowdel.png.module".
  const std::string file = moduleFile(path1);
  // Reading completes as an event between frames, like any load.
  rt::Stage::current().clock().delay(
      0, [this, request, file] { completeHandler(request, file); }, rt::Ref<rt::DisplayObject>(*this));
}

void Game1::completeHandler(uint64_t request, const std::string& file) {
  if (request != request_) return;  // closed meanwhile
  rt::Owned<rt::Clip> root = source_.load(file);
  if (!root) {  // unreadable or refused: nothing shows, and nothing is said
    if (onLoadFailed_) onLoadFailed_();
    return;
  }
  rt::Container& holder = *sp_;
  loadedName_ = file.substr(file.rfind('/') + 1);
  holder.addChild(std::move(root));
}

void Game1::unload() {
  // Outdates a load still waiting: if it was queued as 1, it finds 2 and returns before reading
  // the file.
  ++request_;
  loadedName_.clear();
  if (rt::Container* holder = sp_.get()) {
    while (holder->numChildren() > 0) holder->removeChild(holder->childAt(0));
  }
}

rt::Clip* Game1::module() const {
  // Null both before a load has completed and after unload(), when the holder is empty.
  rt::Container* holder = sp_.get();
  return holder && holder->numChildren() > 0 ? holder->childAt(0).asClip() : nullptr;
}

}  // namespace shell
