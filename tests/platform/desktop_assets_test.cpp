// Reading asset files, never outside the asset folder; which addresses go to the browser.
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "platform/common/asset_folder.h"
#include "platform/desktop/desktop_services.h"

namespace {

namespace fs = std::filesystem;

// The process id and the test's name go into the folder's path, so tests running side by side
// don't remove each other's files.
class DesktopAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root / "image_main");
    std::ofstream(root / "image_main" / "icon.png", std::ios::binary) << "PNG bytes";
    // A real file just outside the root: reading "../secret.txt" would succeed if the path were
    // let through, so a refusal can't be mistaken for a missing file.
    std::ofstream(root.parent_path() / "secret.txt") << "outside";
  }
  // Removes the folder above the root, which takes the outside file along.
  void TearDown() override { fs::remove_all(root.parent_path()); }

  fs::path root = fs::path(testing::TempDir()) /
                  ("desktop_assets_" + std::to_string(::getpid()) + "_" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name())) /
                  "assets";
};

TEST_F(DesktopAssets, PathsThatCouldLeaveTheFolderAreRefused) {
  const char* refused[] = {
      "",   "/etc/passwd", "../secret.txt",        "image_main/../../secret.txt",
      "..", "a/..",        "//image_main/icon.png"};
  // "a/.." is refused although it leads back to the root itself: a ".." step is enough, wherever
  // the path would end.
  for (const char* path : refused) {
    EXPECT_FALSE(platform::assetPath(root, path)) << path;
    EXPECT_FALSE(platform::readAssetFile(root, path)) << path;
  }
  EXPECT_EQ(platform::assetPath(root, "image_main/icon.png"), root / "image_main/icon.png");
  // No such file exists here, so assetPath judges the path's form and not whether there is
  // something to read.
  EXPECT_EQ(platform::assetPath(root, "./a..b/c"), root / "./a..b/c")
      << "dots inside a name are fine";
}

TEST_F(DesktopAssets, ReadsTheBytesOfFilesBelowTheFolder) {
  for (const char* path : {"image_main/icon.png", "./image_main//icon.png"}) {
    const auto bytes = platform::readAssetFile(root, path);
    ASSERT_TRUE(bytes) << path;
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "PNG bytes");
  }
}

// A folder must give no value at all, not an empty list of bytes that would pass for an empty
// file.
TEST_F(DesktopAssets, MissingFilesAndFoldersReadAsNothing) {
  EXPECT_FALSE(platform::readAssetFile(root, "image_main/none.png"));
  EXPECT_FALSE(platform::readAssetFile(root, "image_main"));
}

// The scheme matches in either case, but something must follow the "//", and a leading space is
// not skipped.
TEST(DesktopLinks, OnlyWebAddressesOpenInTheBrowser) {
  for (const char* url : {"https://portal.example.org/?a=1", "http://x", "HTTPS://X"}) {
    EXPECT_TRUE(desktop::isWebAddress(url)) << url;
  }
  for (const char* url :
       {"", "https://", "file:///etc/passwd", "--help", "javascript:x", " https://x", "ftp://x"}) {
    EXPECT_FALSE(desktop::isWebAddress(url)) << url;
  }
}

}  // namespace
