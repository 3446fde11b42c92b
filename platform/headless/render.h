// The media layer as the headless backend uses it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/display.h"
#include "runtime/stage.h"

namespace headless::render {

std::shared_ptr<const rt::Image> decodePicture(const std::vector<uint8_t>& bytes);
// Draws `object` under `toDevice` (its own coordinates -> image pixels) into a w x h image
// filled with `background` first.
std::optional<rt::Image> drawObject(const rt::DisplayObject& object, const rt::Matrix& toDevice,
                                    int w, int h, uint32_t background);
std::optional<rt::Image> drawStage(const rt::Stage& stage);
std::vector<uint8_t> encodeJpeg(const rt::Image& image, int quality);
std::vector<uint8_t> encodePng(const rt::Image& image);

}  // namespace headless::render
