#include "media/renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "media/raster_cache.h"
#include "media/surface.h"

namespace media {
namespace {

using detail::Context;
using detail::Surface;

// A layer for filters never grows past this many pixels a side, whatever the bounds say.
constexpr int kMaxLayerSide = 8192;

bool isDrawn(const rt::DisplayObject& o) { return o.visible() && o.alpha() > 0; }

bool drawsSeveral(const rt::Container& c) {
  int drawn = 0;
  for (int i = 0; i < c.numChildren(); ++i) {
    if (isDrawn(c.childAt(i)) && ++drawn > 1) return true;
  }
  return false;
}

// The matrix an object would draw under at rest while a zoom moves it: its own scale and its
// ancestors' taken from where their running scale tweens started. None when nothing above it, nor
// it, is being scaled.
using Rest = std::optional<rt::Matrix>;

// A path filled with its own colour; `alpha` multiplies in.
void drawShape(cairo_t* cr, const rt::ShapeArtwork& shape, const rt::Matrix& m, const Rest& rest, double alpha) {
  const rt::Rect box = shape.bounds();
  if (box.width() <= 0 || box.height() <= 0 || (shape.argb() >> 24) == 0) return;
  const auto fill = [&shape, &box](cairo_t* c) {
    if (shape.form() == rt::ShapeArtwork::Form::Rectangle) {
      cairo_rectangle(c, box.x0, box.y0, box.width(), box.height());
    } else {
      // A unit circle under a scale; the path keeps its device coordinates after the restore.
      cairo_save(c);
      cairo_translate(c, box.centre().x, box.centre().y);
      cairo_scale(c, box.width() / 2, box.height() / 2);
      cairo_new_path(c);
      cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(c);
    }
    detail::setSourceArgb(c, shape.argb());
    cairo_fill(c);
  };
  if (rest) {
    detail::drawFromRest(cr, detail::shapeSerial(shape), box, m, detail::Form::of(*rest), alpha, fill);
  } else {
    detail::drawThroughBitmap(cr, detail::shapeSerial(shape), box, m, alpha, fill);
  }
}

// Scaled once per device form and then copied: a picture filtered down on every frame costs more
// than all the rest of a screen.
void drawPicture(cairo_t* cr, const rt::Picture& picture, const rt::Matrix& m, const Rest& rest, double alpha) {
  const std::shared_ptr<const rt::Image>& image = picture.sharedImage();
  if (image == nullptr || image->width == 0 || image->height == 0) return;
  const Surface surface = detail::wrapImageForReading(*image);
  if (!surface) return;
  cairo_matrix_t toPixels;
  cairo_matrix_init_identity(&toPixels);
  const rt::Rect own = rt::Rect::xywh(0, 0, image->width, image->height);
  const auto paint = [&](cairo_t* c) { detail::paintResampled(c, surface.get(), toPixels, 1); };
  if (rest) {
    detail::drawFromRest(cr, detail::imageSerial(image), own, m, detail::Form::of(*rest), alpha, paint);
  } else {
    detail::drawThroughBitmap(cr, detail::imageSerial(image), own, m, alpha, paint);
  }
}

void drawLeaf(cairo_t* cr, const rt::DisplayObject& o, const rt::Matrix& m, Rest rest, double alpha) {
  if (!detail::drawable(m)) return;
  if (rest && !detail::drawable(*rest)) rest.reset();
  if (const auto* graphic = dynamic_cast<const rt::Graphic*>(&o)) {
    const rt::Artwork* art = graphic->artwork();
    if (const auto* shape = dynamic_cast<const rt::ShapeArtwork*>(art)) {
      drawShape(cr, *shape, m, rest, alpha);
    } else if (const auto* drawn = dynamic_cast<const CairoArtwork*>(art)) {
      rest ? drawn->drawMoving(cr, m, *rest, alpha) : drawn->draw(cr, m, alpha);
    }
  } else if (const auto* picture = dynamic_cast<const rt::Picture*>(&o)) {
    drawPicture(cr, *picture, m, rest, alpha);
  }
}

// The device pixels a pass draws: what lies wholly outside them is skipped, which leaves the
// pixels inside exactly as drawing everything would.
struct Area {
  rt::Rect box;
  const rt::Tweens* tweens = nullptr;  // the stage's, whose scale tweens make moving forms
  // The topmost object that hides the whole area with opaque pixels, and the containers it lies
  // in: nothing drawn before it can show, so drawing starts there.
  const rt::DisplayObject* cover = nullptr;
  std::vector<const rt::DisplayObject*> coverPath;
  mutable bool coverReached = false;

