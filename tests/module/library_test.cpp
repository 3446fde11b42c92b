// The good fixture loads into symbols whose clips behave as the art says.
#include <gtest/gtest.h>

#include "module/module.h"
#include "runtime/clip.h"
#include "runtime/stage.h"
#include "support.h"

namespace module::testing {
namespace {

// Loads the "good" fixture anew for each test, adding a generated beep.wav to what the folder
// holds. A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests use
// `loaded.library` without checking it.
class FixtureModule : public ModuleTest {
 protected:
  void SetUp() override {
    loaded =
        loadModule(packFolder("good", {{"sounds/beep.wav", makeWav()}}), LoadOptions{testGames()});
    ASSERT_TRUE(loaded.ok()) << listProblems(loaded);
  }
  // The caller owns the clip. Tests keep it in a local variable, so it is gone before the fixture
  // destroys `loaded`, whose library made it.
  rt::Owned<rt::Clip> make(const std::string& symbol) { return loaded.library->createClip(symbol); }
  // The fading clips carry their art as the first child, and the alpha under test is that child's,
  // not the clip's own.
  static double alphaOfArt(rt::Clip& clip) { return clip.childAt(0).alpha(); }

  Module loaded;
};

TEST_F(FixtureModule, NamesItsGameRootAndSounds) {
  EXPECT_EQ(loaded.game, "testgame");
  EXPECT_EQ(loaded.root, "main");
  const rt::SoundAsset* beep = loaded.library->sound("beep");
  ASSERT_NE(beep, nullptr);
  // The library gives back the WAV bytes exactly as they were packed.
  EXPECT_EQ(*beep->data, makeWav());
}

TEST_F(FixtureModule, RootShowsEachScreensChildrenOnTheirSpans) {
  auto root = make("main");
  // No tick has run yet: creating the clip already carries out the actions of its first frame.
  EXPECT_EQ(root->currentFrame(), 3);  // its frame-1 action goes to "startPage"
  EXPECT_EQ(root->currentLabel(), "startPage");
  EXPECT_FALSE(root->child("toolset01").isNull());
  EXPECT_FALSE(root->child("slideMc").isNull());
  // Looking up a name that is not on the current frame gives a null object, not a null pointer, so
  // isNull() can be called straight on the result.
  EXPECT_TRUE(root->child("walkMc").isNull());
  EXPECT_TRUE(root->child("dirt1").isNull());

  root->gotoAndStop("selectPage");
  EXPECT_FALSE(root->child("walkMc").isNull());

  root->gotoAndStop("level1");
  EXPECT_EQ(root->currentFrame(), 5);
  EXPECT_TRUE(root->child("walkMc").isNull());  // its span was frame 4 only
  EXPECT_TRUE(root->child("slideMc").isNull());
  EXPECT_EQ(root->child("dirt1").x(), 100);
  EXPECT_EQ(root->child("dirt1").y(), 200);
  // The three spots stand at 150, 300 and 450.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(root->child("spot" + std::to_string(i)).x(), 150 * i);

  root->gotoAndStop("finalPage");
  EXPECT_TRUE(root->child("dirt1").isNull());
  EXPECT_TRUE(root->child("spot1").isNull());
  EXPECT_FALSE(root->child("toolset01").isNull());
}

TEST_F(FixtureModule, APartsChildrenStandWhereThePartIsPlaced) {
  auto root = make("main");
  root->gotoAndStop("level1");
  const rt::DisplayObject& panel = root->child("levelPanel");
  ASSERT_FALSE(panel.isNull());
  EXPECT_EQ(panel.x(), 300);
  // A part's children take the part's place in the drawing order: above what is listed before it
  // and below what comes after.
  EXPECT_GT(root->childIndex(panel), root->childIndex(root->child("dirt1")));
  EXPECT_LT(root->childIndex(panel), root->childIndex(root->child("spot1")));

  // The part's own shape is not taken for the root's first shape, nor the other way round.
  auto colour = [](const rt::DisplayObject& o) {
    return dynamic_cast<const rt::ShapeArtwork*>(dynamic_cast<const rt::Graphic&>(o).artwork())->argb();
  };
  // The top byte is alpha. The root's first shape is opaque (FF), while the one just above dirt1
  // is fully transparent (00), so mixing them up would show at once.
  EXPECT_EQ(colour(root->childAt(0)), 0xFFB8E08Au);
  EXPECT_EQ(colour(root->childAt(root->childIndex(root->child("dirt1")) + 1)), 0x0000FF00u);

  root->gotoAndStop("selectPage");
  EXPECT_TRUE(root->child("levelPanel").isNull());
}

TEST_F(FixtureModule, DirtFadesSteadilyWithItsFrame) {
  auto dirt = make("dirt");
  ASSERT_EQ(dirt->totalFrames(), 200);
  dirt->tick(1);
  EXPECT_EQ(dirt->currentFrame(), 1);  // stopped by its art until scrubbed
  EXPECT_DOUBLE_EQ(alphaOfArt(*dirt), 1);
  dirt->gotoAndStop(100);
  // The fade runs from 1 on frame 1 to 0 on frame 200, so frame 100 has 1 - 99/199, about 0.5025.
  // The tolerance allows for the midpoint falling between two frames.
  EXPECT_NEAR(alphaOfArt(*dirt), 0.5, 0.01);
  dirt->gotoAndStop(200);
  EXPECT_DOUBLE_EQ(alphaOfArt(*dirt), 0);
}

TEST_F(FixtureModule, NameFamilyPlacesEveryMemberAtItsComputedPlace) {
  auto panel = make("toolPanel");
  // Checks one tool against the fixture's grid of ten columns. Tool 10 stands at x = 360, y = 60;
  // tool 11 starts the second row at x = 0, y = 120. The ASSERT leaves only this lambda, so the
  // other tools are still checked.
  auto expectTool = [&](int i) {
    rt::Clip& tool = panel->clip("tool" + std::to_string(i));
    ASSERT_FALSE(tool.isNull()) << "tool" << i;
    EXPECT_EQ(tool.x(), 40 * ((i - 1) % 10)) << "tool" << i;
    EXPECT_EQ(tool.y(), i <= 10 ? 60 : 120) << "tool" << i;
    EXPECT_NE(dynamic_cast<ToolButton*>(&tool), nullptr) << "made by its class";
    EXPECT_FALSE(tool.child("hitMc").isNull());
  };
  for (int i = 1; i <= 10; ++i) expectTool(i);
  EXPECT_TRUE(panel->child("tool11").isNull());
  // The second half of the family lives on the next frame, where tools 11 to 19 replace tools 1 to
  // 10.
  panel->nextFrame();
  for (int i = 11; i <= 19; ++i) expectTool(i);
  EXPECT_TRUE(panel->child("tool1").isNull());
  EXPECT_TRUE(panel->child("tool20").isNull());
}

TEST_F(FixtureModule, TemplateInstancesTakeTheirParameters) {
  for (int i = 1; i <= 3; ++i) {
    auto spot = make("spot" + std::to_string(i));
    // One template makes all three; the parameter sets the length, so they have 100, 200 and 300
    // frames.
    ASSERT_EQ(spot->totalFrames(), 100 * i);
    spot->tick(1);
    EXPECT_EQ(spot->currentFrame(), 1);
    spot->gotoAndStop(100 * i);
    // The fade has to stretch with the length and reach zero on each spot's own last frame.
    EXPECT_DOUBLE_EQ(alphaOfArt(*spot), 0);
  }
}

TEST_F(FixtureModule, ArtActionsStopAndJumpToLabels) {
  auto walker = make("walker");
  EXPECT_TRUE(walker->isPlaying());
  // Six ticks are more than it takes to reach frame 4, so a missed stop would carry the clip
  // beyond it.
  for (uint64_t t = 1; t <= 6; ++t) walker->tick(t);
  EXPECT_EQ(walker->currentFrame(), 4);  // "4": "stop"
  walker->play();
  // From frame 4, ticks 7 to 12 lead through frames 5 to 10. The action on frame 10 runs within
  // that last tick, so the clip is seen on 5 and not on 10.
  for (uint64_t t = 7; t <= 12; ++t) walker->tick(t);
  EXPECT_EQ(walker->currentFrame(), 5);  // frame 10 jumped back to "a1"
  EXPECT_EQ(walker->currentLabel(), "a1");
  EXPECT_TRUE(walker->isPlaying());
}

TEST_F(FixtureModule, KeysCarryOverHoldAndHide) {
  auto slider = make("slider");
  // Scrubs the slider first and then looks the puck up again, so every check reads the object that
  // belongs to the frame asked for.
  auto puckAt = [&](int frame) -> rt::DisplayObject& {
    slider->gotoAndStop(frame);
    return slider->child("puck");
  };
  // Eleven steps cover 110, so each frame adds 10 and the fifth step, on frame 6, stands at 50.
  EXPECT_DOUBLE_EQ(puckAt(6).x(), 50);    // 0 -> 110 over frames 1..12
  EXPECT_DOUBLE_EQ(puckAt(6).y(), 10);    // carried over, never keyed again
  EXPECT_DOUBLE_EQ(puckAt(15).x(), 110);  // held: "tween": false
  EXPECT_TRUE(puckAt(17).visible());
  EXPECT_DOUBLE_EQ(puckAt(18).x(), 200);
  EXPECT_FALSE(puckAt(20).visible());
  // Hiding the puck leaves its other values alone: y is still the 10 from the start.
  EXPECT_DOUBLE_EQ(puckAt(20).y(), 10);
}

// The art the format page shows: a tool button whose hit area is a named, transparent shape.
TEST_F(FixtureModule, ANamedShapeIsAClipThatLookupsAndPressesFind) {
  // A sound output that does nothing, only so that a stage can be built. play() has to return some
  // id; it returns 1 for each call.
  struct QuietSound : rt::SoundOutput {
    rt::PlaybackId play(const rt::SoundAsset&, std::string_view, int, double) override { return 1; }
    void stop(rt::PlaybackId, std::string_view) override {}
    void setVolume(rt::PlaybackId, std::string_view, double) override {}
    void stopAll() override {}
    bool isPlaying(rt::PlaybackId) const override { return false; }
  } sound;
  // Holds the output by reference, so `sound` is declared before `services`, and both before the
  // stage that uses them. Locals are destroyed in reverse order, which keeps each alive for as
  // long as it is needed.
  struct Quiet : rt::Services {
    explicit Quiet(rt::SoundOutput& s) : out(s) {}
    rt::SoundOutput& sound() override { return out; }
    rt::SoundOutput& out;
  } services{sound};
  rt::Stage stage(800, 600, services);
  // The stage takes over the clip and hands back a reference to it, which the rest of the test
  // uses.
  rt::Clip& button = stage.addChild(make("toolButton"));
  button.setPosition(100, 100);

  rt::Clip& hitArea = button.clip("hitMc");
  ASSERT_FALSE(hitArea.isNull()) << "a named shape is addressable as a clip";
  EXPECT_EQ(hitArea.totalFrames(), 1);
  EXPECT_EQ(&button.findClip("hitMc"), &hitArea);
  // Bounds are in stage coordinates: with the button at x = 100, the hit area covers 4 to 28 of
  // the button's own space.
  EXPECT_DOUBLE_EQ(hitArea.bounds().x0, 104);
  EXPECT_DOUBLE_EQ(hitArea.bounds().x1, 128);
  // The press goes to the named instance itself, not to the button that holds it...
  EXPECT_EQ(&stage.targetAt({116, 116}), &hitArea);
  // ...until the button keeps its children from taking presses.
  button.setMouseChildren(false);
  EXPECT_EQ(&stage.targetAt({116, 116}), &button);

  // An unnamed graphic stays a plain graphic: the button's picture.
  EXPECT_STREQ(button.childAt(0).kind(), "graphic");
}

// Reads the file the build has already packed, so the packer, the generated sound and the loader
// are tested together. The fixture above packs in memory instead.
TEST(PackedByTheBuild, LoadsUnderItsIconName) {
  const Module m = loadModuleFile(PN_PACKED_FIXTURE, LoadOptions{testGames()});
  ASSERT_TRUE(m.ok()) << listProblems(m);
  EXPECT_EQ(m.root, "main");
  EXPECT_NE(m.library->sound("beep"), nullptr) << "generated from its recipe by the build";
}

}  // namespace
}  // namespace module::testing
