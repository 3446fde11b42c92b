// Draws the display tree with cairo.
//
// Children draw in child order under their parent's matrix. A hidden object draws nothing of its
// subtree. Alpha multiplies down the tree; a container whose alpha is below 1 and that draws more
// than one child renders them as one group first, so that overlapping children do not show
// through each other. Colour-matrix filters and the photo flash render the subtree into a layer
// of its device bounds, transform its unpremultiplied colours, and composite the layer.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "runtime/damage.h"
#include "runtime/display.h"
#include "runtime/stage.h"

namespace media {

// Artwork that draws itself with cairo (SVG artwork does); the renderer draws rt::ShapeArtwork
// itself and skips artwork of any other kind.
class CairoArtwork : public rt::Artwork {
 public:
  // Draws under `toDevice` (own coordinates -> device pixels), which is invertible, with its
  // opacity multiplied by `alpha` (0..1]. Leaves the context's state as it found it, but for its
  // matrix and source.
  virtual void draw(cairo_t* cr, const rt::Matrix& toDevice, double alpha) const = 0;
  // Device pixels that draw() under `toDevice` at alpha 1 certainly covers with opaque pixels
  // (none when it cannot tell); what lies below them need not be drawn.
  virtual rt::PixelRect opaqueOnDevice(cairo_t* cr, const rt::Matrix& toDevice) const {
    (void)cr, (void)toDevice;
    return {};
  }
  // The same while its form moves away from `rest` (an ancestor's scale is being tweened): from
  // what it drew at rest, resampled, where it can.
  virtual void drawMoving(cairo_t* cr, const rt::Matrix& toDevice, const rt::Matrix& rest, double alpha) const {
    (void)rest;
    draw(cr, toDevice, alpha);
  }
  // What drawMoving certainly covers with opaque pixels, as opaqueOnDevice tells of draw.
  virtual rt::PixelRect opaqueMovingOnDevice(cairo_t* cr, const rt::Matrix& toDevice, const rt::Matrix& rest) const {
    (void)rest;
    return opaqueOnDevice(cr, toDevice);
  }
};

// Draws `object` and its subtree under `toDevice` (the object's own coordinates -> device
// pixels) with alpha, visibility, colour-matrix filters and the photo flash applied. The
// context's own matrix is ignored and its state left as it was.
void draw(cairo_t* cr, const rt::DisplayObject& object, const rt::Matrix& toDevice);

// Draws the whole screen onto `target` (a surface of the stage's size), cleared to the straight
// ARGB `backgroundArgb` first; each stage child draws under its own matrix.
void drawStage(cairo_surface_t* target, const rt::Stage& stage,
               uint32_t backgroundArgb = 0xFF000000);
// Draws only the regions (device pixels; the stage's damage) over what `target` shows: each is
// cleared and drawn anew, pixel for pixel as the whole screen would be, and the rest is left as
// it is. Objects wholly outside them are skipped.
void drawStage(cairo_surface_t* target, const rt::Stage& stage,
               std::span<const rt::PixelRect> regions, uint32_t backgroundArgb = 0xFF000000);

// Draws the object in its own coordinates (its own position, scale and rotation do not apply;
// its visibility, alpha and filters do) into a new w x h image filled with `backgroundArgb`
// first. What lies outside 0..w, 0..h of its coordinates is cut off. An empty image when the size
// is not positive or too large for cairo.
rt::Image drawToImage(const rt::DisplayObject& object, int w, int h, uint32_t backgroundArgb);

// The bitmaps that SVG artwork and pictures draw from, shared by all of them: one per source and
// device form (the drawing matrix less its translation), rasterised exactly under that form and
// copied onto the device at whole pixels, so a source that only moves is never rasterised again.
// Beyond the limit the least recently used go first. A source whose bitmap would exceed 4096 px
// a side or half the limit, or would lie mostly off the target (a huge mask whose middle shows),
// is drawn directly instead, clipped to what shows.
struct RasterCacheStats {
  size_t bitmaps = 0;     // held now
  size_t bytes = 0;       // held now
  uint64_t rendered = 0;  // bitmaps rasterised since start
  uint64_t reused = 0;    // draws served from a held bitmap since start
};
RasterCacheStats rasterCacheStats();
inline constexpr size_t kDefaultRasterCacheBytes = 64u << 20;
void setRasterCacheLimit(size_t bytes);

}  // namespace media
