#include "media/raster_cache.h"

#include <pixman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace media::detail {
namespace {

constexpr int kMaxBitmapSide = 4096;
// A bitmap larger than this may be skipped when most of it would lie off the target.
constexpr double kSmallBitmapPixels = 1 << 20;
constexpr double kMostlyHidden = 4;  // bitmap pixels per pixel that shows

std::atomic<uint64_t> nextSerial{1};

uint64_t bitsOf(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

int whole(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace

Form Form::of(const rt::Matrix& m) {
  // + 0.0 turns -0 into 0, so that equal forms hash alike.
  return {m.a + 0.0, m.b + 0.0, m.c + 0.0, m.d + 0.0};
}

RasterPlace RasterPlace::of(const rt::Rect& own, const Form& f) {
  const rt::Rect box = rt::Matrix{f.a, f.b, f.c, f.d, 0, 0}.apply(own);
  const auto limit = [](double v) { return std::clamp(v, -1e9, 1e9); };
  RasterPlace p;
  p.x = static_cast<int>(std::floor(limit(box.x0)));
  p.y = static_cast<int>(std::floor(limit(box.y0)));
  p.w = std::max(1, static_cast<int>(std::ceil(limit(box.x1))) - p.x);
  p.h = std::max(1, static_cast<int>(std::ceil(limit(box.y1))) - p.y);
  return p;
}

namespace {

// Renders `paint` under `m` (own coordinates -> device pixels), cut off at `own`, into a bitmap
// of the device pixels at `place`.
Raster renderAt(const RasterPlace& place, const rt::Matrix& m, const rt::Rect& own,
                const std::function<void(cairo_t*)>& paint) {
  Surface bitmap = newBitmap(place.w, place.h);
  if (cairo_surface_status(bitmap.get()) != CAIRO_STATUS_SUCCESS) return {};
  {
    const Context cr(cairo_create(bitmap.get()));
    const cairo_matrix_t shifted = toCairo({m.a, m.b, m.c, m.d, m.tx - place.x, m.ty - place.y});
    cairo_set_matrix(cr.get(), &shifted);
    cairo_rectangle(cr.get(), own.x0, own.y0, own.width(), own.height());
    cairo_clip(cr.get());
    paint(cr.get());
  }
  cairo_surface_flush(bitmap.get());
  return {std::move(bitmap), place};
}

}  // namespace

// The pixels of `r` (inside the bitmap) shrunk from its edges until no side holds a pixel that
// shows through: all of them fully opaque.
rt::PixelRect solidBlockWithin(cairo_surface_t* bitmap, rt::PixelRect r) {
  const int stride = cairo_image_surface_get_stride(bitmap);
  const unsigned char* data = cairo_image_surface_get_data(bitmap);
  const auto solid = [&](int x, int y) {
    return reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x] >> 24 == 0xFF;
  };
  const auto rowSolid = [&](int y, int x0, int x1) {
    for (int x = x0; x < x1; ++x) {
      if (!solid(x, y)) return false;
    }
    return true;
  };
  const auto columnSolid = [&](int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      if (!solid(x, y)) return false;
    }
    return true;
  };
  for (bool shrunk = true; shrunk && !r.empty();) {
    shrunk = false;
    while (!r.empty() && !rowSolid(r.y0, r.x0, r.x1)) ++r.y0, shrunk = true;
    while (!r.empty() && !rowSolid(r.y1 - 1, r.x0, r.x1)) --r.y1, shrunk = true;
    while (!r.empty() && !columnSolid(r.x0, r.y0, r.y1)) ++r.x0, shrunk = true;
    while (!r.empty() && !columnSolid(r.x1 - 1, r.y0, r.y1)) --r.x1, shrunk = true;
  }
  return r.empty() ? rt::PixelRect{} : r;
}

// The opaque block of a bitmap, shrunk from its edges until no side holds a pixel that shows
// through: a full-bleed background less its antialiased rim. Too small a block is not worth it.
rt::PixelRect opaqueBlock(cairo_surface_t* bitmap) {
  const int w = cairo_image_surface_get_width(bitmap), h = cairo_image_surface_get_height(bitmap);
  const rt::PixelRect r = solidBlockWithin(bitmap, {0, 0, w, h});
  return r.area() * 2 >= static_cast<long long>(w) * h ? r : rt::PixelRect{};
}

Raster rasterise(const rt::Rect& own, const Form& f, const std::function<void(cairo_t*)>& paint) {
  Raster raster = renderAt(RasterPlace::of(own, f), {f.a, f.b, f.c, f.d, 0, 0}, own, paint);
  if (raster.bitmap) raster.opaque = opaqueBlock(raster.bitmap.get());
  return raster;
}

bool worthABitmap(cairo_t* cr, const RasterPlace& place, const rt::Matrix& m, size_t cacheLimit) {
  if (place.w > kMaxBitmapSide || place.h > kMaxBitmapSide || place.bytes() > cacheLimit / 2.0) {
    return false;
  }
  const double pixels = double(place.w) * place.h;
  if (pixels <= kSmallBitmapPixels) return true;
  const rt::Rect onDevice = rt::Rect::xywh(place.x + m.tx, place.y + m.ty, place.w, place.h);
  const rt::Rect target = targetRect(cr);
  const double shownW = std::min(onDevice.x1, target.x1) - std::max(onDevice.x0, target.x0);
  const double shownH = std::min(onDevice.y1, target.y1) - std::max(onDevice.y0, target.y0);
  const double shown = shownW > 0 && shownH > 0 ? shownW * shownH : 0;
  return pixels <= kMostlyHidden * shown;
}

rt::PixelRect opaqueOnDevice(cairo_t* cr, uint64_t source, const rt::Rect& own, const rt::Matrix& m) {
  RasterCache& cache = RasterCache::shared();
  const Form form = Form::of(m);
  if (!worthABitmap(cr, RasterPlace::of(own, form), m, cache.limit())) return {};
  const Raster raster = cache.find({source, form});
  if (!raster.bitmap || raster.opaque.empty()) return {};
  const int dx = raster.place.x + whole(m.tx), dy = raster.place.y + whole(m.ty);
  const rt::PixelRect& o = raster.opaque;
  return {o.x0 + dx, o.y0 + dy, o.x1 + dx, o.y1 + dy};
}

uint64_t newSerial() { return nextSerial++; }

uint64_t imageSerial(const std::shared_ptr<const rt::Image>& image) {
  struct Known {
    std::weak_ptr<const rt::Image> image;
    uint64_t serial;
  };
  static std::mutex mutex;
  static auto* const known = new std::unordered_map<const rt::Image*, Known>;  // never destroyed
  const std::lock_guard lock(mutex);
  // Pixels alive at this address are these pixels.
  if (const auto found = known->find(image.get()); found != known->end() && !found->second.image.expired()) {
    return found->second.serial;
  }
  // New pixels: whatever is gone, perhaps from this very address, takes its bitmaps along.
  std::erase_if(*known, [](const auto& entry) {
    if (!entry.second.image.expired()) return false;
    RasterCache::shared().forget(entry.second.serial);
    return true;
  });
  const uint64_t serial = newSerial();
  known->emplace(image.get(), Known{image, serial});
  return serial;
}

uint64_t shapeSerial(const rt::ShapeArtwork& shape) {
  using Look = std::tuple<int, double, double, double, double, uint32_t>;
  static std::mutex mutex;
  static auto* const known = new std::map<Look, uint64_t>;  // never destroyed; looks are few
  const rt::Rect b = shape.bounds();
  const Look look{static_cast<int>(shape.form()), b.x0, b.y0, b.x1, b.y1, shape.argb()};
  const std::lock_guard lock(mutex);
  auto [at, added] = known->try_emplace(look, 0);
  if (added) at->second = newSerial();
  return at->second;
}

// ---- the cache ----

RasterCache& RasterCache::shared() {
  // Never destroyed: artwork may still let go of its bitmaps while the process exits.
  static RasterCache* const cache = new RasterCache;
  return *cache;
}

size_t RasterCache::KeyHash::operator()(const RasterKey& k) const {
  uint64_t h = k.source * 0x9E3779B97F4A7C15ull;
  for (double v : {k.form.a, k.form.b, k.form.c, k.form.d}) h = (h ^ bitsOf(v)) * 0x100000001B3ull;
  return static_cast<size_t>(h ^ (h >> 29));
}

Raster RasterCache::find(const RasterKey& key) {
  const std::lock_guard lock(mutex_);
  const auto found = index_.find(key);
  if (found == index_.end()) return {};
  entries_.splice(entries_.begin(), entries_, found->second);
  ++stats_.reused;
  const Raster& held = found->second->raster;
  return {shareSurface(held.bitmap.get()), held.place, held.opaque};
}

void RasterCache::insert(const RasterKey& key, const Raster& raster) {
  cairo_surface_t* bitmap = raster.bitmap.get();
  const size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(bitmap)) *
                       static_cast<size_t>(cairo_image_surface_get_height(bitmap));
  const std::lock_guard lock(mutex_);
  ++stats_.rendered;
  if (const auto found = index_.find(key); found != index_.end()) eraseLocked(found->second);
  entries_.push_front(Entry{key, {shareSurface(bitmap), raster.place, raster.opaque}, bytes});
  index_.emplace(key, entries_.begin());
  stats_.bytes += bytes;
  trimLocked();
}

