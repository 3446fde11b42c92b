/*
 * Turns a relative asset path into bytes: assetPath vets the path by its text alone, then
 * readAssetFile checks type and size before loading.
 */
#include "platform/common/asset_folder.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace platform {

std::optional<std::filesystem::path> assetPath(const std::filesystem::path& root,
                                               std::string_view relative) {
  const std::filesystem::path path(relative);
  // Joining an absolute path with / would discard root.
  if (path.empty() || path.has_root_path()) return std::nullopt;
  // Whole components are compared: "a/../b" is refused, "a..b" is not.
  if (std::ranges::any_of(path, [](const auto& part) { return part == ".."; })) return std::nullopt;
  return root / path;
}

std::optional<std::vector<uint8_t>> readAssetFile(const std::filesystem::path& root,
                                                  std::string_view relative) {
  const auto path = assetPath(root, relative);
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error)) return std::nullopt;
  // On an error file_size returns the largest uintmax_t, so that also ends here.
  if (std::filesystem::file_size(*path, error) > kMaxAssetBytes || error) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace platform
