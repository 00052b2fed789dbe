// The portable part of the code-page decoder: the cache of built code pages
// and the look-up of byte pairs.
#include "system/legacy_code_page.h"

#include <memory>
#include <mutex>

namespace brlform {

const LegacyCodePage* LegacyCodePage::Get(int number) {
  // Code pages that cannot be built are remembered as nullptr, so that the
  // system is asked only once per number.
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

}  // namespace brlform
