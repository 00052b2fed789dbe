// Conversion between the program's UTF-16 text and the byte strings of the
// system: process arguments and file names on POSIX. Windows takes UTF-16
// itself; there these byte strings only carry names inside messages.
#ifndef BRLFORM_SYSTEM_NATIVE_STRING_H_
#define BRLFORM_SYSTEM_NATIVE_STRING_H_

#include <string>
#include <string_view>

#include "text/escaped_utf8.h"

namespace brlform {

// Decodes a system string (UTF-8). A byte that is not part of a valid UTF-8
// sequence becomes the lone surrogate U+DC80 + byte, so that NativeString
// gives the same bytes back and every file name stays reachable.
std::u16string FromNativeString(std::string_view bytes);

// Encodes text as a system string (UTF-8); the escaped bytes of
// FromNativeString come back as they were, other lone surrogates become "?".
// On Windows every lone surrogate is written as the three bytes of its code
// point instead, and FromNativeString reads them back, so that every name
// survives the trip.
std::string NativeString(std::u16string_view text);

// How the system's strings carry lone surrogates: the platform's part of
// the two above.
LoneSurrogates NativeLoneSurrogates();

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_NATIVE_STRING_H_
