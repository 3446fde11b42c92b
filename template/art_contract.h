// What a level's code expects of its module's art, declared once: every instance path it
// addresses on its screen, with the frame count, labels and prop-clip class each must have. The
// build checks every game's declarations against its packed module (a misspelled name fails the
// build), and each level's art-contract test reads the same declaration.
//
// A path is dotted instance names from the root timeline on the screen's frame:
//   "bgT.water{1..3}"     a name family: water1, water2, water3
//   "dustPanel@1.toolSc1" toolSc1 on frame 1 of dustPanel (a child is looked for on frame 1 of
//                         its parent unless "@" says otherwise)
//   "dragMc@2..46.hitMc"  hitMc on every frame from 2 to 46; "@2,4" on frames 2 and 4
//   "timerMc@2.*"         some child on frame 2, named or not, of the class the entry gives
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime/symbol.h"

namespace tmpl {

struct ArtClip {
  std::string path;
  int frames = 0;     // exact frame count; 0: any
  int minFrames = 0;  // at least this many frames; 0: any
  std::vector<std::pair<std::string, int>> labels;  // label and the frame it must stand on
  std::string cls;    // the prop-clip class; empty: any
};

struct ArtContract {
  std::string name;    // what the declaration is for, e.g. "kitchen"
  std::string screen;  // the root timeline's label of its screen
  std::vector<ArtClip> clips;
};

// Every way the library's art falls short of the contract; empty when it keeps it.
std::vector<std::string> checkArtContract(const rt::Library& library, const std::string& rootSymbol,
                                          const ArtContract& contract);

// The classes of `registry` that no symbol of the library names: a class the code spells one way
// and the art another.
std::vector<std::string> unusedClasses(const rt::Library& library, const rt::ClassRegistry& registry);

}  // namespace tmpl
