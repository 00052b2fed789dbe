// The parts of the XML reader that do not depend on the parser beneath it.
#include "documents/package/xml_reader.h"

namespace brlform {

const std::string_view* XmlAttributes::Find(std::string_view ns,
                                            std::string_view local) const {
  for (const XmlAttribute& attribute : list_) {
    if (attribute.local == local && attribute.ns == ns) {
      return &attribute.value;
    }
  }
  return nullptr;
}

}  // namespace brlform
