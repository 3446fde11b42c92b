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

// The bytes of a regular file below `root`; nullopt when the path is refused or unreadable.
std::optional<std::vector<uint8_t>> readAssetFile(const std::filesystem::path& root,
                                                  std::string_view relative);

}  // namespace platform