  // Whether o, met in drawing order, is still hidden under the cover: true means skip it.
  bool hiddenUnderCover(const rt::DisplayObject& o) const {
    if (cover == nullptr || coverReached) return false;
    if (&o == cover) {
      coverReached = true;
      return false;
    }
    return std::find(coverPath.begin(), coverPath.end(), &o) == coverPath.end();
  }

  // Whether drawing inside `bounds` (device pixels, before antialiasing) may reach the area.
  bool touches(const rt::Rect& bounds) const {
    const double m = rt::Damage::kMargin;
    const rt::Rect reached{bounds.x0 - m, bounds.y0 - m, bounds.x1 + m, bounds.y1 + m};
    return !bounds.empty() && reached.overlaps(box);
  }
};

// Bounds of everything a node may draw under m, cheap enough to ask of every node.
rt::Rect reach(const rt::DisplayObject& o, const rt::Matrix& m) {
  const auto* container = dynamic_cast<const rt::Container*>(&o);
  return container != nullptr ? m.apply(container->cullingBounds()) : o.contentBounds(m);
}

void drawNode(cairo_t* cr, const rt::DisplayObject& o, const rt::Matrix& m, const Rest& rest, double opacity,
              const Area& area);

Rest restOf(const rt::DisplayObject& child, const rt::Matrix& parent, const Rest& parentRest, const Area& area) {
  std::optional<double> sx, sy;
  if (area.tweens != nullptr && area.tweens->count() > 0) {
    sx = area.tweens->startValue(child, rt::Property::ScaleX);
    sy = area.tweens->startValue(child, rt::Property::ScaleY);
  }
  if (!sx && !sy && !parentRest) return std::nullopt;
  const rt::Matrix own = sx || sy ? rt::Matrix::compose(child.x(), child.y(), sx.value_or(child.scaleX()),
                                                        sy.value_or(child.scaleY()), child.rotation())
                                  : child.matrix();
  return (parentRest ? *parentRest : parent) * own;
}

void drawChildren(cairo_t* cr, const rt::Container& c, const rt::Matrix& m, const Rest& rest, double opacity,
                  const Area& area) {
  for (int i = 0; i < c.numChildren(); ++i) {
    const rt::DisplayObject& child = c.childAt(i);
    drawNode(cr, child, m * child.matrix(), restOf(child, m, rest, area), opacity, area);
  }
}

// The object's drawing without its filters and flash, at `alpha` in all.
void drawContent(cairo_t* cr, const rt::DisplayObject& o, const rt::Matrix& m, const Rest& rest, double alpha,
                 const Area& area) {
  const auto* container = dynamic_cast<const rt::Container*>(&o);
  if (container == nullptr) {
    drawLeaf(cr, o, m, rest, alpha);
  } else if (alpha < 1 && drawsSeveral(*container)) {
    cairo_push_group(cr);
    drawChildren(cr, *container, m, rest, 1, area);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  } else {
    drawChildren(cr, *container, m, rest, alpha, area);
  }
}

// The white glare of the photo transition: adds flash * 255 to each colour channel.
rt::ColorMatrix flashMatrix(double flash) {
  rt::ColorMatrix glare;
  for (int row = 0; row < 3; ++row) glare.m[row * 5 + 4] = flash * 255;
  return glare;
}

bool hasEffects(const rt::DisplayObject& o) {
  if (o.flash() > 0) return true;
  return std::any_of(o.filters().begin(), o.filters().end(),
                     [](const rt::ColorMatrix& f) { return !f.isIdentity(); });
}

rt::ColorMatrix effectMatrix(const rt::DisplayObject& o) {
  rt::ColorMatrix total;
  for (const rt::ColorMatrix& f : o.filters()) total = f.after(total);
  if (o.flash() > 0) total = flashMatrix(o.flash()).after(total);
  return total;
}

// Applies the matrix to every pixel's straight colour, in place.
void transformColours(cairo_surface_t* layer, const rt::ColorMatrix& cm) {
  cairo_surface_flush(layer);
  unsigned char* data = cairo_image_surface_get_data(layer);
  const int w = cairo_image_surface_get_width(layer), h = cairo_image_surface_get_height(layer);
  const int stride = cairo_image_surface_get_stride(layer);
  // When no colour can raise alpha from 0, uncovered pixels stay clear and need no work.
  const bool clearStaysClear = cm.m[15] == 0 && cm.m[16] == 0 && cm.m[17] == 0 && cm.m[19] == 0;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const double a = p >> 24;
      if (a == 0 && clearStaysClear) continue;
      const auto straight = [p, a](int shift) {
        return a == 0 ? 0.0 : ((p >> shift) & 0xFF) * 255.0 / a;
      };
      const auto out = cm.apply({straight(16), straight(8), straight(0), a});
      const auto premultiplied = [&out](int channel) {
        return static_cast<uint32_t>(std::lround(out[channel] * out[3] / 255.0));
      };
      row[x] = static_cast<uint32_t>(std::lround(out[3])) << 24 | premultiplied(0) << 16 |
               premultiplied(1) << 8 | premultiplied(2);
    }
  }
  cairo_surface_mark_dirty(layer);
}

