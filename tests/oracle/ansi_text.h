// ANSI bytes and text the short way, for tests: through the program's own
// decode table and encoder.
#ifndef BRLFORM_ORACLE_ANSI_TEXT_H_
#define BRLFORM_ORACLE_ANSI_TEXT_H_

#include <string>
#include <string_view>

namespace brlform {

// Appends the characters of the ANSI bytes `ansi` to `out`.
void AppendAnsiDecoded(std::string_view ansi, std::u16string& out);

// The ANSI byte written for `unit` alone (see EncodeAnsi).
// REQUIRES: `unit` is no surrogate.
char AnsiByte(char16_t unit);

// Appends `text` in the ANSI code page to `out`, as EncodeAnsi writes it.
void AppendAnsi(std::u16string_view text, std::string& out);

}  // namespace brlform

#endif  // BRLFORM_ORACLE_ANSI_TEXT_H_