void RasterCache::forget(uint64_t source) {
  const std::lock_guard lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end();) {
    const auto next = std::next(it);
    if (it->key.source == source) eraseLocked(it);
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

RasterCacheStats RasterCache::stats() const {
  const std::lock_guard lock(mutex_);
  RasterCacheStats s = stats_;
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

namespace {

// The raster of the part of `own` under m that shows on the target, in device pixels.
// The device pixels of the part of `own` under m that shows on the target; none when none shows.
std::optional<RasterPlace> shownPlace(cairo_t* cr, const rt::Rect& own, const rt::Matrix& m) {
  constexpr double kMaxShownSide = 8192;
  const rt::Rect onDevice = m.apply(own), target = targetRect(cr);
  const double x0 = std::floor(std::max(onDevice.x0, target.x0));
  const double y0 = std::floor(std::max(onDevice.y0, target.y0));
  const double x1 = std::min({std::ceil(std::min(onDevice.x1, target.x1)), x0 + kMaxShownSide});
  const double y1 = std::min({std::ceil(std::min(onDevice.y1, target.y1)), y0 + kMaxShownSide});
  if (!(x1 > x0 && y1 > y0)) return std::nullopt;
  return RasterPlace{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

// The raster of the part of `own` under m that shows on the target, in device pixels.
Raster rasteriseShown(cairo_t* cr, const rt::Rect& own, const rt::Matrix& m,
                      const std::function<void(cairo_t*)>& paint) {
  const std::optional<RasterPlace> place = shownPlace(cr, own, m);
  return place ? renderAt(*place, m, own, paint) : Raster{};
}

// `raster`, made under the rest form, resampled to m where it shows on the target. Every pixel
// of the result is written, so it may go into a bitmap of an earlier screen.
Raster resampleShown(cairo_t* cr, const Raster& raster, const rt::Rect& own, const rt::Matrix& m, const Form& rest) {
  const std::optional<RasterPlace> place = shownPlace(cr, own, m);
  if (!place) return {};
  Surface bitmap = OneScreenRasters::scratch(place->w, place->h);
  if (cairo_surface_status(bitmap.get()) != CAIRO_STATUS_SUCCESS) return {};
  {
    const Context c(cairo_create(bitmap.get()));
    const cairo_matrix_t shifted = toCairo({m.a, m.b, m.c, m.d, m.tx - place->x, m.ty - place->y});
    cairo_set_matrix(c.get(), &shifted);
    cairo_set_operator(c.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(c.get(), raster.bitmap.get(), 0, 0);
    // Own coordinates to the raster's pixels: the rest form, less the raster's place.
    const rt::Matrix toBitmap = rt::Matrix{1, 0, 0, 1, -double(raster.place.x), -double(raster.place.y)} *
                                rt::Matrix{rest.a, rest.b, rest.c, rest.d, 0, 0};
    cairo_pattern_t* source = cairo_get_source(c.get());
    const cairo_matrix_t pattern = toCairo(toBitmap);
    cairo_pattern_set_matrix(source, &pattern);
    // Bilinear: a moving picture needs no finer filter, and it costs a fraction of one.
    cairo_pattern_set_filter(source, CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(source, CAIRO_EXTEND_NONE);
    cairo_paint(c.get());
  }
  cairo_surface_flush(bitmap.get());
  const rt::PixelRect opaque = opaqueBlock(bitmap.get());
  return {std::move(bitmap), *place, opaque};
}

void paintAt(cairo_t* cr, cairo_surface_t* bitmap, int x, int y, double alpha) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, bitmap, x, y);
  if (alpha < 1) {
    cairo_paint_with_alpha(cr, alpha);
  } else {
    cairo_paint(cr);
  }
  cairo_restore(cr);
}

}  // namespace

namespace {
thread_local OneScreenRasters* screenRasters = nullptr;
}  // namespace

OneScreenRasters::OneScreenRasters() : outer_(screenRasters) { screenRasters = this; }
OneScreenRasters::~OneScreenRasters() { screenRasters = outer_; }

namespace {

// Pixel memory that scratch bitmaps gave back, for the next ones: a zooming room resamples
// several window-sized bitmaps on every frame, and fresh memory costs a page fault per page.
struct PixelMemory {
  std::unique_ptr<unsigned char[]> data;
  size_t bytes = 0;
};
// Kept while they come to no more than this: a few window-sized bitmaps.
constexpr size_t kSpareBytes = 24u << 20;
thread_local std::vector<PixelMemory> spareMemory;
thread_local size_t spareBytes = 0;
const cairo_user_data_key_t kScratchMemory{};

void giveBack(void* memory) {
  std::unique_ptr<PixelMemory> m(static_cast<PixelMemory*>(memory));
  if (spareBytes + m->bytes > kSpareBytes) return;
  spareBytes += m->bytes;
  spareMemory.push_back(std::move(*m));
}

// Spare memory of at least `bytes`, the smallest that fits; new memory when none does.
PixelMemory takeMemory(size_t bytes) {
  auto best = spareMemory.end();
  for (auto it = spareMemory.begin(); it != spareMemory.end(); ++it) {
    if (it->bytes >= bytes && (best == spareMemory.end() || it->bytes < best->bytes)) best = it;
  }
  if (best == spareMemory.end()) return {std::unique_ptr<unsigned char[]>(new unsigned char[bytes]), bytes};
  PixelMemory m = std::move(*best);
  spareMemory.erase(best);
  spareBytes -= m.bytes;
  return m;
}

}  // namespace

Surface OneScreenRasters::scratch(int w, int h) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
  if (stride <= 0 || h <= 0) return newBitmap(w, h);
  auto memory = std::make_unique<PixelMemory>(takeMemory(static_cast<size_t>(stride) * static_cast<size_t>(h)));
  Surface bitmap(cairo_image_surface_create_for_data(memory->data.get(), CAIRO_FORMAT_ARGB32, w, h, stride));
  if (cairo_surface_status(bitmap.get()) != CAIRO_STATUS_SUCCESS) return bitmap;
  if (cairo_surface_set_user_data(bitmap.get(), &kScratchMemory, memory.get(), giveBack) != CAIRO_STATUS_SUCCESS) {
    return newBitmap(w, h);
  }
  memory.release();  // the bitmap gives it back when it goes
  return bitmap;
}

bool OneScreenRasters::Key::same(const Key& o) const {
  return object == o.object && source == o.source && m.a == o.m.a && m.b == o.m.b && m.c == o.m.c &&
         m.d == o.m.d && m.tx == o.m.tx && m.ty == o.m.ty && target.x0 == o.target.x0 &&
         target.y0 == o.target.y0 && target.x1 == o.target.x1 && target.y1 == o.target.y1 && rest == o.rest;
}

Raster OneScreenRasters::find(const Key& key, const std::function<Raster()>& make) {
  OneScreenRasters* held = screenRasters;
  if (held == nullptr) return make();
  for (const Held& h : held->held_) {
    if (h.key.same(key)) return {shareSurface(h.raster.bitmap.get()), h.raster.place, h.raster.opaque};
  }
  Raster made = make();
  if (made.bitmap) held->held_.push_back({key, {shareSurface(made.bitmap.get()), made.place, made.opaque}});
  return made;
}

rt::PixelRect OneScreenRasters::findOpaque(const Key& key, const std::function<rt::PixelRect()>& make) {
  OneScreenRasters* held = screenRasters;
  if (held == nullptr) return make();
  for (const HeldOpaque& h : held->heldOpaque_) {
    if (h.key.same(key)) return h.opaque;
  }
  const rt::PixelRect made = make();
  held->heldOpaque_.push_back({key, made});
  return made;
}

rt::Rect targetRect(cairo_t* cr) {
  cairo_surface_t* target = cairo_get_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) {
    const double far = 1e30;
    return {-far, -far, far, far};
  }
  return rt::Rect::xywh(0, 0, cairo_image_surface_get_width(target),
                        cairo_image_surface_get_height(target));
}

void paintRaster(cairo_t* cr, const Raster& raster, const rt::Matrix& m, double alpha) {
  paintAt(cr, raster.bitmap.get(), raster.place.x + whole(m.tx), raster.place.y + whole(m.ty), alpha);
}

void drawThroughBitmap(cairo_t* cr, std::optional<uint64_t> cacheAs, const rt::Rect& own,
                       const rt::Matrix& m, double alpha, const std::function<void(cairo_t*)>& paint) {
  RasterCache& cache = RasterCache::shared();
  const Form form = Form::of(m);
  // Asked first, cached or not: how a source looks must not depend on what the cache holds.
  if (cacheAs && worthABitmap(cr, RasterPlace::of(own, form), m, cache.limit())) {
    const RasterKey key{*cacheAs, form};
    Raster raster = cache.find(key);
    if (!raster.bitmap) {
      raster = rasterise(own, form, paint);
      if (!raster.bitmap) return;
      cache.insert(key, raster);
    }
    paintRaster(cr, raster, m, alpha);
    return;
  }
  const auto make = [&] { return rasteriseShown(cr, own, m, paint); };
  const Raster shown = cacheAs ? OneScreenRasters::find({nullptr, *cacheAs, m, targetRect(cr)}, make) : make();
  if (shown.bitmap) paintAt(cr, shown.bitmap.get(), shown.place.x, shown.place.y, alpha);
}

namespace {

// Whether the form is near enough the rest form for its raster to stand in, resampled.
bool nearForm(const Form& f, const Form& rest) {
  const double scale = std::sqrt(std::abs(f.a * f.d - f.b * f.c));
  const double restScale = std::sqrt(std::abs(rest.a * rest.d - rest.b * rest.c));
  if (!(restScale > 0) || !std::isfinite(scale)) return false;
  const double ratio = scale / restScale;
  return ratio >= 0.5 && ratio <= 2;
}

// The rest raster of a source, made with `paint` when not held; without a paint, only a held one.
Raster restRaster(uint64_t cacheAs, const rt::Rect& own, const Form& rest, const std::function<void(cairo_t*)>* paint) {
  RasterCache& cache = RasterCache::shared();
  const RasterKey key{cacheAs, rest};
  Raster raster = cache.find(key);
  if (!raster.bitmap && paint != nullptr) {
    raster = rasterise(own, rest, *paint);
    if (raster.bitmap) cache.insert(key, raster);
  }
  return raster;
}

}  // namespace

// Whether a source moving from `rest` to m is drawn from its rest raster: it is not at rest,
// not too far from it, and its rest raster is not too large to keep.
bool drawsFromRest(const rt::Rect& own, const rt::Matrix& m, const Form& rest) {
  const RasterPlace place = RasterPlace::of(own, rest);
  const bool keepable = place.w <= kMaxBitmapSide && place.h <= kMaxBitmapSide &&
                        place.bytes() <= RasterCache::shared().limit() / 2.0;
  return Form::of(m) != rest && keepable && nearForm(Form::of(m), rest);
}

// The rest raster resampled to m, once for all the regions of a screen: pixman steps along a row
// from where the composite starts, so resampling each region apart would differ from the whole
// screen by a shade here and there. The rest raster is made with `paint` when not held; without
// a paint, only a held one serves.
Raster movedRaster(cairo_t* cr, uint64_t cacheAs, const rt::Rect& own, const rt::Matrix& m, const Form& rest,
                   const std::function<void(cairo_t*)>* paint) {
  const Raster raster = restRaster(cacheAs, own, rest, paint);
  if (!raster.bitmap) return {};
  return OneScreenRasters::find({nullptr, cacheAs, m, targetRect(cr), rest},
                                [&] { return resampleShown(cr, raster, own, m, rest); });
}

namespace {

// ---- resampling straight onto the target ----
//
// A moving form that only scales (no turn, no shear, at rest nor now) onto a plain image target
// is resampled by pixman straight onto the target, region by region, under one transform from
// device pixels to rest-raster pixels that does not depend on the region: pixman's bilinear
// filter finds each pixel's samples from the transform alone when it only scales (the fixed-point
// steps along a row add up exactly to the point transformed anew), so a screen drawn in parts
// gets the very pixels of the screen drawn whole, without a scratch bitmap of the whole form,
// its copy onto the target, or the scan of its opaque block.

bool onlyScales(const Form& f) { return f.b == 0 && f.c == 0 && f.a != 0 && f.d != 0; }

// The target's pixels when drawing goes straight onto them: an ARGB32 image surface drawn on
// directly (no group pushed), clipped to one rectangle of whole pixels -- a region.
struct DirectTarget {
  cairo_surface_t* surface = nullptr;
  rt::PixelRect clip;
};

std::optional<DirectTarget> directTarget(cairo_t* cr) {
  cairo_surface_t* target = cairo_get_target(cr);
  if (cairo_get_group_target(cr) != target || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32) {
    return std::nullopt;
  }
  double ox = 0, oy = 0, sx = 1, sy = 1;
  cairo_surface_get_device_offset(target, &ox, &oy);
  cairo_surface_get_device_scale(target, &sx, &sy);
  if (ox != 0 || oy != 0 || sx != 1 || sy != 1) return std::nullopt;
  const rt::PixelRect all{0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)};
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  std::optional<DirectTarget> direct;
  if (list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles == 1) {
    const cairo_rectangle_t& r = list->rectangles[0];
    const auto wholePixel = [](double v) { return std::abs(v) < 1e9 && v == std::floor(v); };
    if (wholePixel(r.x) && wholePixel(r.y) && wholePixel(r.width) && wholePixel(r.height)) {
      const rt::PixelRect clip{std::max(all.x0, int(r.x)), std::max(all.y0, int(r.y)),
                               std::min(all.x1, int(r.x + r.width)), std::min(all.y1, int(r.y + r.height))};
      direct = DirectTarget{target, clip};
    }
  }
  cairo_rectangle_list_destroy(list);
  return direct;
}

// Device pixel centres to the rest raster's pixels, per axis: u = scale * (X + 0.5) + offset.
struct AxisMap {
  double scale = 1, offset = 0;
};
struct RestMap {
  AxisMap x, y;
  static RestMap of(const Raster& raster, const rt::Matrix& m, const Form& rest) {
    // Device -> own: (X - m.t) / m.a; own -> raster: rest.a * own - raster.place.
    return {{rest.a / m.a, -rest.a * m.tx / m.a - raster.place.x}, {rest.d / m.d, -rest.d * m.ty / m.d - raster.place.y}};
  }
};

// The device pixels [from, to) of one axis whose bilinear samples (the raster pixels on each
// side of the pixel centre's image) all lie in raster pixels [o0, o1), kept a little away from
// the edges that fixed-point rounding could cross.
std::pair<int, int> samplesWithin(const AxisMap& a, int o0, int o1) {
  const double lo = o0 + 0.5 + 1.0 / 256, hi = o1 - 0.5 - 1.0 / 256;  // floor(u - 0.5) in [o0, o1 - 1)
  if (!(hi >= lo)) return {0, 0};
  double x0 = (lo - a.offset) / a.scale - 0.5, x1 = (hi - a.offset) / a.scale - 0.5;
  if (x0 > x1) std::swap(x0, x1);
  const auto limit = [](double v) { return std::clamp(v, -1e9, 1e9); };
  return {static_cast<int>(std::ceil(limit(x0))), static_cast<int>(std::floor(limit(x1))) + 1};
}

// Each row's longest run of fully opaque pixels, [from, to), kept with a bitmap and found for a
// row the first time it is asked for: what is solid in any part of a rest raster is then found
// without walking down its columns, which in a large bitmap meets a new cache line at every
// pixel, and rows that never show on the target are never read.
struct SolidRuns {
  std::vector<std::pair<int, int>> rows;
  std::vector<uint8_t> known;
};
const cairo_user_data_key_t kSolidRuns{};

std::pair<int, int> longestSolidRun(const uint32_t* row, int w) {
  const auto solid = [row](int x) { return row[x] >> 24 == 0xFF; };
#if defined(__SSE2__)
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  // Of four pixels from x: a bit for each that is solid.
  const auto four = [&](int x) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(p, opaque), opaque)));
  };
