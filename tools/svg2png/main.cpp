// pn_svg2png IN.svg OUT.png [WIDTHxHEIGHT]
//
// Renders an SVG picture to a PNG with librsvg and cairo. Without a size the picture keeps its own
// width and height; with one, the document is drawn into that viewport (so an SVG whose root says
// preserveAspectRatio="none" is stretched to fill it).
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {

// Converts one SVG file to a PNG in a single pass: read the arguments, load the document, settle
// the size, draw onto an image surface and write it out. A width of 0 means that no size was
// given, and the document's own is then used. Library objects are held by smart pointers, so each
// early return releases them. The exit code is 2 for wrong usage and 1 for a failure.
struct Size {
  int width = 0;
  int height = 0;
};

bool parseSize(std::string_view text, Size& size) {
  auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  auto parse = [](std::string_view part, int& value) {
    // The number must use up its whole part, so "64x64px" and "64x64x64" are refused.
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size() && value > 0 && value <= 16384;
  };
  return parse(text.substr(0, x), size.width) && parse(text.substr(x + 1), size.height);
}

template <typename T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
// g_object_unref takes an untyped pointer, so it needs this wrapper to fit the typed function that
// Deleter expects.
void unrefHandle(RsvgHandle* handle) { g_object_unref(handle); }
using Handle = std::unique_ptr<RsvgHandle, Deleter<RsvgHandle, unrefHandle>>;
using Surface = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;

// Returns the exit code, so that callers can report and leave in one statement.
int fail(const char* what, const char* detail) {
  std::fprintf(stderr, "pn_svg2png: %s%s%s\n", what, detail ? ": " : "", detail ? detail : "");
  return 1;
}

Size intrinsicSize(RsvgHandle* handle) {
  double width = 0, height = 0;
  // A document without a size in pixels, such as one sized in percentages, gives 0 by 0, which
  // main refuses.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) return {};
  return {static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
}

}  // namespace

int main(int argc, char** argv) {
  Size size;
  if (argc < 3 || argc > 4 || (argc == 4 && !parseSize(argv[3], size))) {
    std::fprintf(stderr, "usage: pn_svg2png IN.svg OUT.png [WIDTHxHEIGHT]\n");
    return 2;
  }
  GError* error = nullptr;
  Handle handle(rsvg_handle_new_from_file(argv[1], &error));
  if (!handle) {
    // The message belongs to the error, so it is printed before the error is freed.
    int code = fail("cannot read", error ? error->message : argv[1]);
    g_clear_error(&error);
    return code;
  }
  if (size.width == 0) size = intrinsicSize(handle.get());
  if (size.width <= 0 || size.height <= 0) return fail("the SVG has no pixel size; give one", nullptr);

  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height));
  // Declared after the surface, so it is destroyed before it.
  Context cairo(cairo_create(surface.get()));
  RsvgRectangle viewport{0, 0, double(size.width), double(size.height)};
  if (!rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &error)) {
    int code = fail("cannot render", error ? error->message : argv[1]);
    g_clear_error(&error);
    return code;
  }
  // Finishes any pending drawing before the pixels are read for the PNG.
  cairo_surface_flush(surface.get());
  if (cairo_surface_write_to_png(surface.get(), argv[2]) != CAIRO_STATUS_SUCCESS)
    return fail("cannot write", argv[2]);
  return 0;
}
