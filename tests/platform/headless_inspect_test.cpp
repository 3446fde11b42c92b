// Instance paths, the end-of-path name match, and the node JSON.
#include <gtest/gtest.h>

#include <set>

#include "headless_scene.h"
#include "platform/headless/driver.h"
#include "platform/headless/inspect.h"
#include "runtime/clip.h"
#include "runtime/symbol.h"

namespace headless {
namespace {

using test::addBox;
using test::addGroup;

// Objects are looked up by name and described as JSON, and these tests pin down both. A path joins
// the names of an object and its ancestors with dots, and a search name matches the end of such a
// path. Driver::find() is tested on top of that rule: it returns the one match or throws a
// CommandError. The nodeJson() tests then build small stages, some from a library with a labelled
// clip, and check which fields are present, filled in or null.
TEST(HeadlessNames, PathEndsWithOnlyAtDotBoundaries) {
  struct Case {
    const char* path;
    const char* name;
    bool match;
  };
  // A match has to start at the beginning of a name: "spot" fits "room.spot", but "pot" starts
  // inside a name and ".spot" starts with the dot itself. An empty name matches nothing, and a
  // name longer than the path cannot match.
  const Case cases[] = {
      {"room.spot", "room.spot", true},  {"room.spot", "spot", true},
      {"a.room.spot", "room.spot", true}, {"room.spot", "pot", false},
      {"room.spot", ".spot", false},      {"room.spot", "room", false},
      {"room.spot", "", false},           {"spot", "room.spot", false},
  };
  for (const Case& c : cases) EXPECT_EQ(pathEndsWith(c.path, c.name), c.match) << c.path << " / " << c.name;
}

TEST(HeadlessNames, PathLeavesOutUnnamedNodes) {
  Services services;
  rt::Stage stage(800, 600, services);
  auto& room = addGroup(stage, "room");
  auto& unnamed = addGroup(room, "");
  auto& spot = addBox(unnamed, "spot", rt::Rect::xywh(0, 0, 5, 5));
  // The path goes from room straight to spot, as the unnamed group between them adds neither a
  // name nor an extra dot.
  EXPECT_EQ(instancePath(spot), "room.spot");
  EXPECT_EQ(instancePath(unnamed), "room");
  // The unnamed group shares its ancestor's path but is never a match itself.
  EXPECT_EQ(objectsNamed(stage, "room").size(), 1u);
  EXPECT_EQ(objectsNamed(stage, "spot").front(), &spot);
}

class HeadlessFind : public ::testing::Test {
 protected:
  // The second argument fills the driver's stage. Both groups hold a "button", so that name alone
  // is ambiguous while "left.button" is not.
  Driver driver{{}, [](rt::Stage& s) {
                  addBox(addGroup(s, "left"), "button", rt::Rect::xywh(0, 0, 10, 10));
                  addBox(addGroup(s, "right"), "button", rt::Rect::xywh(0, 0, 10, 10));
                  // Hidden on purpose: find() must return objects that are not visible too.
                  addBox(s, "hidden", rt::Rect::xywh(0, 0, 10, 10)).setVisible(false);
                }};
};

TEST_F(HeadlessFind, FindsTheOneMatchIncludingHiddenObjects) {
  EXPECT_EQ(instancePath(driver.find("left.button")), "left.button");
  EXPECT_EQ(driver.find("hidden").name(), "hidden");
}

TEST_F(HeadlessFind, NoMatchAndSeveralMatchesAreErrorsThatSayWhy) {
  EXPECT_THROW(driver.find("middle.button"), CommandError);
  // The message is checked as well as the throw: it has to list the full paths of both candidates,
  // so that the reader can pick a longer name.
  try {
    driver.find("button");
    FAIL() << "an ambiguous name was resolved";
  } catch (const CommandError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("ambiguous"), std::string::npos) << message;
    EXPECT_NE(message.find("left.button"), std::string::npos) << message;
    EXPECT_NE(message.find("right.button"), std::string::npos) << message;
  }
}

// A library with a three-frame labelled clip bound to a class, holding a graphic symbol.
struct SpotLibrary {
  // Declared before the library, which is given its address, so that the registry is destroyed
  // after this struct lets go of the library.
  rt::ClassRegistry classes;
  std::shared_ptr<rt::Library> library = rt::Library::make();
  SpotLibrary() {
    classes.add<rt::Clip>("SpotClip");
    library->setClasses(&classes);
    library->define({.name = "dot",
                     .artwork = std::make_shared<rt::ShapeArtwork>(rt::ShapeArtwork::Form::Ellipse,
                                                                   rt::Rect::xywh(0, 0, 10, 20), 0xFFFF0000)});
    // The label sits on frame 2, so frame 1 has none. The dot is placed on all three frames and is
    // therefore a child whichever frame the clip stops on.
    library->define({.name = "spot",
                     .frames = 3,
                     .labels = {{2, "dirty"}},
                     .placements = {{.symbol = "dot", .name = "dotMc", .from = 1, .to = 3}},
                     .className = "SpotClip"});
  }
};

TEST(HeadlessNode, HasExactlyTheProtocolsFields) {
  Services services;
  rt::Stage stage(800, 600, services);
  const std::set<std::string> expected{"name", "symbol", "class", "frame", "frames", "label",
                                       "visible", "x", "y", "scaleX", "scaleY", "rotation",
                                       "alpha", "bounds", "hand", "mouse", "mouseChildren", "src"};
  // Comparing whole sets catches an extra field as well as a missing one. "children" is not in the
  // set because the second argument is false; passing true adds it.
  EXPECT_EQ(test::keysOf(nodeJson(stage, false)), expected);
  Json withChildren = nodeJson(stage, true);
  EXPECT_TRUE(withChildren["children"].is_array());
}

TEST(HeadlessNode, ClipFieldsAndScreenBounds) {
  SpotLibrary lib;
  Services services;
  rt::Stage stage(800, 600, services);
  // The group's position and scale carry into the bounds checked below: the dot's far corner at
  // 10, 20 lands at 100 + 10 * 2 = 120 and 50 + 20 * 2 = 90.
  auto& room = addGroup(stage, "room", 100, 50, 2);
  auto& spot = room.addChild(lib.library->createClip("spot"));
  spot.setName("spot1");
  // Frame 2 is the one labelled "dirty", which the label field has to report.
  spot.gotoAndStop(2);
  spot.setButtonMode(true);

  const Json node = nodeJson(spot, true);
  EXPECT_EQ(node["name"], "spot1");
  EXPECT_EQ(node["symbol"], "spot");
  EXPECT_EQ(node["class"], "SpotClip");
  EXPECT_EQ(node["frame"], 2);
  EXPECT_EQ(node["frames"], 3);
  EXPECT_EQ(node["label"], "dirty");
  EXPECT_EQ(node["hand"], true);
  EXPECT_EQ(node["mouseChildren"], true);
  EXPECT_EQ(node["bounds"], Json::array({100.0, 50.0, 120.0, 90.0}));  // 10 x 20 at scale 2
  ASSERT_EQ(node["children"].size(), 1u);
  // A named graphic is a one-frame clip holding its drawing, so that it can be found and pressed.
  const Json& dot = node["children"][0];
  EXPECT_EQ(dot["name"], "dotMc");
  EXPECT_EQ(dot["symbol"], "dot");
  EXPECT_EQ(dot["frames"], 1);
  // This clip comes from a symbol without a class name or labels, so these fields are null even
  // though it is a clip.
  for (const char* none : {"class", "label", "src"}) EXPECT_TRUE(dot[none].is_null()) << none;
  ASSERT_EQ(dot["children"].size(), 1u);
  const Json& drawing = dot["children"][0];
  EXPECT_EQ(drawing["name"], "");
  for (const char* clipOnly : {"class", "frame", "frames", "label", "mouseChildren", "src"})
    EXPECT_TRUE(drawing[clipOnly].is_null()) << clipOnly;
  // An object that holds no children still gets an empty array here, not null.
  EXPECT_EQ(drawing["children"], Json::array());
}

TEST(HeadlessNode, NullsForWhatAnObjectLacks) {
  Services services;
  rt::Stage stage(800, 600, services);
  auto& empty = addGroup(stage, "empty");
  // The pixel vector has 4 x 3 = 12 entries, one for each pixel.
  auto image = std::make_shared<rt::Image>(rt::Image{4, 3, std::vector<uint32_t>(12)});
  auto& picture = stage.addChild(rt::make<rt::Picture>(image, "image_main/icon.png"));

  const Json group = nodeJson(empty, false);
  EXPECT_TRUE(group["bounds"].is_null());  // draws nothing
  EXPECT_TRUE(group["symbol"].is_null());
  EXPECT_TRUE(group["label"].is_null());
  // A group has mouseChildren even when it is empty; the picture below cannot hold children, so
  // its field is null.
  EXPECT_EQ(group["mouseChildren"], true);

  const Json pic = nodeJson(picture, false);
  EXPECT_EQ(pic["src"], "image_main/icon.png");
  // The picture sits unmoved at the stage's origin, so its bounds are simply the image size.
  EXPECT_EQ(pic["bounds"], Json::array({0.0, 0.0, 4.0, 3.0}));
  EXPECT_TRUE(pic["mouseChildren"].is_null());
}

TEST(HeadlessNode, LabelIsNullOnAFrameBeforeAnyLabel) {
  SpotLibrary lib;
  Services services;
  rt::Stage stage(800, 600, services);
  auto& spot = stage.addChild(lib.library->createClip("spot"));
  // The first label starts on frame 2, so on frame 1 no label applies yet.
  spot.gotoAndStop(1);
  EXPECT_TRUE(nodeJson(spot, false)["label"].is_null());
}

}  // namespace
}  // namespace headless
