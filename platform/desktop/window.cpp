/*
 * Shows the stage by painting it with cairo into pixels that SDL puts on the screen. present() and
 * showHeldPicture() first go through attachSurface(), because SDL replaces the window surface
 * after a resize and the canvas must then be rebuilt. The canvas lies either directly on the
 * surface's pixels or on buffer_, which is blitted across before the update. held_ is a separate
 * copy, so it survives the canvas being released.
 */
#include "platform/desktop/window.h"

#include <cstring>
#include <utility>
#include <vector>

#include "media/renderer.h"

namespace desktop {
namespace {

// cairo's ARGB32 is a native-endian 32-bit word, as SDL's ARGB8888 and RGB888 (its top byte
// unused) are.
bool cairoCanDrawOn(const SDL_Surface* s) {
  // Cairo's 32-bit formats need a stride that is a multiple of 4 bytes.
  return (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888) &&
         s->pitch % 4 == 0;
}

}  // namespace

std::unique_ptr<Window> Window::open(const Options& options) {
  // Owned from the start, so the destructor cleans up a half-built window on the failure return;
  // its null checks exist for that case.
  std::unique_ptr<Window> w(new Window());
  // X11 has a plain shared-memory framebuffer; unless told otherwise SDL would put an OpenGL
  // renderer behind the window surface.
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver != nullptr && std::strcmp(driver, "x11") == 0) {
    // Must come before attachSurface() first asks for the window surface, which is when SDL
    // chooses how to back it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  const Uint32 flags = options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (w->window_ == nullptr || !w->attachSurface()) {
    SDL_Log("cannot open the window: %s", SDL_GetError());
    return nullptr;
  }
  SDL_GetWindowSize(w->window_, &w->width_, &w->height_);
  w->arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  w->hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  return w;
}

Window::~Window() {
  // The canvas may point into the window surface's pixels, so it goes before the window that owns
  // them.
  releaseHeldPicture();
  releaseCanvas();
  if (window_) SDL_DestroyWindow(window_);
  if (arrow_) SDL_FreeCursor(arrow_);
  if (hand_) SDL_FreeCursor(hand_);
}

void Window::releaseCanvas() {
  // The canvas goes before the buffer it draws into. surface_ is only forgotten, since SDL frees
  // it with the window.
  if (canvas_) cairo_surface_destroy(canvas_);
  if (buffer_) SDL_FreeSurface(buffer_);
  canvas_ = nullptr;
  buffer_ = nullptr;
  surface_ = nullptr;
}

bool Window::attachSurface() {
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (s == nullptr) return false;
  // A resized window gets a new surface, which may come at the old one's address.
  if (s == surface_ && canvas_ != nullptr && s->pixels == surfacePixels_ && s->w == surfaceW_ && s->h == surfaceH_) {
    return true;
  }
  releaseCanvas();
  // A surface that must be locked has pixels that are only valid between lock and unlock, so the
  // long-lived canvas cannot sit on it.
  if (cairoCanDrawOn(s) && !SDL_MUSTLOCK(s)) {
    canvas_ = cairo_image_surface_create_for_data(static_cast<unsigned char*>(s->pixels),
                                                  CAIRO_FORMAT_ARGB32, s->w, s->h, s->pitch);
  } else {
    buffer_ = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (buffer_ == nullptr) return false;
    canvas_ = cairo_image_surface_create_for_data(static_cast<unsigned char*>(buffer_->pixels),
                                                  CAIRO_FORMAT_ARGB32, buffer_->w, buffer_->h,
                                                  buffer_->pitch);
  }
  // Cairo returns an error surface, never null. The SDL error is set here because the callers log
  // SDL_GetError().
  if (cairo_surface_status(canvas_) != CAIRO_STATUS_SUCCESS) {
    SDL_SetError("cairo cannot draw on a %dx%d window", s->w, s->h);
    releaseCanvas();
    return false;
  }
  surface_ = s;
  fresh_ = true;
  surfacePixels_ = s->pixels;
  surfaceW_ = s->w;
  surfaceH_ = s->h;
  return true;
}

bool Window::present(const rt::Stage& stage, std::span<const rt::PixelRect> regions,
                     uint32_t background) {
  if (!attachSurface()) {
    SDL_Log("the window has no surface to draw on: %s", SDL_GetError());
    return false;
  }
  // A new surface holds nothing yet.
  const SDL_Rect whole{0, 0, surface_->w, surface_->h};
  const rt::PixelRect all{0, 0, surface_->w, surface_->h};
  // Clears the flag and replaces the caller's regions, even empty ones, with the whole surface.
  // `all` is a named local because the span only points at it.
  if (std::exchange(fresh_, false)) regions = std::span(&all, 1);
  if (regions.empty()) return false;
  media::drawStage(canvas_, stage, regions, background);
  cairo_surface_flush(canvas_);
  std::vector<SDL_Rect> rects;
  rects.reserve(regions.size());
  for (const rt::PixelRect& r : regions) {
    // The far edges are exclusive: {10, 20, 30, 50} becomes a 20 by 30 rectangle at 10, 20.
    const SDL_Rect rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    SDL_Rect shown;
    if (SDL_IntersectRect(&rect, &whole, &shown)) rects.push_back(shown);
  }
  if (buffer_ != nullptr) {
    // The loop copies each rectangle because SDL_BlitSurface writes the clipped result back into
    // its destination argument, and rects is still needed for the update below. Buffer and surface
    // have the same size, so one rectangle serves for both.
    for (SDL_Rect r : rects) SDL_BlitSurface(buffer_, &r, surface_, &r);
  }
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  return true;
}

void Window::holdLastPicture() {
  // A second call keeps the first copy until releaseHeldPicture().
  if (held_ != nullptr || canvas_ == nullptr) return;
  cairo_surface_flush(canvas_);
  held_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(canvas_),
                                     cairo_image_surface_get_height(canvas_));
  cairo_t* cr = cairo_create(held_);
  cairo_set_source_surface(cr, canvas_, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
}

void Window::showHeldPicture(uint32_t background) {
  // If this attaches to a new surface, fresh_ stays set, so the next present() still redraws the
  // whole window.
  if (held_ == nullptr || !attachSurface()) return;
  cairo_t* cr = cairo_create(canvas_);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, (background >> 16 & 0xFF) / 255.0, (background >> 8 & 0xFF) / 255.0,
                       (background & 0xFF) / 255.0);
  cairo_paint(cr);  // what a larger window shows beside the picture
  cairo_set_source_surface(cr, held_, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(canvas_);
  if (buffer_ != nullptr) SDL_BlitSurface(buffer_, nullptr, surface_, nullptr);
  SDL_UpdateWindowSurface(window_);
}

void Window::releaseHeldPicture() {
  if (held_ != nullptr) cairo_surface_destroy(held_);
  held_ = nullptr;
}

void Window::updateCursor(const rt::Stage& stage) {
  const int shown = stage.systemPointerShown() ? SDL_ENABLE : SDL_DISABLE;
  // cursorShown_ starts at -1, which matches neither value, so the first update reaches SDL
  // whatever the stage says.
  if (shown != cursorShown_) SDL_ShowCursor(cursorShown_ = shown);
  SDL_Cursor* wanted = stage.handCursor() ? hand_ : arrow_;
  // A system cursor that could not be created is null; the current one then stays.
  if (wanted != cursor_ && wanted != nullptr) SDL_SetCursor(cursor_ = wanted);
}

}  // namespace desktop
