// What each platform supplies to the ANSI code page (code_page.cc): the
// system's answer for one byte or one code unit. Each is asked once and
// kept in tables. Private to the system's files.
#ifndef BRLFORM_SYSTEM_CODE_PAGE_PLATFORM_H_
#define BRLFORM_SYSTEM_CODE_PAGE_PLATFORM_H_

namespace brlform {

// The character of the ANSI byte `byte`. A byte the code page leaves
// undefined, or a lead byte alone, stands for the character of its own
// number.
char16_t DecodeAnsiByte(unsigned char byte);

// The byte written for `unit`, a character that no ANSI byte decodes to: a
// similar character's byte where the system knows one, else "?". A
// character that would take two bytes gets "?" too. REQUIRES: `unit` is
// no surrogate.
char BestAnsiByte(char16_t unit);

// True when the ANSI code page is Windows-1252, which holds ASCII and
// U+00A0 to U+00FF at their own numbers, so that runs of them are copied
// as they are.
bool AnsiIsWindows1252();

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_CODE_PAGE_PLATFORM_H_
