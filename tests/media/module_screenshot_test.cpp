// A packed module's screen, loaded and drawn as the app would, against a reference picture.
#include <gtest/gtest.h>

#include "media/renderer.h"
#include "media_test_util.h"
#include "module/module.h"
#include "runtime/clip.h"
#include "tests/runtime/fixture.h"

namespace media::test {
namespace {

TEST(ModuleScreenshot, TheFixtureModulesLevelScreenMatchesTheReferencePicture) {
  rt::testing::FakeServices services;
  rt::Stage stage(800, 600, services);
  const module::Module m = module::loadModuleFile(PN_PACKED_FIXTURE);
  ASSERT_TRUE(m.ok()) << (m.problems.empty() ? "" : m.problems.front().text());
  rt::Clip& root = stage.addChild(m.library->createClip(m.root));
  root.gotoAndStop("level1");
  root.clip("dirt1").gotoAndStop(100);  // scrubbed halfway: the mud shows at half strength
  root.clip("toolset01").gotoAndStop(2);
  // Drawn at a quarter of the screen, small enough to commit as a reference.
  root.setScale(0.25);
  expectMatchesReference(drawToImage(stage, 200, 150, kWhite), PN_MEDIA_FIXTURES "/module_level.png", 8);
}

}  // namespace
}  // namespace media::test
