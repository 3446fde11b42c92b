#include "media/renderer.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <span>

#include "media/raster_cache.h"
#include "media/surface.h"
#include "runtime/clip.h"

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

// How an object would draw at rest while its form moves -- a zoom, a scale tween, a clip's keys
// that turn or scale it: the matrix of its own rest and its ancestors'. None when nothing above
// it, nor it, moves so.
struct Moving {
  rt::Matrix rest;
  // Moved by a clip's keys alone. A looping animation meets its forms again on every round, and
  // once rasterised they are copied, which is cheaper than resampling a large picture every
  // frame; only small ones, such as the pieces of a star burst, are drawn from their rest.
  bool byKeysAlone = false;
};
using Rest = std::optional<Moving>;
using RestMatrix = std::optional<rt::Matrix>;

// Moving by keys alone, art whose rest raster has more pixels than this is rasterised as it goes.
constexpr double kSmallMovingPixels = 256 * 256;

// A path filled with its own colour; `alpha` multiplies in.
void drawShape(cairo_t* cr, const rt::ShapeArtwork& shape, const rt::Matrix& m, const RestMatrix& rest, double alpha) {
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
void drawPicture(cairo_t* cr, const rt::Picture& picture, const rt::Matrix& m, const RestMatrix& rest, double alpha) {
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

// The leaf's own rectangle: what it draws, in its own coordinates.
rt::Rect ownRect(const rt::DisplayObject& o) {
  if (const auto* graphic = dynamic_cast<const rt::Graphic*>(&o)) {
    return graphic->artwork() != nullptr ? graphic->artwork()->bounds() : rt::Rect{};
  }
  if (const auto* picture = dynamic_cast<const rt::Picture*>(&o); picture != nullptr && picture->sharedImage()) {
    return rt::Rect::xywh(0, 0, picture->sharedImage()->width, picture->sharedImage()->height);
  }
  return {};
}

// The rest a moving leaf is drawn from, when it is worth drawing from.
RestMatrix restToDrawFrom(const rt::DisplayObject& o, const Rest& moving) {
  if (!moving || !detail::drawable(moving->rest)) return std::nullopt;
  if (moving->byKeysAlone) {
    const detail::RasterPlace place = detail::RasterPlace::of(ownRect(o), detail::Form::of(moving->rest));
    if (double(place.w) * place.h > kSmallMovingPixels) return std::nullopt;
  }
  return moving->rest;
}

void drawLeaf(cairo_t* cr, const rt::DisplayObject& o, const rt::Matrix& m, const Rest& moving, double alpha) {
  if (!detail::drawable(m)) return;
  const RestMatrix rest = restToDrawFrom(o, moving);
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
  // The stage drawn, whose zooms, scale tweens and playing clips make moving forms; none for a
  // filter's layer, whose content is drawn as it stands.
  const rt::Stage* stage = nullptr;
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

// Of a scale tween's two ends, the larger: drawn from there, the moving form is shrunk, never
// blown up. None once the value has reached its end: the tween may end without a change that
// would redraw the object, and it must look then as it will at rest.
std::optional<double> largerEnd(const rt::Tweens& tweens, const rt::DisplayObject& o, rt::Property p) {
  const std::optional<double> from = tweens.startValue(o, p), to = tweens.targetValue(o, p);
  if (!from || !to || rt::getProperty(o, p) == *to) return std::nullopt;
  return std::abs(*from) >= std::abs(*to) ? *from : *to;
}

// The object's own matrix at the rest its form moves to or from, when it moves.
Rest ownRest(const rt::DisplayObject& o, const Area& area) {
  if (area.stage == nullptr) return std::nullopt;
  const rt::Transitions& transitions = area.stage->transitions();
  const rt::Tweens& tweens = area.stage->tweens();
  if (transitions.count() > 0) {
    if (const auto scale = transitions.zoomOwnScale(o)) {
      return Moving{rt::Matrix::compose(o.x(), o.y(), scale->first, scale->second, o.rotation())};
    }
  }
  if (tweens.count() > 0) {
    const std::optional<double> sx = largerEnd(tweens, o, rt::Property::ScaleX);
    const std::optional<double> sy = largerEnd(tweens, o, rt::Property::ScaleY);
    if (sx || sy) {
      return Moving{rt::Matrix::compose(o.x(), o.y(), sx.value_or(o.scaleX()), sy.value_or(o.scaleY()), o.rotation())};
    }
  }
  if (const auto* clip = dynamic_cast<const rt::Clip*>(o.parent())) {
    if (const std::optional<rt::Transform> key = clip->keyedRest(o)) {
      return Moving{rt::Matrix::compose(key->x, key->y, key->scaleX, key->scaleY, key->rotation), true};
    }
  }
  return std::nullopt;
}

Rest restOf(const rt::DisplayObject& child, const rt::Matrix& parent, const Rest& parentRest, const Area& area) {
  const Rest own = ownRest(child, area);
  if (!own && !parentRest) return std::nullopt;
  const rt::Matrix above = parentRest ? parentRest->rest : parent;
  const bool byKeysAlone = (!own || own->byKeysAlone) && (!parentRest || parentRest->byKeysAlone);
  return Moving{above * (own ? own->rest : child.matrix()), byKeysAlone};
}

bool hasEffects(const rt::DisplayObject& o);
void drawChildren(cairo_t* cr, const rt::Container& c, const rt::Matrix& m, const Rest& rest, double opacity,
                  const Area& area);

// ---- a moving room drawn as one bitmap of its rest ----
//
// A container whose form moves (a zoom, a scale tween) while nothing inside it moves of its own
// or is filtered is drawn from one bitmap of all its content at rest, resampled straight onto the
// screen: one resample a frame where each of its leaves, stacked, would take one. The bitmap is
// made again whenever anything it shows differs -- what a subtree draws is set by the order,
// place, scale, rotation, alpha and visibility of its objects, a graphic's art and a picture's
// pixels being its own for life -- and all of that is compared on every screen.

thread_local uint64_t screenSerial = 0;  // drawStage calls on this thread

// One object of the subtree, in drawing order.
struct RoomLook {
  rt::HandleId id;
  int children;
  double x, y, scaleX, scaleY, rotation, alpha;
  bool visible;
  bool operator==(const RoomLook&) const = default;
};

// Appends the looks of o's subtree and counts its leaves; false when something in it moves of
// its own or has effects.
bool lookOf(const rt::DisplayObject& o, const Area& area, std::vector<RoomLook>& out, int& leaves) {
  const auto* c = dynamic_cast<const rt::Container*>(&o);
  out.push_back({o.handle(), c != nullptr ? c->numChildren() : -1, o.x(), o.y(), o.scaleX(), o.scaleY(),
                 o.rotation(), o.alpha(), o.visible()});
  if (c == nullptr) {
    ++leaves;
    return true;
  }
  for (int i = 0; i < c->numChildren(); ++i) {
    const rt::DisplayObject& child = c->childAt(i);
    if (hasEffects(child) || ownRest(child, area) || !lookOf(child, area, out, leaves)) return false;
  }
  return true;
}

// What is known of a moving room: its look and device matrix when last drawn, whether it is drawn
// as one, and its bitmap while it is. It turns from one way of drawing to the other only on a
// screen where the room has moved since it was last drawn, so that all of it is redrawn then:
// the two ways differ by a shade here and there. Its content changing while it moves turns it
// back to its leaves (a room whose content changes on every frame would make a bitmap on every
// frame); while it stands still, a change makes the bitmap again.
struct HeldRoom {
  rt::HandleId id;
  detail::Form form;
  std::vector<RoomLook> look;
  rt::Matrix m;
  bool asOne = false;
  detail::Raster raster;
  uint64_t screen = 0;  // last drawn on
};
std::mutex heldRoomsMutex;
std::vector<HeldRoom> heldRooms;
// Rooms known at once: a room drawn by its leaves may hold containers that move with it.
constexpr size_t kHeldRooms = 32;
// A room's bitmap at most, and all of them: a few window-sized bitmaps.
constexpr double kMaxRoomBytes = 24 << 20;
constexpr double kMaxRoomsBytes = 32 << 20;

bool same(const rt::Matrix& p, const rt::Matrix& q) {
  return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

// What a room's bitmap holds, in its own coordinates: its bounds and the margin that antialiased
// edges and whole-pixel placing may reach past them, at the rest form (which only scales).
rt::Rect roomArea(const rt::Container& room, const detail::Form& form) {
  const rt::Rect b = room.cullingBounds();
  const double mx = rt::Damage::kMargin / std::abs(form.a), my = rt::Damage::kMargin / std::abs(form.d);
  return b.empty() ? b : rt::Rect{b.x0 - mx, b.y0 - my, b.x1 + mx, b.y1 + my};
}

detail::Raster shared(const detail::Raster& r) { return {detail::shareSurface(r.bitmap.get()), r.place, r.opaque}; }

// The bitmap of the room's content at the rest form when it is drawn as one.
std::optional<detail::Raster> roomBitmap(const rt::Container& room, const detail::Form& form, const rt::Matrix& m,
                                         std::vector<RoomLook> look) {
  const std::lock_guard lock(heldRoomsMutex);
  // Rooms not drawn on the last few screens have stopped or gone.
  std::erase_if(heldRooms, [](const HeldRoom& h) { return h.screen + 4 < screenSerial; });
  auto held = std::find_if(heldRooms.begin(), heldRooms.end(),
                           [&](const HeldRoom& h) { return h.id == room.handle() && h.form == form; });
  if (held == heldRooms.end()) {
    // First seen: drawn by its leaves.
    if (heldRooms.size() >= kHeldRooms) heldRooms.erase(heldRooms.begin());
    heldRooms.push_back({room.handle(), form, std::move(look), m, false, {}, screenSerial});
    return std::nullopt;
  }
  const bool changed = held->look != look;
  if (!same(held->m, m)) held->asOne = !changed;
  held->m = m;
  held->screen = screenSerial;
  if (changed) {
    held->look = std::move(look);
    held->raster = {};
  }
  if (!held->asOne) {
    held->raster = {};
    return std::nullopt;
  }
  if (!held->raster.bitmap) {
    const detail::RasterPlace place = detail::RasterPlace::of(roomArea(room, form), form);
    detail::Surface bitmap = detail::newBitmap(place.w, place.h);
    if (cairo_surface_status(bitmap.get()) != CAIRO_STATUS_SUCCESS) {
      held->asOne = false;
      return std::nullopt;
    }
    {
      const detail::Context bitmapCr(cairo_create(bitmap.get()));
      const rt::Matrix toBitmap{form.a, form.b, form.c, form.d, -double(place.x), -double(place.y)};
      // Drawn as it stands: nothing inside moves.
      drawChildren(bitmapCr.get(), room, toBitmap, std::nullopt, 1, Area{rt::Rect::xywh(0, 0, place.w, place.h)});
    }
    cairo_surface_flush(bitmap.get());
    held->raster = {std::move(bitmap), place, {}};
    // Beyond the bound the bitmaps drawn longest ago go; their rooms make them again if drawn.
    double bytes = 0;
    for (const HeldRoom& h : heldRooms) bytes += h.raster.bitmap ? h.raster.place.bytes() : 0;
    for (HeldRoom& h : heldRooms) {
      if (bytes <= kMaxRoomsBytes) break;
      if (&h == &*held || !h.raster.bitmap) continue;
      bytes -= h.raster.place.bytes();
      h.raster = {};
    }
  }
  return shared(held->raster);
}

// Which rooms a screen draws as one bitmap, found once a screen.
struct RoomOnScreen {
  const rt::Container* room;
  rt::Matrix m;
  std::optional<detail::Raster> raster;
};
thread_local uint64_t roomsScreen = 0;
thread_local std::vector<RoomOnScreen> roomsOnScreen;

// The bitmap a moving container is drawn from as one, or none when it is drawn leaf by leaf.
std::optional<detail::Raster> roomRaster(cairo_t* cr, const rt::Container& room, const rt::Matrix& m,
                                         const Rest& rest, const Area& area) {
  if (area.stage == nullptr || !rest || rest->byKeysAlone || !detail::drawable(rest->rest) || !detail::drawable(m)) {
    return std::nullopt;
  }
  const detail::Form form = detail::Form::of(rest->rest);
  if (form.b != 0 || form.c != 0 || form.a == 0 || form.d == 0) return std::nullopt;
  const rt::Rect own = roomArea(room, form);
  if (own.empty() || !detail::drawsFromRest(own, m, form) || !detail::drawsRasterStraight(cr, m, form) ||
      detail::RasterPlace::of(own, form).bytes() > kMaxRoomBytes) {
    return std::nullopt;
  }
  if (roomsScreen != screenSerial) {
    roomsOnScreen.clear();
    roomsScreen = screenSerial;
  }
  for (const RoomOnScreen& r : roomsOnScreen) {
    if (r.room == &room && same(r.m, m)) {
      return r.raster ? std::optional(shared(*r.raster)) : std::nullopt;
    }
  }
  std::vector<RoomLook> look;
  int leaves = 0;
  std::optional<detail::Raster> raster;
  // Its own place and scale are what move; its children are what the bitmap shows.
  bool still = true;
  for (int i = 0; i < room.numChildren() && still; ++i) {
    const rt::DisplayObject& child = room.childAt(i);
    still = !hasEffects(child) && !ownRest(child, area) && lookOf(child, area, look, leaves);
  }
  if (still && leaves > 1) raster = roomBitmap(room, form, m, std::move(look));
  roomsOnScreen.push_back({&room, m, raster ? std::optional(shared(*raster)) : std::nullopt});
  return raster;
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
  } else if (const std::optional<detail::Raster> room = roomRaster(cr, *container, m, rest, area)) {
    const detail::Form form = detail::Form::of(rest->rest);
    detail::drawRasterStraight(cr, *room, roomArea(*container, form), m, form, alpha);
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

// The object's content in a layer of the device pixels its bounds cover, its filters and flash
// applied.
detail::Raster effectsLayer(cairo_t* cr, const rt::DisplayObject& o, const rt::Matrix& m) {
  // One pixel of margin takes the antialiased edges.
  rt::Rect bounds = o.contentBounds(m);
  bounds = {bounds.x0 - 1, bounds.y0 - 1, bounds.x1 + 1, bounds.y1 + 1};
  int x0, y0, x1, y1;
  if (!deviceArea(cr, bounds, x0, y0, x1, y1)) return {};
  Surface layer = detail::newBitmap(x1 - x0, y1 - y0);
  if (cairo_surface_status(layer.get()) != CAIRO_STATUS_SUCCESS) return {};
  {
    const Context layerCr(cairo_create(layer.get()));
    const rt::Matrix shift{1, 0, 0, 1, -static_cast<double>(x0), -static_cast<double>(y0)};
    drawContent(layerCr.get(), o, shift * m, std::nullopt, 1, Area{rt::Rect::xywh(0, 0, x1 - x0, y1 - y0)});
  }
  transformColours(layer.get(), effectMatrix(o));
  return {std::move(layer), {x0, y0, x1 - x0, y1 - y0}};
}

void drawWithEffects(cairo_t* cr, const rt::DisplayObject& o, const rt::Matrix& m, double alpha) {
  // Made once for all the regions of a screen that it reaches.
  const detail::Raster layer = detail::OneScreenRasters::find({&o, 0, m, detail::targetRect(cr)},
                                                              [&] { return effectsLayer(cr, o, m); });
  if (!layer.bitmap) return;
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, layer.bitmap.get(), layer.place.x, layer.place.y);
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

// The device pixels a leaf drawn at alpha 1 under m -- from its rest when it moves -- certainly
// covers with opaque pixels.
rt::PixelRect opaqueOf(cairo_t* cr, const rt::DisplayObject& o, const rt::Matrix& m, const Rest& moving) {
  if (!detail::drawable(m)) return {};
  const RestMatrix rest = restToDrawFrom(o, moving);
  const auto opaque = [&](uint64_t source, const rt::Rect& own) {
    return rest ? detail::opaqueMovingOnDevice(cr, source, own, m, detail::Form::of(*rest))
                : detail::opaqueOnDevice(cr, source, own, m);
  };
  if (const auto* graphic = dynamic_cast<const rt::Graphic*>(&o)) {
    const rt::Artwork* art = graphic->artwork();
    if (const auto* shape = dynamic_cast<const rt::ShapeArtwork*>(art)) {
      return opaque(detail::shapeSerial(*shape), shape->bounds());
    }
    if (const auto* drawn = dynamic_cast<const CairoArtwork*>(art)) {
      return rest ? drawn->opaqueMovingOnDevice(cr, m, *rest) : drawn->opaqueOnDevice(cr, m);
    }
  } else if (const auto* picture = dynamic_cast<const rt::Picture*>(&o)) {
    if (const auto& image = picture->sharedImage()) {
      return opaque(detail::imageSerial(image), rt::Rect::xywh(0, 0, image->width, image->height));
    }
  }
  return {};
}

bool holds(const rt::PixelRect& outer, const rt::Rect& inner) {
  return !outer.empty() && outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 &&
         outer.y1 >= inner.y1;
}

// An opaque object met from the top down: it hides all of a region, or a large part of it.
struct Cover {
  const rt::DisplayObject* object = nullptr;
  rt::PixelRect opaque;  // the device pixels it hides
  bool whole = false;
};

// Whether hiding `part` of the region is worth drawing the region in pieces: a quarter of it.
bool largePart(const rt::PixelRect& part, const rt::Rect& region) {
  const rt::PixelRect r{int(region.x0), int(region.y0), int(region.x1), int(region.y1)};
  const rt::PixelRect shown{std::max(part.x0, r.x0), std::max(part.y0, r.y0), std::min(part.x1, r.x1),
                            std::min(part.y1, r.y1)};
  return shown.area() * 4 >= r.area();
}

// The topmost object below `c` that hides all of the area -- or, with `partly`, a large part of
// it -- searched from the top down through what is drawn as it stands (a zooming room as it is
// drawn from its rest): no alpha, filter or flash in between, which would let something below
// show.
Cover findCover(cairo_t* cr, const rt::Container& c, const rt::Matrix& m, const Rest& rest, const Area& area,
                bool partly) {
  for (int i = c.numChildren() - 1; i >= 0; --i) {
    const rt::DisplayObject& child = c.childAt(i);
    const rt::Matrix cm = m * child.matrix();
    if (!isDrawn(child) || !area.touches(reach(child, cm))) continue;
    if (child.alpha() < 1 || hasEffects(child)) continue;
    const Rest childRest = restOf(child, m, rest, area);
    if (const auto* container = dynamic_cast<const rt::Container*>(&child)) {
      if (const std::optional<detail::Raster> room = roomRaster(cr, *container, cm, childRest, area)) {
        // Drawn as one: it hides what its bitmap does.
        const detail::Form form = detail::Form::of(childRest->rest);
        const rt::PixelRect opaque =
            detail::rasterStraightOpaque(cr, container, *room, roomArea(*container, form), cm, form);
        if (holds(opaque, area.box)) return {&child, opaque, true};
        if (partly && largePart(opaque, area.box)) return {&child, opaque, false};
        continue;
      }
      if (const Cover found = findCover(cr, *container, cm, childRest, area, partly); found.object != nullptr) {
        return found;
      }
      continue;
    }
    const rt::PixelRect opaque = opaqueOf(cr, child, cm, childRest);
    if (holds(opaque, area.box)) return {&child, opaque, true};
    if (partly && largePart(opaque, area.box)) return {&child, opaque, false};
  }
  return {};
}

// The region less what `opaque` hides, in up to four pieces (the band above it, the band below,
// and the two sides between), after the part it hides.
std::vector<rt::PixelRect> cutAround(const rt::PixelRect& r, const rt::PixelRect& opaque) {
  const rt::PixelRect in{std::max(r.x0, opaque.x0), std::max(r.y0, opaque.y0), std::min(r.x1, opaque.x1),
                         std::min(r.y1, opaque.y1)};
  std::vector<rt::PixelRect> pieces;
  for (const rt::PixelRect& piece : {in, rt::PixelRect{r.x0, r.y0, r.x1, in.y0}, rt::PixelRect{r.x0, in.y1, r.x1, r.y1},
                                     rt::PixelRect{r.x0, in.y0, in.x0, in.y1}, rt::PixelRect{in.x1, in.y0, r.x1, in.y1}}) {
    if (!piece.empty()) pieces.push_back(piece);
  }
  return pieces;
}

// Draws one region anew from the topmost object that hides all of it, or from the background.
// Where an opaque object hides a large part of it only -- a game that leaves the advert strip
// above it free -- the region is drawn as that part and the rest, each on its own, so that the
// part skips what lies below the object (the launcher under the game).
void drawRegion(cairo_t* cr, const rt::Stage& stage, const rt::PixelRect& r, uint32_t backgroundArgb, int cuts) {
  Area area{{double(r.x0), double(r.y0), double(r.x1), double(r.y1)}, &stage};
  const Cover cover = findCover(cr, stage, rt::Matrix{}, std::nullopt, area, cuts > 0);
  if (cover.object != nullptr && !cover.whole) {
    for (const rt::PixelRect& piece : cutAround(r, cover.opaque)) drawRegion(cr, stage, piece, backgroundArgb, cuts - 1);
    return;
  }
  cairo_save(cr);
  cairo_rectangle(cr, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
  cairo_clip(cr);
  area.cover = cover.object;
  for (const rt::DisplayObject* o = area.cover; o != nullptr && o != &stage; o = o->parent()) {
    area.coverPath.push_back(o);
  }
  if (area.cover == nullptr) detail::fill(cr, backgroundArgb);
  drawChildren(cr, stage, rt::Matrix{}, std::nullopt, 1, area);
  cairo_restore(cr);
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
  const detail::OneScreenRasters oneScreen;
  ++screenSerial;
  // One region at a time, each with what reaches it alone: far-apart regions share no work.
  constexpr int kCuts = 2;  // how often a region's pieces may be cut again
  for (const rt::PixelRect& r : regions) drawRegion(cr.get(), stage, r, backgroundArgb, kCuts);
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
