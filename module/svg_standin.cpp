// Stands in for the media layer's SVG loader while that layer is not built: librsvg accepts or
// rejects the file and measures it; nothing is drawn.
#include <librsvg/rsvg.h>

#include "media/svg.h"

namespace media {
namespace {

class MeasuredSvg : public rt::Artwork {
 public:
  MeasuredSvg(rt::Rect bounds, std::string source) : bounds_(bounds), source_(std::move(source)) {}
  rt::Rect bounds() const override { return bounds_; }
  const std::string& source() const override { return source_; }

 private:
  rt::Rect bounds_;
  std::string source_;
};

}  // namespace

std::shared_ptr<const rt::Artwork> loadSvg(const std::vector<uint8_t>& bytes, std::string source,
                                           std::string* error) {
  GError* failure = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(bytes.data(), bytes.size(), &failure);
  if (handle == nullptr) {
    if (error) *error = failure ? failure->message : "rejected by librsvg";
    g_clear_error(&failure);
    return nullptr;
  }
  gdouble width = 0, height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
    gboolean hasWidth, hasHeight, hasViewBox;
    RsvgLength w, h;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox,
                                         &viewBox);
    if (hasViewBox) width = viewBox.width, height = viewBox.height;
  }
  g_object_unref(handle);
  return std::make_shared<MeasuredSvg>(rt::Rect::xywh(0, 0, width, height), std::move(source));
}

}  // namespace media
