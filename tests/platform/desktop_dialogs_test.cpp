// The desktop save and print services over scripted dialogs: what a save writes, what a print job
// records and hands to the printer, and how the stage's time leaves out the time spent in dialogs.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/desktop/desktop_services.h"
#include "platform/desktop/print_job.h"
#include "platform/desktop/real_time.h"
#include "tests/media/media_test_util.h"
#include "tests/runtime/fixture.h"

namespace {

using desktop::PageSize;
using media::test::pixelNear;
using media::test::Rgba;

constexpr Rgba kRedSeen{255, 0, 0, 255}, kBlueSeen{0, 0, 255, 255}, kWhiteSeen{255, 255, 255, 255};

// What the scripted dialogs were asked and what they printed.
struct DialogLog {
  // Noted before the answer is given, so a cancelled save leaves its name here too.
  std::vector<std::string> proposedNames;
  int printDialogs = 0;
  std::vector<std::vector<rt::Image>> printed;  // one entry per print() call
};

// Writes into a log it does not own, so what was printed can still be checked after the job and
// its printer are gone. The log must outlive the printer.
class ScriptedPrinter final : public desktop::Printer {
 public:
  ScriptedPrinter(DialogLog& log, PageSize area, double pixelsPerPoint)
      : log_(log), area_(area), pixelsPerPoint_(pixelsPerPoint) {}
  PageSize printableArea() const override { return area_; }
  double pixelsPerPoint() const override { return pixelsPerPoint_; }
  std::string print(const std::vector<rt::Image>& pages) override {
    log_.printed.push_back(pages);
    return "";
  }

 private:
  DialogLog& log_;
  PageSize area_;
  double pixelsPerPoint_;
};

// Answers every dialog as set up: a save file (none = cancel), a printer (none = cancel).
class ScriptedDialogs final : public desktop::Dialogs {
 public:
  explicit ScriptedDialogs(DialogLog& log) : log_(log) {}
  std::optional<std::filesystem::path> chooseSaveFile(const std::string& proposedName) override {
    log_.proposedNames.push_back(proposedName);
    return saveAnswer;
  }
  std::unique_ptr<desktop::Printer> choosePrinter() override {
    // Counted before the answer is looked at, so a cancelled dialog counts as shown.
    ++log_.printDialogs;
    if (!printAnswer) return nullptr;
    return std::make_unique<ScriptedPrinter>(log_, *printAnswer, pixelsPerPoint);
  }

  // Both answers start unset: a test that sets nothing gets cancelled dialogs. They are read when
  // a dialog is asked for, so a test can change them between two calls.
  std::optional<std::filesystem::path> saveAnswer;
  std::optional<PageSize> printAnswer;
  double pixelsPerPoint = 1;

