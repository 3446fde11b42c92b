// The developer's module check and the build's packer, with file names as the launcher's icons
// give them: blanks and a leading "- ".
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "module/module.h"
#include "support.h"
#include "tests/tools/support.h"

namespace module::testing {
namespace {

namespace fs = std::filesystem;

// Every path built from this fixture holds blanks and a folder name that starts with "- ".
// GoogleTest makes a new fixture object for each test, so no test finds the files another one
// wrote.
class InTempFolder : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder); }

  // Makes the parent folders first, because an ofstream creates a file but no folders. A file
  // already there is replaced. The stream is a temporary, so it is flushed and closed before the
  // method returns and the next step can open the file.
  static void write(const fs::path& file, const std::vector<uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // Stream-buffer iterators skip no white space, so the bytes come back unchanged. A file that
  // cannot be opened gives an empty vector.
  static std::vector<uint8_t> read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A newline at the very end adds no empty last element, so the size is the number of lines
  // printed.
  static std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  // Must stay declared before `folder`: members are initialised in this order, and `folder` takes
  // its path from it.
  tooltest::TempFolder temp;
  const fs::path folder = temp.path() / "- a folder";
};

using CheckModule = InTempFolder;

TEST_F(CheckModule, HealthyModuleIsReportedOk) {
  const fs::path file = folder / "- Wistmoor.png.module";
  write(file, packFolder("good"));
  std::ostringstream out;
  EXPECT_EQ(checkModuleFile(file.string(), testGames(), out), 0);
  // rfind with position 0 can match only at the start, so this asks whether the output begins with
  // the text.
  EXPECT_EQ(out.str().rfind(file.string() + ": ok: game \"testgame\", root \"main\"", 0), 0u)
      << out.str();
}

TEST_F(CheckModule, PrintsEveryProblemWithItsPlace) {
  const fs::path file = folder / "- Wistmoor.png.module";
  write(file, packFolder("wrong_types"));
  // The same file loaded directly gives the problems, and their order, that the check has to
  // print.
  const Module m = loadModuleFile(file.string(), LoadOptions{testGames()});
  std::ostringstream out;
  EXPECT_EQ(checkModuleFile(file.string(), testGames(), out), 1);
  const std::vector<std::string> printed = lines(out.str());
  // One printed line for each problem and a closing one. This must be an ASSERT, since the loop
  // indexes `printed` by the problem count.
  ASSERT_EQ(printed.size(), m.problems.size() + 1);
  for (size_t k = 0; k < m.problems.size(); ++k)
    EXPECT_EQ(printed[k], file.string() + ": " + m.problems[k].text());
  EXPECT_NE(printed.back().find("the module would not be shown"), std::string::npos);
}

TEST_F(CheckModule, MissingOrCorruptFilesAreProblemsToo) {
  std::vector<uint8_t> truncated = packFolder("good");
  // Half of a good module: the file exists and begins like an archive but has lost its end. The
  // other name in the loop is a file that was not written at all.
  truncated.resize(truncated.size() / 2);
  write(folder / "- half.module", truncated);
  for (const std::string name : {"- nowhere.png.module", "- half.module"}) {
    std::ostringstream out;
    EXPECT_EQ(checkModuleFile((folder / name).string(), testGames(), out), 1) << name;
    EXPECT_EQ(out.str().rfind((folder / name).string() + ": ", 0), 0u) << out.str();
  }
}

TEST_F(CheckModule, FoldersAndEndlessFilesAreProblemsNotHangsOrAborts) {
  const fs::path fifo = folder / "- pipe.module";
  // Opening a pipe for reading waits until somebody writes to it, and /dev/zero has no end. The
  // check has to look at the kind of file before it reads, or this test would not finish.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    fs::path file;
    std::string problem;
  };
  for (const Case& c : {Case{folder, "is a folder, not a module file"},
                        Case{fifo, "is not a regular file"},
                        Case{"/dev/zero", "is not a regular file"}}) {
    std::ostringstream out;
    EXPECT_EQ(checkModuleFile(c.file.string(), testGames(), out), 1) << c.file;
    EXPECT_NE(out.str().find(c.file.string() + ": " + c.problem), std::string::npos) << out.str();
  }
}

// The packer is run as the build runs it: a separate process, every name one argument.
class Packer : public InTempFolder {
 protected:
  // Returns the exit code and keeps the output in `stderrText` for the failure messages. Each call
  // replaces the output of the one before.
  int pack(const std::vector<std::string>& args) {
    const tooltest::RunResult result = tooltest::run(PN_MODPACK, args);
    stderrText = result.output;
    return result.exitCode;
  }

  // Works on a copy, so the packer meets a source path with blanks and the fixture itself is left
  // alone.
  fs::path copyOfFixture(const std::string& name, const fs::path& to) {
    fs::copy(fixture(name), to, fs::copy_options::recursive);
    return to;
  }

  std::string stderrText;
};

TEST_F(Packer, PacksArtAndSoundsUnderTheIconName) {
  const fs::path art = copyOfFixture("good", folder / "- art sources");
  write(folder / "- sounds" / "beep.wav", makeWav());
  write(folder / "- sounds" / "bg 1.wav", makeWav(400));
  // Nothing here creates assets/modules, so the packer has to make the folders on the way to its
  // output.
  const fs::path out = folder / "assets" / "modules" / "- Wistmoor.png.module";
  ASSERT_EQ(pack({"--art", art.string(), "--sounds", (folder / "- sounds").string(), "--out",
                  out.string()}),
            0)
      << stderrText;
  const Module m = loadModuleFile(out.string(), LoadOptions{testGames()});
  ASSERT_TRUE(m.ok()) << listProblems(m);
  EXPECT_NE(m.library->sound("beep"), nullptr);
  EXPECT_NE(m.library->sound("bg 1"), nullptr);
  EXPECT_NE(m.library->symbol("toolButton"), nullptr);  // from the included document

  // Read before the second run, which writes to the same path.
  const std::vector<uint8_t> first = read(out);
  ASSERT_EQ(pack({"--art", art.string(), "--sounds", (folder / "- sounds").string(), "--out",
                  out.string()}),
            0);
  EXPECT_EQ(read(out), first) << "the same sources pack to the same bytes";
}

TEST_F(Packer, BrokenArtFailsWithItsPlacesAndLeavesNoModule) {
  const fs::path art = copyOfFixture("wrong_types", folder / "- broken art");
  const fs::path out = folder / "- Wistmoor.png.module";
  write(out, packFolder("good"));  // an older build's module
  EXPECT_EQ(pack({"--art", art.string(), "--out", out.string()}), 1);
  EXPECT_NE(
      stderrText.find((art / "library.json").string() + ": symbol \"main\": frames: \"many\""),
      std::string::npos)
      << stderrText;
  // The good module written above has to be gone: left in place, it would pass for the result of
  // the failed run.
  EXPECT_FALSE(fs::exists(out));
}

// An option without its value, a name that belongs to no option, and an output without art. Exit
// code 2 sets these apart from broken art, which gives 1.
TEST_F(Packer, RefusesArgumentsItDoesNotKnow) {
  EXPECT_EQ(pack({"--art"}), 2);
  EXPECT_EQ(pack({"- Wistmoor.png", "--out", "x"}), 2);
  EXPECT_EQ(pack({"--out", (folder / "x.module").string()}), 2);
}

}  // namespace
}  // namespace module::testing
