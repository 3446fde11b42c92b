/*
 * Turns measured figures and their limits into rows for a report, and byte counts into short text
 * for messages; nothing here enforces a limit.
 */
#include "module/limits.h"

namespace module {

// Figures of different integer types become double so that one row type fits them all.
// templateDepth has no row, because Figures does not measure it.
std::vector<FigureRow> figureRows(const Figures& f, const Limits& l) {
  auto d = [](auto v) { return static_cast<double>(v); };
  return {{"file bytes", d(f.fileBytes), d(l.fileBytes)},
          {"entries", d(f.entries), d(l.entries)},
          {"largest entry bytes", d(f.largestEntryBytes), d(l.entryBytes)},
          {"unpacked bytes", d(f.totalBytes), d(l.totalBytes)},
          {"document depth", d(f.documentDepth), d(l.documentDepth)},
          {"symbols", d(f.symbols), d(l.symbols)},
          {"placements", d(f.placements), d(l.placements)},
          {"timeline items", d(f.timelineItems), d(l.timelineItems)},
          {"part depth", d(f.partDepth), d(l.partDepth)},
          {"frames of a timeline", d(f.library.frames), d(l.frames)},
          {"clip nesting", d(f.library.nesting), d(l.clipNesting)},
          {"objects on one frame", d(f.library.objectsAtOnce), d(l.objectsAtOnce)}};
}

std::string sizeText(uint64_t bytes) {
  // The first test keeps 0 from reading "0 MiB"; 1572864, one and a half MiB, stays "1572864
  // bytes".
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace module
