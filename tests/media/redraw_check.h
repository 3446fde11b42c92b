// Checks that drawing only the damaged regions keeps the screen exactly as drawing it whole would:
// one screen is kept and redrawn where the stage reports damage, as the desktop backend does, and
// compared pixel for pixel with the whole screen drawn anew.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "media/renderer.h"
#include "runtime/stage.h"

namespace media::test {

class RedrawCheck {
 public:
  explicit RedrawCheck(rt::Stage& stage, uint32_t background = 0xFFFFFFFF)
      : stage_(stage), background_(background), kept_(newScreen()), whole_(newScreen()) {
    stage_.takeDamage();
    drawStage(kept_, stage_, background_);
  }
  ~RedrawCheck() {
    cairo_surface_destroy(kept_);
    cairo_surface_destroy(whole_);
  }
  RedrawCheck(const RedrawCheck&) = delete;
  RedrawCheck& operator=(const RedrawCheck&) = delete;

  // Redraws the damage since the last call into the kept screen and compares it with the whole.
  ::testing::AssertionResult matches() {
    const std::vector<rt::PixelRect> damage = stage_.takeDamage();
    for (const rt::PixelRect& r : damage) redrawn_ += r.area();
    drawStage(kept_, stage_, damage, background_);
    drawStage(whole_, stage_, background_);
    cairo_surface_flush(kept_);
    cairo_surface_flush(whole_);
    const int w = stage_.width(), h = stage_.height(), stride = cairo_image_surface_get_stride(kept_);
    const unsigned char* a = cairo_image_surface_get_data(kept_);
    const unsigned char* b = cairo_image_surface_get_data(whole_);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < h; ++y) {
      const auto* ra = reinterpret_cast<const uint32_t*>(a + static_cast<ptrdiff_t>(y) * stride);
      const auto* rb = reinterpret_cast<const uint32_t*>(b + static_cast<ptrdiff_t>(y) * stride);
      if (std::memcmp(ra, rb, static_cast<size_t>(w) * 4) == 0) continue;
      for (int x = 0; x < w; ++x) {
        if (ra[x] == rb[x]) continue;
        if (differing++ == 0) firstX = x, firstY = y;
      }
    }
    ++frames_;
    if (differing == 0) return ::testing::AssertionSuccess();
    const auto at = [&](const unsigned char* data) {
      return reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(firstY) * stride)[firstX];
    };
    std::string regions;
    for (const rt::PixelRect& r : damage) {
      regions += " " + std::to_string(r.x0) + "," + std::to_string(r.y0) + ".." + std::to_string(r.x1) +
                 "," + std::to_string(r.y1);
    }
    return ::testing::AssertionFailure()
           << differing << " pixels differ from the whole screen, the first at " << firstX << ", "
           << firstY << " (ARGB " << std::hex << at(a) << " against " << at(b) << std::dec
           << "); regions redrawn:" << (regions.empty() ? " none" : regions);
  }
  // Pixels redrawn per frame checked, against the screen's size: how much the damage saved.
  double redrawnShare() const {
    return frames_ == 0 ? 0 : double(redrawn_) / frames_ / (double(stage_.width()) * stage_.height());
  }

 private:
  cairo_surface_t* newScreen() const {
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, stage_.width(), stage_.height());
  }

  rt::Stage& stage_;
  uint32_t background_;
  cairo_surface_t* kept_;
  cairo_surface_t* whole_;
  long long redrawn_ = 0;
  int frames_ = 0;
};

}  // namespace media::test
