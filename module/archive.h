// The zip container of a module: read from and written to memory with libzip, never extracted.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "module/limits.h"
#include "module/module.h"

namespace module {

struct ArchiveEntry {
  std::string name;  // path inside the archive, "/" between folders
  std::vector<uint8_t> bytes;
};

struct Archive {
  std::vector<ArchiveEntry> entries;  // in archive order, folders left out
  const ArchiveEntry* find(std::string_view name) const;
};

// An entry name that could leave a folder it were extracted to -- absolute, with a ".."
// component, or with a backslash that some tools take for a folder separator -- is refused.
bool isSafeEntryName(std::string_view name);

// Every entry of the archive; nullopt when it is no readable zip or holds more entries than
// the limit. Unsafe names, duplicate names, entries that fail to decompress and entries past the
// size limits are problems; sizes are checked against what the archive declares before anything
// is unpacked, and again while unpacking. `figures` gets the archive's counts and sizes.
std::optional<Archive> readArchive(std::span<const uint8_t> bytes, std::vector<Problem>& problems,
                                   Figures* figures = nullptr);

// A zip of the entries in the given order, deflated, with a fixed timestamp so that the same
// sources always give the same bytes. Empty with `error` set when libzip fails.
std::vector<uint8_t> writeArchive(const std::vector<ArchiveEntry>& entries, std::string* error);

}  // namespace module
