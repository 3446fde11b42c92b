// Game module files: a zip archive, read in memory, holding the library documents (JSON), the
// SVG graphics and the WAV sounds of one game. Loading turns it into runtime symbols; a module
// with any problem is refused whole, and every problem names its place (file, symbol, child,
// key) so that the art can be fixed. The format is described in docs/module-format.md.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "module/limits.h"
#include "runtime/symbol.h"

namespace module {

// The archive entry that holds the library's first document.
inline constexpr const char* kEntryDocument = "library.json";

struct Problem {
  std::string file;     // the archive entry it is in; "" for the archive itself
  std::string message;  // the place inside the file, then what is wrong
  std::string text() const { return file.empty() ? message : file + ": " + message; }
};

// What the compiled-in game that a library names asks of it: the prop-clip classes it may name
// (null: no game of this app), and how its root timeline must be for the game's code to run it --
// of the game's root class, with each screen label on its frame. An empty root class asks
// nothing of the root, so a lookup may give just the classes.
struct GameRules {
  GameRules(const rt::ClassRegistry* classes = nullptr) : classes(classes) {}
  GameRules(const rt::ClassRegistry* classes, std::string rootClass,
            std::vector<std::pair<std::string, int>> rootLabels)
      : classes(classes), rootClass(std::move(rootClass)), rootLabels(std::move(rootLabels)) {}

  const rt::ClassRegistry* classes;
  std::string rootClass;
  std::vector<std::pair<std::string, int>> rootLabels;
};
using GameLookup = std::function<GameRules(std::string_view game)>;

struct LoadOptions {
  // Without it, any game name and any class name are accepted and the library gets no classes:
  // the packer checks a module this way, since the game code is not linked into it.
  GameLookup games;
};

struct Module {
  // Null unless the module loaded without a single problem. Its classes are the game's
  // registry, which must outlive it.
  std::shared_ptr<rt::Library> library;
  std::string game;  // the compiled-in game code that runs it
  std::string root;  // the symbol of its root timeline
  std::vector<Problem> problems;
  Figures figures;   // how much it holds, against the limits

  bool ok() const { return library != nullptr; }
};

Module loadModule(std::span<const uint8_t> bytes, const LoadOptions& options = {});
// The same from a file; a file that cannot be read, is no regular file or is larger than a module
// file may be is a problem, not an error.
Module loadModuleFile(const std::string& path, const LoadOptions& options = {});

// The developer's module check: loads the file as the app would, prints every problem with its
// place (or a one-line summary of a module that loads) and returns 0 when it loads, 1 when not.
int checkModuleFile(const std::string& path, const GameLookup& games, std::ostream& out);

}  // namespace module
