/*
 * Converts rt::Image pixels from and to PNG through cairo, and to JPEG through TurboJPEG. Both PNG
 * directions stream over byte vectors: cairo calls readPng or writePng with a closure pointer to
 * state on the caller's stack. Decoding ends with a repaint into the image's own pixels, while
 * JPEG encoding flattens alpha by hand first. Failures come back as null or an empty vector.
 */
#include "media/picture.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstring>

#include "media/surface.h"

namespace media {
namespace {

using detail::Context;
using detail::Surface;

struct Reader {
  const std::vector<uint8_t>& bytes;
  size_t offset = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
  auto& reader = *static_cast<Reader*>(closure);
  // The offset never passes the size, so this subtraction cannot wrap. With 10 bytes and offset 8,
  // a request for 4 finds 2 left and fails without copying anything.
  if (reader.bytes.size() - reader.offset < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader.bytes.data() + reader.offset, length);
  reader.offset += length;
  return CAIRO_STATUS_SUCCESS;
}

// Cairo delivers the file in pieces, so each call appends to what is already there.
cairo_status_t writePng(void* closure, const unsigned char* data, unsigned int length) {
  auto& out = *static_cast<std::vector<uint8_t>*>(closure);
  out.insert(out.end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

struct TurboRelease {
  void operator()(void* handle) const { tjDestroy(handle); }
};

}  // namespace

std::shared_ptr<const rt::Image> decodePng(const std::vector<uint8_t>& bytes, std::string* error) {
  Reader reader{bytes};
  const Surface decoded(cairo_image_surface_create_from_png_stream(readPng, &reader));
  // Cairo reports failure through an error surface, not a null pointer, so the status has to be
  // asked.
  if (const cairo_status_t status = cairo_surface_status(decoded.get());
      status != CAIRO_STATUS_SUCCESS) {
    if (error != nullptr)
      *error = std::string("not a readable PNG: ") + cairo_status_to_string(status);
    return nullptr;
  }
  // cairo hands opaque PNGs back as RGB24, whose top byte is undefined: paint whatever format it
  // chose onto ARGB32.
  auto image = std::make_shared<rt::Image>();
  image->width = cairo_image_surface_get_width(decoded.get());
  image->height = cairo_image_surface_get_height(decoded.get());
  image->pixels.resize(static_cast<size_t>(image->width) * static_cast<size_t>(image->height));
  const Surface target = detail::wrapImage(*image);
  if (!target) {
    if (error != nullptr) *error = "PNG too large";
    return nullptr;
  }
  {
    // The scope ends the drawing context before the surface is flushed and the pixels are handed
    // out.
    const Context cr(cairo_create(target.get()));
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr.get(), decoded.get(), 0, 0);
    cairo_paint(cr.get());
  }
  cairo_surface_flush(target.get());
  return image;
}

std::vector<uint8_t> encodePng(const rt::Image& image) {
  std::vector<uint8_t> out;
  const Surface surface = detail::wrapImageForReading(image);
  if (!surface || image.width == 0 || image.height == 0) return out;
  if (cairo_surface_write_to_png_stream(surface.get(), writePng, &out) != CAIRO_STATUS_SUCCESS) {
    // A failed write may leave the first pieces behind; callers must see all or nothing.
    out.clear();
  }
  return out;
}

std::vector<uint8_t> encodeJpeg(const rt::Image& image, int quality) {
  // A negative side would wrap to a huge count here, but the sign tests below reject it before the
  // count is used.
  const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != count) return {};
  // Premultiplied colour over white is the colour plus the white that shows through: c + 255 - a.
  std::vector<unsigned char> bgrx(count * 4);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = image.pixels[i];
    // Premultiplied channels do not exceed alpha, so the sums stay within 255. Half-clear red
    // 0x80800000 has clear = 127 and becomes red 255, green 127, blue 127.
    const uint32_t clear = 255 - (p >> 24);
    bgrx[i * 4 + 0] = static_cast<unsigned char>((p & 0xFF) + clear);
    bgrx[i * 4 + 1] = static_cast<unsigned char>(((p >> 8) & 0xFF) + clear);
    bgrx[i * 4 + 2] = static_cast<unsigned char>(((p >> 16) & 0xFF) + clear);
    bgrx[i * 4 + 3] = 255;
  }
  const std::unique_ptr<void, TurboRelease> compressor(tjInitCompress());
  if (!compressor) return {};
  // Starting from null lets TurboJPEG allocate the output itself, which is why tjFree must release
  // it after the copy.
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  const int failed = tjCompress2(compressor.get(), bgrx.data(), image.width, image.width * 4,
                                 image.height, TJPF_BGRX, &jpeg, &size, TJSAMP_444,
                                 std::clamp(quality, 1, 100), TJFLAG_ACCURATEDCT);
  std::vector<uint8_t> out;
  if (failed == 0) out.assign(jpeg, jpeg + size);
  tjFree(jpeg);
  return out;
}

}  // namespace media
