// The ZIP container: end record, central directory and local headers, read
// with bounds checked at every step; zlib inflates.
#include "documents/package/zip_archive.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace brlform {

namespace {

// The signatures are compared with values read through Fields, so each is the little-endian 32-bit
// number at the start of its record.
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kEnd64Signature = 0x06064b50;
constexpr std::uint32_t kEnd64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
// Fixed sizes of each record's constant part; names, extras and comments follow behind and are
// measured from the lengths stored in these parts.
constexpr size_t kEndSize = 22;
constexpr size_t kEnd64LocatorSize = 20;
constexpr size_t kEnd64Size = 56;
constexpr size_t kCentralSize = 46;
constexpr size_t kLocalSize = 30;
// The end record's comment length is a 16-bit field, so the end record starts at most this many
// bytes plus its own size before the end of the package.
constexpr size_t kMaxCommentSize = 0xFFFF;
constexpr size_t kPieceSize = 1 << 16;
constexpr std::uint16_t kFlagEncrypted = 1;
constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflated = 8;

// Every malformed, truncated or over-limit package ends here, so callers see one exception type
// for all of them.
[[noreturn]] void Fail(const char* what) {
  throw EZipError(what);
}

// Little-endian fields at a checked position.
class Fields {
 public:
  // Tests `at` against the size before subtracting, so `data.size() - at` cannot wrap: with 10
  // bytes, at 8 and size 4, 4 > 2 fails.
  Fields(std::string_view data, std::uint64_t at, std::uint64_t size) {
    if (at > data.size() || size > data.size() - at) {
      Fail("the package is truncated");
    }
    bytes_ = data.substr(static_cast<size_t>(at), static_cast<size_t>(size));
  }
  // Builds the value from the highest byte down, shifting each in: bytes 34 12 give 0x1234.
  // Callers keep `at + width` within the size given at construction.
  std::uint64_t Get(size_t at, int width) const {
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
      value = (value << 8) |
              static_cast<unsigned char>(bytes_[at + static_cast<size_t>(i)]);
    }
    return value;
  }
  std::uint16_t U16(size_t at) const {
    return static_cast<std::uint16_t>(Get(at, 2));
  }
  std::uint32_t U32(size_t at) const {
    return static_cast<std::uint32_t>(Get(at, 4));
  }
  std::uint64_t U64(size_t at) const { return Get(at, 8); }
  std::string_view bytes() const { return bytes_; }

 private:
  std::string_view bytes_;
};

// The ZIP64 extra field replaces those sizes and offsets that the
// directory entry marks with all ones.
void ReadZip64Extra(std::string_view extra, bool size, bool compressed,
                    bool offset, ZipEntry& entry) {
  size_t at = 0;
  // Walks the extra field's blocks, each a 16-bit id and a 16-bit length followed by that many
  // bytes.
  while (at + 4 <= extra.size()) {
    Fields head(extra, at, 4);
    const std::uint16_t id = head.U16(0);
    const std::uint16_t length = head.U16(2);
    at += 4;
    // `at` has just passed a checked 4-byte head, so the subtraction cannot wrap; a block longer
    // than what is left is refused.
    if (length > extra.size() - at) {
      Fail("a directory entry is broken");
    }
    // The block with id 0x0001 holds only the values marked with all ones, in the order size,
    // compressed size, offset; `next` refuses a block too short for those asked.
    if (id == 0x0001) {
      Fields fields(extra, at, length);
      size_t field = 0;
      auto next = [&](std::uint64_t& value) {
        if (field + 8 > length) {
          Fail("a directory entry is broken");
        }
        value = fields.U64(field);
        field += 8;
      };
      if (size)
        next(entry.size);
      if (compressed)
        next(entry.compressed_size);
      if (offset)
        next(entry.local_offset);
      return;
    }
    at += length;
  }
  // Reached when no block had id 0x0001, though the entry marked a value as living there.
  Fail("a directory entry lacks its ZIP64 sizes");
}

}  // namespace

