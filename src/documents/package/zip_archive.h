// The entries of a ZIP package (a DOCX or ODT document), read in pieces
// from the package's bytes: the directory at the end, then one entry at a
// time, inflated as it is taken; stored and deflated entries, ZIP64 sizes,
// with hard limits so that a small package cannot inflate without end.
#ifndef BRLFORM_DOCUMENTS_PACKAGE_ZIP_ARCHIVE_H_
#define BRLFORM_DOCUMENTS_PACKAGE_ZIP_ARCHIVE_H_

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "documents/package/document_bytes.h"

namespace brlform {

// A package that is broken, truncated, encrypted, of a kind not read, or
// beyond one of the limits.
class EZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ZipLimits {
  std::uint64_t max_entries = 20000;
#if defined(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
  // The fuzz targets' build: a few kilobytes of input may state or inflate
  // to hundreds of megabytes, and every run would fill memory instead of
  // parsing; a megabyte reaches every path the larger sizes do.
  std::uint64_t max_directory_size = std::uint64_t{1} << 20;
  std::uint64_t max_entry_size = std::uint64_t{1} << 20;
  std::uint64_t max_total_size = std::uint64_t{4} << 20;
  std::uint64_t max_streamed_size = std::uint64_t{4} << 20;
#else
  // The central directory: a few kilobytes in a document's package.
  std::uint64_t max_directory_size = std::uint64_t{16} << 20;
  // Inflated bytes of one entry whose content is kept (styles, numbering,
  // notes), and of all of them read from the package: the XML of a
  // document of several thousand pages takes a tenth of that.
  std::uint64_t max_entry_size = std::uint64_t{256} << 20;
  std::uint64_t max_total_size = std::uint64_t{512} << 20;
  // Inflated bytes of an entry taken in pieces and never kept (the body of
  // a document), each time it is read. Its size costs time, not memory.
  std::uint64_t max_streamed_size = std::uint64_t{1} << 30;
#endif
};

struct ZipEntry {
  std::string name;  // as stored: '/' between folders
  std::uint64_t compressed_size = 0;
  std::uint64_t size = 0;  // inflated, as the directory states it
  std::uint64_t local_offset = 0;
  std::uint32_t crc = 0;
  std::uint16_t method = 0;  // 0 stored, 8 deflated
  std::uint16_t flags = 0;
};

// How an entry's content is used, for the limits on its size.
enum class EntryUse { kKept, kStreamed };

// REQUIRES: the bytes outlive the archive.
class ZipArchive {
 public:
  // Reads the central directory. Throws EZipError when `bytes` are no ZIP
  // package or a broken one, or hold more entries than the limit; what
  // `bytes` throw when they cannot be read.
  explicit ZipArchive(DocumentBytes& bytes, ZipLimits limits = {});

  const std::vector<ZipEntry>& entries() const { return entries_; }
  // The entry named `name` (exact, case kept), or nullptr.
  const ZipEntry* Find(std::string_view name) const;

  // Hands the inflated content of `entry` to `take` in pieces of at most
  // 64 KiB, without holding it whole: reads and inflates a piece at a time.
  // Throws EZipError when the entry is encrypted, of another method, broken,
  // fails its checksum, or inflates beyond its stated size or the limit of
  // its `use`; the pieces handed on by then stay handed on.
  void ReadPieces(const ZipEntry& entry,
                  const std::function<void(std::string_view)>& take,
                  EntryUse use = EntryUse::kKept);
  // The whole inflated content of `entry`. Throws as ReadPieces.
  std::string Read(const ZipEntry& entry);

  const ZipLimits& limits() const { return limits_; }

 private:
  void ReadDirectory(std::uint64_t offset, std::uint64_t size,
                     std::uint64_t count);
  // `size` bytes from `offset`, all of them or EZipError.
  std::string ReadAt(std::uint64_t offset, std::uint64_t size);
  std::uint64_t DataStart(const ZipEntry& entry);
  void Inflate(std::uint64_t start, std::uint64_t size,
               const std::function<void(const char*, size_t)>& hand_on);

  DocumentBytes& bytes_;
  ZipLimits limits_;
  std::vector<ZipEntry> entries_;
  std::uint64_t total_read_ = 0;
};

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_PACKAGE_ZIP_ARCHIVE_H_
