/*
 * Carries out the runtime's requests by handing them to the asset folder, the media layer, SDL or
 * the dialogs. Saving and printing share one dialogs object and one modalTime_, from which the
 * main loop learns how much time to leave out of the stage's clock. Failed links and saves are
 * only logged.
 */
#include "platform/desktop/desktop_services.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "media/picture.h"
#include "media/renderer.h"
#include "platform/common/asset_folder.h"
#include "platform/desktop/print_job.h"

namespace desktop {
namespace {

bool writeBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so an error such as a full disk may show only now; the result is
  // read after it.
  out.close();
  return !out.fail();
}

}  // namespace

DesktopServices::DesktopServices(std::unique_ptr<rt::SoundOutput> sound,
                                 std::filesystem::path assets, std::unique_ptr<Dialogs> dialogs)
    : sound_(std::move(sound)), assets_(std::move(assets)), dialogs_(std::move(dialogs)) {}

bool isWebAddress(std::string_view url) {
  const auto startsWith = [url](std::string_view scheme) {
    return url.size() > scheme.size() &&
           std::ranges::equal(url.substr(0, scheme.size()), scheme, [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == b;
           });
  };
  return startsWith("http://") || startsWith("https://");
}

void DesktopServices::openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    SDL_Log("not opening %s: not a web address", url.c_str());
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) SDL_Log("could not open %s: %s", url.c_str(), SDL_GetError());
}

std::optional<std::vector<uint8_t>> DesktopServices::readAsset(const std::string& path) {
  return platform::readAssetFile(assets_, path);
}

void DesktopServices::offerSave(const std::string& proposedName, const std::vector<uint8_t>& bytes) {
  std::optional<std::filesystem::path> file;
  {
    // The inner block ends the scope once the dialog is answered, so writing the file does not
    // count as dialog time.
    const ModalTime::Scope inDialog(modalTime_);
    file = dialogs_->chooseSaveFile(proposedName);
  }
  if (file && !writeBytes(*file, bytes)) SDL_Log("could not save %s", file->c_str());
}

std::unique_ptr<rt::PrintJob> DesktopServices::newPrintJob() {
  // Sharing the dialogs lets the printer and paper chosen for one job be proposed for the next.
  return std::make_unique<DesktopPrintJob>(*dialogs_, modalTime_);
}

std::shared_ptr<const rt::Image> DesktopServices::decodePicture(const std::vector<uint8_t>& bytes) {
  return media::decodePng(bytes);
}

std::optional<rt::Image> DesktopServices::drawToBitmap(const rt::DisplayObject& object, int w,
                                                       int h, uint32_t background) {
  return media::drawToImage(object, w, h, background);
}

std::vector<uint8_t> DesktopServices::encodeJpeg(const rt::Image& image, int quality) {
  return media::encodeJpeg(image, quality);
}

}  // namespace desktop
