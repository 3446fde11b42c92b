#include "media/raster_cache.h"

#include <functional>

namespace media::detail {

RasterCache& RasterCache::shared() {
  // Never destroyed: artwork may still let go of its bitmaps while the process exits.
  static RasterCache* const cache = new RasterCache;
  return *cache;
}

size_t RasterCache::KeyHash::operator()(const RasterKey& k) const {
  const uint64_t scales = static_cast<uint64_t>(static_cast<uint32_t>(k.scaleX)) << 32 |
                          static_cast<uint32_t>(k.scaleY);
  return std::hash<uint64_t>{}(k.artwork * 0x9E3779B97F4A7C15ull ^ scales);
}

Raster RasterCache::find(const RasterKey& key, double scaleX, double scaleY, bool exactOnly) {
  const std::lock_guard lock(mutex_);
  const auto found = index_.find(key);
  if (found == index_.end()) return {};
  const Raster& held = found->second->raster;
  if (exactOnly && (held.scaleX != scaleX || held.scaleY != scaleY)) return {};
  entries_.splice(entries_.begin(), entries_, found->second);
  ++stats_.reused;
  return {shareSurface(held.bitmap.get()), held.scaleX, held.scaleY};
}

void RasterCache::insert(const RasterKey& key, const Raster& raster) {
  cairo_surface_t* bitmap = raster.bitmap.get();
  const size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(bitmap)) *
                       static_cast<size_t>(cairo_image_surface_get_height(bitmap));
  const std::lock_guard lock(mutex_);
  ++stats_.rendered;
  if (const auto found = index_.find(key); found != index_.end()) eraseLocked(found->second);
  entries_.push_front(Entry{key, {shareSurface(bitmap), raster.scaleX, raster.scaleY}, bytes});
  index_.emplace(key, entries_.begin());
  stats_.bytes += bytes;
  trimLocked();
}

void RasterCache::forget(uint64_t artwork) {
  const std::lock_guard lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end();) {
    const auto next = std::next(it);
    if (it->key.artwork == artwork) eraseLocked(it);
    it = next;
  }
}

void RasterCache::setLimit(size_t bytes) {
  const std::lock_guard lock(mutex_);
  limit_ = bytes;
  trimLocked();
}

size_t RasterCache::limit() const {
  const std::lock_guard lock(mutex_);
  return limit_;
}

SvgCacheStats RasterCache::stats() const {
  const std::lock_guard lock(mutex_);
  SvgCacheStats s = stats_;
  s.bitmaps = entries_.size();
  return s;
}

void RasterCache::trimLocked() {
  while (stats_.bytes > limit_ && !entries_.empty()) eraseLocked(std::prev(entries_.end()));
}

void RasterCache::eraseLocked(std::list<Entry>::iterator it) {
  stats_.bytes -= it->bytes;
  index_.erase(it->key);
  entries_.erase(it);
}

}  // namespace media::detail
