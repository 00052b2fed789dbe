// The portable part of the code-page decoder: the cache of built code pages
// and the look-up of byte pairs.
#include "system/legacy_code_page.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>

namespace brlform {

namespace {

struct LeadBytes {
  int code_page;
  unsigned char first;
  unsigned char last;
};

// The lead-byte ranges of the double-byte code pages. Mac Japanese (10001) is
// decoded as Shift-JIS.
constexpr LeadBytes kLeadBytes[] = {
    {932, 0x81, 0x9F},   {932, 0xE0, 0xFC},  {10001, 0x81, 0x9F},
    {10001, 0xE0, 0xFC}, {936, 0x81, 0xFE},  {949, 0x81, 0xFE},
    {950, 0x81, 0xFE},   {1361, 0x84, 0xD3}, {1361, 0xD8, 0xDE},
    {1361, 0xE0, 0xF9},
};

// The code pages that may be asked of the system. Other numbers are refused
// at once, so that a document full of made-up numbers costs no system calls
// and the cache stays small.
bool IsKnownCodePage(int number) {
  constexpr int kOthers[] = {437,  737,   775,   850, 852, 855, 857, 860,
                             861,  862,   863,   864, 865, 866, 869, 874,
                             1361, 20866, 21866, 932, 936, 949, 950};
  if ((number >= 1250 && number <= 1258) ||
      (number >= 10000 && number <= 10029) ||
      (number >= 28591 && number <= 28606)) {
    return true;
  }
  return std::find(std::begin(kOthers), std::end(kOthers), number) !=
         std::end(kOthers);
}

}  // namespace

LegacyCodePage::LegacyCodePage(int number) : number_(number) {
  int lead_count = 0;
  for (const LeadBytes& range : kLeadBytes) {
    if (range.code_page != number) {
      continue;
    }
    for (int byte = range.first; byte <= range.last; ++byte) {
      lead_[byte] = true;
      lead_index_[byte] = static_cast<std::uint8_t>(lead_count++);
    }
  }
}

const LegacyCodePage* LegacyCodePage::Get(int number) {
  // Code pages that cannot be built are remembered as nullptr, so that the
  // system is asked only once per number.
  if (!IsKnownCodePage(number)) {
    return nullptr;
  }
  static std::mutex mutex;
  static std::vector<std::pair<int, std::unique_ptr<LegacyCodePage>>> cache;
  std::lock_guard<std::mutex> lock(mutex);
  for (const auto& [cached_number, page] : cache) {
    if (cached_number == number) {
      return page.get();
    }
  }
  std::unique_ptr<LegacyCodePage> page(new LegacyCodePage(number));
  if (!page->Build()) {
    page.reset();
  }
  cache.emplace_back(number, std::move(page));
  return cache.back().second.get();
}

char16_t LegacyCodePage::DecodePair(unsigned char lead,
                                    unsigned char trail) const {
  const std::size_t index = std::size_t{lead_index_[lead]} * 256 + trail;
  return index < pairs_.size() ? pairs_[index] : kReplacement;
}

void LegacyCodePage::FillTables(
    const std::function<bool(const unsigned char*, std::size_t, char16_t&)>&
        convert_one) {
  int lead_count = 0;
  for (int byte = 0; byte < 256; ++byte) {
    const unsigned char in = static_cast<unsigned char>(byte);
    char16_t unit = 0;
    if (lead_[byte]) {
      single_[byte] = kReplacement;
      ++lead_count;
    } else if (convert_one(&in, 1, unit)) {
      single_[byte] = unit;
    } else {
      single_[byte] = static_cast<char16_t>(byte);
    }
  }
  pairs_.assign(static_cast<std::size_t>(lead_count) * 256, kReplacement);
  for (int lead = 0; lead < 256; ++lead) {
    for (int trail = 0; lead_[lead] && trail < 256; ++trail) {
      const unsigned char in[2] = {static_cast<unsigned char>(lead),
                                   static_cast<unsigned char>(trail)};
      char16_t unit = 0;
      if (convert_one(in, 2, unit)) {
        pairs_[std::size_t{lead_index_[lead]} * 256 + trail] = unit;
      }
    }
  }
}

}  // namespace brlform
