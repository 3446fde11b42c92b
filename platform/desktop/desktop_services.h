// What the desktop backend gives the runtime: SDL2_mixer sound, links in the browser, quitting,
// the asset folder, the media layer's pictures, and the system's save and print dialogs.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/desktop/dialogs.h"
#include "platform/desktop/real_time.h"
#include "runtime/services.h"

namespace desktop {

class DesktopServices final : public rt::Services {
 public:
  DesktopServices(std::unique_ptr<rt::SoundOutput> sound, std::filesystem::path assets,
                  std::unique_ptr<Dialogs> dialogs);

  rt::SoundOutput& sound() override { return *sound_; }
  // Only web addresses go to the browser, never to a shell.
  void openUrl(const std::string& url) override;
  void quit() override { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  std::optional<std::vector<uint8_t>> readAsset(const std::string& path) override;
  // The save dialog; the bytes go to the chosen file. A cancel or a failed write tells the child
  // nothing.
  void offerSave(const std::string& proposedName, const std::vector<uint8_t>& bytes) override;
  std::unique_ptr<rt::PrintJob> newPrintJob() override;
  // The real time spent in dialogs so far, which the stage's clock leaves out.
  uint64_t modalMs() const { return modalTime_.totalMs(); }

  std::shared_ptr<const rt::Image> decodePicture(const std::vector<uint8_t>& bytes) override;
  std::optional<rt::Image> drawToBitmap(const rt::DisplayObject& object, int w, int h,
                                        uint32_t background) override;
  std::vector<uint8_t> encodeJpeg(const rt::Image& image, int quality) override;

 private:
  std::unique_ptr<rt::SoundOutput> sound_;
  std::filesystem::path assets_;
  std::unique_ptr<Dialogs> dialogs_;
  ModalTime modalTime_;
  bool quitRequested_ = false;
};

// Whether an address is one to open in a browser: http or https.
bool isWebAddress(std::string_view url);

}  // namespace desktop
