// The command-line tokenizer.
#include "cmdline/param_class.h"

#include "text/trimming.h"
#include "system/char_case.h"
#include "system/process.h"

namespace brlform {
namespace {

// Keys are compared upper-cased, so "/b:" counts like "/B:". A switch character after other text
// opens a switch only when one of these letters and ":" follow it, or "?" does.
bool IsSwitchLetter(char16_t c) {
  switch (UpperCaseChar(c)) {
    case u'B':
    case u'S':
    case u'F':
    case u'N':
    case u'T':  // the Braille translation
    case u'C':  // the Braille code
      return true;
    default:
      return false;
  }
}

// A switch character after other text: only "/?" and "/B:" and the like.
bool StartsSwitchInsideText(std::u16string_view argument, size_t pos) {
  // `pos` is the switch character itself, so `rest` starts after it. In "a.txt/B:30" at 5, `rest`
  // is "B:30", which is true; in "texte/a.txt" at 5, `rest` is "a.txt", which is false.
  std::u16string_view rest = argument.substr(pos + 1);
  return (!rest.empty() && rest[0] == u'?') ||
         (rest.size() >= 2 && IsSwitchLetter(rest[0]) && rest[1] == u':');
}

// "/T:" (either case) opens a table list, which may be a path that holds the
// switch character itself: only a further switch ends its value.
bool OpensTableValue(std::u16string_view argument, size_t pos) {
  std::u16string_view rest = argument.substr(pos + 1);
  return rest.size() >= 2 && UpperCaseChar(rest[0]) == u'T' && rest[1] == u':';
}

}  // namespace

// Characters above 255 are dropped here, just as Contains never reports them.
TCharSet::TCharSet(std::u16string_view members) {
  for (char16_t c : members) {
    if (c < 256) {
      bits_.set(c);
    }
  }
}

std::u16string CommandLineText(std::u16string_view text) {
  if (!text.empty()) {
    return std::u16string(text);
  }
  // The arguments are joined with "|" so that SplitParams can cut them apart again; trimmed-empty
  // arguments leave no empty field.
  std::u16string joined;
  for (const std::u16string& argument : ProcessArguments()) {
    std::u16string_view trimmed = Trim(argument);
    if (trimmed.empty()) {
      continue;
    }
    if (!joined.empty()) {
      joined += u'|';
    }
    joined += trimmed;
  }
  return joined;
}

std::vector<std::u16string> SplitParams(std::u16string_view text) {
  std::u16string source =
      text.empty() ? CommandLineText(u"") : std::u16string(text);
  std::vector<std::u16string> fields;
  size_t pos = 0;
  // `<=` lets the field after the last "|" be taken. `bar > pos` drops the empty fields of a
  // leading, trailing or doubled bar, so "a||b" gives "a" and "b".
  while (pos <= source.size()) {
    size_t bar = source.find(u'|', pos);
    if (bar == std::u16string::npos) {
      bar = source.size();
    }
    if (bar > pos) {
      fields.push_back(source.substr(pos, bar - pos));
    }
    pos = bar + 1;
  }
  return fields;
}

TParamClass::TParamClass(const std::vector<std::u16string>& parameters,
                         const TCharSet& parameterzeichen,
                         bool parameter_in_gbs, SwitchRule rule)
    : rule_(rule) {
  Parse(parameters.empty() ? SplitParams(u"") : parameters, parameterzeichen,
        parameter_in_gbs);
}

TParamClass::~TParamClass() {
  Clear();
}

std::u16string TParamClass::GetDateien(int index) const {
  // Counting starts at 1, so index 0 gives the empty string like any index outside the range.
  return index >= 1 && index <= DateienCount() ? FDateien[index - 1] : u"";
}

std::u16string TParamClass::GetParameter(int index) const {
  return index >= 1 && index <= ParameterCount() ? FParameter[index - 1] : u"";
}

void TParamClass::Clear() {
  FDateien.clear();
  FParameter.clear();
}

void TParamClass::Parse(const std::vector<std::u16string>& parameters,
                        const TCharSet& parameterzeichen,
                        bool parameter_in_gbs) {
  Clear();
  // Characters pile up in `token`. A switch character that opens a parameter first flushes the
  // text before it with its old kind, then starts a parameter token that includes that character.
  // Text before the first switch is therefore a file argument.
  for (const std::u16string& argument : parameters) {
    std::u16string token;
    bool is_parameter = false;
    // This is reset for each argument, so a /T: value never runs into the next argument.
    bool in_table_value = false;
    for (size_t pos = 0; pos < argument.size(); ++pos) {
      if (parameterzeichen.Contains(argument[pos]) &&
          (in_table_value ? StartsSwitchInsideText(argument, pos)
                          : OpensParameter(argument, pos, parameterzeichen))) {
        AddToken(token, is_parameter, parameter_in_gbs);
        is_parameter = true;
        in_table_value = OpensTableValue(argument, pos);
      }
      token += argument[pos];
    }
    // This flushes whatever is left when the argument ends.
    AddToken(token, is_parameter, parameter_in_gbs);
  }
}

void TParamClass::AddToken(std::u16string& token, bool is_parameter,
                           bool parameter_in_gbs) {
  // `token` is cleared here for the next token. An argument that begins with the switch character
  // flushes an empty token, which is dropped.
  std::u16string trimmed(Trim(token));
  token.clear();
  if (trimmed.empty()) {
    return;
  }
  if (!is_parameter) {
    FDateien.push_back(std::move(trimmed));
    return;
  }
  // Only the second character is upper-cased, so "/b:30" becomes "/B:30". The size check keeps a
  // lone "/" from indexing past its end.
  if (parameter_in_gbs && trimmed.size() >= 2) {
    trimmed[1] = UpperCaseChar(trimmed[1]);
  }
  FParameter.push_back(std::move(trimmed));
}

bool TParamClass::OpensParameter(std::u16string_view argument, size_t pos,
                                 const TCharSet& parameterzeichen) const {
  // A switch character at the start of an argument opens a parameter only if every later one also
  // opens a switch, or lies inside a /T: value. "/home/anna/a.txt" fails at its second "/", while
  // "/B:30/S:20" passes.
  if (rule_ == SwitchRule::kEveryCharacter) {
    return true;
  }
  // Blanks and control characters before it are trimmed away: it still
  // stands at the start.
  if (!Trim(argument.substr(0, pos)).empty()) {
    return StartsSwitchInsideText(argument, pos);
  }
  // "/T:/usr/x.ctb" starts a table value, so the slashes of its path do not make it a file name.
  bool in_table_value = OpensTableValue(argument, pos);
  for (size_t later = pos + 1; later < argument.size(); ++later) {
    if (!parameterzeichen.Contains(argument[later])) {
      continue;
    }
    if (StartsSwitchInsideText(argument, later)) {
      // A later switch decides afresh whether the slashes after it lie in a table value. In
      // "/T:a/B:30/x", the "/B:" ends the value, so "/x" makes the argument a file name.
      in_table_value = OpensTableValue(argument, later);
    } else if (!in_table_value) {
      return false;
    }
  }
  return true;
}

}  // namespace brlform
