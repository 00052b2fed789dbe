// An iconv conversion descriptor, owned, for converting small pieces whole.
#ifndef BRLFORM_SYSTEM_ICONV_POSIX_H_
#define BRLFORM_SYSTEM_ICONV_POSIX_H_

#include <iconv.h>

#include <cstddef>

namespace brlform {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) {
      iconv_close(cd_);
    }
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // False when iconv knows no such conversion.
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of `in` into `out`, from the initial shift state; with
  // `flush` it also ends any shift state and gives out what a converter
  // holds back (1255 and 1258 keep a letter for a combining mark). False
  // when iconv stops early for any reason; `written` counts the bytes out.
  bool Convert(const char* in, size_t in_size, char* out, size_t out_size,
               size_t& written, bool flush = true) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in_ptr = const_cast<char*>(in);
    char* out_ptr = out;
    constexpr size_t kFailed = static_cast<size_t>(-1);
    bool ok = iconv(cd_, &in_ptr, &in_size, &out_ptr, &out_size) != kFailed &&
              in_size == 0 &&
              (!flush ||
               iconv(cd_, nullptr, nullptr, &out_ptr, &out_size) != kFailed);
    written = static_cast<size_t>(out_ptr - out);
    return ok;
  }

 private:
  iconv_t cd_;
};

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_ICONV_POSIX_H_
