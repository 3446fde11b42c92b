// The packer: a game's art sources and generated sounds into its module file, checked first by
// the same loader the app uses.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "module/archive.h"
#include "module/module.h"

namespace module {

struct PackSources {
  std::filesystem::path art;     // library documents (*.json) and SVG graphics, in any sub-folder
  std::filesystem::path sounds;  // WAV files, packed as "sounds/NAME.wav"; empty for none
};

struct CollectedSources {
  std::vector<ArchiveEntry> entries;                    // in a fixed order
  std::map<std::string, std::filesystem::path> source;  // entry name -> the file it came from
  std::vector<Problem> problems;                        // files that could not be read
};

// The archive entries of the sources: art files under their paths relative to the art folder.
CollectedSources collectSources(const PackSources& sources);

// Writes the module file when the sources make a module without problems; otherwise writes
// nothing (and removes an older file, so that no stale module outlives broken art) and returns
// the problems, each naming its source file. Game and class names are not checked here: the
// game code is not linked into the packer.
std::vector<Problem> packModule(const PackSources& sources, const std::filesystem::path& output);

}  // namespace module
