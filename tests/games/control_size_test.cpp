// Every control a child can press is at least 48 pixels wide and high on an 854 x 480 screen,
// the flattest the app is made for: there the host scales the 800 x 600 design by 1.0675 across
// but only by 0.68 down. A control is what shows the hand cursor, measured by the screen bounds
// of what it draws, with the pointer away from it and its entrance over.
//
// Each screen is a row of kScreens: the game to open (none: the launcher) and the automation
// commands that lead there from that game's start page. A screen added to the app adds its row.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/inspect.h"
#include "tests/games/game_fixture.h"
#include "tests/games/kitchen_commands.h"

namespace games::testing {
namespace {

constexpr int kWidth = 854, kHeight = 480;
constexpr double kMinControl = 48;

struct Screen {
  const char* name;  // also the screenshot's file name
  const char* icon;  // the game's launcher icon; null for the launcher itself
  std::vector<std::string> commands;
};

// A cat-house level's entrance commands `c`, then its litter dus<first>..dus<last> dragged into
// the bin and the wait for its tool panel.
std::vector<std::string> litterBinned(std::vector<std::string> c, int first, int last) {
  for (int n = first; n <= last; ++n) {
    const std::string piece = "dus" + std::to_string(n);
    c.insert(c.end(), {"down " + piece, "move hitAc2", "up hitAc2"});
  }
  c.push_back("wait 5000");
  return c;
}

// The dog-house tidy-room level up to the offer of task `upTo`: 1 the rubbish, 2 the things, 3 the
// door, 4 the first icon, 5 the tools put back.
std::vector<std::string> tidyRoomUpTo(int upTo) {
  std::vector<std::string> c = {"goto level3", "wait 8200"};
  const auto drag = [&c](const std::string& item, const std::string& to) {
    for (const std::string& k : {"down " + item, "move " + to, "up " + to}) c.push_back(k);
  };
  if (upTo > 1) {
    for (int n = 1; n <= 5; ++n) {
      drag("t" + std::to_string(n), "arrowMc1.hit1");
      c.push_back("wait 600");  // the bin swallows it
    }
    c.push_back("wait 4000");
  }
  if (upTo > 2) {
    for (int n = 1; n <= 8; ++n) drag("drr" + std::to_string(n), "drr0" + std::to_string(n));
    c.push_back("wait 3500");
  }
  if (upTo > 3) c.insert(c.end(), {"click hit11", "wait 2300"});
  if (upTo > 4) {
    // Each icon: a pour let go on its clip, or a scrub of 199 moves over the arrow's zone.
    for (const char* icon : {"ic01", "ic02", "ic03", "ic04", "ic05", "ic06", "ic07", "ic08"}) {
      const std::string name = icon;
      c.push_back("down " + name);
      const char* pour = name == "ic03" ? "liq011.hit" : name == "ic05" ? "liq012.hit" : name == "ic07" ? "liq013.hit" : nullptr;
      if (pour) {
        c.insert(c.end(), {std::string("move ") + pour, std::string("up ") + pour, "wait 2000"});
      } else {
        c.insert(c.end(), 199, "move arrowMc1.hit1");
        c.insert(c.end(), {"up 1 1", "wait 4100"});
      }
    }
  }
  return c;
}

// The horse-farm toggles and the menu's close button show only while the sound menu is open. A
// level's row measures what its entry shows; a level adds rows for the steps that offer more.
const std::vector<Screen> kScreens = {
    {"launcher", nullptr, {}},
    {"cathouse-start", kCatHouseIcon, {}},
    {"cathouse-select", kCatHouseIcon, {"click playbut", "wait 3500"}},
    {"cathouse-kitchen", kCatHouseIcon, {"goto level2", "wait 1500"}},
    {"cathouse-kitchen-bin", kCatHouseIcon, {"goto level2", "wait 1500", "click nextBut1", "wait 2200"}},
    {"cathouse-kitchen-litter", kCatHouseIcon,
     {"goto level2", "wait 1500", "click nextBut1", "wait 2200", "click hitAc1", "wait 700"}},
    {"cathouse-kitchen-tools", kCatHouseIcon,
     litterBinned({"goto level2", "wait 1500", "click nextBut1", "wait 2200", "click hitAc1", "wait 700"}, 1, 9)},
    {"cathouse-kitchen-zoom-buttons", kCatHouseIcon, KitchenCommands().toZoomButtons().commands()},
    {"cathouse-kitchen-hob", kCatHouseIcon, KitchenCommands().toZoomButtons().hobOpen().commands()},
    {"cathouse-kitchen-sink-shower", kCatHouseIcon,
     KitchenCommands().toZoomButtons().hobOpen().hobCleaned().sinkBrushed().commands()},
    {"cathouse-kitchen-sink-rinse", kCatHouseIcon,
     KitchenCommands().toZoomButtons().hobOpen().hobCleaned().sinkBrushed().showerOn().commands()},
    {"cathouse-kitchen-fridge-door", kCatHouseIcon,
     KitchenCommands().toZoomButtons().hobOpen().hobCleaned().sinkBrushed().showerOn().rinsed().commands()},
    {"cathouse-kitchen-fridge-tools", kCatHouseIcon,
     KitchenCommands().toZoomButtons().hobOpen().hobCleaned().sinkBrushed().showerOn().rinsed().fridgeOpen().commands()},
    {"cathouse-kitchen-fridge-pieces", kCatHouseIcon,
     KitchenCommands().toZoomButtons().hobOpen().hobCleaned().sinkBrushed().showerOn().rinsed().fridgeOpen()
         .iceMelted().commands()},
    {"cathouse-kitchen-food-strip", kCatHouseIcon,
     KitchenCommands().toZoomButtons().hobOpen().hobCleaned().sinkBrushed().showerOn().rinsed().fridgeOpen()
         .iceMelted().foodStrip().commands()},
    {"cathouse-kitchen-fridge-shut", kCatHouseIcon,
     KitchenCommands().toZoomButtons().hobOpen().hobCleaned().sinkBrushed().showerOn().rinsed().fridgeOpen()
         .iceMelted().foodStrip().foodPlaced().commands()},
    {"cathouse-kitchen-well-done", kCatHouseIcon,
     KitchenCommands().toZoomButtons().hobOpen().hobCleaned().sinkBrushed().showerOn().rinsed().fridgeOpen()
         .iceMelted().foodStrip().foodPlaced().fridgeShut().commands()},
    {"cathouse-window-toilet", kCatHouseIcon, {"goto level1", "wait 1500"}},
    {"cathouse-window-toilet-bin", kCatHouseIcon, {"goto level1", "wait 1500", "click nextBut3", "wait 2200"}},
    {"cathouse-window-toilet-litter", kCatHouseIcon,
     {"goto level1", "wait 1500", "click nextBut3", "wait 2200", "click hitAc1", "wait 700"}},
    {"cathouse-window-toilet-tools", kCatHouseIcon,
     litterBinned({"goto level1", "wait 1500", "click nextBut3", "wait 2200", "click hitAc1", "wait 700"}, 101, 105)},
    {"cathouse-cupboard", kCatHouseIcon, {"goto level3", "wait 1500"}},
    {"cathouse-cupboard-litter", kCatHouseIcon, {"goto level3", "wait 8800"}},
    {"cathouse-cupboard-tools", kCatHouseIcon,
     {"goto level3", "wait 8800",
      "down mainBG.t1", "move hit1", "up hit1", "down mainBG.t2", "move hit1", "up hit1",
      "down mainBG.t3", "move hit1", "up hit1", "down mainBG.t4", "move hit1", "up hit1",
      "down mainBG.t5", "move hit1", "up hit1", "down mainBG.t6", "move hit1", "up hit1",
      "down mainBG.t7", "move hit1", "up hit1", "wait 6500"}},
    {"cathouse-final", kCatHouseIcon, {"goto finalPage", "wait 2000"}},
    {"doghouse-start", kDogHouseIcon, {}},
    {"doghouse-select", kDogHouseIcon, {"click playBut", "wait 1500"}},
    {"doghouse-patch-decoration", kDogHouseIcon, {"goto level1", "wait 1500"}},
    {"doghouse-patch-decoration-toys", kDogHouseIcon, {"goto level1", "wait 9000"}},
    {"doghouse-patch-decoration-tools", kDogHouseIcon,
     {"goto level1", "wait 9000",
      "down vs1", "move tubeMc", "up tubeMc", "down vs2", "move tubeMc", "up tubeMc", "down vs3", "move tubeMc", "up tubeMc",
      "down vs4", "move tubeMc", "up tubeMc", "down vs5", "move tubeMc", "up tubeMc", "wait 6000",
      "down pp1", "move dustbinMc", "up dustbinMc", "down pp2", "move dustbinMc", "up dustbinMc",
      "down pp3", "move dustbinMc", "up dustbinMc", "down pp4", "move dustbinMc", "up dustbinMc",
      "down pp5", "move dustbinMc", "up dustbinMc", "wait 6000"}},
    {"doghouse-bathtub", kDogHouseIcon, {"goto level2", "wait 1500"}},
    {"doghouse-bathtub-pieces", kDogHouseIcon, {"goto level2", "wait 8500"}},
    {"doghouse-bathtub-tools", kDogHouseIcon,
     {"goto level2", "wait 8500", "down mainBG.t1", "move hit1", "up hit1", "down mainBG.t2", "move hit1", "up hit1",
      "down mainBG.t3", "move hit1", "up hit1", "down mainBG.t4", "move hit1", "up hit1",
      "down mainBG.t5", "move hit1", "up hit1", "wait 6500"}},
    {"doghouse-tidy-room", kDogHouseIcon, {"goto level3", "wait 1500"}},
    {"doghouse-tidy-room-rubbish", kDogHouseIcon, tidyRoomUpTo(1)},
    {"doghouse-tidy-room-things", kDogHouseIcon, tidyRoomUpTo(2)},
    {"doghouse-tidy-room-door", kDogHouseIcon, tidyRoomUpTo(3)},
    {"doghouse-tidy-room-icons", kDogHouseIcon, tidyRoomUpTo(4)},
    {"doghouse-tidy-room-put-back", kDogHouseIcon, tidyRoomUpTo(5)},
    {"doghouse-final", kDogHouseIcon, {"goto finalPage", "wait 2000"}},
    {"horsefarm-start", kHorseFarmIcon, {}},
    {"horsefarm-start-menu", kHorseFarmIcon, {"click setmenu01", "wait 500"}},
    {"horsefarm-select", kHorseFarmIcon, {"click playBut", "wait 1500"}},
    {"horsefarm-select-menu", kHorseFarmIcon, {"click playBut", "wait 1500", "click setmenu01", "wait 500"}},
    {"horsefarm-leaf-sand", kHorseFarmIcon, {"goto level1", "wait 1500"}},
    {"horsefarm-leaf-sand-leaves", kHorseFarmIcon, {"goto level1", "wait 1500", "click nxt001", "wait 3500"}},
    {"horsefarm-leaf-sand-tools", kHorseFarmIcon,
     {"goto level1", "wait 1500", "click nxt001", "wait 3500",
      "down leaf1", "move arrowMc.hit", "up arrowMc.hit", "wait 700", "down leaf2", "move arrowMc.hit", "up arrowMc.hit", "wait 700",
      "down leaf3", "move arrowMc.hit", "up arrowMc.hit", "wait 700", "down leaf4", "move arrowMc.hit", "up arrowMc.hit", "wait 700",
      "down leaf5", "move arrowMc.hit", "up arrowMc.hit", "wait 3500"}},
    {"horsefarm-dirty-water", kHorseFarmIcon, {"goto level2", "wait 1500"}},
    {"horsefarm-dirty-water-tools", kHorseFarmIcon, {"goto level2", "wait 1500", "click nxt001", "wait 3500"}},
    {"horsefarm-dirty-water-straw", kHorseFarmIcon,
     {"goto level2", "wait 1500", "click nxt001", "wait 3500", "down tool7", "move arrowMc.hit", "up arrowMc.hit",
      "wait 1100", "down arrowMc.hit1", "move arrowMc.hit1", "move arrowMc.hit2", "move arrowMc.hit3", "up 1 1",
      "wait 2000"}},
    {"horsefarm-dirty-water-hay", kHorseFarmIcon,
     {"goto level2", "wait 1500", "click nxt001", "wait 3500", "down tool7", "move arrowMc.hit", "up arrowMc.hit",
      "wait 1100", "down arrowMc.hit1", "move arrowMc.hit1", "move arrowMc.hit2", "move arrowMc.hit3", "up 1 1",
      "wait 2000", "down dd1", "move arrowMc.hit", "up arrowMc.hit", "wait 1100", "down arrowMc.hit1", "move arrowMc.hit1",
      "move arrowMc.hit2", "move arrowMc.hit3", "up 1 1", "wait 2000"}},
    {"horsefarm-single-spot", kHorseFarmIcon, {"goto level3", "wait 1500"}},
    {"horsefarm-single-spot-tools", kHorseFarmIcon, {"goto level3", "wait 1500", "click nxt001", "wait 3500"}},
    {"horsefarm-final", kHorseFarmIcon, {"goto finalPage", "wait 2000"}},
    {"horsefarm-final-menu", kHorseFarmIcon, {"goto finalPage", "wait 2000", "click setmenu01", "wait 500"}},
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

struct Control {
  std::string path;
  rt::Rect bounds;
};

bool shown(const rt::DisplayObject& object) {
  for (const rt::DisplayObject* o = &object; o != nullptr; o = o->parent()) {
    if (!o->visible() || o->alpha() <= 0) return false;
  }
  return true;
}

// The objects on the screen that show the hand cursor and take the pointer.
void collectControls(const rt::Container& container, const rt::Rect& screen, std::vector<Control>& out) {
  for (int i = 0; i < container.numChildren(); ++i) {
    rt::DisplayObject& child = container.childAt(i);
    if (!child.alive() || !shown(child)) continue;
    if (child.buttonMode() && child.mouseEnabled() && child.bounds().overlaps(screen)) {
      out.push_back({headless::instancePath(child), child.bounds()});
    }
    if (const rt::Container* c = child.asContainer()) collectControls(*c, screen, out);
  }
}

class ControlSizes : public GameTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    const Screen& screen = GetParam();
    if (screen.icon) {
      open(screen.icon, kWidth, kHeight);
    } else {
      launch(kWidth, kHeight);
    }
    for (const std::string& command : screen.commands) run(command);
    run("move 1 1");  // off every control, so that none is grown by the hover
    driver->wait(100);
  }
};

TEST_P(ControlSizes, EveryControlIsAtLeast48PixelsBothWays) {
  const std::filesystem::path folder = std::filesystem::path(PLAYNOOK_SCREENSHOTS) / "854x480";
  std::filesystem::create_directories(folder);
  driver->screenshot(folder / (std::string(GetParam().name) + ".png"));

  std::vector<Control> controls;
  collectControls(driver->stage(), rt::Rect::xywh(0, 0, kWidth, kHeight), controls);
  ASSERT_FALSE(controls.empty()) << "no control on the screen";
  for (const Control& c : controls) {
    EXPECT_GE(c.bounds.width(), kMinControl) << c.path << " is " << c.bounds.width() << " px wide";
    EXPECT_GE(c.bounds.height(), kMinControl) << c.path << " is " << c.bounds.height() << " px high";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ControlSizes, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& p) {
                           std::string name = p.param.name;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
}  // namespace games::testing
