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
  // Bounds as the media layer gives them: the viewBox, else 0, 0 to an absolute width and height.
  gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
  RsvgLength width{}, height{};
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                       &viewBox);
  gdouble w = 0, h = 0;
  const bool sized = hasViewBox || rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h);
  g_object_unref(handle);
  if (!sized) {
    if (error) *error = "the document has neither a viewBox nor a width and height";
    return nullptr;
  }
  const rt::Rect bounds = hasViewBox
                              ? rt::Rect::xywh(viewBox.x, viewBox.y, viewBox.width, viewBox.height)
                              : rt::Rect::xywh(0, 0, w, h);
  return std::make_shared<MeasuredSvg>(bounds, std::move(source));
}

}  // namespace media
