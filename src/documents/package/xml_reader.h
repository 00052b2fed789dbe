// An XML reader of the program's own shape: elements by namespace URI and
// local name, their attributes, and character data, fed in pieces. No DTD
// is read, so no entity is ever expanded and no other file is ever opened.
#ifndef BRLFORM_DOCUMENTS_PACKAGE_XML_READER_H_
#define BRLFORM_DOCUMENTS_PACKAGE_XML_READER_H_

#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace brlform {

// XML that is not well-formed, not UTF-8 where it says so, or holds a
// document type declaration.
class EXmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct XmlAttribute {
  std::string_view ns;  // empty for an attribute without prefix
  std::string_view local;
  std::string_view value;  // UTF-8, entities and references resolved
};

// The attributes of one start tag; valid only during the call that gets them.
class XmlAttributes {
 public:
  explicit XmlAttributes(const std::vector<XmlAttribute>& list) : list_(list) {}
  // The value of the attribute `local` in namespace `ns`, or nullptr.
  const std::string_view* Find(std::string_view ns,
                               std::string_view local) const;
  // The same value, or "" when there is none.
  std::string_view Value(std::string_view ns, std::string_view local) const {
    const std::string_view* value = Find(ns, local);
    return value != nullptr ? *value : std::string_view();
  }
  const std::vector<XmlAttribute>& list() const { return list_; }

 private:
  const std::vector<XmlAttribute>& list_;
};

// What a reader is told as it reads. The names and texts are valid only
// during the call. May throw; the reading then throws the same.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void StartElement(std::string_view ns, std::string_view local,
                            const XmlAttributes& attributes) = 0;
  virtual void EndElement(std::string_view ns, std::string_view local) = 0;
  // Character data in UTF-8, in pieces of any length, CDATA included.
  virtual void Text(std::string_view utf8) = 0;
};

class XmlReader {
 public:
  explicit XmlReader(XmlHandler& handler);
  ~XmlReader();
  XmlReader(const XmlReader&) = delete;
  XmlReader& operator=(const XmlReader&) = delete;

  // Reads the next piece of the document. Throws EXmlError on malformed
  // XML (a document type declaration included), or what the handler threw.
  void Feed(std::string_view piece);
  // The document is complete: throws EXmlError when it is cut short.
  void Finish();
  // Called by the handler: reading ends here, without failure; Feed and
  // Finish then do nothing.
  void Stop();
  bool stopped() const;
  // From here on, character data is not handed to the handler (a reading
  // that only wants the elements goes faster).
  void IgnoreText();

  // The namespace URI that `prefix` stands for at the element just started,
  // or an empty view; for names inside attribute values.
  std::string_view NamespaceOf(std::string_view prefix) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_PACKAGE_XML_READER_H_
