// Broken modules are refused, never a crash, and every problem names its file and place.
#include <gtest/gtest.h>

#include "module/archive.h"
#include "module/module.h"
#include "support.h"

namespace module::testing {
namespace {

// The problem a broken module has to report. The loader may report others beside it, so one
// fixture can appear with several of these.
struct Expected {
  std::string fixture;  // folder under fixtures/, or a case name
  // Empty when the problem belongs to the archive as a whole and not to one of its entries.
  std::string file;     // the file the problem is in
  // Fragments of the message. What lies between them, such as the end of a list of allowed values,
  // can change without breaking a test.
  std::vector<std::string> parts;
};
// Makes GoogleTest show the case's name in its output in place of the bytes of the struct.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.fixture; }

class BrokenFixture : public ::testing::TestWithParam<Expected> {};

// Packs the fixture's folder in memory and loads it. Finding the expected problem is enough; its
// position in the list does not matter.
TEST_P(BrokenFixture, IsRefusedWithItsProblemNamed) {
  const Expected& e = GetParam();
  const Module m = loadModule(packFolder(e.fixture), LoadOptions{testGames()});
  EXPECT_FALSE(m.ok());
  // A refused module hands out no library at all, so a caller cannot go on with one that is half
  // filled.
  EXPECT_EQ(m.library, nullptr);
  EXPECT_TRUE(hasProblem(m, e.file, e.parts)) << listProblems(m);
}

// The index is part of the name because "wrong_types" appears five times and GoogleTest wants
// every name in a suite to be different. Those five also show that the loader goes on after a
// problem: frames, labels, a key, a box and a colour are all reported from one load.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenFixture,
    ::testing::Values(
        Expected{"not_json", "library.json", {"not valid JSON", "line 6, column 11"}},
        Expected{"wrong_types",
                 "library.json",
                 {"symbol \"main\": frames: \"many\": unknown name \"many\""}},
        Expected{"wrong_types", "library.json", {"symbol \"main\": labels: expected an object"}},
        Expected{"wrong_types",
                 "library.json",
                 {"child 1 \"dot1\": key 1: alpha: expected a number", "got true"}},
        Expected{"wrong_types",
                 "library.json",
                 {"symbol \"dot\": box: expected [x, y, width, height], got 3 values"}},
        Expected{
            "wrong_types", "library.json", {"symbol \"dot\": color: expected a colour", "\"red\""}},
        Expected{"unknown_symbol",
                 "library.json",
                 {"symbol \"main\": child \"boo\" places unknown symbol \"ghost\""}},
        Expected{
            "unknown_class", "library.json", {"symbol \"main\"", "unknown class \"NoSuchClass\""}},
        Expected{"span_out_of_range",
                 "library.json",
                 {"child \"late\" spans frames 5..12 outside 1..8"}},
        Expected{"duplicate_name", "library.json", {"two children named \"twin\" on frame 4"}},
        Expected{"missing_graphic",
                 "library.json",
                 {"child 1 \"lost\": svg: graphic \"art/nowhere.svg\" is not in"}},
        Expected{"bad_svg", "art/broken.svg", {"not a usable SVG graphic"}},
        Expected{"bad_sound", "sounds/noise.wav", {"not a usable sound: not a RIFF WAVE file"}}),
    [](const auto& info) { return info.param.fixture + "_" + std::to_string(info.index); });

// Small documents for the rest of the format's rules.
struct DocumentCase {
  // Becomes the test's name as it stands, with no index added, so no two cases may share it.
  std::string name;
  // Path in the archive to the text of that entry. The map sorts by path, so the order in which a
  // case lists its entries has no effect on the archive.
  std::map<std::string, std::string> entries;
  // Its `fixture` stays empty, as the case has a name of its own and no folder to read; only the
  // file and the fragments are used.
  Expected expected;
};
// Shows the case's name where GoogleTest would otherwise print the whole parameter, documents
// included.
void PrintTo(const DocumentCase& c, std::ostream* os) { *os << c.name; }

// Builds a complete document, so that a case has to write only the piece that is wrong. `more`
// goes in front of "symbols" and must bring its own closing comma, as in "\"format\": 2, ". A key
// written twice in `symbols` stays twice in the text, which "key_twice" relies on.
std::string library(const std::string& symbols, const std::string& more = "") {
  return R"({"game": "testgame", "root": "main", )" + more + R"("symbols": {)" + symbols + "}}";
}
// A small valid symbol for children to place. Without it a case would also report an unknown
// symbol. It ends without a comma and so stands last.
const std::string kDot = R"("dot": {"shape": "rect", "box": [0, 0, 4, 4], "color": "#FF0000"})";

class DocumentProblem : public ::testing::TestWithParam<DocumentCase> {};

// Runs one document that breaks one of the format's rules and looks for the problem under the
// right file, with its place and reason.
TEST_P(DocumentProblem, IsNamedWithItsPlace) {
  const DocumentCase& c = GetParam();
  // Some cases pack a second document. In "problem_in_include" the root in library.json places
  // "box", but the fault lies inside "box", so the problem has to name p.json, where that symbol
  // is written.
  const Module m = loadModule(packTexts(c.entries), LoadOptions{testGames()});
  EXPECT_FALSE(m.ok());
  // The fragments include the place as well as the reason. A child is given by its number, counted
  // from 1, and by its name if it has one. A problem inside a template names the template and also
  // the symbol that uses it, since the same template may work for another symbol.
  EXPECT_TRUE(hasProblem(m, c.expected.file, c.expected.parts)) << listProblems(m);
}

// Some cases depend on values being computed. In "two_keys_one_frame" the key "2*2" comes to 4 and
// meets the key "4". In "pick_outside" the family d{1..3} has two choices to pick from, so d1 and
// d2 are fine and d3 is the one named. In "action_outside" the span 2..4 runs over a timeline of 3
// frames, and only frame 4 is wrong. The raw strings marked with ~ hold a bracket followed by a
// quote, which would end a plain raw string early.
INSTANTIATE_TEST_SUITE_P(
    Format, DocumentProblem,
    ::testing::Values(
        DocumentCase{"no_library",
                     {{"other.json", "{}"}},
                     {"", "", {"document \"library.json\" is not in the module"}}},
        DocumentCase{"not_an_object",
                     {{"library.json", "[1, 2]"}},
                     {"", "library.json", {"the document is an array"}}},
        DocumentCase{
            "unknown_game",
            {{"library.json", R"({"game": "chess", "root": "main", "symbols": {"main": {}}})"}},
            {"", "library.json", {"game: \"chess\" is not a game of this app"}}},
        DocumentCase{"no_root",
                     {{"library.json", R"({"game": "testgame", "symbols": {}})"}},
                     {"", "library.json", {"names no root symbol"}}},
        DocumentCase{
            "graphic_root",
            {{"library.json", library(R"("main": {"svg": "a.svg"})")},
             {"a.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)"}},
            {"", "library.json", {"root: symbol \"main\" is a graphic"}}},
        DocumentCase{"format_2",
                     {{"library.json", library(R"("main": {})", R"("format": 2, )")}},
                     {"", "library.json", {"format: format 2 is not known"}}},
        DocumentCase{"key_twice",
                     {{"library.json", library(R"("main": {}, "main": {"frames": 2})")}},
                     {"", "library.json", {"key \"main\" is given twice in \"symbols\""}}},
        DocumentCase{"unknown_field",
                     {{"library.json", library(R"("main": {"frame": 3})")}},
                     {"", "library.json", {"symbol \"main\": unknown field \"frame\""}}},
        DocumentCase{
            "include_missing",
            {{"library.json", library(R"("main": {})", R"("include": ["parts.json"], )")}},
            {"", "library.json", {"include: document \"parts.json\" is not in the module"}}},
        DocumentCase{"part_missing",
                     {{"library.json", library(R"("main": {"children": [{"part": "room"}]})")}},
                     {"", "library.json", {"child 1: part: part \"room\" is not defined"}}},
        DocumentCase{
            "part_places_itself",
            {{"library.json",
              library(R"("main": {"children": [{"part": "a"}]})",
                      R"("parts": {"a": [{"part": "b"}], "b": [{"part": "a"}]}, )")}},
            {"", "library.json", {"part \"b\": child 1: part: part \"a\" places itself"}}},
        DocumentCase{
            "part_with_look",
            {{"library.json",
              library(R"("main": {"children": [{"part": "a", "x": 3}]})", R"("parts": {"a": []}, )")}},
            {"", "library.json", {"child 1: a part placement has no field but \"part\""}}},
        DocumentCase{
            "part_twice",
            {{"library.json", library(R"("main": {})", R"("include": ["p.json"], "parts": {"a": []}, )")},
             {"p.json", R"({"parts": {"a": []}})"}},
            {"", "p.json", {"part \"a\": is defined twice: also in library.json"}}},
        DocumentCase{"game_in_include",
                     {{"library.json", library(R"("main": {})", R"("include": ["p.json"], )")},
                      {"p.json", R"({"game": "testgame"})"}},
                     {"", "p.json", {"game: only library.json names the game"}}},
        DocumentCase{
            "defined_in_two_files",
            {{"library.json", library(R"("main": {}, )" + kDot, R"("include": ["p.json"], )")},
             {"p.json", R"({"symbols": {)" + kDot + "}}"}},
            {"", "p.json", {"symbol \"dot\": is defined twice: also in library.json"}}},
        DocumentCase{
            "problem_in_include",
            {{"library.json", library(R"("main": {"children": [{"symbol": "box"}]})",
                                      R"("include": ["p.json"], )")},
             {"p.json",
              R"({"symbols": {"box": {"frames": 2, "children": [{"symbol": "nothing"}]}}})"}},
            {"", "p.json", {"symbol \"box\": child #1 places unknown symbol \"nothing\""}}},
        DocumentCase{
            "key_outside_span",
            {{"library.json",
              library(
                  R"("main": {"frames": 9, "children": [{"symbol": "dot", "name": "d", "frames": "2..5", "keys": {"7": {"x": 1}}}]}, )" +
                  kDot)}},
            {"",
             "library.json",
             {"child 1 \"d\": key 7: frame 7 is outside the child's frames 2..5"}}},
        DocumentCase{
            "two_keys_one_frame",
            {{"library.json",
              library(
                  R"("main": {"frames": 9, "children": [{"symbol": "dot", "keys": {"4": {}, "2*2": {}}}]}, )" +
                  kDot)}},
            {"", "library.json", {"child 1: key 2*2: falls on frame 4 like key 4"}}},
        DocumentCase{
            "two_sources",
            {{"library.json",
              library(R"("main": {"children": [{"symbol": "dot", "svg": "a.svg"}]}, )" + kDot)}},
            {"", "library.json", {"child 1: a child places exactly one of"}}},
        DocumentCase{
            "bad_action",
            {{"library.json", library(R"("main": {"frames": 3, "actions": {"2": "jump 1"}})")}},
            {"", "library.json", {"actions: \"2\": action \"jump 1\" is none of"}}},
        DocumentCase{"goto_unknown_label",
                     {{"library.json",
                       library(R"("main": {"frames": 3, "actions": {"3": "gotoAndPlay intro"}})")}},
                     {"",
                      "library.json",
                      {"symbol \"main\": action on frame 3 goes to unknown label \"intro\""}}},
        DocumentCase{
            "action_outside",
            {{"library.json", library(R"("main": {"frames": 3, "actions": {"2..4": "stop"}})")}},
            {"", "library.json", {"action on frame 4 outside the timeline"}}},
        DocumentCase{
            "unknown_template",
            {{"library.json", library(R"("main": {"use": "nothing"})")}},
            {"", "library.json", {"symbol \"main\": use: template \"nothing\" is not defined"}}},
        DocumentCase{
            "template_parameter_missing",
            {{"library.json",
              library(R"("main": {"use": "t"})",
                      R"("templates": {"t": {"params": {"n": null}, "frames": "n"}}, )")}},
            {"", "library.json", {"symbol \"main\": parameter \"n\": is required and not given"}}},
        DocumentCase{
            "template_parameter_unknown",
            {{"library.json", library(R"("main": {"use": "t", "with": {"m": 2}})",
                                      R"("templates": {"t": {"params": {"n": 1}}}, )")}},
            {"", "library.json", {"symbol \"main\": with: the template has no parameter \"m\""}}},
        DocumentCase{
            "problem_inside_template",
            {{"library.json", library(R"("main": {"use": "t"})", R"("include": ["t.json"], )")},
             {"t.json", R"({"templates": {"t": {"params": {}, "frames": "k"}}})"}},
            {"",
             "t.json",
             {"template \"t\" (for symbol \"main\" in library.json): frames: \"k\": unknown name "
              "\"k\""}}},
        DocumentCase{
            "template_cycle",
            {{"library.json", library(R"("main": {"use": "a"})",
                                      R"("templates": {"a": {"use": "b"}, "b": {"use": "a"}}, )")}},
            {"", "library.json", {"templates use each other in a cycle"}}},
        DocumentCase{
            "family_reversed",
            {{"library.json",
              library(R"("main": {"children": [{"symbol": "main", "name": "t{5..2}"}]})")}},
            {"", "library.json", {"child 1: name: \"t{5..2}\": the range must run up"}}},
        DocumentCase{"family_two_ranges",
                     {{"library.json", library(R"("c{1..2}_{1..3}": {}, "main": {})")}},
                     {"", "library.json", {"a name holds one range at most"}}},
        DocumentCase{
            "pick_outside",
            {{"library.json",
              library(
                  R"~("main": {"frames": 3, "children": [{"symbol": "dot", "name": "d{1..3}", "frames": "pick(i, 1, 2)"}]}, )~" +
                  kDot)}},
            {"",
             "library.json",
             {"child 1 \"d3\": frames: \"pick(i, 1, 2)\": pick: index 3 is outside 1..2"}}},
        DocumentCase{"lone_brace",
                     {{"library.json", library(R"("main": {"class": "Tool}"})")}},
                     {"", "library.json", {"class: \"Tool}\": a lone \"}\""}}},
        DocumentCase{"places_itself",
                     {{"library.json", library(R"("main": {"children": [{"symbol": "main"}]})")}},
                     {"", "library.json", {"symbol \"main\": places itself"}}},
        DocumentCase{"sound_missing",
                     {{"library.json", library(R"("main": {})", R"("sounds": ["bg1"], )")}},
                     {"",
                      "library.json",
                      {"sounds: \"bg1\" is required and sounds/bg1.wav is not in the module"}}},
        DocumentCase{"not_a_wav_name",
                     {{"library.json", library(R"("main": {})")}, {"sounds/tune.ogg", "x"}},
                     {"", "sounds/tune.ogg", {"the sounds folder holds WAV files only"}}}),
    [](const auto& info) { return info.param.name; });

