// Reading the app's own files below its asset folder, as both backends do.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// The file a relative asset path names below `root`; nullopt for a path that could leave the
// folder (absolute, or with a ".." component) or names nothing.
std::optional<std::filesystem::path> assetPath(const std::filesystem::path& root,
                                               std::string_view relative);

// No asset the app reads is near this size (a module file is refused past 64 MiB): a larger file
// in the asset folders is not read at all.
inline constexpr uintmax_t kMaxAssetBytes = uintmax_t{256} << 20;

// The bytes of a regular file below `root`; nullopt when the path is refused, the file is larger
// than kMaxAssetBytes or it is unreadable.
std::optional<std::vector<uint8_t>> readAssetFile(const std::filesystem::path& root,
                                                  std::string_view relative);

}  // namespace platform
