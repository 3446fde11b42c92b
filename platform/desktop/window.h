// The app's window: the stage drawn with cairo into a streaming texture, and the pointer's look.
#pragma once

#include <SDL.h>
#include <cairo.h>

#include <memory>

#include "platform/desktop/desktop.h"
#include "runtime/stage.h"

namespace desktop {

class Window {
 public:
  // Null, with the reason logged, when SDL cannot make the window.
  static std::unique_ptr<Window> open(const Options& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  void present(const rt::Stage& stage, uint32_t background);
  // The system pointer shown or hidden, the hand over hand-cursor objects, as the stage says.
  void updateCursor(const rt::Stage& stage);

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  cairo_surface_t* pixels_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  int width_ = 0, height_ = 0;
  int cursorShown_ = -1;  // unknown until the first update
  SDL_Cursor* cursor_ = nullptr;
};

}  // namespace desktop
