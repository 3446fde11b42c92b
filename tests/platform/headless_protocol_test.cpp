// The automation protocol end to end through the driver: answer shapes, errors, and the hooks
// through which the app's wiring extends it.
#include <gtest/gtest.h>

#include "headless_scene.h"
#include "platform/headless/driver.h"

namespace headless {
namespace {

using test::keysOf;

// Feeds command lines to one driver and checks the JSON that comes back: which keys an answer has,
// the values it reports, and the error text for a line that is refused. Googletest builds the
// fixture anew for each test, so virtual time starts at 0 and the same small scene is there before
// the first command. Within a test, state carries over from command to command. The last test
// extends the driver with handlers and a status callback, and checks that their results come out
// through the same execute call.
class HeadlessProtocol : public ::testing::Test {
 protected:
  // Two boxes share the name "button", so the bare name is ambiguous while panel.button and
  // menu.button each find one.
  Driver driver{{}, [](rt::Stage& s) {
                  test::addBox(test::addGroup(s, "panel", 10, 10), "button", rt::Rect::xywh(0, 0, 20, 20));
                  test::addBox(test::addGroup(s, "menu"), "button", rt::Rect::xywh(0, 0, 20, 20));
                  // An empty group can be found by name but has no area to aim at, which is what
                  // "click nothing" needs.
                  test::addGroup(s, "nothing");
                  // Runs while the scene is built, so the "urls" answer has one entry before any
                  // command.
                  s.services().openUrl("https://portal.example.org/a");
                }};
};

TEST_F(HeadlessProtocol, EachCommandAnswersItsFields) {
  struct Case {
    const char* line;
    std::set<std::string> keys;
  };
  // The rows run in order on one driver, so time and dialog answers pile up from row to row; only
  // the key sets are compared, not the values.
  const Case cases[] = {
      {"wait 10", {"ok", "t"}},
      {"frames 2", {"ok", "t"}},
      {"down 1 2", {"ok", "x", "y"}},
      {"up 1 2", {"ok", "x", "y"}},
      {"move panel.button", {"ok", "x", "y"}},
      {"click panel", {"ok", "x", "y"}},
      {"key other", {"ok"}},
      {"tree", {"ok", "tree"}},
      {"tree menu", {"ok", "tree"}},
      {"get panel.button", {"ok", "node"}},
      {"state", {"ok", "t", "label", "cursor", "quit", "module"}},
      {"sounds", {"ok", "events"}},
      {"urls", {"ok", "urls"}},
      {"answer save accept", {"ok"}},
      {"answer print go 100 200", {"ok"}},
      {"answer print cancel", {"ok"}},
  };
  for (const Case& c : cases) {
    const Json answer = driver.execute(c.line);
    EXPECT_EQ(answer["ok"], true) << c.line << ": " << answer.dump();
    // Compares whole sets, so an extra key fails just as a missing one does.
    EXPECT_EQ(keysOf(answer), c.keys) << c.line;
  }
}

TEST_F(HeadlessProtocol, AnswersCarryWhatTheyReport) {
  EXPECT_EQ(driver.execute("wait 100")["t"], 100);
  // Two ticks already fell within the first 100 ms, so one more frame moves time by only 25 ms.
  EXPECT_EQ(driver.execute("frames 1")["t"], 125);  // the third frame tick falls at 125 ms
  EXPECT_EQ(driver.execute("urls")["urls"], Json::array({"https://portal.example.org/a"}));
  const Json tree = driver.execute("tree")["tree"];
  // Indexing a const Json past its end is undefined, so the test stops here if the count is wrong.
  ASSERT_EQ(tree["children"].size(), 3u);
  EXPECT_EQ(tree["children"][0]["name"], "panel");
  EXPECT_EQ(tree["children"][0]["children"][0]["name"], "button");
  EXPECT_FALSE(driver.execute("get panel")["node"].contains("children"));
  // Time is still 125 because urls, tree, get and state do not advance it. Label and module are
  // null as long as no status callback is set.
  EXPECT_EQ(driver.execute("state"),
            Json::parse(R"({"ok":true,"t":125,"label":null,"cursor":true,"quit":false,"module":null})"));
}

TEST_F(HeadlessProtocol, ErrorsSayWhatWentWrong) {
  struct Case {
    const char* line;
    const char* error;  // a part of the answer's error
  };
  // "nan" is refused although common number parsers accept it. "goto" is unknown here because it
  // exists only once a handler is added for it.
  const Case cases[] = {
      {"jump 1", "unknown command \"jump\""},
      {"wait", "too few arguments"},
      {"wait 1.5", "MS must be a whole number"},
      {"wait -5", "must not be negative"},
      {"wait 5 6", "too many arguments"},
      {"frames many", "N must be a whole number"},
      {"frames 99999999999", "N is too large"},
      {"click", "too few arguments"},
      {"click 1 2 3", "too many arguments"},
      {"click 1 nan", "Y must be a number"},
      {"down ten 20", "X must be a number"},
      {"click elsewhere", "no object's instance path ends with \"elsewhere\""},
      {"click button", "\"button\" is ambiguous: 2 objects match (panel.button, menu.button)"},
      {"click nothing", "\"nothing\" draws nothing"},
      {"key enter", "unknown key \"enter\""},
      {"tree a b", "too many arguments"},
      {"get", "too few arguments"},
      {"get button", "ambiguous"},
      {"answer", "too few arguments"},
      {"answer save", "too few arguments"},
      {"answer mail accept", "the dialog is save or print"},
      {"answer print maybe", "say go or cancel"},
      {"answer print go 100", "give both W and H"},
      {"answer print go 0 100", "W must be above 0"},
      {"answer print go 100 20000", "H must be above 0 and at most 14400"},
      {"goto level1", "unknown command"},
  };
  for (const Case& c : cases) {
    const Json answer = driver.execute(c.line);
    EXPECT_EQ(keysOf(answer), (std::set<std::string>{"ok", "error"})) << c.line;
    EXPECT_EQ(answer["ok"], false) << c.line;
    // value() falls back to an empty string when the key is missing, so a wrong answer is reported
    // with its full text.
    EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos) << c.line << ": " << answer.dump();
  }
  EXPECT_NE(driver.execute("wait x")["error"].get<std::string>().find("(usage: wait MS)"), std::string::npos);
}

TEST_F(HeadlessProtocol, CommandLinesToleratesBlanksAndSkipsComments) {
  // A carriage return counts as blank, so lines with CRLF endings work too.
  for (const char* line : {"", "   ", "\t\r", "# wait 100", "   # note"}) EXPECT_FALSE(Driver::isCommand(line)) << line;
  // A # starts a comment only as the first character that is not blank.
  EXPECT_TRUE(Driver::isCommand("wait 1 # not a comment"));
  EXPECT_EQ(driver.execute("  wait\t 40 \r")["t"], 40);
  // Words are counted after the command name: "save" is 0, so tail(1) starts at "my". The double
  // space inside is kept, while the blank and carriage return at the end go.
  EXPECT_EQ(CommandArgs::parse("answer save  my  file.jpg \r").tail(1), "my  file.jpg");
}

TEST_F(HeadlessProtocol, TheWiringAddsAndReplacesCommandsAndFillsTheState) {
  int requests = 0;
  // expectWords takes the fewest and the most words allowed. A bare "ads" fails it, and the answer
  // then carries the usage text registered here.
  driver.addCommand("ads", "ads log", [&](Driver&, const CommandArgs& a) {
    a.expectWords(1, 1);
    return Json{{"requests", ++requests}};
  });
  driver.addCommand("goto", "goto LABEL", [](Driver&, const CommandArgs& a) {
    return Json{{"label", a.words.at(0)}};
  });
  // The callback supplies both the label and the module, which are null in the state answer
  // without it.
  driver.setModuleStatus([] { return ModuleStatus{"selectPage", "- Wistmoor.png.module"}; });

  EXPECT_EQ(driver.execute("ads log")["requests"], 1);
  EXPECT_EQ(driver.execute("ads")["error"], "too few arguments (usage: ads log)");
  EXPECT_EQ(driver.execute("goto level2")["label"], "level2");
  const Json state = driver.execute("state");
  EXPECT_EQ(state["label"], "selectPage");
  EXPECT_EQ(state["module"], "- Wistmoor.png.module");
}

}  // namespace
}  // namespace headless
