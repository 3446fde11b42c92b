/*
 * Turns the command line into an Options value or an error text, and finds the asset folder beside
 * the installed program. Parsing stops at the first bad flag, and the options filled in up to then
 * are returned with the error, so callers must test the error first.
 */
#include "app/options.h"

#include <charconv>
#include <string_view>

namespace app {
namespace {

// The largest screen side the app takes, far beyond any real display.
constexpr int kMaxSide = 16384;

// True only if the entire text is one number that fits T: "12px" stops at the p and fails, as do
// empty text and overflow. A failed call may still have changed out, as "12px" leaves 12 there.
template <class T>
bool parseWhole(std::string_view s, T& out) {
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

// Splits at the first x, so "800x600x2" fails on its second part, "600x2".
bool parseSize(std::string_view s, int& w, int& h) {
  const size_t x = s.find('x');
  if (x == std::string_view::npos) return false;
  return parseWhole(s.substr(0, x), w) && parseWhole(s.substr(x + 1), h) && w > 0 && h > 0 &&
         w <= kMaxSide && h <= kMaxSide;
}

}  // namespace

const char* usage() {
  return "usage: playnook [--headless] [--size WxH] [--fullscreen] [--seed N] [--assets DIR]\n"
         "                [--out DIR] [--script FILE] [--check-module FILE]\n";
}

ParsedOptions parseOptions(int argc, const char* const* argv) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--fullscreen") {
      o.fullscreen = true;
    } else if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else if (flag == "--size" || flag == "--seed" || flag == "--assets" || flag == "--out" ||
               flag == "--script" || flag == "--check-module") {
      if (i + 1 >= argc) {
        parsed.error = std::string(flag) + " needs a value";
        return parsed;
      }
      // Takes the next argument whatever it looks like: "--out --headless" names a folder called
      // --headless.
      const std::string_view value = argv[++i];
      if (flag == "--size" && !parseSize(value, o.width, o.height))
        parsed.error = "--size takes WxH, each from 1 to " + std::to_string(kMaxSide) + ", not \"" +
                       std::string(value) + "\"";
      else if (flag == "--seed" && !parseWhole(value, o.seed.emplace()))
        parsed.error = "--seed takes a whole number, not \"" + std::string(value) + "\"";
      else if (flag == "--assets") o.assets = value;
      else if (flag == "--out") o.out = value;
      else if (flag == "--script") o.script = value;
      else if (flag == "--check-module") o.checkModule = value;
      // A valid size or seed also falls through the chain above, matches no later flag and arrives
      // here with no error.
      if (!parsed.error.empty()) return parsed;
    } else {
      parsed.error = "unknown flag \"" + std::string(flag) + "\"";
      return parsed;
    }
  }
  return parsed;
}

std::filesystem::path installedAssets() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "assets";
  // Dropping the file name and then its folder turns /opt/pn/bin/playnook into /opt/pn/assets.
  return exe.parent_path().parent_path() / "assets";
}

}  // namespace app
