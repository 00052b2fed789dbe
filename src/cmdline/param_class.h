// The command-line tokenizer: process arguments cut into file arguments and
// switches.
#ifndef BRLFORM_CMDLINE_PARAM_CLASS_H_
#define BRLFORM_CMDLINE_PARAM_CLASS_H_

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

namespace brlform {

// A set of characters with codes 0 to 255; a character above 255 is never a
// member.
class TCharSet {
 public:
  TCharSet() = default;
  TCharSet(std::u16string_view members);
  bool Contains(char16_t c) const { return c < 256 && bits_.test(c); }

 private:
  std::bitset<256> bits_;
};

// The process arguments as one text, "|" between them, each trimmed and the
// empty ones left out; a non-empty `text` comes back unchanged.
std::u16string CommandLineText(std::u16string_view text);

// The non-empty fields of `text` between "|" characters, untrimmed; for an
// empty `text`, those of CommandLineText(u"").
std::vector<std::u16string> SplitParams(std::u16string_view text);

// Sorts the tokens of a list of arguments into file arguments (`Dateien`)
// and parameters (`Parameter`). A character of `Parameterzeichen` opens a
// parameter that runs to the next one or to the end of its argument; the
// text of an argument before its first parameter is a file argument. Tokens
// are trimmed and empty ones dropped. With `ParameterInGbS` the second
// character of every parameter is upper-cased.
class TParamClass {
 public:
  // How a character of Parameterzeichen is read.
  enum class SwitchRule {
    // Every such character opens a parameter.
    kEveryCharacter,
    // As "/" also separates directories: a switch character opens a
    // parameter at the start of an argument unless the argument holds a
    // further one that opens none; after other text only before "?" or one
    // of B, S, F, N, T, C (either case) followed by ":". So /B:30, a.txt/B:30 and
    // /B:30/S:20 hold switches while /home/anna/a.txt and texte/a.txt are
    // file names.
    // Under either rule the value of /T: (a table list, perhaps a path)
    // holds switch characters that open no switch of the kind above:
    // /T:/usr/x.ctb/B:30 is /T:/usr/x.ctb and /B:30.
    kPathAware,
  };

  // An empty `parameters` list stands for the process arguments
  // (SplitParams of an empty text); a non-empty one is taken as it is.
  TParamClass(const std::vector<std::u16string>& parameters,
              const TCharSet& parameterzeichen, bool parameter_in_gbs,
              SwitchRule rule = SwitchRule::kPathAware);
  virtual ~TParamClass();
  TParamClass(const TParamClass&) = delete;
  TParamClass& operator=(const TParamClass&) = delete;

  // The file argument or parameter at `index`, counted from 1; the empty
  // string outside 1 to the count.
  std::u16string GetDateien(int index) const;
  std::u16string GetParameter(int index) const;
  int DateienCount() const { return static_cast<int>(FDateien.size()); }
  int ParameterCount() const { return static_cast<int>(FParameter.size()); }

  // Dateien[i] and Parameter[i] read like GetDateien(i) and GetParameter(i).
  class Indexed {
   public:
    Indexed(const TParamClass& owner,
            std::u16string (TParamClass::*getter)(int) const)
        : owner_(owner), getter_(getter) {}
    std::u16string operator[](int index) const {
      return (owner_.*getter_)(index);
    }

   private:
    const TParamClass& owner_;
    std::u16string (TParamClass::*getter_)(int) const;
  };
  const Indexed Dateien{*this, &TParamClass::GetDateien};
  const Indexed Parameter{*this, &TParamClass::GetParameter};

 private:
  void Clear();
  void Parse(const std::vector<std::u16string>& parameters,
             const TCharSet& parameterzeichen, bool parameter_in_gbs);
  void AddToken(std::u16string& token, bool is_parameter,
                bool parameter_in_gbs);
  bool OpensParameter(std::u16string_view argument, size_t pos,
                      const TCharSet& parameterzeichen) const;

  std::vector<std::u16string> FDateien;
  std::vector<std::u16string> FParameter;
  SwitchRule rule_;
};

}  // namespace brlform

#endif  // BRLFORM_CMDLINE_PARAM_CLASS_H_
