// The process-wide bitmap cache behind SVG artwork and pictures. A source drawn under one device
// form (the matrix less its translation: scale, rotation, shear) is rasterised once, exactly under
// that form, and from then on copied onto the device at whole pixels. Least recently used first
// out, bounded in bytes, safe to use from several threads.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "media/renderer.h"
#include "media/surface.h"
#include "runtime/damage.h"
#include "runtime/display.h"

namespace media::detail {

// The linear part of a device matrix: what a bitmap is made for.
struct Form {
  double a = 1, b = 0, c = 0, d = 1;
  static Form of(const rt::Matrix& m);
  bool operator==(const Form&) const = default;
};

struct RasterKey {
  uint64_t source = 0;  // serial of an artwork or a picture, never reused
  Form form;
  bool operator==(const RasterKey&) const = default;
};

// Where the raster of `own` (a source's own rectangle) under a form lies: drawn under a matrix of
// that form with translation t, pixel (0, 0) lands on device pixel (x + round(t.x), y + round(t.y)).
struct RasterPlace {
  int x = 0, y = 0, w = 0, h = 0;
  static RasterPlace of(const rt::Rect& own, const Form& form);
  double bytes() const { return 4.0 * w * h; }
};

struct Raster {
  Surface bitmap;
  RasterPlace place;
  // Bitmap pixels x0 <= x < x1, y0 <= y < y1 that are all fully opaque: what the raster hides
  // below it. Empty when that is not most of it.
  rt::PixelRect opaque;
};

// Renders `paint` (which draws in the source's own coordinates under the context's matrix) under
// the form, cut off at `own`. A null bitmap when cairo refuses the size.
Raster rasterise(const rt::Rect& own, const Form& form, const std::function<void(cairo_t*)>& paint);
// Composites a raster under a matrix of its form: a plain copy at whole pixels.
void paintRaster(cairo_t* cr, const Raster& raster, const rt::Matrix& m, double alpha);

// Whether a source whose raster would lie at `place` is worth a bitmap when drawn under `m` on
// the context's target: not too large, and not mostly off the target (a huge mask whose middle
// shows is drawn directly, clipped to what shows). Depends on the target's size, never on its
// clip, so that a screen drawn in parts looks the same as drawn whole.
bool worthABitmap(cairo_t* cr, const RasterPlace& place, const rt::Matrix& m, size_t cacheLimit);

// The device pixels that drawThroughBitmap of the source under `m` certainly covers with opaque
// pixels, as far as its held bitmap tells; empty when no bitmap is held or it shows through.
rt::PixelRect opaqueOnDevice(cairo_t* cr, uint64_t source, const rt::Rect& own, const rt::Matrix& m);

uint64_t newSerial();
// The serial of a picture's pixels, the same for as long as they live.
uint64_t imageSerial(const std::shared_ptr<const rt::Image>& image);
// The serial of a shape's look: shapes that look alike share their bitmaps.
uint64_t shapeSerial(const rt::ShapeArtwork& shape);

class RasterCache {
 public:
  static RasterCache& shared();

  // The bitmap held under the key (a new reference), or a null one; a hit makes it the most
  // recently used.
  Raster find(const RasterKey& key);
  // Holds the bitmap (a new reference) in place of any under the key, dropping the least
  // recently used beyond the limit.
  void insert(const RasterKey& key, const Raster& raster);
  // Drops every bitmap of one source.
  void forget(uint64_t source);

  void setLimit(size_t bytes);
  size_t limit() const;
  RasterCacheStats stats() const;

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
  size_t limit_ = kDefaultRasterCacheBytes;
  RasterCacheStats stats_;
};

// While one lives on a thread, what is rasterised there for one draw only -- the shown part of a
// source too large to keep, a filter's layer -- is kept and served again to the next region of
// the same screen that draws it under the same matrix: a wipe's mask across several damaged
// regions is rasterised once. Screens are drawn whole between its birth and death, so nothing it
// holds can go stale.
class OneScreenRasters {
 public:
  OneScreenRasters();
  ~OneScreenRasters();
  OneScreenRasters(const OneScreenRasters&) = delete;
  OneScreenRasters& operator=(const OneScreenRasters&) = delete;