#endif
  std::pair<int, int> best{0, 0};
  for (int x = 0; x < w;) {
#if defined(__SSE2__)
    while (x + 4 <= w && four(x) == 0) x += 4;
#endif
    if (x >= w) break;
    if (!solid(x)) {
      ++x;
      continue;
    }
    const int from = x;
#if defined(__SSE2__)
    while (x + 4 <= w && four(x) == 0xF) x += 4;
#endif
    while (x < w && solid(x)) ++x;
    if (x - from > best.second - best.first) best = {from, x};
  }
  return best;
}

// The pixels of `r` (inside the bitmap) shrunk from its edges until every row and column is
// solid, as far as the rows' runs tell: rows that do not hold all of it go from the top and the
// bottom, then the columns that not every row holds, and again while anything went.
rt::PixelRect solidBlockOf(cairo_surface_t* bitmap, rt::PixelRect r) {
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  const int w = cairo_image_surface_get_width(bitmap), h = cairo_image_surface_get_height(bitmap);
  auto* runs = static_cast<SolidRuns*>(cairo_surface_get_user_data(bitmap, &kSolidRuns));
  std::unique_ptr<SolidRuns> unheld;
  if (runs == nullptr) {
    auto made = std::make_unique<SolidRuns>();
    made->rows.resize(static_cast<size_t>(h));
    made->known.resize(static_cast<size_t>(h));
    if (cairo_surface_set_user_data(bitmap, &kSolidRuns, made.get(), [](void* p) { delete static_cast<SolidRuns*>(p); }) ==
        CAIRO_STATUS_SUCCESS) {
      runs = made.release();
    } else {
      unheld = std::move(made);
      runs = unheld.get();
    }
  }
  const int stride = cairo_image_surface_get_stride(bitmap);
  const unsigned char* data = cairo_image_surface_get_data(bitmap);
  const auto runOf = [&](int y) -> const std::pair<int, int>& {
    const auto i = static_cast<size_t>(y);
    if (!runs->known[i]) {
      runs->rows[i] = longestSolidRun(reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride), w);
      runs->known[i] = 1;
    }
    return runs->rows[i];
  };
  const auto holds = [&](int y) {
    const auto& run = runOf(y);
    return run.first <= r.x0 && run.second >= r.x1;
  };
  for (bool shrunk = true; shrunk && !r.empty();) {
    shrunk = false;
    while (!r.empty() && !holds(r.y0)) ++r.y0;
    while (!r.empty() && !holds(r.y1 - 1)) --r.y1;
    if (r.empty()) break;
    int from = r.x0, to = r.x1;
    for (int y = r.y0; y < r.y1; ++y) {
      from = std::max(from, runOf(y).first);
      to = std::min(to, runOf(y).second);
    }
    if (from != r.x0 || to != r.x1) r.x0 = from, r.x1 = to, shrunk = true;
  }
  return r.empty() ? rt::PixelRect{} : r;
}

