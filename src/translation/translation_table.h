// The value of the switch /T: read as liblouis tables: the three German
// grades by number, any other value as a table list.
#ifndef BRLFORM_TRANSLATION_TRANSLATION_TABLE_H_
#define BRLFORM_TRANSLATION_TRANSLATION_TABLE_H_

#include <memory>
#include <string>
#include <string_view>

#include "translation/translator.h"

namespace brlform {

// The table list liblouis gets for `value`: "0" Basisschrift (de-g0.utb),
// "1" Vollschrift (de-g1.ctb), "2" Kurzschrift (de-g2.ctb); any other value
// as it stands ("de-g2-detailed.ctb", "de-g1.ctb,extra.cti", a path).
std::u16string TableList(std::u16string_view value);

// How the settings summary names the translation: "Kurzschrift
// (de-g2.ctb)" for the numbers, else the table list as given.
std::u16string TranslationName(std::u16string_view value);

// The language of the Braille that `value` translates into, as PEF names
// it: "de" when the first table of its list is one of liblouis's German
// tables (a file name that begins with "de-"), else empty.
std::u16string TranslationLanguage(std::u16string_view value);

enum class TableCheck { kLoads, kNoLibrary, kNotLoadable };

// Whether the translation with `value` can run: liblouis is there and
// compiles the table list (an empty value never does). Loads liblouis.
TableCheck CheckTable(std::u16string_view value);

// The messages for a refused /T:, one line each.
std::u16string NoLibraryMessage(std::u16string_view program_file);
std::u16string TableNotLoadableMessage(std::u16string_view value);

// A translator for `value`; nullptr when CheckTable would refuse it.
std::unique_ptr<Translator> OpenTranslator(std::u16string_view value);

}  // namespace brlform

#endif  // BRLFORM_TRANSLATION_TRANSLATION_TABLE_H_
