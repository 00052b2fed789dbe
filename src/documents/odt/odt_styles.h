// The paragraph and text styles of an ODT document, as far as they decide
// what is read: the list style a paragraph style gives its paragraphs, and
// text that a style hides (text:display="none"). Styles inherit from the
// style they name as parent.
#ifndef BRLFORM_DOCUMENTS_ODT_ODT_STYLES_H_
#define BRLFORM_DOCUMENTS_ODT_ODT_STYLES_H_

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "documents/package/xml_reader.h"

namespace brlform {

class OdtStyles {
 public:
  enum class Family : std::uint8_t { kParagraph, kText };

  // The elements of the style namespace, wherever they stand.
  void StartStyleElement(std::string_view local, const XmlAttributes& a);
  void EndStyleElement(std::string_view local);

  // The list style of paragraph style `name` or the styles it inherits
  // from; empty when none gives one.
  std::string_view ListStyleOf(std::string_view name) const;
  // Whether style `name` of `family` (or one it inherits from) hides its
  // text.
  bool Hidden(Family family, std::string_view name) const;

 private:
  struct Style {
    std::string parent;
    std::string list_style;
    bool has_list_style = false;
    std::int8_t hidden = -1;  // -1: not set here
  };
  using Styles = std::map<std::string, Style, std::less<>>;

  const Styles& Of(Family family) const {
    return family == Family::kText ? text_ : paragraph_;
  }

  Styles paragraph_;
  Styles text_;
  Style* style_ = nullptr;  // the style:style being read
};

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_ODT_ODT_STYLES_H_