// The archive itself: what is not a zip, or not a whole one, or names entries outside itself.
TEST(ArchiveProblem, EmptyOrForeignBytesAreNoModule) {
  // Bytes that are not a zip at all; the loop also tries no bytes, which must not be read past
  // their end.
  const std::string text = "just some text";
  for (const std::vector<uint8_t>& bytes :
       {std::vector<uint8_t>{}, std::vector<uint8_t>(text.begin(), text.end())}) {
    const Module m = loadModule(bytes);
    EXPECT_FALSE(m.ok());
    // Exactly one problem: with no archive to look into, a further message about a missing
    // library.json would only distract. It is an ASSERT because the next check reads the first
    // element.
    ASSERT_EQ(m.problems.size(), 1u);
    EXPECT_EQ(m.problems[0].file, "");
  }
}

// Cuts a good module at many lengths. A zip keeps its directory and closing record at the end, so
// even the longest of these cuts has lost something the loader needs.
TEST(ArchiveProblem, EveryTruncationIsRefused) {
  const std::vector<uint8_t> whole = packFolder("good");
  // The uncut bytes have to load with the same default options, or the refusals below could have a
  // cause other than the cut.
  ASSERT_TRUE(loadModule(whole).ok());
  // Trying every length would be slow, so the step is the size divided by 97: for 9700 bytes it is
  // 100, which gives 97 cuts. Under 97 bytes the division gives 0, and max() keeps the step at 1
  // so that the loop moves on. The first cut is 0, an empty archive, and the full length is not
  // reached.
  for (size_t cut = 0; cut < whole.size(); cut += std::max<size_t>(1, whole.size() / 97)) {
    // The span only looks at the first `cut` bytes without copying them, so `whole` has to outlive
    // the load.
    const Module m = loadModule(std::span(whole.data(), cut));
    EXPECT_FALSE(m.ok()) << "cut at " << cut;
    // Being refused is not enough: there has to be a problem that tells the user why.
    EXPECT_FALSE(m.problems.empty()) << "cut at " << cut;
  }
}

