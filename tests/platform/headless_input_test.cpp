// Pointer and key commands reach the stage's listeners.
#include <gtest/gtest.h>

#include "headless_scene.h"
#include "platform/headless/driver.h"

namespace headless {
namespace {

using test::addBox;
using test::addGroup;

// A screen with two buttons: `play` (a group at 100,100 holding a 40 x 20 box, so its centre is
// 120,110) and `stop` on top of the right half of it.
class HeadlessInput : public ::testing::Test {
 protected:
  // Adds the buttons before the listeners, all on the driver's own stage. Play covers x 100 to 140
  // and stop x 130 to 170, so they share the strip from 130 to 140.
  void SetUp() override {
    rt::Stage& s = driver.stage();
    // The box has no name, and the tests expect events on it to be logged under the name of its
    // group.
    addBox(addGroup(s, "play", 100, 100), "", rt::Rect::xywh(0, 0, 40, 20));
    addBox(addGroup(s, "stop", 130, 100), "", rt::Rect::xywh(0, 0, 40, 20));
    for (rt::EventType type : {rt::EventType::Press, rt::EventType::Release, rt::EventType::Click,
                               rt::EventType::Move}) {
      // Logs the event and its target as one string, such as "press play", so a test can compare
      // the whole sequence in order.
      s.addListener(type, rt::HandlerKey::named(this, rt::eventName(type)),
                    [this](const rt::PointerEvent& e) {
                      log.push_back(std::string(rt::eventName(e.type)) + " " + e.targetName());
                    });
    }
    s.addKeyListener(rt::HandlerKey::named(this, "key"), [this](rt::Key k) { log.push_back(rt::keyName(k)); });
  }
  Json run(const char* line) { return driver.execute(line); }

  Driver driver;
  std::vector<std::string> log;
};

TEST_F(HeadlessInput, ClickOnANameIsPressReleaseAndClickOnThatObject) {
  const Json answer = run("click play");
  EXPECT_EQ(answer["ok"], true) << answer.dump();
  EXPECT_EQ(answer["x"], 120.0);  // the centre of play's bounds, just left of stop
  EXPECT_EQ(answer["y"], 110.0);
  // The move comes first because the click command brings the pointer to the object before
  // pressing.
  EXPECT_EQ(log, (std::vector<std::string>{"move play", "press play", "release play", "click play"}));
}

TEST_F(HeadlessInput, PointsReachWhatIsOnTop) {
  run("down 150 105");
  run("up 150 105");
  EXPECT_EQ(log, (std::vector<std::string>{"move stop", "press stop", "release stop", "click stop"}));
}

// The release goes to whatever is under the pointer, here stop at x 160. No click follows, since
// the press was on play.
TEST_F(HeadlessInput, DownAndUpOnDifferentObjectsIsNoClick) {
  run("down play");
  run("move 160 110");
  run("up 160 110");
  EXPECT_EQ(log, (std::vector<std::string>{"move play", "press play", "move stop", "release stop"}));
}

TEST_F(HeadlessInput, KeysArriveByName) {
  for (const char* line : {"key back", "key menu", "key search", "key other"}) EXPECT_EQ(run(line)["ok"], true);
  EXPECT_EQ(log, (std::vector<std::string>{"back", "menu", "search", "other"}));
}

TEST_F(HeadlessInput, NothingReachesTheAppAfterItAskedToQuit) {
  // Asks to quit through the services, without a command.
  driver.services().quit();
  for (const char* line : {"click play", "key back", "move 1 1", "wait 10", "frames 1"}) {
    const Json answer = run(line);
    EXPECT_EQ(answer["ok"], false) << line;
    EXPECT_EQ(answer["error"], "quit") << line;
  }
  // The empty log and the clock at 0 show that the refused commands had no effect, the wait and
  // frames commands included. The state command is still answered, so a script can see why the
  // others fail.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(driver.stage().now(), 0);
  const Json state = run("state");
  EXPECT_EQ(state["ok"], true);
  EXPECT_EQ(state["quit"], true);
}

}  // namespace
}  // namespace headless
