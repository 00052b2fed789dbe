// Where the page formatter puts the entries (lines) it produces.
#ifndef BRLFORM_FORMAT_PAGE_SINK_H_
#define BRLFORM_FORMAT_PAGE_SINK_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "format/line_list.h"

namespace brlform {

// The formatter's output: a sequence of entries, each built from blanks and
// text appended to the newest one. Text comes as ANSI bytes or as UTF-16, as
// the input was held. The formatter is a template over its sink, so that a
// sink whose calls inline (the file writer's) costs no call per piece; this
// interface serves the rest.
class TPageSink {
 public:
  virtual ~TPageSink() = default;
  virtual void NewEntry() = 0;
  // Append to the newest entry. REQUIRES: NewEntry was called.
  virtual void Spaces(size_t count) = 0;
  virtual void Text(std::string_view ansi) = 0;
  virtual void Text(std::u16string_view text) = 0;
};

// Puts the entries into a line list, ANSI bytes decoded.
class TLineListSink : public TPageSink {
 public:
  explicit TLineListSink(TLineList& lines) : lines_(lines) {}
  void NewEntry() override { lines_.Add(u""); }
  void Spaces(size_t count) override {
    lines_.AppendToLast(std::u16string(count, u' '));
  }
  void Text(std::string_view ansi) override;
  void Text(std::u16string_view text) override { lines_.AppendToLast(text); }

 private:
  TLineList& lines_;
};

}  // namespace brlform

#endif  // BRLFORM_FORMAT_PAGE_SINK_H_
