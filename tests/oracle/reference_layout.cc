// The layout rules written out plainly, row by row and page by page, without
// any concern for speed: the oracle that the formatter is held to.
#include "oracle/reference_layout.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "text/trimming.h"

namespace brlform::testing {
namespace {

// "#" and one letter a digit: 1 to 9 as a to i, 0 as j.
std::u16string Label(std::int32_t n) {
  std::u16string label = u"#";
  for (char d : std::to_string(n)) {
    label += d == '0' ? u'j' : static_cast<char16_t>(u'a' + (d - '1'));
  }
  return label;
}

// Every four spaces become three, in passes from left to right, until a
// pass finds none.
std::u16string ReduceSpaceRuns(std::u16string text) {
  for (;;) {
    size_t at = text.find(u"    ");
    if (at == std::u16string::npos) {
      return text;
    }
    std::u16string next;
    for (size_t i = 0; i < text.size();) {
      if (text.compare(i, 4, u"    ") == 0) {
        next += u"   ";
        i += 4;
      } else {
        next += text[i++];
      }
    }
    text = next;
  }
}

// The rows of the output file as a writer on paper would fill them: row by
// row, page by page. A row that ends a page holds the page's number and a
// form feed; the next page's first row follows the form feed on the same
// row of the file.
class Pages {
 public:
  explicit Pages(const LayoutSettings& settings)
      : chars_(settings.CharsPerLine),
        rows_per_page_(settings.LinesPerPage),
        indent_(settings.Indent),
        page_(settings.StartNumber) {}

  void Paragraph(const std::u16string& paragraph) {
    std::u16string rest = ReduceSpaceRuns(paragraph);
    bool first = true;
    do {
      const int indent = first ? 0 : indent_;
      const bool last_row = row_on_page_ + 1 == rows_per_page_;
      int width = chars_ - indent;
      if (last_row && page_ > 0) {
        width -= 2 + static_cast<int>(Label(page_).size());
      }
      // How much of the rest this row takes.
      size_t take = rest.size();
      if (static_cast<int>(rest.size()) > std::max(width, 0)) {
        // The last space among the first width + 1 characters ends the row
        // after it; without one the word is cut at the width.
        take = width > 0 ? static_cast<size_t>(width) : 0;
        for (int pos = width + 1; pos >= 1; --pos) {
          if (rest[static_cast<size_t>(pos - 1)] == u' ') {
            take = static_cast<size_t>(pos);
            break;
          }
        }
      }
      std::u16string text(Trim(std::u16string_view(rest).substr(0, take)));
      rest.erase(0, take);
      std::u16string row =
          std::u16string(static_cast<size_t>(indent), u' ') + text;
      Row(row, last_row);
      first = false;
    } while (!rest.empty());
  }

  // The open last page, if any, gets empty rows and its number row.
  std::u16string Finish() {
    if (!rows_.empty() && !rows_.back().empty() && !EndsPage(rows_.back())) {
      while (row_on_page_ + 1 < rows_per_page_) {
        rows_.emplace_back();
        ++row_on_page_;
      }
      std::u16string number;
      if (page_ > 0) {
        const std::u16string label = Label(page_);
        if (static_cast<int>(label.size()) < chars_) {
          number.assign(static_cast<size_t>(chars_) - label.size(), u' ');
        }
        number += label;
      }
      rows_.push_back(number + u'\f');
    }
    std::u16string file;
    for (size_t i = 0; i < rows_.size(); ++i) {
      if (i > 0 && !EndsPage(rows_[i - 1])) {
        file += u"\r\n";
      }
      file += rows_[i];
    }
    return file;
  }

 private:
  static bool EndsPage(const std::u16string& row) {
    return !row.empty() && row.back() == u'\f';
  }

  void Row(std::u16string row, bool last_row) {
    if (last_row) {
      if (page_ > 0) {
        // A row without text holds the number alone, right-aligned.
        if (Trim(std::u16string_view(row)).empty()) {
          row.clear();
        }
        const std::u16string label = Label(page_);
        if (static_cast<int>(row.size() + label.size()) < chars_) {
          row.append(static_cast<size_t>(chars_) - row.size() - label.size(),
                     u' ');
        }
        row += label;
        ++page_;
      }
      row += u'\f';
      rows_.push_back(row);
      row_on_page_ = 0;
      return;
    }
    if (row.empty() && !rows_.empty() && EndsPage(rows_.back())) {
      return;  // no empty row at the top of a page
    }
    rows_.push_back(row);
    ++row_on_page_;
  }

  const int chars_;
  const int rows_per_page_;
  const int indent_;
  std::int32_t page_;    // the number of the page being filled; 0: none
  int row_on_page_ = 0;  // rows on that page so far
  std::vector<std::u16string> rows_;
};

std::u16string ReplaceAll(std::u16string text, char16_t from,
                          std::u16string_view to) {
  std::u16string out;
  for (char16_t c : text) {
    if (c == from) {
      out += to;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

bool ReferenceParagraphs(const std::u16string& text, TLineList& out) {
  TLineList list;
  list.SetText(text);
  list.SetText(Trim(list.Text()));
  if (list.Text().empty()) {
    return false;
  }
  size_t count = list.Count();
  for (size_t i = 0; i < count; ++i) {
    list.Replace(i, Trim(list.Line(i)));
  }
  std::u16string all = list.Text();
  all = ReplaceAll(all, u'\f', u"\r\n");
  all = ReplaceAll(all, u'\v', u"\r\n");
  all = ReplaceAll(all, u'\t', u" ");
  out.SetText(all);
  return true;
}

std::u16string ReferenceLayout(const TLineList& in,
                               const LayoutSettings& settings) {
  Pages pages(settings);
  for (size_t i = 0; i < in.Count(); ++i) {
    pages.Paragraph(std::u16string(in.Line(i)));
  }
  return pages.Finish();
}

}  // namespace brlform::testing