// Reads the end record, follows it to the ZIP64 end record where its fields are saturated, then
// reads the central directory it points to.
ZipArchive::ZipArchive(DocumentBytes& bytes, ZipLimits limits)
    : bytes_(bytes), limits_(limits) {
  const std::uint64_t total = bytes.size();
  if (total < kEndSize) {
    Fail("no ZIP package");
  }
  // The end record sits behind the directory, followed only by a comment.
  const std::uint64_t tail_size =
      std::min<std::uint64_t>(total, kEndSize + kMaxCommentSize);
  const std::uint64_t tail_start = total - tail_size;
  const std::string tail = ReadAt(tail_start, tail_size);
  const std::string_view data(tail);
  // The last position where a whole end record still fits. The search runs backwards, so the end
  // record nearest the end wins; with a 100-byte package it starts at 78.
  size_t end = data.size() - kEndSize;
  while (Fields(data, end, 4).U32(0) != kEndSignature) {
    if (end == 0) {
      Fail("no ZIP package: the end record is missing");
    }
    --end;
  }
  Fields record(data, end, kEndSize);
  std::uint64_t count = record.U16(10);
  std::uint64_t size = record.U32(12);
  std::uint64_t offset = record.U32(16);
  // All ones in any field means the real value is in the ZIP64 end record.
  if (count == 0xFFFF || size == 0xFFFFFFFF || offset == 0xFFFFFFFF) {
    const std::uint64_t end_at = tail_start + end;
    // The ZIP64 locator must sit directly before the end record.
    if (end_at < kEnd64LocatorSize) {
      Fail("the ZIP64 end record is missing");
    }
    const std::string locator_bytes =
        ReadAt(end_at - kEnd64LocatorSize, kEnd64LocatorSize);
    Fields locator(locator_bytes, 0, kEnd64LocatorSize);
    if (locator.U32(0) != kEnd64LocatorSignature) {
      Fail("the ZIP64 end record is missing");
    }
    // The locator's 64-bit field at offset 8 gives the position of the ZIP64 end record; ReadAt
    // bounds-checks it.
    const std::string record64_bytes = ReadAt(locator.U64(8), kEnd64Size);
    Fields record64(record64_bytes, 0, kEnd64Size);
    if (record64.U32(0) != kEnd64Signature) {
      Fail("the ZIP64 end record is broken");
    }
    // The ZIP64 record's total count, directory size and directory offset replace all three
    // values, not only the saturated ones.
    count = record64.U64(32);
    size = record64.U64(40);
    offset = record64.U64(48);
  }
  // Checked before ReadDirectory reserves space for `count` entries.
  if (count > limits_.max_entries) {
    Fail("the package holds too many entries");
  }
  ReadDirectory(offset, size, count);
}

// Loops because the byte source may return fewer bytes than asked; a return of zero before the
// range is filled counts as truncation.
std::string ZipArchive::ReadAt(std::uint64_t offset, std::uint64_t size) {
  const std::uint64_t total = bytes_.size();
  if (offset > total || size > total - offset) {
    Fail("the package is truncated");
  }
  std::string bytes(static_cast<size_t>(size), '\0');
  size_t filled = 0;
  while (filled < bytes.size()) {
    const size_t got =
        bytes_.ReadAt(offset + filled, bytes.data() + filled,
                      bytes.size() - filled);
    if (got == 0) {
      Fail("the package is truncated");
    }
    filled += got;
  }
  return bytes;
}

void ZipArchive::ReadDirectory(std::uint64_t offset, std::uint64_t size,
                               std::uint64_t count) {
  // Limits the single buffer the whole directory is read into.
  if (size > limits_.max_directory_size) {
    Fail("the package's directory is too large");
  }
  const std::string directory_bytes = ReadAt(offset, size);
  const std::string_view directory(directory_bytes);
  entries_.reserve(static_cast<size_t>(count));
  size_t at = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    // Each entry's fixed part, name and extra are bounds-checked against the directory as they are
    // read.
    Fields head(directory, at, kCentralSize);
    if (head.U32(0) != kCentralSignature) {
      Fail("the directory is broken");
    }
    ZipEntry entry;
    entry.flags = head.U16(8);
    entry.method = head.U16(10);
    entry.crc = head.U32(16);
    entry.compressed_size = head.U32(20);
    entry.size = head.U32(24);
    const size_t name_length = head.U16(28);
    const size_t extra_length = head.U16(30);
    const size_t comment_length = head.U16(32);
    entry.local_offset = head.U32(42);
    at += kCentralSize;
    entry.name = std::string(Fields(directory, at, name_length).bytes());
    at += name_length;
    const std::string_view extra = Fields(directory, at, extra_length).bytes();
    // The comment is skipped without a check of its own; the next entry's Fields or the final test
    // below catches an overrun.
    at += extra_length + comment_length;
    const bool size64 = entry.size == 0xFFFFFFFF;
    const bool compressed64 = entry.compressed_size == 0xFFFFFFFF;
    const bool offset64 = entry.local_offset == 0xFFFFFFFF;
    if (size64 || compressed64 || offset64) {
      ReadZip64Extra(extra, size64, compressed64, offset64, entry);
    }
    entries_.push_back(std::move(entry));
  }
  if (at > directory.size()) {
    Fail("the directory is truncated");
  }
}

// Linear search; with duplicate names the first in directory order is returned.
const ZipEntry* ZipArchive::Find(std::string_view name) const {
  for (const ZipEntry& entry : entries_) {
    if (entry.name == name) {
      return &entry;
    }
  }
  return nullptr;
}

// The data begins after the local header's own name and extra, whose lengths (offsets 26 and 28)
// may differ from the directory's.
std::uint64_t ZipArchive::DataStart(const ZipEntry& entry) {
  const std::string header = ReadAt(entry.local_offset, kLocalSize);
  Fields local(header, 0, kLocalSize);
  if (local.U32(0) != kLocalSignature) {
    Fail("an entry's header is broken");
  }
  const std::uint64_t start =
      entry.local_offset + kLocalSize + local.U16(26) + local.U16(28);
  const std::uint64_t total = bytes_.size();
  // Ensures the whole compressed data lies inside the package before any of it is read.
  if (start > total || entry.compressed_size > total - start) {
    Fail("the package is truncated");
  }
  return start;
}

