// Fuzz target: the command-line tokenizer, SplitParams and TParamClass.
// The first byte chooses the options, the rest is UTF-16 (little endian).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cmdline/param_class.h"
#include "fuzz_check.h"

namespace {

using brlform::TCharSet;
using brlform::TParamClass;

bool IsBlank(char16_t unit) {
  return unit <= u' ';
}

std::u16string WithoutBlanks(std::u16string_view text) {
  std::u16string out;
  for (char16_t unit : text) {
    if (!IsBlank(unit)) {
      out += unit;
    }
  }
  return out;
}

// The fields are the text between bars, empty ones left out.
void CheckSplit(std::u16string_view text,
                const std::vector<std::u16string>& fields) {
  std::u16string joined;
  for (const std::u16string& field : fields) {
    FUZZ_CHECK(!field.empty());
    FUZZ_CHECK(field.find(u'|') == std::u16string::npos);
    joined += field;
  }
  std::u16string expected(text);
  std::erase(expected, u'|');
  FUZZ_CHECK(joined == expected);
}

bool IsTrimmedToken(const std::u16string& token) {
  return !token.empty() && !IsBlank(token.front()) && !IsBlank(token.back());
}

void CheckTokens(const std::vector<std::u16string>& arguments,
                 std::u16string_view switch_chars, bool upper_case,
                 TParamClass::SwitchRule rule) {
  TParamClass params(arguments, TCharSet(switch_chars), upper_case, rule);
  for (int i = 1; i <= params.DateienCount(); ++i) {
    FUZZ_CHECK(IsTrimmedToken(params.Dateien[i]));
  }
  for (int i = 1; i <= params.ParameterCount(); ++i) {
    std::u16string parameter = params.Parameter[i];
    FUZZ_CHECK(IsTrimmedToken(parameter));
    FUZZ_CHECK(switch_chars.find(parameter[0]) != std::u16string_view::npos);
  }
  FUZZ_CHECK(params.Dateien[0].empty());
  FUZZ_CHECK(params.Parameter[params.ParameterCount() + 1].empty());
  if (upper_case) {
    return;  // the letters after the switch characters may have changed
  }
  // Token by token, one argument at a time, nothing but blanks is lost: the
  // file part (if any) comes first, then the parameters in order.
  for (const std::u16string& argument : arguments) {
    TParamClass one({argument}, TCharSet(switch_chars), false, rule);
    FUZZ_CHECK(one.DateienCount() <= 1);
    std::u16string joined = one.Dateien[1];
    for (int i = 1; i <= one.ParameterCount(); ++i) {
      joined += one.Parameter[i];
    }
    FUZZ_CHECK(WithoutBlanks(joined) == WithoutBlanks(argument));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < 1) {
    return 0;
  }
  const std::uint8_t options = data[0];
  std::u16string text;
  for (size_t i = 1; i + 1 < size; i += 2) {
    text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  }
  if (text.empty()) {
    return 0;  // an empty text stands for the process arguments
  }
  std::vector<std::u16string> fields = brlform::SplitParams(text);
  CheckSplit(text, fields);
  if (fields.empty()) {
    return 0;  // an empty list, too, stands for the process arguments
  }
  const bool upper_case = (options & 1) != 0;
  const auto rule = (options & 2) != 0
                        ? TParamClass::SwitchRule::kPathAware
                        : TParamClass::SwitchRule::kEveryCharacter;
  const std::u16string_view switch_chars = (options & 4) != 0 ? u"/-" : u"/";
  CheckTokens(fields, switch_chars, upper_case, rule);
  return 0;
}