  // What is drawn: a source (by serial) or an object (filter layers), under m, from its raster
  // at the rest form when it moves, onto a target of that rectangle: the same key gives the same
  // pixels while a screen is drawn.
  struct Key {
    const void* object = nullptr;
    uint64_t source = 0;
    rt::Matrix m;
    rt::Rect target;
    Form rest = Form::of(m);
    bool same(const Key& o) const;
  };
  // The raster held under the key when a screen is being drawn and it was made; else `make()`,
  // held for the screen's next regions when one is.
  static Raster find(const Key& key, const std::function<Raster()>& make);
  // The same for what a source drawn under the key certainly covers with opaque pixels.
  static rt::PixelRect findOpaque(const Key& key, const std::function<rt::PixelRect()>& make);
  // A w x h bitmap whose pixels are left from an earlier screen, or a new one: for rasters that
  // write every pixel.
  static Surface scratch(int w, int h);

 private:
  struct Held {
    Key key;
    Raster raster;
  };
  struct HeldOpaque {
    Key key;
    rt::PixelRect opaque;
  };
  std::vector<Held> held_;
  std::vector<HeldOpaque> heldOpaque_;
  OneScreenRasters* outer_;
};

// Draws a source through a bitmap: its raster under m's form, kept under `cacheAs` when the source
// is worth one there; otherwise (or with no `cacheAs`) a raster of just the part that shows on the
// target, made for this draw. Either way the source reaches the target as a bitmap copied at whole
// pixels, which looks the same whatever the clip: cairo's antialiased fills do not quite.
void drawThroughBitmap(cairo_t* cr, std::optional<uint64_t> cacheAs, const rt::Rect& own,
                       const rt::Matrix& m, double alpha, const std::function<void(cairo_t*)>& paint);

// Draws a source whose form is moving -- an ancestor's scale is being tweened -- from its raster
// at `rest`, the form it started the move at, resampled to m: a zoom costs no new rasters while
// it runs, only once it comes to rest. Forms too far from the rest form (beyond twice or half
// its scale), or a rest raster too large to keep, are drawn as drawThroughBitmap draws them. A
// form that only scales is resampled straight onto an image target, just where the clip lets it
// show; any other through a bitmap of all of it that shows on the target, made once a screen.
void drawFromRest(cairo_t* cr, uint64_t cacheAs, const rt::Rect& own, const rt::Matrix& m, const Form& rest,
                  double alpha, const std::function<void(cairo_t*)>& paint);

// The device pixels that drawFromRest of the source under m certainly covers with opaque pixels,
// as far as held bitmaps tell.
rt::PixelRect opaqueMovingOnDevice(cairo_t* cr, uint64_t source, const rt::Rect& own, const rt::Matrix& m,
                                   const Form& rest);

// Whether drawFromRest draws a source moving from `rest` to m (its rest raster at hand) at all,
// rather than as drawThroughBitmap draws it.
bool drawsFromRest(const rt::Rect& own, const rt::Matrix& m, const Form& rest);

// Whether a raster made under the rest form can be resampled to m straight onto the context's
// target, as drawFromRest does for a form that only scales: each pixel from its own place alone,
// the same however the screen is cut into regions.
bool drawsRasterStraight(cairo_t* cr, const rt::Matrix& m, const Form& rest);
// Draws it so (`own` is what it holds, in the coordinates that the rest form and m map), at alpha.
void drawRasterStraight(cairo_t* cr, const Raster& raster, const rt::Rect& own, const rt::Matrix& m, const Form& rest,
                        double alpha);
// What that certainly covers with opaque pixels, found once a screen for the object it draws.
rt::PixelRect rasterStraightOpaque(cairo_t* cr, const void* object, const Raster& raster, const rt::Rect& own,
                                   const rt::Matrix& m, const Form& rest);

// The target's own rectangle in device pixels; unbounded for targets without a size.
rt::Rect targetRect(cairo_t* cr);

}  // namespace media::detail
