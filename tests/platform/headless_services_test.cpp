// Assets read below their folder, and the save and print dialogs answered ahead of time.
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "headless_scene.h"
#include "platform/common/asset_folder.h"
#include "platform/headless/driver.h"
#include "platform/headless/render.h"

namespace headless {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, holding assets/ and out/.
class HeadlessFiles : public ::testing::Test {
 protected:
  // Leaves out/ uncreated, so a test can tell from its absence that nothing was written.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep tests that run in parallel out of each other's folders.
    root = fs::temp_directory_path() / (std::string("pn_headless_") + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(root);
    fs::create_directories(root / "assets/image_main");
    std::ofstream(root / "assets/image_main/icon.png") << "icon";
    // Sits beside assets/, as a real file for the paths that try to climb out of it. The temporary
    // stream closes at the end of the statement, so the content is on disk before a test reads it.
    std::ofstream(root / "secret.txt") << "outside";
  }
  // Googletest calls this after a failed ASSERT too, so the folder is removed either way.
  void TearDown() override { fs::remove_all(root); }

  // A file that cannot be opened reads as an empty string, so the caller's comparison fails
  // instead of an exception being thrown.
  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path root;
  // Held by pointer because its options need root, which is known only once SetUp has run.
  std::unique_ptr<Driver> driver;
  // A second call destroys the earlier driver, and with it whatever references a test still holds
  // into it.
  Driver& make() {
    driver = std::make_unique<Driver>(Options{.assets = root / "assets", .out = root / "out"});
    return *driver;
  }
};

TEST_F(HeadlessFiles, AssetsAreReadOnlyBelowTheirFolder) {
  Services& s = make().services();
  EXPECT_EQ(s.readAsset("image_main/icon.png"), (std::vector<uint8_t>{'i', 'c', 'o', 'n'}));
  EXPECT_TRUE(s.readAsset("./image_main/icon.png"));
  // The first, second and fourth paths lead to secret.txt, which exists, so their refusal cannot
  // come from a missing file. The rest are a path with a parent step, the empty path, a folder and
  // a file that is not there.
  const std::vector<std::string> refused{"../secret.txt",          "image_main/../../secret.txt",
                                        "image_main/../icon.png", (root / "secret.txt").string(),
                                        "",                       "image_main",
                                        "image_main/missing.png"};
  for (const std::string& path : refused) {
    EXPECT_FALSE(s.readAsset(path)) << path;
  }
  // A file far larger than any asset is not read (a sparse file: it takes no disk).
  fs::resize_file(root / "assets/image_main/icon.png", platform::kMaxAssetBytes + 1);
  // One byte above the limit is enough. The same path was readable before, so only the size can
  // make the difference.
  EXPECT_FALSE(s.readAsset("image_main/icon.png"));
}

TEST_F(HeadlessFiles, SaveAnswersAreTakenInOrder) {
  Driver& d = make();
  const std::vector<uint8_t> bytes{'j', 'p', 'g'};
  // Each line queues one answer. The path is the rest of the line, so it may contain a space.
  const std::vector<std::string> answers{"answer save accept", "answer save cancel",
                                        "answer save my pictures/cat.jpg",
                                        "answer save " + (root / "elsewhere.jpg").string()};
  for (const std::string& line : answers) {
    ASSERT_EQ(d.execute(line)["ok"], true) << line;
  }
  // Five offers meet four answers, which leaves the last offer with an empty queue.
  for (int i = 0; i < 5; ++i) d.services().offerSave("Quillamore.jpg", bytes);

  const std::vector<SaveRecord>& saves = d.services().saves();
  ASSERT_EQ(saves.size(), 5u);
  EXPECT_EQ(saves[0].written, root / "out/Quillamore.jpg");  // accept: the proposed name under out
  EXPECT_TRUE(saves[1].written.empty());                      // cancel
  EXPECT_EQ(saves[2].written, root / "out/my pictures/cat.jpg");  // a relative path is below out
  EXPECT_EQ(saves[3].written, root / "elsewhere.jpg");
  EXPECT_TRUE(saves[4].written.empty());  // no answer left: the dialog counts as cancelled
  for (const SaveRecord& s : saves) {
    EXPECT_EQ(s.proposedName, "Quillamore.jpg");
    // An empty path means that no file was written, so there is nothing to read back.
    if (!s.written.empty()) {
      EXPECT_EQ(read(s.written), "jpg");
    }
  }
}

TEST_F(HeadlessFiles, WrittenFilesStayBelowTheOutputFolderUnlessGivenAnAbsolutePath) {
  Driver& d = make();
  // The length is given because the literal holds a NUL after "cat"; without it the string would
  // end there.
  const std::string nul("cat\0.jpg", 8);
  for (const std::string& path : {std::string("../x.jpg"), std::string("a/../../x.jpg"), nul}) {
    SCOPED_TRACE(path);
    // Both commands refuse the path at once; for a save that is before any dialog is offered.
    for (const std::string& command : {"answer save " + path, "screenshot " + path}) {
      const Json answer = d.execute(command);
      EXPECT_EQ(answer["ok"], false) << command;
      EXPECT_FALSE(answer["error"].get<std::string>().empty());
    }
  }
  // Both climbing paths would end here: out/../x.jpg and out/a/../../x.jpg are the same file.
  EXPECT_FALSE(fs::exists(root / "x.jpg"));
  // This is the name a path cut off at its NUL would have produced.
  EXPECT_FALSE(fs::exists(root / "out/cat"));
  EXPECT_TRUE(d.services().saves().empty());

  // An absolute path is the user's choice, but no folder is made for it outside the output.
  ASSERT_EQ(d.execute("answer save " + (root / "new/deep/x.jpg").string())["ok"], true);
  // The answer was accepted, but the write fails for want of a folder. The save is still recorded,
  // with an error and no written path.
  d.services().offerSave("Quillamore.jpg", {1});
  const SaveRecord& save = d.services().saves().at(0);
  EXPECT_TRUE(save.written.empty());
  EXPECT_FALSE(save.error.empty());
  EXPECT_FALSE(fs::exists(root / "new"));
  // A screenshot is written during the command, so the missing folder shows up in the answer
  // itself.
  EXPECT_EQ(d.execute("screenshot " + (root / "other/shot.png").string())["ok"], false);
  EXPECT_FALSE(fs::exists(root / "other"));
  // Below the output folder, missing parent folders are created, unlike for the absolute paths
  // above.
  EXPECT_EQ(d.execute("screenshot shots/inside/shot.png")["ok"], true);
  EXPECT_TRUE(fs::exists(root / "out/shots/inside/shot.png"));
}

TEST_F(HeadlessFiles, AcceptKeepsOnlyTheFileNameOfTheProposal) {
  Driver& d = make();
  // Queues the answer directly, without going through a command line.
  d.answerSave({SaveAnswer::Kind::Accept});
  d.services().offerSave("../../escape.jpg", {1});
  EXPECT_EQ(d.services().saves().at(0).written, root / "out/escape.jpg");
  // Where the proposal would land if it were simply appended to out: two steps up from root/out is
  // the parent of root.
  EXPECT_FALSE(fs::exists(root.parent_path() / "escape.jpg"));
}

// Counts the pages of a PDF that cairo wrote, and returns the first page's media box.
std::pair<int, std::string> pdfPages(const std::string& pdf) {
  const std::string page = "/Type /Page";
  int count = 0;
  for (size_t at = pdf.find(page); at != std::string::npos; at = pdf.find(page, at + 1)) {
    const size_t after = at + page.size();
    // The character after the match tells a page from the page tree, and the comparison adds 1 or
    // 0.
    count += after < pdf.size() && pdf[after] != 's';  // "/Type /Pages" is the page tree
  }
  const std::string boxStart = "/MediaBox [ ";
  const size_t from = pdf.find(boxStart);
  if (from == std::string::npos) return {count, ""};
  const size_t end = pdf.find(" ]", from);
  // For "/MediaBox [ 0 0 400 500 ]" this returns "0 0 400 500".
  return {count, pdf.substr(from + boxStart.size(), end - from - boxStart.size())};
}

TEST_F(HeadlessFiles, APrintJobWritesOnePdfWithAPagePerAddedPage) {
  Driver& d = make();
  auto& picture = test::addBox(d.stage(), "bgMc", rt::Rect::xywh(0, 0, 800, 1200));
  // The answer must be queued before start(), which takes it and sets the page size from it.
  ASSERT_EQ(d.execute("answer print go 400 500")["ok"], true);

  std::unique_ptr<rt::PrintJob> job = d.services().newPrintJob();
  ASSERT_TRUE(job->start());
  EXPECT_EQ(job->pageWidth(), 400);
  EXPECT_EQ(job->pageHeight(), 500);
  // The pages are strips starting at y = 0, 500 and 1000. The last one reaches to 1500, past the
  // picture's bottom edge at 1200, and still counts as a page.
  for (int page = 0; page < 3; ++page) job->addPage(picture, rt::Rect::xywh(0, page * 500, 400, 500));
  // The file is read back only after send().
  job->send();

  const PrintRecord& record = d.services().printJobs().at(0);
  EXPECT_TRUE(record.sent);
  EXPECT_EQ(record.pages, 3);
  EXPECT_EQ(record.written, root / "out/print-1.pdf");
  const auto [pages, mediaBox] = pdfPages(read(record.written));
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(mediaBox, "0 0 400 500");
}

TEST_F(HeadlessFiles, ACancelledOrUnansweredPrintDialogStopsTheJob) {
  Driver& d = make();
  auto& picture = test::addBox(d.stage(), "bgSc", rt::Rect::xywh(0, 0, 10, 10));
  d.execute("answer print cancel");
  for (int attempt = 0; attempt < 2; ++attempt) {  // cancelled, then no answer at all
    std::unique_ptr<rt::PrintJob> job = d.services().newPrintJob();
    EXPECT_FALSE(job->start());
    // Adding a page and sending after a refused start must leave the record as it was: not
    // started, no pages, no file.
    job->addPage(picture, rt::Rect::xywh(0, 0, 10, 10));
    job->send();
  }
  for (const PrintRecord& r : d.services().printJobs()) {
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.pages, 0);
    EXPECT_TRUE(r.written.empty());
  }
  // SetUp does not create this folder, so its absence shows that the refused jobs made none
  // either.
  EXPECT_FALSE(fs::exists(root / "out"));
}

