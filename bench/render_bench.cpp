// Rendering cost of a full design scene: 100 SVG graphics on an 800 x 600 design, scaled into a
// 1280 x 800 window surface, on one core.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>
#include <vector>

#include "media/picture.h"
#include "media/renderer.h"
#include "media/svg.h"

namespace {

constexpr int kWindowW = 1280, kWindowH = 800;
constexpr double kDesignW = 800, kDesignH = 600;
constexpr int kGraphics = 100;

// Flat, rounded art of the kind the games use: a body, a highlight, an outline stroke.
std::shared_ptr<const rt::Artwork> makeArt(int i) {
  const int w = 50 + (i * 37) % 90, h = 40 + (i * 53) % 80;
  const std::string hue = std::to_string((i * 47) % 360);
  const std::string text =
      "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
      std::to_string(h) + "'><rect x='2' y='2' width='" + std::to_string(w - 4) + "' height='" +
      std::to_string(h - 4) + "' rx='12' fill='hsl(" + hue + ",70%,60%)' stroke='#333' " +
      "stroke-width='3'/><circle cx='" + std::to_string(w / 3) + "' cy='" + std::to_string(h / 3) +
      "' r='" + std::to_string(h / 6) + "' fill='#fff' opacity='0.6'/><path d='M8 " +
      std::to_string(h - 10) + " Q" + std::to_string(w / 2) + " " + std::to_string(h / 2) + " " +
      std::to_string(w - 8) + " " + std::to_string(h - 10) + "' stroke='#222' fill='none' " +
      "stroke-width='2'/></svg>";
  std::string error;
  return media::loadSvg(std::vector<uint8_t>(text.begin(), text.end()), "bench.svg", &error);
}

struct Scene {
  rt::Owned<rt::Container> root = rt::make<rt::Container>();
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWindowW, kWindowH);
  cairo_t* cr = cairo_create(target);

  explicit Scene(bool rotated) {
    root->setScaleX(kWindowW / kDesignW);
    root->setScaleY(kWindowH / kDesignH);
    for (int i = 0; i < kGraphics; ++i) {
      auto& g = root->addChild(rt::make<rt::Graphic>(makeArt(i)));
      g.setPosition((i % 10) * 78 + 10, (i / 10) * 58 + 10);
      if (rotated) g.setRotation((i * 29) % 360);
    }
  }
  ~Scene() {
    root.reset();
    rt::collectGarbage();  // lets the artworks, and with them their bitmaps, go
    cairo_destroy(cr);
    cairo_surface_destroy(target);
  }
  void frame() {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    media::draw(cr, *root, root->matrix());
    cairo_surface_flush(target);
  }
};

void sceneFrame(benchmark::State& state, bool rotated, bool cold) {
  Scene scene(rotated);
  scene.frame();
  for (auto _ : state) {
    if (cold) {
      media::setRasterCacheLimit(0);
      media::setRasterCacheLimit(media::kDefaultRasterCacheBytes);
    }
    scene.frame();
    benchmark::ClobberMemory();
  }
  state.counters["bitmaps"] = static_cast<double>(media::rasterCacheStats().bitmaps);
}

// A steady frame: every bitmap is in the cache.
void BM_DesignSceneFrame(benchmark::State& state) { sceneFrame(state, false, false); }
// The same with every graphic rotated: bitmaps are resampled through the rotation.
void BM_DesignSceneRotatedFrame(benchmark::State& state) { sceneFrame(state, true, false); }
// The first frame at a new scale: every graphic is rasterised.
void BM_DesignSceneFirstFrame(benchmark::State& state) { sceneFrame(state, false, true); }

// The final page's saved picture: 800 x 480 at quality 100.
void BM_EncodeJpeg800x480(benchmark::State& state) {
  Scene scene(false);
  const rt::Image picture = media::drawToImage(*scene.root, 800, 480, 0xFFFFFFFF);
  for (auto _ : state) benchmark::DoNotOptimize(media::encodeJpeg(picture, 100));
}

BENCHMARK(BM_DesignSceneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignSceneRotatedFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignSceneFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeJpeg800x480)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
