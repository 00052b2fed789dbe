// The page formatter into line lists: what the tests compare.
#ifndef BRLFORM_ORACLE_PAGE_SINK_H_
#define BRLFORM_ORACLE_PAGE_SINK_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "input/input_text.h"
#include "layout/layout_settings.h"
#include "layout/page_formatter.h"
#include "oracle/line_list.h"

namespace brlform {

// The formatter's output: a sequence of entries, each built from blanks and
// text appended to the newest one. The formatter is a template over its sink,
// so that a sink whose calls inline (the file writer's) costs no call per
// piece; this interface serves the rest.
class TPageSink {
 public:
  virtual ~TPageSink() = default;
  virtual void NewEntry() = 0;
  // Append to the newest entry. REQUIRES: NewEntry was called.
  virtual void Spaces(size_t count) = 0;
  virtual void Text(std::u16string_view text) = 0;
};

// Puts the entries into a line list.
class TLineListSink : public TPageSink {
 public:
  explicit TLineListSink(TLineList& lines) : lines_(lines) {}
  void NewEntry() override { lines_.Add(u""); }
  void Spaces(size_t count) override {
    lines_.AppendToLast(std::u16string(count, u' '));
  }
  void Text(std::u16string_view text) override { lines_.AppendToLast(text); }

 private:
  TLineList& lines_;
};

// Lays out `input` into `sink`, as the program's writer does into its file.
// REQUIRES: LayoutSettingsValid(settings).
inline void FormatPages(const InputText& input, const LayoutSettings& settings,
                        TPageSink& sink) {
  FormatPagesTo(input, settings, sink);
}

// Lays out `text` into `sink` as FormatPagesTo does, the text given in
// pieces of `piece` units, and every line longer than `long_line` units
// read in parts.
inline void FormatInPieces(std::u16string_view text,
                           const LayoutSettings& settings, TPageSink& sink,
                           size_t piece, size_t long_line) {
  using Formatter = page_formatter_internal::PageFormatter<TPageSink>;
  Formatter formatter(settings, sink);
  ParagraphReader<Formatter> paragraphs(formatter, long_line);
  for (size_t at = 0; at < text.size(); at += piece) {
    paragraphs.Append(text.substr(at, piece));
  }
  paragraphs.Finish();
  formatter.FinishLastPage();
}

// The whole text of `input`, as the formatter reads it.
inline std::u16string WholeText(const InputText& input) {
  struct Whole final : TextTarget {
    std::u16string text;
    size_t used = 0;
    char16_t* Room(size_t count) override {
      text.resize(used + count);
      return text.data() + used;
    }
    void Commit(size_t count) override {
      used += count;
      text.resize(used);
    }
    void Finish() override {}
  } whole;
  input.Read(whole);
  return whole.text;
}

}  // namespace brlform

#endif  // BRLFORM_ORACLE_PAGE_SINK_H_