void ZipArchive::Inflate(
    std::uint64_t start, std::uint64_t size,
    const std::function<void(const char*, size_t)>& hand_on) {
  z_stream stream{};
  // Negative window bits select raw deflate, without a zlib header or trailer, as stored in ZIP
  // entries.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
    throw std::bad_alloc();
  }
  // Frees zlib's state on every exit, including exceptions from Fail or from `hand_on`.
  struct End {
    z_stream* stream;
    ~End() { inflateEnd(stream); }
  } end{&stream};
  std::unique_ptr<char[]> input(new char[kPieceSize]);
  std::unique_ptr<char[]> piece(new char[kPieceSize]);
  std::uint64_t fed = 0;
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    // Refills input only once zlib has used all of the last piece, never reading past `size`.
    if (stream.avail_in == 0 && fed < size) {
      const size_t count =
          static_cast<size_t>(std::min<std::uint64_t>(size - fed, kPieceSize));
      if (bytes_.ReadAt(start + fed, input.get(), count) != count) {
        Fail("the package is truncated");
      }
      stream.next_in = reinterpret_cast<Bytef*>(input.get());
      stream.avail_in = static_cast<uInt>(count);
      fed += count;
    }
    stream.next_out = reinterpret_cast<Bytef*>(piece.get());
    stream.avail_out = static_cast<uInt>(kPieceSize);
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) {
      Fail(status == Z_MEM_ERROR ? "out of memory"
                                 : "an entry's data is broken");
    }
    const size_t count = kPieceSize - stream.avail_out;
    // No output while all input is used and the stream has not ended means the deflate data stops
    // early; without this the loop would spin forever.
    if (count == 0 && status == Z_OK && stream.avail_in == 0 && fed == size) {
      Fail("an entry's data is truncated");
    }
    if (count > 0) {
      hand_on(piece.get(), count);
    }
  }
}

void ZipArchive::ReadPieces(const ZipEntry& entry,
                            const std::function<void(std::string_view)>& take,
                            EntryUse use) {
  if (entry.flags & kFlagEncrypted) {
    Fail("the entry is encrypted");
  }
  const bool kept = use == EntryUse::kKept;
  // Kept entries count against both the per-entry limit and what is left of the total budget; min
  // keeps the subtraction from wrapping. With a total limit of 100 and 70 already read, an entry
  // of size 40 is refused.
  if (kept ? entry.size > limits_.max_entry_size ||
                 entry.size > limits_.max_total_size -
                                  std::min(total_read_, limits_.max_total_size)
           : entry.size > limits_.max_streamed_size) {
    Fail("the entry is too large");
  }
  const std::uint64_t start = DataStart(entry);
  // What the directory states is what may come out: a deflate stream that
  // yields more is refused as soon as it does.
  const std::uint64_t allowed = entry.size;
  std::uint64_t produced = 0;
  uLong crc = crc32(0, nullptr, 0);
  // Every output byte passes here: it enforces the stated size, updates the kept total and the
  // CRC, then passes the bytes on to `take`.
  auto hand_on = [&](const char* bytes, size_t count) {
    produced += count;
    if (produced > allowed) {
      Fail("the entry inflates beyond its size");
    }
    if (kept) {
      total_read_ += count;
    }
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes),
                static_cast<uInt>(count));
    take(std::string_view(bytes, count));
  };
  if (entry.method == kMethodStored) {
    std::unique_ptr<char[]> piece(new char[kPieceSize]);
    // Stored data is copied as it is, in 64 KiB pieces; a compressed size that differs from the
    // stated size is caught by `hand_on` or the final check.
    for (std::uint64_t at = 0; at < entry.compressed_size; at += kPieceSize) {
      const size_t count = static_cast<size_t>(
          std::min<std::uint64_t>(kPieceSize, entry.compressed_size - at));
      if (bytes_.ReadAt(start + at, piece.get(), count) != count) {
        Fail("the package is truncated");
      }
      hand_on(piece.get(), count);
    }
  } else if (entry.method == kMethodDeflated) {
    Inflate(start, entry.compressed_size, hand_on);
  } else {
    Fail("the entry is compressed in a way not read");
  }
  // Too little output or a CRC mismatch is only found once all data is through, after `take` has
  // already seen it.
  if (produced != allowed || crc != entry.crc) {
    Fail("an entry's data is broken");
  }
}

std::string ZipArchive::Read(const ZipEntry& entry) {
  std::string content;
  // The reservation is capped at 16 MiB, so a large stated size does not allocate before the data
  // proves it.
  content.reserve(static_cast<size_t>(
      std::min<std::uint64_t>(entry.size, std::uint64_t{1} << 24)));
  ReadPieces(entry, [&](std::string_view piece) { content.append(piece); });
  return content;
}

}  // namespace brlform