// Device pixels that both the rectangle and the target cover, whole pixels outwards. Not the clip:
// the layer's content must come out the same however little of it is redrawn.
bool deviceArea(cairo_t* cr, const rt::Rect& bounds, int& x0, int& y0, int& x1, int& y1) {
  if (bounds.empty()) return false;
  const rt::Rect target = detail::targetRect(cr);
  const double cx0 = target.x0, cy0 = target.y0, cx1 = target.x1, cy1 = target.y1;
  const auto limit = [](double v) { return std::clamp(v, -1e9, 1e9); };
  x0 = static_cast<int>(std::floor(limit(std::max(bounds.x0, cx0))));
  y0 = static_cast<int>(std::floor(limit(std::max(bounds.y0, cy0))));
  x1 = static_cast<int>(std::ceil(limit(std::min(bounds.x1, cx1))));
  y1 = static_cast<int>(std::ceil(limit(std::min(bounds.y1, cy1))));
  x1 = std::min(x1, x0 + kMaxLayerSide);
  y1 = std::min(y1, y0 + kMaxLayerSide);
  return x1 > x0 && y1 > y0;
}

void drawWithEffects(cairo_t* cr, const rt::DisplayObject& o, const rt::Matrix& m, double alpha) {
  // One pixel of margin takes the antialiased edges.
  rt::Rect bounds = o.contentBounds(m);
  bounds = {bounds.x0 - 1, bounds.y0 - 1, bounds.x1 + 1, bounds.y1 + 1};
  int x0, y0, x1, y1;
  if (!deviceArea(cr, bounds, x0, y0, x1, y1)) return;
  const Surface layer = detail::newBitmap(x1 - x0, y1 - y0);
  if (cairo_surface_status(layer.get()) != CAIRO_STATUS_SUCCESS) return;
  {
    const Context layerCr(cairo_create(layer.get()));
    const rt::Matrix shift{1, 0, 0, 1, -static_cast<double>(x0), -static_cast<double>(y0)};
    drawContent(layerCr.get(), o, shift * m, std::nullopt, 1, Area{rt::Rect::xywh(0, 0, x1 - x0, y1 - y0)});
  }
  transformColours(layer.get(), effectMatrix(o));
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, layer.get(), x0, y0);
  cairo_paint_with_alpha(cr, alpha);
}

void drawNode(cairo_t* cr, const rt::DisplayObject& o, const rt::Matrix& m, const Rest& rest, double opacity,
              const Area& area) {
  if (!isDrawn(o) || !area.touches(reach(o, m)) || area.hiddenUnderCover(o)) return;
  const double alpha = opacity * std::min(o.alpha(), 1.0);
  if (hasEffects(o)) {
    drawWithEffects(cr, o, m, alpha);
  } else {
    drawContent(cr, o, m, rest, alpha, area);
  }
}

