// The module host: a container that loads one game module at a time into its holder.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/clip.h"

namespace shell {

// Turns a module file into the module's root timeline, started. The launcher knows nothing of
// the games: the app provides this.
class ModuleSource {
 public:
  virtual ~ModuleSource() = default;
  // `path` is relative to the asset folders. Null when the file cannot be read or is not a
  // module that can run.
  virtual rt::Owned<rt::Clip> load(const std::string& path) = 0;
};

class Game1 : public rt::Container {
 public:
  static constexpr int GAME_WIDTH = 800;
  static constexpr int GAME_HEIGHT = 600;

  Game1(ModuleSource& source, std::string moduleFolder, std::string moduleSuffix);

  // The icon file name of the module to load.
  std::string path1;
  // Starts loading the module named by path1; it shows once it has loaded.
  void dd();
  // Unloads the module and everything it runs; a load still under way is cancelled.
  void unload();
  // Called when a module file cannot be read or is refused: nothing shows, and the opening ends.
  void setOnLoadFailed(std::function<void()> handler) { onLoadFailed_ = std::move(handler); }

  // The relative path of the module file for an icon file name.
  std::string moduleFile(const std::string& iconFileName) const;
  rt::Clip* module() const;        // the loaded root timeline, or null
  const std::string& moduleName() const { return loadedName_; }  // its file name, "" when none

 private:
  void completeHandler(uint64_t request, const std::string& file);

  ModuleSource& source_;
  std::string folder_, suffix_;
  rt::Ref<rt::Container> sp_;  // the holder of the loaded module (one for every opening)
  uint64_t request_ = 0;
  std::string loadedName_;
  std::function<void()> onLoadFailed_;
};

}  // namespace shell
