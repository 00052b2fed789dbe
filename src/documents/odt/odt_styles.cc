// Paragraph and text styles of ODT documents: list styles and hidden text.
#include "documents/odt/odt_styles.h"

#include "documents/odt/odt_names.h"

namespace brlform {

namespace {

// A chain of parents longer than this is taken as a loop and cut short.
constexpr int kMaxInheritance = 32;

}  // namespace

void OdtStyles::StartStyleElement(std::string_view local,
                                  const XmlAttributes& a) {
  if (local == "style") {
    const std::string_view family = a.Value(kStyleNs, "family");
    Styles* styles = family == "paragraph" ? &paragraph_
                     : family == "text"    ? &text_
                                           : nullptr;
    style_ = nullptr;
    if (styles == nullptr) {
      return;
    }
    style_ = &(*styles)[std::string(a.Value(kStyleNs, "name"))];
    *style_ = Style{};
    style_->parent = std::string(a.Value(kStyleNs, "parent-style-name"));
    if (const std::string_view* list = a.Find(kStyleNs, "list-style-name")) {
      // An empty name is set on purpose: the paragraphs are in no list.
      style_->list_style = std::string(*list);
      style_->has_list_style = true;
    }
  } else if (local == "text-properties" && style_ != nullptr) {
    const std::string_view display = a.Value(kTextNs, "display");
    if (display == "none")
      style_->hidden = 1;
    else if (display == "true")
      style_->hidden = 0;
  }
}

void OdtStyles::EndStyleElement(std::string_view local) {
  if (local == "style") {
    style_ = nullptr;
  }
}

std::string_view OdtStyles::ListStyleOf(std::string_view name) const {
  for (int step = 0; step < kMaxInheritance && !name.empty(); ++step) {
    auto it = paragraph_.find(name);
    if (it == paragraph_.end()) {
      break;
    }
    if (it->second.has_list_style) {
      return it->second.list_style;
    }
    name = it->second.parent;
  }
  return {};
}

bool OdtStyles::Hidden(Family family, std::string_view name) const {
  const Styles& styles = Of(family);
  for (int step = 0; step < kMaxInheritance && !name.empty(); ++step) {
    auto it = styles.find(name);
    if (it == styles.end()) {
      break;
    }
    if (it->second.hidden >= 0) {
      return it->second.hidden == 1;
    }
    name = it->second.parent;
  }
  return false;
}

}  // namespace brlform
