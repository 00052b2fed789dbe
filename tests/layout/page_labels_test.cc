// Page labels of six and more letters: pages from 100,000 on, reached from
// /N:999 with short pages and a large input.
#include "layout/page_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "input/input_text.h"
#include "layout/format_stage.h"
#include "layout/page_formatter.h"
#include "oracle/page_sink.h"

namespace brlform {
namespace {

// Keeps only what the test looks at: the longest line, the page count, and
// the last line of the page with index `watched` (counted from 0).
class WidthSink : public TPageSink {
 public:
  explicit WidthSink(size_t watched) : watched_(watched) {}
  void NewEntry() override { EndLine(); }
  void Spaces(size_t count) override { line_.append(count, u' '); }
  void Text(std::u16string_view text) override {
    for (char16_t unit : text) {
      Unit(unit);
    }
  }

  size_t longest() const { return longest_; }
  size_t pages() const { return pages_; }
  const std::u16string& watched_line() const { return watched_line_; }

 private:
  void Unit(char16_t unit) {
    if (unit == u'\f') {
      if (pages_ == watched_) {
        watched_line_ = line_;
      }
      EndLine();
      ++pages_;
    } else {
      line_.push_back(unit);
    }
  }
  void EndLine() {
    longest_ = std::max(longest_, line_.size());
    line_.clear();
  }

  size_t watched_;
  std::u16string line_;
  std::u16string watched_line_;
  size_t longest_ = 0;
  size_t pages_ = 0;
};

// One paragraph of words that each fill a continuation line, so that every
// page's last line is a continuation whose text gives way to the label.
TEST(PageLabels, LongLabelsKeepTheLineWidth) {
  struct Case {
    const char* name;
    int chars_per_line;
    std::int32_t long_page;  // the first page with a longer label
  };
  const Case cases[] = {
      {"page 100,000 at width 15", 15, 100000},
      {"page 1,000,000 at width 16", 16, 1000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutSettings settings;
    settings.CharsPerLine = c.chars_per_line;
    settings.LinesPerPage = 5;
    settings.Indent = 9;
    settings.StartNumber = 999;
    const size_t pages = static_cast<size_t>(c.long_page - 999) + 2;
    // A word fills a continuation line; a page takes at most five.
    const std::string word(static_cast<size_t>(c.chars_per_line - 9), 'w');
    std::string text;
    text.reserve(pages * 5 * (word.size() + 1));
    for (size_t i = 0; i < pages * 5; ++i) {
      text += word;
      text += ' ';
    }
    InputText input;
    input.SetText(std::u16string(text.begin(), text.end()));
    WidthSink sink(static_cast<size_t>(c.long_page - 999));
    FormatPages(input, settings, sink);
    ASSERT_GE(sink.pages(), pages);
    EXPECT_LE(sink.longest(), static_cast<size_t>(c.chars_per_line));
    // The label alone, right-aligned.
    const std::u16string label = BrailleNumber(c.long_page);
    EXPECT_EQ(sink.watched_line(),
              std::u16string(c.chars_per_line - label.size(), u' ') + label);
  }
}

// The page number goes on past 2^31 with its label, as a run of that many
// pages reaches it: the formatter, started just before with a start number
// that the /N: switch never gives, counts on.
TEST(PageLabels, PageNumbersGoOnPastTwoToTheThirtyFirst) {
  class TextSink : public TPageSink {
   public:
    void NewEntry() override { text.push_back(u'\n'); }
    void Spaces(size_t count) override { text.append(count, u' '); }
    void Text(std::u16string_view units) override { text.append(units); }
    std::u16string text;
  };
  LayoutSettings settings;
  settings.CharsPerLine = 20;
  settings.LinesPerPage = 2;
  settings.Indent = 0;
  settings.StartNumber = 2147483646;  // 2^31 - 2
  TextSink sink;
  page_formatter_internal::PageFormatter<TextSink> formatter(settings, sink);
  for (int line = 0; line < 8; ++line) {
    formatter.Line(u"Zeile");
  }
  // Each page's last line ends with its label, right before the form feed.
  std::int64_t page = settings.StartNumber;
  for (size_t feed = sink.text.find(u'\f'); feed != std::u16string::npos;
       feed = sink.text.find(u'\f', feed + 1), ++page) {
    const size_t line_start = sink.text.rfind(u'\n', feed) + 1;
    const std::u16string label = BrailleNumber(page);
    EXPECT_EQ(sink.text.substr(line_start, feed - line_start),
              u"Zeile" + std::u16string(15 - label.size(), u' ') + label)
        << "page " << page;
  }
  EXPECT_EQ(page, std::int64_t{2147483650});  // four pages, two past 2^31
}

}  // namespace
}  // namespace brlform