TEST_F(HeadlessFiles, PrintWithoutAPageSizeUsesA4) {
  Driver& d = make();
  d.execute("answer print go");
  std::unique_ptr<rt::PrintJob> job = d.services().newPrintJob();
  ASSERT_TRUE(job->start());
  // A4 is 210 x 297 mm, in points of 1/72 inch: 210 / 25.4 * 72 = 595.28 and 297 / 25.4 * 72 =
  // 841.89.
  EXPECT_NEAR(job->pageWidth(), 595.28, 0.01);
  EXPECT_NEAR(job->pageHeight(), 841.89, 0.01);
}

TEST_F(HeadlessFiles, ScreenshotIsAPngOfTheScreen) {
  // Built here and not by make(), which has no way to pass a screen size.
  Driver d(Options{.width = 64, .height = 48, .out = root / "out"});
  test::addBox(d.stage(), "box", rt::Rect::xywh(10, 10, 20, 20));  // opaque 0xFF336699
  const Json answer = d.execute("screenshot shots/one.png");
  ASSERT_EQ(answer["ok"], true) << answer.dump();
  EXPECT_EQ(answer["file"], (root / "out/shots/one.png").string());
  const std::string png = read(root / "out/shots/one.png");
  // Decoding the file again checks its pixels without depending on how the PNG was compressed.
  const auto image = d.services().decodePicture(std::vector<uint8_t>(png.begin(), png.end()));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 64);
  EXPECT_EQ(image->height, 48);
  // Pixels are stored row by row, so (x, y) is at y * 64 + x. (15, 15) lies inside the box, which
  // covers 10 to 30 both ways, and (40, 40) lies outside it.
  EXPECT_EQ(image->pixels[15 * 64 + 15], 0xFF336699u);
  EXPECT_NE(image->pixels[40 * 64 + 40], 0xFF336699u);
}

}  // namespace
}  // namespace headless