// The raster pixels [from, to) of one axis that device pixels [x0, x1) sample, within [0, size).
std::pair<int, int> sampled(const AxisMap& a, int x0, int x1, int size) {
  const auto at = [&a](int x) { return std::clamp(a.scale * (x + 0.5) + a.offset - 0.5, -1e9, 1e9); };
  double u0 = at(x0), u1 = at(x1 - 1);
  if (u0 > u1) std::swap(u0, u1);
  return {std::max(0, static_cast<int>(std::floor(u0))), std::min(size, static_cast<int>(std::floor(u1)) + 2)};
}

// What drawing `raster` resampled to m straight onto the target certainly covers with opaque
// pixels: the part of `place` whose samples are all opaque -- found in the raster pixels that
// the place samples, so that what lies off the target does not count -- when that is most of it.
rt::PixelRect directOpaque(const Raster& raster, const rt::Matrix& m, const Form& rest, const RasterPlace& place) {
  const RestMap map = RestMap::of(raster, m, rest);
  cairo_surface_t* bitmap = raster.bitmap.get();
  const auto [sx0, sx1] = sampled(map.x, place.x, place.x + place.w, cairo_image_surface_get_width(bitmap));
  const auto [sy0, sy1] = sampled(map.y, place.y, place.y + place.h, cairo_image_surface_get_height(bitmap));
  const rt::PixelRect block = solidBlockOf(bitmap, {sx0, sy0, sx1, sy1});
  if (block.empty()) return {};
  const auto [x0, x1] = samplesWithin(map.x, block.x0, block.x1);
  const auto [y0, y1] = samplesWithin(map.y, block.y0, block.y1);
  const rt::PixelRect r{std::max(x0, place.x), std::max(y0, place.y), std::min(x1, place.x + place.w),
                        std::min(y1, place.y + place.h)};
  return r.area() * 2 >= static_cast<long long>(place.w) * place.h ? r : rt::PixelRect{};
}

