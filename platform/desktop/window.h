// The app's window: the stage drawn with cairo straight into the window's own surface, only where
// it changed, and the pointer's look.
//
// The window surface is the cheapest way here to show a picture drawn on the CPU: on X11 it is a
// shared-memory image that the server copies from, with no GPU renderer (whose software OpenGL
// alone starts dozens of threads and costs tens of megabytes), and only the changed rectangles
// are sent. When the surface's pixels are not cairo's format, the stage is drawn into a buffer
// and the changed rectangles are converted into the surface.
#pragma once

#include <SDL.h>
#include <cairo.h>

#include <memory>
#include <span>

#include "platform/desktop/desktop.h"
#include "runtime/damage.h"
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
  // Redraws the regions (the stage's damage) and shows them; the whole window when its surface is
  // new. False when there was nothing to show.
  bool present(const rt::Stage& stage, std::span<const rt::PixelRect> regions, uint32_t background);
  // The system pointer shown or hidden, the hand over hand-cursor objects, as the stage says.
  void updateCursor(const rt::Stage& stage);

  // While the app waits on a dialog: keeps a copy of the picture shown last, and shows it again
  // (on a new surface too, after a resize); the next present() draws the stage anew.
  void holdLastPicture();
  void showHeldPicture(uint32_t background);
  void releaseHeldPicture();

 private:
  Window() = default;
  // Draws on the window's current surface; false when it has none.
  bool attachSurface();
  void releaseCanvas();

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the window's, owned by SDL
  const void* surfacePixels_ = nullptr;  // what surface_ was when the canvas was made on it
  int surfaceW_ = 0, surfaceH_ = 0;
  SDL_Surface* buffer_ = nullptr;   // cairo's pixels when they must be converted into the surface
  cairo_surface_t* canvas_ = nullptr;
  bool fresh_ = false;  // the canvas holds nothing drawn yet
  cairo_surface_t* held_ = nullptr;  // the last picture, while a dialog is open
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  int width_ = 0, height_ = 0;
  int cursorShown_ = -1;  // unknown until the first update
  SDL_Cursor* cursor_ = nullptr;
};

}  // namespace desktop
