// The headless rt::Services: recorded sound, urls and quit, assets read from a folder, and the
// save and print dialogs answered ahead of time by the test or script that drives the app.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/recording_sound.h"
#include "runtime/services.h"

namespace headless {

struct ServicesDef {
  std::filesystem::path assets;     // the asset folders are read below it
  std::filesystem::path out = ".";  // files the app writes go here unless a path says otherwise
};

// The answer to the next save dialog: keep the proposed name under `out`, write to a path the
// user chose (relative to `out`), or cancel. Without an answer a dialog counts as cancelled.
struct SaveAnswer {
  enum class Kind { Accept, Path, Cancel };
  Kind kind = Kind::Cancel;
  std::filesystem::path path;  // for Path
};

// The answer to the next print dialog: go ahead with a printable page of width x height points
// (A4 when not given), or cancel.
struct PrintAnswer {
  bool go = false;
  double width = 595.28;
  double height = 841.89;
};

// What became of one offered save.
struct SaveRecord {
  std::string proposedName;
  size_t bytes = 0;
  std::filesystem::path written;  // empty when cancelled or failed
  std::string error;              // why writing failed, empty otherwise
};

// What became of one print job.
struct PrintRecord {
  bool started = false;  // the dialog went ahead
  bool sent = false;
  int pages = 0;
  double pageWidth = 0, pageHeight = 0;
  std::vector<std::array<int, 2>> bitmaps;  // each page's bitmap: width and height in pixels
  std::filesystem::path written;  // the PDF, empty when nothing was written
  std::string error;
};

// Why a path given for a file the app writes is refused, or "" when it is not: a NUL byte (the
// file system would cut the name there), or a relative path that climbs above `out`.
std::string refusedOutputPath(std::string_view path);

// Where a file was written, or why not.
struct WriteResult {
  std::filesystem::path written;
  std::string error;
};

class Services final : public rt::Services {
 public:
  explicit Services(ServicesDef def = {});
  ~Services() override;

  RecordingSound& sound() override { return sound_; }
  void openUrl(const std::string& url) override { urls_.push_back(url); }
  void quit() override { quitAsked_ = true; }
  std::optional<std::vector<uint8_t>> readAsset(const std::string& path) override;
  void offerSave(const std::string& proposedName, const std::vector<uint8_t>& bytes) override;
  std::unique_ptr<rt::PrintJob> newPrintJob() override;

  std::shared_ptr<const rt::Image> decodePicture(const std::vector<uint8_t>& bytes) override;
  std::optional<rt::Image> drawToBitmap(const rt::DisplayObject& object, int w, int h,
                                        uint32_t background) override;
  std::vector<uint8_t> encodeJpeg(const rt::Image& image, int quality) override;

  // A path the user or script gave: relative ones are taken below `out`.
  std::filesystem::path outputPath(const std::filesystem::path& path) const;
  // Writes a file at a path the user or script gave. Missing folders are made below `out` only:
  // an absolute path must name a folder that exists.
  WriteResult writeOutput(const std::string& path, const std::vector<uint8_t>& bytes) const;

  const std::vector<std::string>& urls() const { return urls_; }
  bool quitAsked() const { return quitAsked_; }

  void queueSaveAnswer(SaveAnswer answer) { saveAnswers_.push_back(std::move(answer)); }
  void queuePrintAnswer(PrintAnswer answer) { printAnswers_.push_back(answer); }
  const std::vector<SaveRecord>& saves() const { return saves_; }
  const std::vector<PrintRecord>& printJobs() const { return printJobs_; }

 private:
  friend class HeadlessPrintJob;
  std::optional<PrintAnswer> takePrintAnswer();

  ServicesDef def_;
  RecordingSound sound_;
  std::vector<std::string> urls_;
  bool quitAsked_ = false;
  std::deque<SaveAnswer> saveAnswers_;
  std::deque<PrintAnswer> printAnswers_;
  std::vector<SaveRecord> saves_;
  std::vector<PrintRecord> printJobs_;
};

}  // namespace headless
