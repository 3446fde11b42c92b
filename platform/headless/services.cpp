/*
 * Resolves and writes the app's output files, answers save and print dialogs from queues, and
 * hands picture work to the render functions. An offered save takes the front answer, turns it
 * into a target path, passes the path check and folder resolution, and only then reaches the disk.
 * Errors travel as strings in which empty means success.
 */
#include "platform/headless/services.h"

#include <fstream>
#include <iterator>

#include "platform/common/asset_folder.h"
#include "platform/headless/print_job.h"
#include "platform/headless/render.h"

namespace headless {

namespace {

std::string writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes,
                      bool makeFolders) {
  std::error_code ec;
  if (makeFolders && file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so a write that fails late still shows in the stream state
  // tested next. Folders that could not be made show there too, as a stream that did not open.
  stream.close();
  return stream ? "" : "cannot write " + file.string();
}

}  // namespace

std::string refusedOutputPath(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) return "the path holds a NUL byte, which no file name may hold";
  const std::filesystem::path p(path);
  const std::filesystem::path normal = p.lexically_normal();
  // Judged after normalising: a/../b becomes b and passes, while a/../../b becomes ../b and is
  // refused. An empty path has no first element to read, hence the test before begin().
  if (p.is_relative() && !normal.empty() && *normal.begin() == "..")
    return "\"" + std::string(path) + "\" leaves the output folder; a relative path stays below it";
  return "";
}

Services::Services(ServicesDef def) : def_(std::move(def)) {}
Services::~Services() = default;

std::filesystem::path Services::outputPath(const std::filesystem::path& path) const {
  return path.is_absolute() ? path : def_.out / path;
}

WriteResult Services::writeOutput(const std::string& path, const std::vector<uint8_t>& bytes) const {
  if (std::string refused = refusedOutputPath(path); !refused.empty()) return {{}, std::move(refused)};
  const std::filesystem::path given(path);
  const std::filesystem::path target = outputPath(given);
  if (std::string error = writeFile(target, bytes, given.is_relative()); !error.empty())
    return {{}, std::move(error)};
  return {target, ""};
}

std::optional<std::vector<uint8_t>> Services::readAsset(const std::string& path) {
  return platform::readAssetFile(def_.assets, path);
}

void Services::offerSave(const std::string& proposedName, const std::vector<uint8_t>& bytes) {
  SaveRecord record{proposedName, bytes.size()};
  SaveAnswer answer;
  if (!saveAnswers_.empty()) {
    answer = std::move(saveAnswers_.front());
    saveAnswers_.pop_front();
  }
  // Stays empty on a cancel, which then leaves a record with neither a path nor an error.
  std::string target;
  if (answer.kind == SaveAnswer::Kind::Accept) {
    // The dialog proposes a file name; a folder part in it is not the dialog's to follow.
    target = std::filesystem::path(proposedName).filename().string();
    // A proposal such as notes/ ends in a separator and so has no file name.
    if (target.empty()) record.error = "the proposed name is not a file name";
  } else if (answer.kind == SaveAnswer::Kind::Path) {
    target = answer.path.string();
  }
  if (!target.empty()) {
    WriteResult result = writeOutput(target, bytes);
    record.written = std::move(result.written);
    record.error = std::move(result.error);
  }
  saves_.push_back(std::move(record));
}

std::unique_ptr<rt::PrintJob> Services::newPrintJob() {
  // The record exists before the dialog is answered, so an unused job is listed too. The job gets
  // an index because a later emplace_back may move the elements.
  printJobs_.emplace_back();
  return std::make_unique<HeadlessPrintJob>(*this, printJobs_.size() - 1);
}

std::optional<PrintAnswer> Services::takePrintAnswer() {
  if (printAnswers_.empty()) return std::nullopt;
  const PrintAnswer answer = printAnswers_.front();
  printAnswers_.pop_front();
  return answer;
}

std::shared_ptr<const rt::Image> Services::decodePicture(const std::vector<uint8_t>& bytes) {
  return render::decodePicture(bytes);
}

std::optional<rt::Image> Services::drawToBitmap(const rt::DisplayObject& object, int w, int h,
                                                uint32_t background) {
  return render::drawObject(object, rt::Matrix{}, w, h, background);
}

std::vector<uint8_t> Services::encodeJpeg(const rt::Image& image, int quality) {
  return render::encodeJpeg(image, quality);
}

}  // namespace headless
