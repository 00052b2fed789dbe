// Upper-casing of single characters, the same whatever the user's
// environment.
#ifndef BRLFORM_SYSTEM_CHAR_CASE_H_
#define BRLFORM_SYSTEM_CHAR_CASE_H_

namespace brlform {

// The simple Unicode upper-case form of one UTF-16 code unit (a -> A,
// ä -> Ä, ǆ -> Ǆ); characters without one, ß and surrogates among them, come
// back unchanged. One code unit always gives one code unit.
char16_t UpperCaseChar(char16_t unit);

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_CHAR_CASE_H_
