// Where the page formatter puts the entries it produces.
#ifndef BRLFORM_FORMAT_PAGE_SINK_H_
#define BRLFORM_FORMAT_PAGE_SINK_H_

#include <string_view>

#include "format/line_list.h"

namespace brlform {

// The formatter's output: a sequence of entries (lines), each of which may be
// extended once it is the last. Text comes as ANSI bytes or as UTF-16, as
// the input was held.
class TPageSink {
 public:
  virtual ~TPageSink() = default;
  virtual void AddEntry(std::string_view ansi) = 0;
  virtual void AddEntry(std::u16string_view text) = 0;
  // Appends to the last entry. REQUIRES: an entry was added.
  virtual void ExtendEntry(std::string_view ansi) = 0;
  virtual void ExtendEntry(std::u16string_view text) = 0;
};

// Puts the entries into a line list, ANSI bytes decoded.
class TLineListSink : public TPageSink {
 public:
  explicit TLineListSink(TLineList& lines) : lines_(lines) {}
  void AddEntry(std::string_view ansi) override;
  void AddEntry(std::u16string_view text) override { lines_.Add(text); }
  void ExtendEntry(std::string_view ansi) override;
  void ExtendEntry(std::u16string_view text) override {
    lines_.AppendToLast(text);
  }

 private:
  TLineList& lines_;
  std::u16string decoded_;
};

}  // namespace brlform

#endif  // BRLFORM_FORMAT_PAGE_SINK_H_
