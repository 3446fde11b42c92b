/*
 * Turns a zip held in memory into named byte vectors and back through libzip. Reading puts each
 * entry through checks of its name, its declared size and the running total before unpacking it,
 * and mostly goes on after a problem, so that one report can name several. Writing has libzip
 * close the archive into a memory source, which is then read back. Owning pointers hold the libzip
 * handles, so the order in which they are declared matters.
 */
#include "module/archive.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <set>

namespace module {
namespace {

// 2000-01-01: any fixed instant keeps packed modules byte-for-byte reproducible.
constexpr time_t kEntryTime = 946684800;

// Discarding drops the handle without writing, which suits both reading and a packing given up
// halfway.
struct ZipCloser {
  void operator()(zip_t* zip) const { zip_discard(zip); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileCloser>;

// Also frees what the error holds, so a failure path that calls this needs no zip_error_fini of
// its own.
std::string describe(zip_error_t& error) {
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Reads one entry in chunks, no more than the size its header declares: memory grows with what
// really decompresses, and never past that size, whatever the data holds.
bool readEntry(zip_t* zip, zip_uint64_t index, uint64_t declared, std::vector<uint8_t>& out,
               std::string& error) {
  ZipFilePtr file(zip_fopen_index(zip, index, 0));
  if (!file) {
    error = zip_strerror(zip);
    return false;
  }
  out.reserve(declared);
  uint8_t chunk[64 * 1024];
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), chunk, sizeof chunk);
    if (n < 0) {
      error = zip_file_strerror(file.get());
      return false;
    }
    if (n == 0) return true;
    // Checked before the bytes are appended, so out never passes the declared size. With 100000
    // declared, chunks of 65536 and 34464 fit exactly and one byte more fails.
    if (out.size() + static_cast<uint64_t>(n) > declared) {
      error = "it unpacks to more than the " + sizeText(declared) + " it declares";
      return false;
    }
    out.insert(out.end(), chunk, chunk + n);
  }
}

// The unpacked size an entry declares; an entry that declares none is taken at the limit.
uint64_t declaredSize(zip_t* zip, zip_uint64_t index) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  // The limit itself still passes the caller's size check, but such an entry is charged in full to
  // the running total.
  if (zip_stat_index(zip, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
    return kLimits.entryBytes;
  return stat.size;
}

}  // namespace

// The result points into entries, so it holds only until that vector changes.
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
    // The last component has no slash after it, so npos is cut to the length. "a/.." splits into
    // "a" and ".." and is refused, while "a..b" is a single component and passes.
    const size_t end = std::min(name.find('/', start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<Archive> readArchive(std::span<const uint8_t> bytes, std::vector<Problem>& problems,
                                   Figures* figures) {
  Figures unused;
  // fileBytes and entries are assigned below, but largestEntryBytes and totalBytes build on what
  // the caller's object already holds, and totalBytes also decides the limit, so the figures must
  // come in zeroed.
  Figures& counted = figures ? *figures : unused;
  counted.fileBytes = bytes.size();
  if (bytes.size() > kLimits.fileBytes) {
    problems.push_back({"", "the file holds " + std::to_string(bytes.size()) + " bytes; a module file holds " +
                                sizeText(kLimits.fileBytes) + " at most"});
    return std::nullopt;
  }
  if (bytes.empty()) {
    problems.push_back({"", "the file is empty"});
    return std::nullopt;
  }
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the bytes with the caller: libzip reads straight from them, so they must stay in
  // place until zip is destroyed at return.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) {
    problems.push_back({"", "cannot be read: " + describe(error)});
    return std::nullopt;
  }
  ZipPtr zip(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!zip) {
    // libzip takes over the source only when opening succeeds.
    zip_source_free(source);
    problems.push_back({"", "not a readable zip archive: " + describe(error)});
    return std::nullopt;
  }
  zip_error_fini(&error);

  Archive archive;
  std::set<std::string, std::less<>> seen;
  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  counted.entries = static_cast<uint64_t>(std::max<zip_int64_t>(count, 0));
  if (counted.entries > kLimits.entries) {
    problems.push_back({"", "the archive holds " + std::to_string(count) + " entries; a module holds " +
                                std::to_string(kLimits.entries) + " at most"});
    return std::nullopt;
  }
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
    // Noted before the size checks, so a second entry is refused even when the first was dropped
    // for its size.
    if (!seen.insert(name).second) {
      problems.push_back({name, "the archive holds two entries of this name"});
      continue;
    }
    const uint64_t size = declaredSize(zip.get(), static_cast<zip_uint64_t>(i));
    counted.largestEntryBytes = std::max(counted.largestEntryBytes, size);
    if (size > kLimits.entryBytes) {
      problems.push_back({name, "unpacks to " + std::to_string(size) + " bytes; an entry unpacks to " +
                                    sizeText(kLimits.entryBytes) + " at most"});
      continue;
    }
    // The refusals above skip one entry, but this one ends the loop: later entries are neither
    // read nor reported. The entry that overshoots is not added to totalBytes.
    if (counted.totalBytes + size > kLimits.totalBytes) {
      problems.push_back({name, "the entries up to this one unpack to more than " +
                                    sizeText(kLimits.totalBytes) + ", all that a module may unpack to"});
      break;
    }
    counted.totalBytes += size;
    ArchiveEntry entry{name, {}};
    std::string readError;
    if (!readEntry(zip.get(), static_cast<zip_uint64_t>(i), size, entry.bytes, readError)) {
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
  // Declared before zip so that it is destroyed after it: the archive still refers to the buffer
  // while it is being discarded.
  std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(buffer, zip_source_free);
  ZipPtr zip(zip_open_from_source(buffer, ZIP_TRUNCATE, &zerror));
  if (!zip) return fail(describe(zerror));
  zip_error_fini(&zerror);

  for (const ArchiveEntry& e : entries) {
    // The bytes are not copied; libzip reads them during zip_close, so entries must stay unchanged
    // until then.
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
  // Compression and writing happen here. A failed close leaves the archive open for the deleter to
  // discard; a successful one has freed it, so the pointer must be released or it would be freed
  // twice.
  if (zip_close(zip.get()) != 0) return fail(zip_strerror(zip.get()));
  zip.release();  // closed

  if (zip_source_open(buffer) != 0) return fail("cannot read the packed archive back");
  zip_source_seek(buffer, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(buffer);
  zip_source_seek(buffer, 0, SEEK_SET);
  // A failed tell gives -1, so out is empty and read is 0; the two differ below and the failure is
  // reported.
  std::vector<uint8_t> out(size > 0 ? static_cast<size_t>(size) : 0);
  const zip_int64_t read = out.empty() ? 0 : zip_source_read(buffer, out.data(), out.size());
  zip_source_close(buffer);
  if (read != size) return fail("cannot read the packed archive back");
  return out;
}

}  // namespace module
