// The app's command-line flags.
#include <gtest/gtest.h>

#include <vector>

#include "app/options.h"

namespace app {
namespace {

// Turns a list of flags into the argc and argv that parseOptions() takes, with the program name
// put first as in a real command line. The tests then read either the parsed options or the error
// text. No null pointer follows the last argument, so the count alone marks the end.
ParsedOptions parse(std::vector<const char*> args) {
  args.insert(args.begin(), "playnook");
  return parseOptions(static_cast<int>(args.size()), args.data());
}

TEST(HeadlessFlags, DefaultsAndEveryFlag) {
  // With no flags, argc is 1 and the options keep their defaults.
  const Options defaults = parse({}).options;
  EXPECT_FALSE(defaults.headless);
  EXPECT_EQ(defaults.width, 800);
  EXPECT_EQ(defaults.height, 600);
  EXPECT_EQ(defaults.out, ".");
  EXPECT_FALSE(defaults.seed.has_value());

  const ParsedOptions all = parse({"--headless", "--size", "1280x800", "--seed", "42", "--assets", "a dir",
                                   "--out", "o", "--script", "s.txt", "--fullscreen", "--check-module", "m"});
  ASSERT_EQ(all.error, "");
  const Options& o = all.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.width, 1280);
  EXPECT_EQ(o.height, 800);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.assets, "a dir");
  EXPECT_EQ(o.out, "o");
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.checkModule, "m");
}

TEST(HeadlessFlags, BadFlagsAreRefusedWithAReason) {
  struct Case {
    std::vector<const char*> args;
    // Looked for anywhere in the message, so the real text may say more around it.
    const char* error;
  };
  // The sizes cover a missing value, a single number, zero, a negative, a third part and a number
  // that is too large.
  const Case cases[] = {
      {{"--size"}, "--size needs a value"},
      {{"--size", "800"}, "--size takes WxH"},
      {{"--size", "0x600"}, "--size takes WxH"},
      {{"--size", "800x-1"}, "--size takes WxH"},
      {{"--size", "800x600x2"}, "--size takes WxH"},
      {{"--size", "99999x600"}, "--size takes WxH"},
      {{"--seed", "-1"}, "--seed takes a whole number"},
      {{"--headless", "--script"}, "--script needs a value"},
      {{"--window"}, "unknown flag \"--window\""},
  };
  for (const Case& c : cases) {
    const std::string error = parse(c.args).error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.args.front() << ": " << error;
  }
}

}  // namespace
}  // namespace app
