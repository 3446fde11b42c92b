// pn_svg2png: PNGs of the asked size, and the launcher pictures the build renders with it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "tests/tools/support.h"

namespace {

namespace fs = std::filesystem;

// Both paths are fixed when the test is compiled.
const fs::path kSvg2png = PN_SVG2PNG_PATH;
const fs::path kAssets = PN_ASSETS_DIR;

// Owns one cairo surface; copies are forbidden because each would destroy it again.
class PngFile {
 public:
  // On a failed read cairo returns a surface in an error state, not null, so valid() can ask for
  // its status and the destructor needs no check.
  explicit PngFile(const fs::path& file)
      : surface_(cairo_image_surface_create_from_png(file.c_str())) {}
  ~PngFile() { cairo_surface_destroy(surface_); }
  PngFile(const PngFile&) = delete;
  PngFile& operator=(const PngFile&) = delete;
  bool valid() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }
  uint32_t pixel(int x, int y) const {  // ARGB, premultiplied
    // Cairo wants pending drawing flushed before its memory is read directly.
    cairo_surface_flush(surface_);
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    // A pixel is one 32-bit number in the machine's own byte order, which is why the tests can
    // compare it with 0xAARRGGBB values.
    return reinterpret_cast<const uint32_t*>(row)[x];
  }

 private:
  cairo_surface_t* surface_;
};

// Red on the left half, blue on the right, in a 40 x 30 picture that may be stretched.
const char* kHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"
    viewBox="0 0 40 30" preserveAspectRatio="none">
  <rect width="20" height="30" fill="#ff0000"/><rect x="20" width="20" height="30" fill="#0000ff"/>
</svg>)";

class Svg2png : public testing::Test {
 protected:
  // Must stay declared before png, whose initialiser calls folder.path(); members are built in
  // order of declaration.
  tooltest::TempFolder folder;
  fs::path png = folder.path() / "out.png";
};

TEST_F(Svg2png, KeepsThePicturesOwnSizeWhenNoneIsAsked) {
  auto result = tooltest::run(kSvg2png, {folder.write("in.svg", kHalves).string(), png.string()});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  PngFile picture(png);
  ASSERT_TRUE(picture.valid());
  EXPECT_EQ(picture.width(), 40);
  EXPECT_EQ(picture.height(), 30);
}

TEST_F(Svg2png, StretchesThePictureToTheAskedSize) {
  auto result = tooltest::run(
      kSvg2png, {folder.write("in.svg", kHalves).string(), png.string(), "100x20"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  PngFile picture(png);
  ASSERT_TRUE(picture.valid());
  ASSERT_EQ(picture.width(), 100);
  ASSERT_EQ(picture.height(), 20);
  // The width grows from 40 to 100, so the border between the colours moves from x = 20 to x = 50.
  // Columns 48 and 52 lie close to it but clear of any blended pixels, and the rows near the top
  // and bottom show that the picture fills the whole height.
  EXPECT_EQ(picture.pixel(2, 2), 0xFFFF0000u);
  EXPECT_EQ(picture.pixel(48, 18), 0xFFFF0000u);
  EXPECT_EQ(picture.pixel(52, 1), 0xFF0000FFu);
  EXPECT_EQ(picture.pixel(97, 18), 0xFF0000FFu);
}

TEST_F(Svg2png, FailsOnABrokenPictureOrSize) {
  auto broken = folder.write("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
  auto result = tooltest::run(kSvg2png, {broken.string(), png.string()});
  // Exit code 1 stands for a picture that cannot be read, 2 for arguments that make no sense.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("cannot read"), std::string::npos) << result.output;
  // Checked before the runs below, which use the same output path.
  EXPECT_FALSE(fs::exists(png));
  auto good = folder.write("in.svg", kHalves).string();
  // A missing half, a zero, a letter and a third number: each has to be refused although the
  // picture itself is good.
  for (const char* size : {"100", "0x20", "100x", "ax2", "100x20x3"})
    EXPECT_EQ(tooltest::run(kSvg2png, {good, png.string(), size}).exitCode, 2) << size;
}

struct LauncherPicture {
  const char* path;
  int width;
  int height;
};

// Names a failing case by its path.
void PrintTo(const LauncherPicture& picture, std::ostream* out) { *out << picture.path; }

class LauncherPictures : public testing::TestWithParam<LauncherPicture> {};

TEST_P(LauncherPictures, AreBuiltAtTheirSize) {
  // Reads what the build has already put in the assets folder; nothing is rendered here, so the
  // pictures must be built before the test runs.
  PngFile picture(kAssets / GetParam().path);
  ASSERT_TRUE(picture.valid()) << GetParam().path;
  EXPECT_EQ(picture.width(), GetParam().width);
  EXPECT_EQ(picture.height(), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Assets, LauncherPictures,
                         testing::Values(LauncherPicture{"image_background/background2.png", 1601, 1201},
                                         LauncherPicture{"image_main/Harrowdel.png", 512, 512},
                                         LauncherPicture{"image_main/Pemberlow.png", 512, 512},
                                         LauncherPicture{"image_main/- Wistmoor.png", 512, 512}));

}  // namespace