 private:
  DialogLog& log_;
};

// A file that can't be opened reads as no bytes, the same as an empty one.
std::vector<uint8_t> readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DesktopDialogsTest : public ::testing::Test {
 protected:
  DesktopDialogsTest() {
    auto dialogs = std::make_unique<ScriptedDialogs>(log);
    // Taken before the move below hands the dialogs to the services. The pointer lets tests change
    // the answers later and is good only while the services live.
    answers = dialogs.get();
    services = std::make_unique<desktop::DesktopServices>(
        std::make_unique<rt::testing::FakeSound>(), folder, std::move(dialogs));
    // Clears what an earlier run with the same process id may have left, since tests count the
    // files in here.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~DesktopDialogsTest() override { std::filesystem::remove_all(folder); }

  // Counts direct entries only, sub-folders included, without looking inside them.
  size_t filesInFolder() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
  }

  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) /
      ("desktop_dialogs_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  // Declared before the services, so it is destroyed after them: the dialogs they own hold a
  // reference to it.
  DialogLog log;
  ScriptedDialogs* answers = nullptr;
  std::unique_ptr<desktop::DesktopServices> services;
};

// Bytes that a text-mode write would change: newlines, carriage returns, zeros, high bytes.
const std::vector<uint8_t> kJpegLike = {0xFF, 0xD8, 0x00, '\n', '\r', '\n', 0x1A, 0x7F, 0xFF, 0xD9};

TEST_F(DesktopDialogsTest, AcceptedSaveWritesExactlyTheBytesUnderTheChosenFile) {
  // The old content is longer than the ten new bytes, so a write that failed to cut the file first
  // would leave a tail and fail the comparison.
  const std::filesystem::path file = folder / "chosen name.jpg";
  { std::ofstream(file) << "an older and much longer file that must not show through"; }
  answers->saveAnswer = file;
  services->offerSave("Tolvenmark.jpg", kJpegLike);
  EXPECT_EQ(log.proposedNames, std::vector<std::string>{"Tolvenmark.jpg"});
  EXPECT_EQ(readAll(file), kJpegLike);
  // The chosen file must be the only one: no helper file may stay beside it.
  EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(DesktopDialogsTest, CancelledSaveWritesNothing) {
  services->offerSave("Quillamore.jpg", kJpegLike);
  EXPECT_EQ(log.proposedNames.size(), 1u);
  EXPECT_EQ(filesInFolder(), 0u);
}

// Neither failure may throw out of offerSave, and the same services object must still save
// afterwards.
TEST_F(DesktopDialogsTest, SaveThatCannotBeWrittenIsQuietAndTheNextOneWorks) {
  answers->saveAnswer = folder / "no such folder" / "picture.jpg";
  services->offerSave("Brandoweth.jpg", kJpegLike);
  answers->saveAnswer = folder;  // a folder, not a file
  services->offerSave("Brandoweth.jpg", kJpegLike);
  // Also shows that the missing folder was not created on the way.
  EXPECT_EQ(filesInFolder(), 0u);

  answers->saveAnswer = folder / "picture.jpg";
  services->offerSave("Brandoweth.jpg", kJpegLike);
  EXPECT_EQ(readAll(folder / "picture.jpg"), kJpegLike);
}

// A 100 x 100 picture: red above y = 50, blue below.
class PrintJobTest : public DesktopDialogsTest {
 protected:
  PrintJobTest() {
    picture.addChild(media::test::rectangle(rt::Rect::xywh(0, 0, 100, 50), media::test::kRed));
    picture.addChild(media::test::rectangle(rt::Rect::xywh(0, 50, 100, 50), media::test::kBlue));
  }
  // The answers must be set before start(), which is what asks for the printer. They stay set for
  // later jobs in the same test.
  std::unique_ptr<rt::PrintJob> startedJob(PageSize page, double pixelsPerPoint = 1) {
    answers->printAnswer = page;
    answers->pixelsPerPoint = pixelsPerPoint;
    std::unique_ptr<rt::PrintJob> job = services->newPrintJob();
    EXPECT_TRUE(job->start());
    return job;
  }

  rt::Container picture;
};

// Callers need not check the result of start(): adding a page and sending after a cancel do
// nothing, and neither shows the dialog again.
TEST_F(PrintJobTest, CancelledDialogPrintsNothing) {
  std::unique_ptr<rt::PrintJob> job = services->newPrintJob();
  EXPECT_FALSE(job->start());
  job->addPage(picture, rt::Rect::xywh(0, 0, 100, 100));
  job->send();
  EXPECT_EQ(log.printDialogs, 1);
  EXPECT_TRUE(log.printed.empty());
}

TEST_F(PrintJobTest, StartedJobGivesThePrintableAreaAndShowsTheDialogOnce) {
  std::unique_ptr<rt::PrintJob> job = startedJob({559, 784});
  EXPECT_DOUBLE_EQ(job->pageWidth(), 559);
  EXPECT_DOUBLE_EQ(job->pageHeight(), 784);
  // A second start on a running job succeeds without asking again.
  EXPECT_TRUE(job->start());
  EXPECT_EQ(log.printDialogs, 1);
}

TEST_F(PrintJobTest, PagesShowTheirAreaAtTheObjectsScaleInTheOrderAdded) {
  // At scale 2 a page of 200 x 50 points holds a quarter of the picture's height.
  picture.setScale(2);
  picture.setPosition(300, 200);  // the object's place on the screen plays no part
  std::unique_ptr<rt::PrintJob> job = startedJob({200, 50});
  // Each area of 100 x 25 becomes 200 x 50 pixels at scale 2. The areas from 0 and 25 lie in the
  // red half, the one from 50 in the blue half.
  for (double top : {0.0, 25.0, 50.0}) job->addPage(picture, rt::Rect::xywh(0, top, 100, 25));
  job->send();

  ASSERT_EQ(log.printed.size(), 1u);
  const std::vector<rt::Image>& pages = log.printed[0];
  ASSERT_EQ(pages.size(), 3u);
  for (const rt::Image& page : pages) {
    EXPECT_EQ(page.width, 200);
    EXPECT_EQ(page.height, 50);
  }
  EXPECT_TRUE(pixelNear(pages[0], 100, 25, kRedSeen));
  EXPECT_TRUE(pixelNear(pages[1], 100, 25, kRedSeen));
  EXPECT_TRUE(pixelNear(pages[2], 100, 25, kBlueSeen));
}

// At 300 / 72 pixels a point the colours meet near pixel row 208, so row 100 (point 24) is red and
// row 300 (point 72) is blue.
TEST_F(PrintJobTest, PageBitmapsFollowThePrintersResolution) {
  std::unique_ptr<rt::PrintJob> job = startedJob({100, 100}, 300.0 / 72);
  job->addPage(picture, rt::Rect::xywh(0, 0, 100, 100));
  job->send();
  ASSERT_EQ(log.printed.size(), 1u);
  const rt::Image& page = log.printed[0].at(0);
  EXPECT_EQ(page.width, 417);  // 100 points at 300 dpi, rounded up
  EXPECT_EQ(page.height, 417);
  EXPECT_TRUE(pixelNear(page, 200, 100, kRedSeen));
  EXPECT_TRUE(pixelNear(page, 200, 300, kBlueSeen));
}

// One area to print and the bitmap expected of it. The size is the area times the scale without
// its sign, cut to the page: 50 x 100 at 0.5 gives 25 x 50, and 100 x 100 on a page of 60 x 40
// gives 60 x 40.
struct PageCase {
  const char* what;
  double scaleX, scaleY;
  rt::Rect area;
  PageSize page;
  int width, height;
  // Pixels of the bitmap and the colour each must show.
  std::vector<std::pair<std::pair<int, int>, Rgba>> seen;
};

// GoogleTest finds this by its name and shows the case's text in failure messages, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.what; }

class PageBitmapTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageBitmapTest, ShowsTheAreaOnWhite) {
  const PageCase& c = GetParam();
  rt::Container picture;
  picture.addChild(media::test::rectangle(rt::Rect::xywh(0, 0, 50, 100), media::test::kRed));
  picture.addChild(media::test::rectangle(rt::Rect::xywh(50, 0, 50, 100), media::test::kBlue));
  // With a scale of -1 the left of the bitmap shows the right of the area: pixel 25 comes from x =
  // 75, which is blue.
  picture.setScaleX(c.scaleX);
  picture.setScaleY(c.scaleY);
  const rt::Image bitmap = desktop::pageBitmap(picture, c.area, c.page, 1);
  // Asserted, not just expected, so that no pixel is looked up in a bitmap of the wrong size.
  ASSERT_EQ(bitmap.width, c.width);
  ASSERT_EQ(bitmap.height, c.height);
  for (const auto& [at, colour] : c.seen) EXPECT_TRUE(pixelNear(bitmap, at.first, at.second, colour));
}

// The picture is red left of x = 50 and blue right of it, 100 high.
INSTANTIATE_TEST_SUITE_P(
    Areas, PageBitmapTest,
    ::testing::Values(
        PageCase{"area beyond the picture stays white", 1, 1, rt::Rect::xywh(0, 0, 150, 150), {200, 200}, 150, 150,
                 {{{25, 50}, kRedSeen}, {{75, 50}, kBlueSeen}, {{125, 50}, kWhiteSeen}, {{25, 125}, kWhiteSeen}}},
        PageCase{"area larger than the page is cut to it", 1, 1, rt::Rect::xywh(0, 0, 100, 100), {60, 40}, 60, 40,
                 {{{25, 20}, kRedSeen}, {{55, 20}, kBlueSeen}}},
        PageCase{"area to the right starts at the bitmap's left", 0.5, 0.5, rt::Rect::xywh(50, 0, 50, 100), {200, 200}, 25, 50,
                 {{{2, 25}, kBlueSeen}, {{22, 25}, kBlueSeen}}},
        PageCase{"a mirrored picture prints mirrored", -1, 1, rt::Rect::xywh(0, 0, 100, 100), {200, 200}, 100, 100,
                 {{{25, 50}, kBlueSeen}, {{75, 50}, kRedSeen}}},
        PageCase{"an empty area gives a blank page", 1, 1, rt::Rect{}, {200, 200}, 0, 0, {}}),
    [](const ::testing::TestParamInfo<PageCase>& info) {
      // GoogleTest takes no spaces or apostrophes in a test's name, so they become underscores.
      // Two cases must not end up with the same name.
      std::string name = info.param.what;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// Sending closes the job: the page added afterwards is dropped, and the second send does not print
// the first page again.
TEST_F(PrintJobTest, JobPrintsOnceAndOnlyWhatWasAddedBeforeSending) {
  std::unique_ptr<rt::PrintJob> job = startedJob({100, 100});
  job->addPage(picture, rt::Rect::xywh(0, 0, 100, 100));
  job->send();
  job->addPage(picture, rt::Rect::xywh(0, 0, 100, 100));
  job->send();
  ASSERT_EQ(log.printed.size(), 1u);
  EXPECT_EQ(log.printed[0].size(), 1u);
}

TEST_F(PrintJobTest, JobWithoutPagesOrNeverSentPrintsNothing) {
  startedJob({100, 100})->send();
  // The job is a temporary, destroyed at the end of this statement; its destructor must not send
  // the page.
  startedJob({100, 100})->addPage(picture, rt::Rect::xywh(0, 0, 100, 100));  // dropped unsent
  EXPECT_TRUE(log.printed.empty());
}

// One call of StageTime::at and its answer. Within a list, stageNow repeats the previous step's
// expected value, as the stage would have moved there.
struct TimeStep {
  uint64_t ticks;    // the real clock
  int64_t stageNow;  // the stage's time before this step
  // A running total, not the time since the last step: 5'000 given twice means one dialog, taken
  // off once.
  uint64_t modalMs;  // time in dialogs so far
  int64_t expected;
  int64_t quietUntil = 0;  // nothing changes on the stage before then
};

// The real clock starts at 10 000 ms.
void checkSteps(const std::vector<TimeStep>& steps) {
  // One object serves the whole list, since what it leaves out in one step must still be left out
  // in the next. The order of the steps therefore matters.
  desktop::StageTime time(10'000);
  for (const TimeStep& s : steps) {
    EXPECT_EQ(time.at(s.ticks, s.stageNow, s.modalMs, s.quietUntil), s.expected) << "at ticks " << s.ticks;
  }
}

TEST(StageTime, FollowsRealTimeFromTheStart) {
  // The jump of 460 ms in the last step stays below the limit of one second and is followed in
  // full.
  checkSteps({{10'000, 0, 0, 0}, {10'040, 0, 0, 40}, {10'500, 40, 0, 500}});
}

TEST(StageTime, LeavesOutTimeSpentInDialogsWhole) {
  // 5 s in a dialog at t = 300: the stage goes on from 300, and keeps the shift afterwards.
  checkSteps({{10'300, 0, 0, 300}, {15'320, 300, 5'000, 320}, {15'400, 320, 5'000, 400}});
}

TEST(StageTime, CatchesUpAtMostOneSecondAfterAStall) {
  // After 5 s without a step the stage moves from 300 to 1'300 only. The other 4 s are lost for
  // good: 40 ms later it stands at 1'340 and does not catch up further.
  checkSteps({{10'300, 0, 0, 300}, {15'300, 300, 0, 1'300}, {15'340, 1'300, 0, 1'340}});
}

TEST(StageTime, StallAfterADialogIsCappedOnTopOfIt) {
  // Of the 10 s that passed, 4 belong to the dialog. The 6 left are a stall, cut to 1 s, and the
  // next 100 ms count normally.
  checkSteps({{10'000, 0, 0, 0}, {20'000, 0, 4'000, 1'000}, {20'100, 1'000, 4'000, 1'100}});
}

// The one-second limit counts from the later of the stage's time and the end of the quiet. In the
// third step that is 65'300, so the stage stops at 66'300 although more real time has passed.
TEST(StageTime, SleepingThroughQuietTimeIsNoStall) {
  // The largest value there is: adding the one second to it would overflow, so the limit can't be
  // formed by a plain sum. In the last step the full 100 s go through.
  constexpr int64_t kNothingWaits = std::numeric_limits<int64_t>::max();
  checkSteps({{10'300, 0, 0, 300},
              {70'300, 300, 0, 60'300, 60'300},           // slept a minute until a timer was due
              {90'300, 60'300, 0, 66'300, 65'300},        // a stall counts from the end of the quiet
              {190'300, 66'300, 0, 166'300, kNothingWaits}});  // nothing waited at all
}

}  // namespace
