#include "platform/desktop/window.h"

#include "media/renderer.h"

namespace desktop {

std::unique_ptr<Window> Window::open(const Options& options) {
  std::unique_ptr<Window> w(new Window());
  const Uint32 flags = options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (w->window_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
  if (w->renderer_ == nullptr) {
    SDL_Log("cannot open the window: %s", SDL_GetError());
    return nullptr;
  }
  SDL_GetWindowSize(w->window_, &w->width_, &w->height_);
  // cairo's ARGB32 is SDL's ARGB8888: both are native-endian 32-bit words.
  w->texture_ = SDL_CreateTexture(w->renderer_, SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_STREAMING, w->width_, w->height_);
  w->pixels_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w->width_, w->height_);
  if (w->texture_ == nullptr || cairo_surface_status(w->pixels_) != CAIRO_STATUS_SUCCESS) {
    SDL_Log("cannot make the %dx%d screen: %s", w->width_, w->height_, SDL_GetError());
    return nullptr;
  }
  w->arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  w->hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  return w;
}

Window::~Window() {
  if (pixels_) cairo_surface_destroy(pixels_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (arrow_) SDL_FreeCursor(arrow_);
  if (hand_) SDL_FreeCursor(hand_);
}

void Window::present(const rt::Stage& stage, uint32_t background) {
  media::drawStage(pixels_, stage, background);
  cairo_surface_flush(pixels_);
  SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(pixels_),
                    cairo_image_surface_get_stride(pixels_));
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void Window::updateCursor(const rt::Stage& stage) {
  const int shown = stage.systemPointerShown() ? SDL_ENABLE : SDL_DISABLE;
  if (shown != cursorShown_) SDL_ShowCursor(cursorShown_ = shown);
  SDL_Cursor* wanted = stage.handCursor() ? hand_ : arrow_;
  if (wanted != cursor_ && wanted != nullptr) SDL_SetCursor(cursor_ = wanted);
}

}  // namespace desktop
