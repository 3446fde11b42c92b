// Draws the display tree with cairo.
#pragma once

#include <cairo.h>

#include "runtime/display.h"
#include "runtime/stage.h"

namespace media {

// Draws `object` and its subtree under `toDevice` (the object's own coordinates -> device
// pixels) with alpha, visibility, colour-matrix filters and the photo flash applied.
void draw(cairo_t* cr, const rt::DisplayObject& object, const rt::Matrix& toDevice);

// Draws the whole screen onto a surface of the stage's size, cleared to `background` first.
void drawStage(cairo_surface_t* target, const rt::Stage& stage, uint32_t backgroundArgb = 0xFF000000);

// Draws the object in its own coordinates (its own position and scale do not apply) into a
// w x h image filled with `backgroundArgb` first.
rt::Image drawToImage(const rt::DisplayObject& object, int w, int h, uint32_t backgroundArgb);

}  // namespace media