// The device pixels a leaf drawn at rest at alpha 1 under m certainly covers with opaque pixels.
rt::PixelRect opaqueOf(cairo_t* cr, const rt::DisplayObject& o, const rt::Matrix& m) {
  if (!detail::drawable(m)) return {};
  if (const auto* graphic = dynamic_cast<const rt::Graphic*>(&o)) {
    const rt::Artwork* art = graphic->artwork();
    if (const auto* shape = dynamic_cast<const rt::ShapeArtwork*>(art)) {
      return detail::opaqueOnDevice(cr, detail::shapeSerial(*shape), shape->bounds(), m);
    }
    if (const auto* drawn = dynamic_cast<const CairoArtwork*>(art)) return drawn->opaqueOnDevice(cr, m);
  } else if (const auto* picture = dynamic_cast<const rt::Picture*>(&o)) {
    if (const auto& image = picture->sharedImage()) {
      return detail::opaqueOnDevice(cr, detail::imageSerial(image),
                                    rt::Rect::xywh(0, 0, image->width, image->height), m);
    }
  }
  return {};
}

bool holds(const rt::PixelRect& outer, const rt::Rect& inner) {
  return !outer.empty() && outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 &&
         outer.y1 >= inner.y1;
}

// The topmost object below `c` that hides all of the area, searched from the top down through
// what is drawn as it stands: no alpha, filter, flash or zoom in between, which would let
// something below show.
const rt::DisplayObject* findCover(cairo_t* cr, const rt::Container& c, const rt::Matrix& m,
                                   const Area& area) {
  for (int i = c.numChildren() - 1; i >= 0; --i) {
    const rt::DisplayObject& child = c.childAt(i);
    const rt::Matrix cm = m * child.matrix();
    if (!isDrawn(child) || !area.touches(reach(child, cm))) continue;
    if (child.alpha() < 1 || hasEffects(child) || restOf(child, m, std::nullopt, area)) continue;
    if (const auto* container = dynamic_cast<const rt::Container*>(&child)) {
      if (const rt::DisplayObject* found = findCover(cr, *container, cm, area)) return found;
    } else if (holds(opaqueOf(cr, child, cm), area.box)) {
      return &child;
    }
  }
  return nullptr;
}

}  // namespace

void draw(cairo_t* cr, const rt::DisplayObject& object, const rt::Matrix& toDevice) {
  double x0, y0, x1, y1;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  drawNode(cr, object, toDevice, std::nullopt, 1, Area{{x0, y0, x1, y1}});
  cairo_restore(cr);
}

void drawStage(cairo_surface_t* target, const rt::Stage& stage, uint32_t backgroundArgb) {
  const rt::PixelRect screen{0, 0, stage.width(), stage.height()};
  drawStage(target, stage, std::span(&screen, 1), backgroundArgb);
}

void drawStage(cairo_surface_t* target, const rt::Stage& stage,
               std::span<const rt::PixelRect> regions, uint32_t backgroundArgb) {
  const Context cr(cairo_create(target));
  // One region at a time, each with what reaches it alone: far-apart regions share no work.
  for (const rt::PixelRect& r : regions) {
    cairo_save(cr.get());
    cairo_rectangle(cr.get(), r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    cairo_clip(cr.get());
    Area area{{double(r.x0), double(r.y0), double(r.x1), double(r.y1)}, &stage.tweens()};
    area.cover = findCover(cr.get(), stage, rt::Matrix{}, area);
    for (const rt::DisplayObject* o = area.cover; o != nullptr && o != &stage; o = o->parent()) {
      area.coverPath.push_back(o);
    }
    if (area.cover == nullptr) detail::fill(cr.get(), backgroundArgb);
    drawChildren(cr.get(), stage, rt::Matrix{}, std::nullopt, 1, area);
    cairo_restore(cr.get());
  }
}

RasterCacheStats rasterCacheStats() { return detail::RasterCache::shared().stats(); }
void setRasterCacheLimit(size_t bytes) { detail::RasterCache::shared().setLimit(bytes); }

rt::Image drawToImage(const rt::DisplayObject& object, int w, int h, uint32_t backgroundArgb) {
  if (w <= 0 || h <= 0) return {};
  rt::Image image{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * static_cast<size_t>(h))};
  const Surface surface = detail::wrapImage(image);
  if (!surface) return {};
  {
    const Context cr(cairo_create(surface.get()));
    detail::fill(cr.get(), backgroundArgb);
    draw(cr.get(), object, rt::Matrix{});
  }
  cairo_surface_flush(surface.get());
  return image;
}

}  // namespace media
