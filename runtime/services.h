// What the runtime and the layers above ask of the platform and the media layer. Backends
// implement it; every operation has a quiet default so that a backend provides only what it has.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display.h"
#include "runtime/sound.h"

namespace rt {

enum class Key { Back, Menu, Search, Other };
const char* keyName(Key key);

// One print job: the system's print dialog, then pages drawn from an object as bitmaps.
class PrintJob {
 public:
  virtual ~PrintJob() = default;
  // Shows the print dialog; false when the job may not go ahead (cancelled, no printer).
  virtual bool start() = 0;
  // The printable area of a page, in points, known after start().
  virtual double pageWidth() const = 0;
  virtual double pageHeight() const = 0;
  // Adds a page showing `area` (the object's own coordinates) of the object, drawn as a bitmap at
  // the object's current scale.
  virtual void addPage(const DisplayObject& object, Rect area) = 0;
  virtual void send() = 0;
};

class Services {
 public:
  virtual ~Services() = default;

  virtual SoundOutput& sound() = 0;

  // Platform.
  virtual void openUrl(const std::string& url) { (void)url; }  // in a new browser window
  virtual void quit() {}
  // Reads a file below the asset folders by its relative path; nullopt when it cannot be read.
  virtual std::optional<std::vector<uint8_t>> readAsset(const std::string& path) {
    (void)path;
    return std::nullopt;
  }
  // Offers bytes in the save dialog under a proposed file name; the user decides the rest.
  virtual void offerSave(const std::string& proposedName, const std::vector<uint8_t>& bytes) {
    (void)proposedName;
    (void)bytes;
  }
  virtual std::unique_ptr<PrintJob> newPrintJob() { return nullptr; }

  // Media.
  virtual std::shared_ptr<const Image> decodePicture(const std::vector<uint8_t>& bytes) {
    (void)bytes;
    return nullptr;
  }
  // Draws the object in its own coordinates into a w x h bitmap filled with `background` first.
  virtual std::optional<Image> drawToBitmap(const DisplayObject& object, int w, int h,
                                            uint32_t background) {
    (void)object, (void)w, (void)h, (void)background;
    return std::nullopt;
  }
  virtual std::vector<uint8_t> encodeJpeg(const Image& image, int quality) {
    (void)image, (void)quality;
    return {};
  }
};

}  // namespace rt
