// The process-wide bitmap cache behind SVG artwork: least recently used first out, bounded in
// bytes, safe to use from several threads.
#pragma once

#include <cstdint>
#include <list>
#include <mutex>
#include <unordered_map>

#include "media/surface.h"
#include "media/svg.h"

namespace media::detail {

struct RasterKey {
  uint64_t artwork = 0;  // the artwork's serial number, never reused
  int32_t scaleX = 0;    // quantised scale steps
  int32_t scaleY = 0;
  bool operator==(const RasterKey&) const = default;
};

// A bitmap and the exact device scale it was rasterised at.
struct Raster {
  Surface bitmap;
  double scaleX = 1;
  double scaleY = 1;
};

class RasterCache {
 public:
  static RasterCache& shared();

  // The bitmap held under the key (a new reference), or a null one when there is none or, with
  // `exactOnly`, when it was rasterised at another scale than scaleX, scaleY. A hit makes it the
  // most recently used.
  Raster find(const RasterKey& key, double scaleX, double scaleY, bool exactOnly);
  // Holds the bitmap (a new reference) in place of any under the key, dropping the least
  // recently used beyond the limit.
  void insert(const RasterKey& key, const Raster& raster);
  // Drops every bitmap of one artwork.
  void forget(uint64_t artwork);

  void setLimit(size_t bytes);
  size_t limit() const;
  SvgCacheStats stats() const;

 private:
  struct Entry {
    RasterKey key;
    Raster raster;
    size_t bytes;
  };
  struct KeyHash {
    size_t operator()(const RasterKey& k) const;
  };
  void trimLocked();
  void eraseLocked(std::list<Entry>::iterator it);

  mutable std::mutex mutex_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<RasterKey, std::list<Entry>::iterator, KeyHash> index_;
  size_t limit_ = kDefaultSvgCacheBytes;
  SvgCacheStats stats_;
};

}  // namespace media::detail
