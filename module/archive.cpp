#include "module/archive.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <set>

namespace module {
namespace {

// 2000-01-01: any fixed instant keeps packed modules byte-for-byte reproducible.
constexpr time_t kEntryTime = 946684800;

struct ZipCloser {
  void operator()(zip_t* zip) const { zip_discard(zip); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileCloser>;

std::string describe(zip_error_t& error) {
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Reads one entry in chunks: memory grows with what really decompresses, whatever size a
// damaged header claims.
bool readEntry(zip_t* zip, zip_uint64_t index, std::vector<uint8_t>& out, std::string& error) {
  ZipFilePtr file(zip_fopen_index(zip, index, 0));
  if (!file) {
    error = zip_strerror(zip);
    return false;
  }
  uint8_t chunk[64 * 1024];
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), chunk, sizeof chunk);
    if (n < 0) {
      error = zip_file_strerror(file.get());
      return false;
    }
    if (n == 0) return true;
    out.insert(out.end(), chunk, chunk + n);
  }
}

}  // namespace

const ArchiveEntry* Archive::find(std::string_view name) const {
  auto it = std::find_if(entries.begin(), entries.end(),
                         [&](const ArchiveEntry& e) { return e.name == name; });
  return it == entries.end() ? nullptr : &*it;
}

bool isSafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (start <= name.size()) {
    const size_t end = std::min(name.find('/', start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<Archive> readArchive(std::span<const uint8_t> bytes, std::vector<Problem>& problems) {
  if (bytes.empty()) {
    problems.push_back({"", "the file is empty"});
    return std::nullopt;
  }
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) {
    problems.push_back({"", "cannot be read: " + describe(error)});
    return std::nullopt;
  }
  ZipPtr zip(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!zip) {
    zip_source_free(source);
    problems.push_back({"", "not a readable zip archive: " + describe(error)});
    return std::nullopt;
  }
  zip_error_fini(&error);

  Archive archive;
  std::set<std::string, std::less<>> seen;
  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* rawName = zip_get_name(zip.get(), i, ZIP_FL_ENC_GUESS);
    if (rawName == nullptr) {
      problems.push_back({"", "entry " + std::to_string(i + 1) + " has no readable name"});
      continue;
    }
    std::string name = rawName;
    if (!isSafeEntryName(name)) {
      problems.push_back(
          {"", "entry \"" + name + "\" is refused: its name leaves the archive's folder"});
      continue;
    }
    if (name.back() == '/') continue;  // a folder
    if (!seen.insert(name).second) {
      problems.push_back({name, "the archive holds two entries of this name"});
      continue;
    }
    ArchiveEntry entry{name, {}};
    std::string readError;
    if (!readEntry(zip.get(), static_cast<zip_uint64_t>(i), entry.bytes, readError)) {
      problems.push_back({name, "cannot be unpacked: " + readError});
      continue;
    }
    archive.entries.push_back(std::move(entry));
  }
  return archive;
}

std::vector<uint8_t> writeArchive(const std::vector<ArchiveEntry>& entries, std::string* error) {
  auto fail = [&](std::string text) {
    if (error) *error = std::move(text);
    return std::vector<uint8_t>{};
  };
  zip_error_t zerror;
  zip_error_init(&zerror);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &zerror);
  if (buffer == nullptr) return fail(describe(zerror));
  zip_source_keep(buffer);  // outlives the archive, which writes into it on close
  std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(buffer, zip_source_free);
  ZipPtr zip(zip_open_from_source(buffer, ZIP_TRUNCATE, &zerror));
  if (!zip) return fail(describe(zerror));
  zip_error_fini(&zerror);

  for (const ArchiveEntry& e : entries) {
    zip_source_t* data = zip_source_buffer(zip.get(), e.bytes.data(), e.bytes.size(), 0);
    const zip_int64_t index =
        data ? zip_file_add(zip.get(), e.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      if (data) zip_source_free(data);
      return fail(e.name + ": " + zip_strerror(zip.get()));
    }
    zip_file_set_mtime(zip.get(), index, kEntryTime, 0);
    zip_set_file_compression(zip.get(), index, ZIP_CM_DEFLATE, 9);
  }
  if (zip_close(zip.get()) != 0) return fail(zip_strerror(zip.get()));
  zip.release();  // closed

  if (zip_source_open(buffer) != 0) return fail("cannot read the packed archive back");
  zip_source_seek(buffer, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(buffer);
  zip_source_seek(buffer, 0, SEEK_SET);
  std::vector<uint8_t> out(size > 0 ? static_cast<size_t>(size) : 0);
  const zip_int64_t read = out.empty() ? 0 : zip_source_read(buffer, out.data(), out.size());
  zip_source_close(buffer);
  if (read != size) return fail("cannot read the packed archive back");
  return out;
}

}  // namespace module