pixman_image_t* wrapForPixman(cairo_surface_t* s) {
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
                                  reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s)),
                                  cairo_image_surface_get_stride(s));
}

// Composites `raster` (the rest raster), resampled bilinearly to m, over the target's pixels of
// `place` inside the clip.
void resampleOnto(const DirectTarget& target, const Raster& raster, const rt::Matrix& m, const Form& rest,
                  const RasterPlace& place, double alpha) {
  const rt::PixelRect& clip = target.clip;
  const int x0 = std::max(clip.x0, place.x), y0 = std::max(clip.y0, place.y);
  const int x1 = std::min(clip.x1, place.x + place.w), y1 = std::min(clip.y1, place.y + place.h);
  if (x1 <= x0 || y1 <= y0 || !(alpha > 0)) return;
  cairo_surface_flush(target.surface);
  pixman_image_t* dst = wrapForPixman(target.surface);
  pixman_image_t* src = wrapForPixman(raster.bitmap.get());
  const RestMap map = RestMap::of(raster, m, rest);
  pixman_transform_t transform;
  pixman_transform_init_identity(&transform);
  transform.matrix[0][0] = pixman_double_to_fixed(map.x.scale);
  transform.matrix[0][2] = pixman_double_to_fixed(map.x.offset);
  transform.matrix[1][1] = pixman_double_to_fixed(map.y.scale);
  transform.matrix[1][2] = pixman_double_to_fixed(map.y.offset);
  pixman_image_set_transform(src, &transform);
  pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
  pixman_image_t* mask = nullptr;
  if (alpha < 1) {
    const pixman_color_t shade{0, 0, 0, static_cast<uint16_t>(std::lround(alpha * 0xFFFF))};
    mask = pixman_image_create_solid_fill(&shade);
  }
  // Source coordinates are the device pixels themselves: the transform alone places the samples.
  pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, x0, y0, 0, 0, x0, y0, x1 - x0, y1 - y0);
  if (mask != nullptr) pixman_image_unref(mask);
  pixman_image_unref(src);
  pixman_image_unref(dst);
  cairo_surface_mark_dirty_rectangle(target.surface, x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

void drawFromRest(cairo_t* cr, uint64_t cacheAs, const rt::Rect& own, const rt::Matrix& m, const Form& rest,
                  double alpha, const std::function<void(cairo_t*)>& paint) {
  if (!drawsFromRest(own, m, rest)) {
    drawThroughBitmap(cr, cacheAs, own, m, alpha, paint);
    return;
  }
  if (onlyScales(Form::of(m)) && onlyScales(rest)) {
    if (const std::optional<DirectTarget> target = directTarget(cr)) {
      const Raster raster = restRaster(cacheAs, own, rest, &paint);
      const std::optional<RasterPlace> place = shownPlace(cr, own, m);
      if (raster.bitmap && place) resampleOnto(*target, raster, m, rest, *place, alpha);
      return;
    }
  }
  const Raster moved = movedRaster(cr, cacheAs, own, m, rest, &paint);
  if (moved.bitmap) paintAt(cr, moved.bitmap.get(), moved.place.x, moved.place.y, alpha);
}

rt::PixelRect opaqueMovingOnDevice(cairo_t* cr, uint64_t source, const rt::Rect& own, const rt::Matrix& m,
                                   const Form& rest) {
  if (!drawsFromRest(own, m, rest)) return opaqueOnDevice(cr, source, own, m);
  if (onlyScales(Form::of(m)) && onlyScales(rest) && directTarget(cr)) {
    const Raster raster = restRaster(source, own, rest, nullptr);
    const std::optional<RasterPlace> place = shownPlace(cr, own, m);
    if (!raster.bitmap || !place) return {};
    // Found once for all the regions of a screen.
    return OneScreenRasters::findOpaque({nullptr, source, m, targetRect(cr), rest},
                                        [&] { return directOpaque(raster, m, rest, *place); });
  }
  const Raster moved = movedRaster(cr, source, own, m, rest, nullptr);
  if (!moved.bitmap || moved.opaque.empty()) return {};
  const rt::PixelRect& o = moved.opaque;
  return {o.x0 + moved.place.x, o.y0 + moved.place.y, o.x1 + moved.place.x, o.y1 + moved.place.y};
}

bool drawsRasterStraight(cairo_t* cr, const rt::Matrix& m, const Form& rest) {
  return onlyScales(Form::of(m)) && onlyScales(rest) && directTarget(cr).has_value();
}

void drawRasterStraight(cairo_t* cr, const Raster& raster, const rt::Rect& own, const rt::Matrix& m, const Form& rest,
                        double alpha) {
  const std::optional<DirectTarget> target = directTarget(cr);
  const std::optional<RasterPlace> place = shownPlace(cr, own, m);
  if (target && place && raster.bitmap) resampleOnto(*target, raster, m, rest, *place, alpha);
}

rt::PixelRect rasterStraightOpaque(cairo_t* cr, const void* object, const Raster& raster, const rt::Rect& own,
                                   const rt::Matrix& m, const Form& rest) {
  const std::optional<RasterPlace> place = shownPlace(cr, own, m);
  if (!place || !raster.bitmap) return {};
  return OneScreenRasters::findOpaque({object, 0, m, targetRect(cr), rest},
                                      [&] { return directOpaque(raster, m, rest, *place); });
}

}  // namespace media::detail