TEST(ArchiveProblem, CorruptEntryDataIsNamed) {
  // A single entry, so its local header begins at byte 0 of the archive and the offset below can
  // be worked out by hand.
  std::vector<uint8_t> bytes = packTexts({{"library.json", library(R"("main": {"frames": 2})")}});
  // The first entry's deflated data starts after its 30-byte local header and its name.
  const size_t data = 30 + std::string("library.json").size();
  // XOR with a mask that is not zero changes every one of the eight bytes, 42 to 49. The header
  // and the directory stay whole, so the entry is still found and listed, and the failure comes
  // only when it is unpacked.
  for (size_t k = data; k < data + 8; ++k) bytes[k] ^= 0x5A;
  const Module m = loadModule(bytes);
  EXPECT_FALSE(m.ok());
  // The problem is filed under the entry whose data is damaged, not under the archive as a whole.
  EXPECT_TRUE(hasProblem(m, "library.json", {"cannot be unpacked"})) << listProblems(m);
}

// Four names that do not stay inside the module: one starting with a step up, an absolute path,
// one that enters a folder and then climbs two levels, and one with a backslash, which separates
// folders on Windows.
TEST(ArchiveProblem, EntriesLeavingTheArchiveAreRefused) {
  for (const std::string evil :
       {"../library.json", "/etc/library.json", "art/../../x.svg", "art\\x.svg"}) {
    // The library.json beside it is valid, so the load cannot fail for want of a document.
    const Module m =
        loadModule(packTexts({{"library.json", library(R"("main": {})")}, {evil, "x"}}));
    EXPECT_FALSE(m.ok()) << evil;
    // The refused name is quoted in the message while the file is left empty: the name is not
    // accepted as the place of a problem.
    EXPECT_TRUE(hasProblem(m, "", {"entry \"" + evil + "\" is refused"})) << listProblems(m);
  }
}

}  // namespace
}  // namespace module::testing
