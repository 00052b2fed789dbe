// The /T: value as liblouis tables, and the messages when they fail.
#include "translation/translation_table.h"

#include "console/message_text.h"
#include "system/shared_library.h"
#include "translation/louis_library.h"

namespace brlform {
namespace {

// A numbered /T: value, its German name for the settings summary, and the liblouis table it stands
// for.
struct Grade {
  std::u16string_view value;
  std::u16string_view name;
  std::u16string_view tables;
};

constexpr Grade kGrades[] = {
    {u"0", u"Basisschrift", u"de-g0.utb"},
    {u"1", u"Vollschrift", u"de-g1.ctb"},
    {u"2", u"Kurzschrift", u"de-g2.ctb"},
};

// Only an exact match counts, so " 2" or "02" is not a grade and is used as a table list.
const Grade* FindGrade(std::u16string_view value) {
  for (const Grade& grade : kGrades) {
    if (grade.value == value) {
      return &grade;
    }
  }
  return nullptr;
}

}  // namespace

std::u16string TableList(std::u16string_view value) {
  const Grade* grade = FindGrade(value);
  // A value that is not a grade, the empty one included, goes on unchanged as the table list.
  return std::u16string(grade != nullptr ? grade->tables : value);
}

std::u16string TranslationName(std::u16string_view value) {
  const Grade* grade = FindGrade(value);
  if (grade == nullptr) {
    return std::u16string(value);
  }
  return std::u16string(grade->name) + u" (" + std::u16string(grade->tables) +
         u")";
}

TableCheck CheckTable(std::u16string_view value) {
  // This is checked before liblouis is loaded, so an empty value gives kNotLoadable even where the
  // library is missing.
  if (value.empty()) {
    return TableCheck::kNotLoadable;
  }
  const LouisLibrary* louis = LouisLibrary::Get();
  if (louis == nullptr) {
    return TableCheck::kNoLibrary;
  }
  // When this succeeds, liblouis keeps the compiled tables, so a translator opened later with the
  // same list reuses them.
  return louis->TableLoads(LibraryString(TableList(value)))
             ? TableCheck::kLoads
             : TableCheck::kNotLoadable;
}

std::u16string NoLibraryMessage(std::u16string_view program_file) {
  const std::u16string start =
      u"Für die Übertragung (/T:) wird liblouis benötigt; ";
  // With system packages, the advice names the distribution packages; otherwise it names the
  // program's folder.
  if (SharedLibrarySource() == LibrarySource::kSystemPackages) {
    return start +
           u"bitte die Pakete liblouis20 und liblouis-data "
           u"installieren!";
  }
  return start +
         u"bitte liblouis.dll und ihre Tafeln (share\\liblouis\\tables) in "
         u"den Ordner von " +
         PrintableName(program_file) + u" legen!";
}

std::u16string TableNotLoadableMessage(std::u16string_view value) {
  return u"Die Übertragungstafel " + Quoted(value) +
         u" kann nicht geladen werden!";
}

std::unique_ptr<Translator> OpenTranslator(std::u16string_view value) {
  if (CheckTable(value) != TableCheck::kLoads) {
    return nullptr;
  }
  // CheckTable gave kLoads only after Get returned a library, and Get returns the same pointer on
  // every call, so the dereference here has a library behind it.
  return std::make_unique<Translator>(*LouisLibrary::Get(),
                                      LibraryString(TableList(value)));
}

std::u16string TranslationLanguage(std::u16string_view value) {
  const std::u16string list = TableList(value);
  std::u16string_view first = list;
  // Without a comma, find gives npos and substr keeps the whole list. For example,
  // "tables/de-g2.ctb,extra.cti" gives "tables/de-g2.ctb", then "de-g2.ctb", then "de".
  first = first.substr(0, first.find(u','));
  const size_t name = first.find_last_of(u"/\\");
  if (name != std::u16string_view::npos) {
    first.remove_prefix(name + 1);
  }
  return first.starts_with(u"de-") ? u"de" : u"";
}

}  // namespace brlform
