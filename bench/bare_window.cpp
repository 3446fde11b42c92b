// The floor of the desktop measurements in bench/desktop_app_bench.sh: a bare SDL window of the
// given size that presents one white frame, prints "present 1", and runs until it is closed.
//   pn_bench_bare_window WxH [surface|renderer]
// `surface` (the default) draws on the window surface as the app does; `renderer` goes through an
// SDL renderer and a streaming texture, the other way to show a picture drawn on the CPU.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool presentOnSurface(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return false;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
  return SDL_UpdateWindowSurface(window) == 0;
}

bool presentThroughRenderer(SDL_Window* window, int w, int h) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) return false;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (texture == nullptr) return false;
  const std::vector<Uint32> white(static_cast<size_t>(w) * h, 0xFFFFFFFF);
  SDL_UpdateTexture(texture, nullptr, white.data(), w * 4);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int w = 0, h = 0;
  if (argc < 2 || std::sscanf(argv[1], "%dx%d", &w, &h) != 2) {
    std::fprintf(stderr, "usage: %s WxH [surface|renderer]\n", argv[0]);
    return 2;
  }
  const bool renderer = argc > 2 && std::strcmp(argv[2], "renderer") == 0;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  if (!renderer && std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the app does
  }
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, w, h, 0);
  if (window == nullptr || !(renderer ? presentThroughRenderer(window, w, h) : presentOnSurface(window))) {
    std::fprintf(stderr, "cannot present: %s\n", SDL_GetError());
    return 1;
  }
  std::printf("present 1\n");
  SDL_Event event;
  while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
  }
  SDL_Quit();
  return 0;
}
