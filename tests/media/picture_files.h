// Reading back the pictures the app writes: saved JPEG files and printed PDF pages.
#pragma once

#include <turbojpeg.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "media/picture.h"
#include "runtime/display.h"
#include "tests/media/media_test_util.h"

namespace media::test {

inline std::vector<uint8_t> fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct DecodedJpeg {
  int width = 0, height = 0, subsampling = -1;
  std::vector<unsigned char> rgb;
  Rgba at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2], 255};
  }
};

// Empty (width 0) when the bytes are no JPEG.
inline DecodedJpeg decodeJpeg(const std::vector<uint8_t>& jpeg) {
  DecodedJpeg out;
  tjhandle handle = tjInitDecompress();
  int colourspace = 0;
  if (tjDecompressHeader3(handle, jpeg.data(), jpeg.size(), &out.width, &out.height,
                          &out.subsampling, &colourspace) == 0) {
    out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
    if (tjDecompress2(handle, jpeg.data(), jpeg.size(), out.rgb.data(), out.width, 0, out.height,
                      TJPF_RGB, 0) != 0) {
      out = {};
    }
  }
  tjDestroy(handle);
  return out;
}

// Page `page` (from 1) of a PDF as poppler draws it at 72 dpi, one pixel per point; null when it
// cannot be drawn.
inline std::shared_ptr<const rt::Image> pdfPage(const std::filesystem::path& pdf, int page) {
  const std::filesystem::path png = pdf.parent_path() / (pdf.stem().string() + "-page" + std::to_string(page));
  const std::string command = "pdftoppm -r 72 -png -singlefile -f " + std::to_string(page) + " -l " +
                              std::to_string(page) + " '" + pdf.string() + "' '" + png.string() + "'";
  if (std::system(command.c_str()) != 0) return nullptr;
  return decodePng(fileBytes(png.string() + ".png"));
}

}  // namespace media::test
