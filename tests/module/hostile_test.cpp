// Hostile modules: small documents that would exhaust the stack, the memory or the time of a
// loader that trusted them. Each is refused with its place and the limit it broke, quickly, and
// the real modules stay far inside every limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "module/archive.h"
#include "module/module.h"
#include "support.h"

namespace module::testing {
namespace {

// `symbols` is the inside of the "symbols" object. `more` is set in front of that key, so when it
// is not empty it has to end with a comma.
std::string library(const std::string& symbols, const std::string& more = "") {
  return R"({"game": "testgame", "root": "main", )" + more + R"("symbols": {)" + symbols + "}}";
}
// Has no comma at its end, so it goes last in a list of symbols.
const std::string kDot = R"("dot": {"shape": "rect", "box": [0, 0, 4, 4], "color": "#FF0000"})";

// `count` copies of `text`, with "#" in each replaced by its number from 1.
std::string repeated(const std::string& text, int count, const std::string& between = ", ") {
  // The search starts again from the front after each replacement, which ends because digits hold
  // no "#". For example, 11 copies of "f#_{1..10000}" become f1_ to f11_, 110000 names in all.
  std::string out;
  for (int k = 1; k <= count; ++k) {
    std::string one = text;
    for (size_t at = one.find('#'); at != std::string::npos; at = one.find('#'))
      one.replace(at, 1, std::to_string(k));
    out += (k > 1 ? between : "") + one;
  }
  return out;
}

// Symbols s1 .. s`count`, each placing the next, written as families of 10000.
std::string chainOfSymbols(int count) {
  // `count` has to be a multiple of 10000: families are written whole, so 15000 would run on to
  // s20000 and define s15001 twice. "s{i+1}" is computed for each member, which links s10000 to
  // s10001 in the next family. The empty symbol at the end gives the last link something to place.
  std::string out;
  for (int first = 1; first <= count; first += 10000)
    out += "\"s{" + std::to_string(first) + ".." + std::to_string(first + 9999) +
           "}\": {\"children\": [{\"symbol\": \"s{i+1}\"}]}, ";
  return out + "\"s" + std::to_string(count + 1) + "\": {}";
}

// Parts p1 .. p`count`, each placing the next.
std::string chainOfParts(int count) {
  // The text ends with a comma so that it fits the `more` of library(). With a count of 20 it
  // defines p1 to p20 and an empty p21 that closes the chain.
  std::string out = "\"parts\": {";
  for (int k = 1; k <= count; ++k)
    out += "\"p" + std::to_string(k) + "\": [{\"part\": \"p" + std::to_string(k + 1) + "\"}], ";
  return out + "\"p" + std::to_string(count + 1) + "\": []}, ";
}

// One refused document and what its problem has to say. `name` becomes part of the test's name, so
// it must be unique and made of letters, digits or underscores.
struct Hostile {
  std::string name;
  std::string document;  // library.json
  std::string file;      // the file the problem names
  // Fragments of the message, not the whole of it. ChainOfSymbols leaves out the depth reported
  // between its two fragments, for example.
  std::vector<std::string> parts;
};
// GoogleTest finds this by argument type and prints the name. Without it a failure would dump the
// parameter's raw bytes.
void PrintTo(const Hostile& c, std::ostream* os) { *os << c.name; }

// Each case goes past one limit while keeping inside others that could refuse it first.
// DoublingSymbols nests only main and d1 to d39, 40 symbols and so under the 64 allowed, which
// leaves the number of display objects to stop it. FamilyOfFamilies has 10000 symbols, within the
// limit for symbols, but 10000 children in each make 100 million.
std::vector<Hostile> hostileDocuments() {
  // One hundred thousand brackets in a row. A parser that calls itself for each would run out of
  // stack long before the end, so the depth has to be checked on the way in.
  const int deep = 100000;
  // In WrongKeyOverManyFrames the actions cover frames 1..9999 of a timeline with 10. Frames 11 to
  // 9999 are 9989 wrong ones: the first is named and the other 9988 are counted.
  return {
      {"ActionsByFrames",
       library(R"("main": {"frames": 3, "actions": {"1": "gotoAndStop 2", "2": "gotoAndStop 1"}})"),
       "library.json",
       {"symbol \"main\": art actions go round without rest: frames 1 > 2 > 1"}},
      {"ActionsByLabels",
       library(R"("main": {"frames": 4, "labels": {"a": 2, "b": 3}, "actions": {"2": ["stop", "gotoAndPlay b"], "3": "gotoAndPlay a"}})"),
       "library.json",
       {"art actions go round without rest: frames 2 > 3 > 2"}},
      {"NestedDocument",
       R"({"game": "testgame", "root": "main", "symbols": {"main": {"frames": )" + std::string(deep, '[') +
           std::string(deep, ']') + "}}}",
       "library.json",
       {"not valid JSON: arrays and objects nest deeper than 100 at line 1, column"}},
      {"NestedFormatField",
       R"({"format": )" + std::string(deep, '[') + std::string(deep, ']') + R"(, "game": "testgame"})",
       "library.json",
       {"nest deeper than 100"}},
      {"ChainOfSymbols",  // 100000 symbols, each placing the next
       library(chainOfSymbols(90000) + R"(, "main": {"children": [{"symbol": "s1"}]})"),
       "library.json",
       {"symbol \"main\": places clips", "deep; clips nest 64 deep at most"}},
      {"LargestIndex",
       library(R"("main": {"children": [{"symbol": "main", "name": "x{2147483647..2147483647}"}]})"),
       "library.json",
       {"child 1: name: \"x{2147483647..2147483647}\": the range must run up", "between -1000000000 and 1000000000"}},
      {"DoublingSymbols",  // 39 symbols, each placing the next twice: 2^39 clips
       library(R"("d{1..38}": {"children": [{"symbol": "d{i+1}"}, {"symbol": "d{i+1}"}]}, "d39": {}, "main": {"children": [{"symbol": "d1"}]})"),
       "library.json",
       {"symbol \"main\": shows", "display objects on one frame", "one symbol shows 200000 at most"}},
      {"FamilyOfFamilies",
       library(R"("s{1..10000}": {"children": [{"symbol": "dot", "name": "c{1..10000}"}]}, "main": {}, )" + kDot),
       "library.json",
       {"symbol \"s", "child 1: the module would hold more than 500000 children of timelines"}},
      {"ManySymbols",
       library(repeated(R"("f#_{1..10000}": {})", 11) + R"(, "main": {})"),
       "library.json",
       {"symbol \"f11_{1..10000}\": the module would hold more than 100000 symbols"}},
      {"ManyActions",
       library(R"("s{1..10000}": {"frames": 10000, "actions": {"1..10000": "stop"}}, "main": {})"),
       "library.json",
       {"actions: \"1..10000\": the module would hold more than 2000000 labels, actions and keys"}},
      {"WideActionSpan",
       library(R"("main": {"frames": 3, "actions": {"-1000000000..1000000000": "stop"}})"),
       "library.json",
       {"a span of actions covers 10000 frames at most"}},
      {"WrongKeyOverManyFrames",  // one problem with a count, not one a frame
       library(R"("s{1..20}": {"frames": 10, "actions": {"1..9999": "stop"}}, "main": {})"),
       "library.json",
       {"action on frame 11 outside the timeline; the same on 9988 more frames"}},
      {"NumberInBraces",
       library(R"("main": {"children": [{"symbol": "dot", "name": "d{1..2}", "x": "{i}"}]}, )" + kDot),
       "library.json",
       {"x: \"{i}\": a number is written without braces, as \"i\""}},
      {"PartsInACycle",
       library(R"("main": {"children": [{"part": "a"}]})", R"("parts": {"a": [{"part": "b"}], "b": [{"part": "a"}]}, )"),
       "library.json",
       {"part \"b\": child 1: part: part \"a\" places itself (\"a\" > \"b\" > \"a\")"}},
      {"PartsTooDeep",
       library(R"("main": {"children": [{"part": "p1"}]})", chainOfParts(20)),
       "library.json",
       {"parts are placed inside parts more than 16 deep"}},
  };
}

class HostileDocument : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileDocument, IsRefusedWithItsPlaceAndTheLimitItBroke) {
  const Hostile& c = GetParam();
  const Module m = loadModule(packTexts({{"library.json", c.document}}), LoadOptions{testGames()});
  EXPECT_FALSE(m.ok());
  EXPECT_TRUE(hasProblem(m, c.file, c.parts)) << listProblems(m);
  // Leaves room for one problem for each of the 20 symbols in WrongKeyOverManyFrames. One for each
  // wrong frame would make 20 * 9989 = 199780.
  EXPECT_LE(m.problems.size(), 20u) << "told once, with a count: " << listProblems(m);
}

// The prefix makes this suite "Cases/HostileDocument". The plain tests named HostileDocument below
// therefore form a suite of their own, and GoogleTest does not see two fixture classes in one
// suite.
INSTANTIATE_TEST_SUITE_P(Cases, HostileDocument, ::testing::ValuesIn(hostileDocuments()),
                         [](const auto& info) { return info.param.name; });

TEST(HostileDocument, ManyChildrenOfOneSymbolAreCheckedInLinearTime) {
  // 400000 children under one symbol, two of them sharing a name on frame 1: a check comparing
  // every pair would take hours.
  const std::string families = repeated(R"({"symbol": "dot", "name": "c#_{1..10000}"})", 40);
  const Module m = loadModule(
      packTexts({{"library.json", library(R"("main": {"children": [)" + families +
                                              R"(, {"symbol": "dot", "name": "c7_77"}]}, )" + kDot)}}),
      LoadOptions{testGames()});
  EXPECT_TRUE(hasProblem(m, "library.json", {"symbol \"main\": two children named \"c7_77\" on frame 1"}))
      << listProblems(m);
  // Every child is counted, the second "c7_77" included: 40 * 10000 + 1.
  EXPECT_EQ(m.figures.placements, 400001u);
}

// Entries whose unpacked size is past a limit are refused by the size they declare, before they
// are unpacked: a small archive cannot ask for gigabytes.
TEST(HostileArchive, EntriesPastTheSizeLimitsAreRefusedByName) {
  // One byte past the limit, 67108864 + 1, to test the boundary itself.
  const std::vector<uint8_t> big(kLimits.entryBytes + 1, 0);
  std::vector<ArchiveEntry> entries{{"library.json", {'{', '}'}}, {"art/huge.svg", big}};
  std::string error;
  const std::vector<uint8_t> bytes = writeArchive(entries, &error);
  ASSERT_FALSE(bytes.empty()) << error;
  // The archive has to stay under 1 MiB, or the test would not show a small file that unpacks to a
  // large one.
  ASSERT_LT(bytes.size(), 1u << 20) << "zeros pack small";
  const Module m = loadModule(bytes, LoadOptions{testGames()});
  EXPECT_TRUE(hasProblem(m, "art/huge.svg", {"unpacks to 67108865 bytes; an entry unpacks to 64 MiB at most"}))
      << listProblems(m);

  // One byte under the limit for an entry, so each sound passes alone. Four of them and the two
  // bytes of library.json make 268435454, just inside 256 MiB (268435456). The fifth, s4, is the
  // one that goes past.
  const std::vector<uint8_t> part(kLimits.entryBytes - 1, 0);
  std::vector<ArchiveEntry> many{{"library.json", {'{', '}'}}};
  for (int k = 0; k < 5; ++k) many.push_back({"sounds/s" + std::to_string(k) + ".wav", part});
  const Module total = loadModule(writeArchive(many, &error), LoadOptions{testGames()});
  EXPECT_TRUE(hasProblem(total, "sounds/s4.wav", {"unpack to more than 256 MiB, all that a module may unpack to"}))
      << listProblems(total);
  // The figure stays within the limit although the entries declare more, so the refused entry is
  // not added to it.
  EXPECT_LE(total.figures.totalBytes, kLimits.totalBytes);
}

TEST(HostileArchive, TooManyEntriesAreRefusedBeforeAnyIsRead) {
  std::vector<ArchiveEntry> entries;
  // "<=" makes one entry more than allowed. The names are all different, so the number of entries
  // is what is wrong, and the problem belongs to the archive as a whole, with no file name.
  for (uint64_t k = 0; k <= kLimits.entries; ++k) entries.push_back({"e" + std::to_string(k), {}});
  std::string error;
  const Module m = loadModule(writeArchive(entries, &error), LoadOptions{testGames()});
  EXPECT_TRUE(hasProblem(m, "", {"the archive holds 20001 entries; a module holds 20000 at most"})) << listProblems(m);
}

// The compiled-in game runs the root timeline: one it cannot run would open as a dead screen.
TEST(HostileDocument, ARootItsGameCannotRunIsRefused) {
  struct Case {
    std::string main;
    std::string expected;
  };
  // The labels that the game "rootgame" asks for, on the frames where it wants them. The cases
  // that reuse this text are wrong in their class only.
  const std::string labels = R"("labels": {"startPage": 3, "finalPage": 8})";
  // Each root departs from the good one below: no class, another class, too few frames, and
  // "finalPage" on frame 7 where the game wants 8.
  for (const Case& c : {Case{R"({"frames": 8, )" + labels + "}", "root: symbol \"main\" names no class; the game \"rootgame\" runs its root timeline as class \"TestRoot\""},
                        Case{R"({"frames": 8, "class": "ToolButton", )" + labels + "}", "is of class \"ToolButton\""},
                        Case{R"({"frames": 5, "class": "TestRoot", "labels": {"startPage": 3}})", "has 5 frames; the game \"rootgame\" shows its screens on frames 1..8"},
                        Case{R"({"frames": 8, "class": "TestRoot", "labels": {"startPage": 3, "finalPage": 7}})", "needs the label \"finalPage\" on frame 8"}}) {
    // Adds the root's text to every failure in this round, since the checks themselves do not say
    // which case is running.
    SCOPED_TRACE(c.main);
    const std::string doc = R"({"game": "rootgame", "root": "main", "symbols": {"main": )" + c.main + "}}";
    const Module m = loadModule(packTexts({{"library.json", doc}}), LoadOptions{testGames()});
    EXPECT_FALSE(m.ok());
    EXPECT_TRUE(hasProblem(m, "library.json", {c.expected})) << listProblems(m);
  }
  // The counterpart of the cases: the same frame of a document with nothing wrong in its root has
  // to load. Without it, a loader that refused every "rootgame" document would pass.
  const std::string good = R"({"game": "rootgame", "root": "main", "symbols": {"main": {"frames": 8, "class": "TestRoot", )" + labels + "}}}";
  const Module m = loadModule(packTexts({{"library.json", good}}), LoadOptions{testGames()});
  EXPECT_TRUE(m.ok()) << listProblems(m);
}

// Every real module, and every module the build adds, stays far inside every limit: at most a
// quarter of each. The figures are printed for whoever grows the art next.
TEST(RealModules, StayFarInsideEveryLimit) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(PN_BUILT_MODULES)) files.push_back(e.path());
  // A directory is listed in no fixed order; sorting keeps the printed figures in the same order
  // from run to run.
  std::sort(files.begin(), files.end());
  // An empty or wrong folder would otherwise let the loop pass without checking anything.
  ASSERT_GE(files.size(), 3u);
  for (const auto& file : files) {
    // Loaded with the default options, not with testGames(), because these modules belong to the
    // app's own games.
    const Module m = loadModuleFile(file.string());
    ASSERT_TRUE(m.ok()) << file << "\n" << listProblems(m);
    std::cout << file.filename().string() << ":\n";
    for (const FigureRow& row : figureRows(m.figures)) {
      std::cout << "  " << row.name << ": " << static_cast<long long>(row.figure) << " of "
                << static_cast<long long>(row.limit) << "\n";
      // Multiplying the figure avoids dividing the limit. With a limit of 500000, a figure of
      // 125000 still passes and 125001 fails.
      EXPECT_LE(row.figure * 4, row.limit) << file.filename() << ": " << row.name;
    }
  }
}

}  // namespace
}  // namespace module::testing
