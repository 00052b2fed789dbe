// liblouis opened at run time and called with text of its own width.
#include "translation/louis_library.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "text/utf16.h"

namespace brlform {
namespace {

// liblouis's public functions as its header declares them; `widechar` is
// 2 or 4 bytes as the library was built, so text goes through as void*.
// (On 64-bit Windows the library's __stdcall is the one calling convention.)
using VersionFn = const char* (*)();
using CharSizeFn = int (*)();
using GetTableFn = const void* (*)(const char*);
using TranslateStringFn = int (*)(const char*, const void*, int*, void*, int*,
                                  unsigned short*, char*, int);
using SetLogLevelFn = void (*)(int);

constexpr int kLogOff = 60000;  // LOU_LOG_OFF

template <typename Fn>
Fn Lookup(const SharedLibrary& library, const char* symbol) {
  return reinterpret_cast<Fn>(library.Function(symbol));
}

}  // namespace

struct LouisLibrary::Functions {
  VersionFn version;
  GetTableFn get_table;
  TranslateStringFn translate_string;
};

LouisLibrary* LouisLibrary::Get() {
  static LouisLibrary* const louis = []() -> LouisLibrary* {
    auto library = std::make_unique<SharedLibrary>("louis", 20);
    if (!library->Loaded()) {
      return nullptr;
    }
    auto functions = std::make_unique<Functions>();
    functions->version = Lookup<VersionFn>(*library, "lou_version");
    functions->get_table = Lookup<GetTableFn>(*library, "lou_getTable");
    functions->translate_string =
        Lookup<TranslateStringFn>(*library, "lou_translateString");
    auto char_size = Lookup<CharSizeFn>(*library, "lou_charSize");
    auto set_log_level = Lookup<SetLogLevelFn>(*library, "lou_setLogLevel");
    if (functions->version == nullptr || functions->get_table == nullptr ||
        functions->translate_string == nullptr || char_size == nullptr ||
        set_log_level == nullptr) {
      return nullptr;
    }
    const int size = char_size();
    if (size != 2 && size != 4) {
      return nullptr;
    }
    set_log_level(kLogOff);
    // Kept to the end of the process, as liblouis keeps its tables.
    return new LouisLibrary(std::move(library), std::move(functions), size);
  }();
  return louis;
}

LouisLibrary::LouisLibrary(std::unique_ptr<SharedLibrary> library,
                           std::unique_ptr<Functions> functions, int char_size)
    : library_(std::move(library)),
      functions_(std::move(functions)),
      char_size_(char_size) {}

bool LouisLibrary::TableLoads(const std::string& tables) const {
  return !tables.empty() && functions_->get_table(tables.c_str()) != nullptr;
}

std::string LouisLibrary::Version() const {
  const char* version = functions_->version();
  return version == nullptr ? std::string() : std::string(version);
}

bool LouisLibrary::CallOnce(const std::string& tables, int in_length, int mode,
                            size_t room, int& taken, int& written) {
  out_.resize(room * static_cast<size_t>(char_size_));
  taken = in_length;
  written = static_cast<int>(room);
  return functions_->translate_string(tables.c_str(), in_.data(), &taken,
                                      out_.data(), &written, nullptr, nullptr,
                                      mode) != 0;
}

bool LouisLibrary::Translate(const std::string& tables,
                             std::u16string_view text, int mode,
                             std::u16string& out) {
  if (text.empty()) {
    return true;
  }
  // The text in the library's width: UTF-16 as it is, or code points.
  size_t length = text.size();
  if (char_size_ == 2) {
    in_.resize(2 * length);
    std::memcpy(in_.data(), text.data(), 2 * length);
  } else {
    in_.resize(4 * length);
    char32_t* points = reinterpret_cast<char32_t*>(in_.data());
    length = 0;
    for (size_t i = 0; i < text.size();) {
      points[length++] = NextCodePoint(text, i);
    }
  }
  if (length > static_cast<size_t>(INT_MAX / 16 - 64)) {
    return false;
  }
  const int in_length = static_cast<int>(length);
  // About twice the input is room enough for Braille; an escape of a
  // character without rule takes up to ten cells. Far more room than needed
  // costs time in every call.
  const size_t most = 16 * length + 64;
  for (size_t room = 2 * length + 16;; room = std::min(2 * room, most)) {
    int taken = 0;
    int written = 0;
    if (!CallOnce(tables, in_length, mode, room, taken, written)) {
      return false;
    }
    if (taken >= in_length) {
      if (char_size_ == 2) {
        out.append(reinterpret_cast<const char16_t*>(out_.data()),
                   static_cast<size_t>(written));
      } else {
        const char32_t* cells = reinterpret_cast<const char32_t*>(out_.data());
        for (int i = 0; i < written; ++i) {
          AppendCodePoint(cells[i], out);
        }
      }
      return true;
    }
    if (room == most) {
      return false;
    }
  }
}

}  // namespace brlform
