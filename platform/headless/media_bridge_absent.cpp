// The build has no media layer: nothing can be decoded, drawn or encoded.
#include "platform/headless/render.h"

namespace headless::render {

bool available() { return false; }
std::shared_ptr<const rt::Image> decodePicture(const std::vector<uint8_t>&) { return nullptr; }
std::optional<rt::Image> drawObject(const rt::DisplayObject&, const rt::Matrix&, int, int, uint32_t) {
  return std::nullopt;
}
std::optional<rt::Image> drawStage(const rt::Stage&) { return std::nullopt; }
std::vector<uint8_t> encodeJpeg(const rt::Image&, int) { return {}; }
std::vector<uint8_t> encodePng(const rt::Image&) { return {}; }

}  // namespace headless::render
