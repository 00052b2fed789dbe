// Builds the code-page tables with iconv: every byte, and for double-byte code
// pages every pair, is converted once.
#include <iconv.h>

#include <string>

#include "system/legacy_code_page.h"

namespace brlform {

namespace {

// The iconv name of a Windows code page number.
std::string IconvName(int number) {
  switch (number) {
    case 10000:
      return "MACINTOSH";
    case 10001:  // Mac Japanese is Shift-JIS with a few additions.
      return "CP932";
    case 10007:
      return "MAC-CYRILLIC";
    case 10029:
      return "MAC-CENTRALEUROPE";
    case 1361:
      return "JOHAB";
    case 20866:
      return "KOI8-R";
    case 21866:
      return "KOI8-U";
    default:
      break;
  }
  if (number >= 28591 && number <= 28606) {
    return "ISO-8859-" + std::to_string(number - 28590);
  }
  return "CP" + std::to_string(number);
}

// Owns an iconv descriptor.
class Converter {
 public:
  explicit Converter(const std::string& from)
      : cd_(iconv_open("UTF-16LE", from.c_str())) {}
  ~Converter() {
    if (ok()) {
      iconv_close(cd_);
    }
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts `length` bytes into one UTF-16 code unit; false unless they
  // make exactly one BMP character.
  bool ConvertOne(const unsigned char* bytes, std::size_t length,
                  char16_t& unit) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes));
    std::size_t in_left = length;
    unsigned char out_bytes[8];
    char* out = reinterpret_cast<char*>(out_bytes);
    std::size_t out_left = sizeof out_bytes;
    constexpr std::size_t kFailed = static_cast<std::size_t>(-1);
    if (iconv(cd_, &in, &in_left, &out, &out_left) == kFailed ||
        // Flush: 1255 and 1258 hold a letter back for a combining mark.
        iconv(cd_, nullptr, nullptr, &out, &out_left) == kFailed) {
      return false;
    }
    if (in_left != 0 || sizeof out_bytes - out_left != 2) {
      return false;
    }
    unit = static_cast<char16_t>(out_bytes[0] | (out_bytes[1] << 8));
    return true;
  }

 private:
  iconv_t cd_;
};

}  // namespace

bool LegacyCodePage::Build() {
  Converter converter(IconvName(number_));
  if (!converter.ok()) {
    return false;
  }
  int lead_count = 0;
  for (int byte = 0; byte < 256; ++byte) {
    const unsigned char in = static_cast<unsigned char>(byte);
    char16_t unit = 0;
    if (lead_[byte]) {
      single_[byte] = kReplacement;
      ++lead_count;
    } else if (converter.ConvertOne(&in, 1, unit)) {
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
      if (converter.ConvertOne(in, 2, unit)) {
        pairs_[std::size_t{lead_index_[lead]} * 256 + trail] = unit;
      }
    }
  }
  return true;
}

}  // namespace brlform
