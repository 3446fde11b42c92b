// What a module may hold at most, and how much a module holds. The limits lie far beyond any
// real art, so that a module past one is taken for a mistake or for hostile input: it is refused
// with the limit named, checked before anything is allocated for it. docs/module-format.md lists
// them; the module tests print every real module's figures against them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/symbol.h"

namespace module {

inline constexpr uint64_t kMiB = uint64_t{1} << 20;

struct Limits {
  uint64_t fileBytes = 64 * kMiB;    // the module file
  uint64_t entries = 20000;          // entries of the archive
  uint64_t entryBytes = 64 * kMiB;   // one entry, unpacked
  uint64_t totalBytes = 256 * kMiB;  // all entries, unpacked
  int documentDepth = 100;           // arrays and objects inside each other in one document
  uint64_t symbols = 100000;         // symbols defined, each member of a family counted
  uint64_t placements = 500000;      // children of all timelines, families and parts expanded
  uint64_t timelineItems = 2000000;  // labels, actions and keys of all timelines, likewise
  int partDepth = 16;                // parts placed inside parts
  int templateDepth = 16;            // templates used inside templates
  // The runtime's own: frames of a timeline, clips inside clips, objects on one frame.
  int frames = rt::kMaxFrames;
  int clipNesting = rt::kMaxClipNesting;
  int64_t objectsAtOnce = rt::kMaxObjectsAtOnce;
};

inline constexpr Limits kLimits{};

// The same quantities measured on one module.
struct Figures {
  uint64_t fileBytes = 0;
  uint64_t entries = 0;
  uint64_t largestEntryBytes = 0;
  uint64_t totalBytes = 0;
  int documentDepth = 0;
  uint64_t symbols = 0;
  uint64_t placements = 0;
  uint64_t timelineItems = 0;
  int partDepth = 0;
  rt::LibraryFigures library;
};

// One line of a module's figures against its limit.
struct FigureRow {
  const char* name;
  double figure;
  double limit;
};
std::vector<FigureRow> figureRows(const Figures& figures, const Limits& limits = kLimits);

// "64 MiB" for a whole number of MiB, else "N bytes".
std::string sizeText(uint64_t bytes);

}  // namespace module
