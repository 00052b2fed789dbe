/*
 * Checks ZipArchive, which lists a package's entries when constructed and finds an entry by exact
 * name. It inflates an entry either whole with Read or as a series of pieces handed to a callback
 * with ReadPieces. Packages come from BuildZip, whose ZipItem sets for each entry whether it is
 * deflated, whether it uses a data descriptor, whether it is flagged encrypted, and what size and
 * checksum it states. Damaged input is expected to throw EZipError, and ZipLimits bound the entry
 * count, each entry's size, the total inflated and the size of entries that are only streamed.
 */
#include "documents/package/zip_archive.h"

#include <gtest/gtest.h>

#include <string>

#include "oracle/package_builder.h"

namespace brlform {
namespace {

using testing::BuildZip;
using testing::ZipItem;

// Concatenates text `times` times; 0 gives an empty string.
std::string Repeat(std::string_view text, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i)
    out += text;
  return out;
}

TEST(ZipArchive, ReadsEveryWayAnEntryIsStored) {
  // Large enough to be inflated in several pieces.
  const std::string large = Repeat("<w:t>Absatz</w:t>", 20000);
  // large is 17 bytes repeated 20000 times, 340000 bytes in all, so even a stored entry is
  // expected to arrive in more than one piece.
  struct Case {
    const char* name;
    bool deflate;
    bool descriptor;
    bool zip64;
  } cases[] = {
      {"stored", false, false, false},
      {"deflated", true, false, false},
      {"deflated with descriptor", true, true, false},
      {"stored with descriptor", false, true, false},
      {"ZIP64", true, false, true},
      {"ZIP64 with descriptor", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ZipItem fields used here: name, content, whether the entry is deflated, and whether a data
    // descriptor follows it.
    ZipItem first{"mimetype", "abc", c.deflate, c.descriptor};
    ZipItem second{"word/document.xml", large, c.deflate, c.descriptor};
    // The second argument makes BuildZip write the package with ZIP64 records.
    const std::string zip = BuildZip({first, second}, c.zip64);
    MemoryBytes zip_bytes(zip);
    ZipArchive archive(zip_bytes);
    ASSERT_EQ(archive.entries().size(), 2u);
    EXPECT_EQ(archive.entries()[0].name, "mimetype");
    const ZipEntry* entry = archive.Find("word/document.xml");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(archive.Read(*entry), large);
    size_t pieces = 0;
    std::string joined;
    archive.ReadPieces(*entry, [&](std::string_view piece) {
      ++pieces;
      joined += piece;
    });
    EXPECT_EQ(joined, large);
    EXPECT_GT(pieces, 1u);
    EXPECT_EQ(archive.Find("Word/Document.xml"), nullptr);  // names are exact
  }
}

TEST(ZipArchive, TruncatedPackagesThrowAtEveryLength) {
  // a.xml is 2500 bytes and deflated by default; b.xml is stored.
  const std::string zip =
      BuildZip({{"a.xml", Repeat("text ", 500)}, {"b.xml", "<b/>", false}});
  // Every strict prefix of the package must throw, whether the failure comes from the constructor
  // or from a later Read; both sit inside the EXPECT_THROW block.
  for (size_t length = 0; length < zip.size(); ++length) {
    SCOPED_TRACE(length);
    const std::string_view cut(zip.data(), length);
    EXPECT_THROW(
        {
          MemoryBytes cut_bytes(cut);
          ZipArchive archive(cut_bytes);
          for (const ZipEntry& entry : archive.entries())
            archive.Read(entry);
        },
        EZipError);
  }
}

TEST(ZipArchive, BrokenEntriesAreRefused) {
  const std::string content = Repeat("0123456789", 1000);
  // After name, content, deflate and descriptor, the fields are an encryption flag, a stated size
  // and a stated checksum, as the case names show. content is 10000 bytes, so the stated sizes
  // 100, 20000 and 10 are all wrong.
  struct Case {
    const char* name;
    ZipItem item;
  } cases[] = {
      {"encrypted", {"a", content, true, false, 1}},
      {"checksum wrong", {"a", content, true, false, 0, {}, 12345u}},
      {"states fewer bytes than it inflates to",
       {"a", content, true, false, 0, 100u}},
      {"states more bytes than it inflates to",
       {"a", content, true, false, 0, 20000u}},
      {"stored, states another size", {"a", content, false, false, 0, 10u}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string zip = BuildZip({c.item});
    MemoryBytes zip_bytes(zip);
    // Construction sits outside EXPECT_THROW: these packages must list without error and fail only
    // when the entry is read.
    ZipArchive archive(zip_bytes);
    EXPECT_THROW(archive.Read(archive.entries()[0]), EZipError);
  }
}

TEST(ZipArchive, CompressedDataCutInsideTheStreamIsRefused) {
  std::string data = testing::Deflate(Repeat("abcdefghij", 5000));
  std::string zip = BuildZip({{"a", Repeat("abcdefghij", 5000)}});
  // The same package, its deflate stream's last bytes turned to zero.
  const size_t data_end = 30 + 1 + data.size();
  // 30 is the fixed size of a ZIP local header and 1 the length of the name a, so data_end is one
  // past the deflate stream. This holds only while BuildZip writes no extra field and deflates
  // exactly as testing::Deflate does.
  for (size_t i = data_end - 4; i < data_end; ++i)
    zip[i] = 0;
  MemoryBytes zip_bytes(zip);
  ZipArchive archive(zip_bytes);
  EXPECT_THROW(archive.Read(archive.entries()[0]), EZipError);
}

TEST(ZipArchive, LimitsBoundWhatIsInflated) {
  // 64 MiB of zeros deflate to about 64 KiB: a small bomb.
  const std::string zeros(64u << 20, '\0');
  // Each entry holds 64 MiB, 67108864 bytes.
  const std::string bomb = BuildZip({{"a", zeros}, {"b", zeros}});
  ZipLimits limits;
  // Both entries state 64 MiB, well over this 1 MiB limit.
  limits.max_entry_size = 1u << 20;
  {
    MemoryBytes bomb_bytes(bomb);
    ZipArchive archive(bomb_bytes, limits);
    size_t handed_on = 0;
    EXPECT_THROW(
        archive.ReadPieces(archive.entries()[0],
                           [&](std::string_view p) { handed_on += p.size(); }),
        EZipError);
    EXPECT_EQ(handed_on, 0u);  // refused by its stated size before inflating
  }
  {
    // Lying about its size: stopped as soon as it inflates beyond it.
    const std::string liar =
        BuildZip({{"a", zeros, true, false, 0, std::uint64_t{1000}}});
    MemoryBytes liar_bytes(liar);
    ZipArchive archive(liar_bytes, limits);
    size_t handed_on = 0;
    EXPECT_THROW(
        archive.ReadPieces(archive.entries()[0],
                           [&](std::string_view p) { handed_on += p.size(); }),
        EZipError);
    // At most the 1000 stated bytes may be handed on before the overrun is found.
    EXPECT_LE(handed_on, 1000u);
  }
  {
    ZipLimits total;
    // The first entry fits under this limit. The second would bring the total to 128 MiB, so the
    // total counts every read on one archive.
    total.max_total_size = (64u << 20) + 10;
    MemoryBytes bomb_bytes(bomb);
    ZipArchive archive(bomb_bytes, total);
    EXPECT_EQ(archive.Read(archive.entries()[0]).size(), zeros.size());
    EXPECT_THROW(archive.Read(archive.entries()[1]), EZipError);
  }
  {
    // An entry taken in pieces and never kept has a limit of its own.
    ZipLimits streamed;
    streamed.max_entry_size = 1u << 20;
    streamed.max_streamed_size = (64u << 20) + 10;
    MemoryBytes bomb_bytes(bomb);
    ZipArchive archive(bomb_bytes, streamed);
    size_t handed_on = 0;
    // kStreamed is held to max_streamed_size instead of max_entry_size, so 64 MiB passes. Read of
    // the second entry still uses the 1 MiB entry limit and fails.
    archive.ReadPieces(
        archive.entries()[0],
        [&](std::string_view p) { handed_on += p.size(); }, EntryUse::kStreamed);
    EXPECT_EQ(handed_on, zeros.size());
    EXPECT_THROW(archive.Read(archive.entries()[1]), EZipError);
    // The same bytes, with the streamed limit lowered to 1 MiB, now refuse the streamed read.
    streamed.max_streamed_size = 1u << 20;
    ZipArchive small(bomb_bytes, streamed);
    EXPECT_THROW(small.ReadPieces(
                     small.entries()[0], [](std::string_view) {},
                     EntryUse::kStreamed),
                 EZipError);
  }
  {
    ZipLimits few;
    // Two entries against a limit of one are refused while listing, in the constructor.
    few.max_entries = 1;
    MemoryBytes bomb_bytes(bomb);
    EXPECT_THROW(ZipArchive(bomb_bytes, few), EZipError);
  }
}

TEST(ZipArchive, NoPackageAtAll) {
  // Empty input, a bare local header signature followed by text, and text with no signature at
  // all.
  for (std::string_view data :
       {std::string_view(""), std::string_view("PK\3\4 and nothing else"),
        std::string_view("plain text that is long enough to be searched")}) {
    MemoryBytes bytes(data);
    EXPECT_THROW(ZipArchive archive(bytes), EZipError);
  }
}

}  // namespace
}  // namespace brlform
