// The RTF reader: walks the tokens of an RTF document with an explicit stack
// of group states and collects the text of the groups that hold document text.
#include "documents/rtf/rtf_reader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "documents/note_numbering.h"
#include "documents/rtf/rtf_font_table.h"
#include "documents/rtf/rtf_keywords.h"
#include "documents/rtf/rtf_lists.h"
#include "documents/rtf/rtf_notes.h"
#include "documents/rtf/rtf_paragraph_numbers.h"
#include "documents/rtf/rtf_tokenizer.h"
#include "system/legacy_code_page.h"
#include "text/byte_scan.h"

namespace brlform {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';
constexpr char16_t kSoftHyphen = u'\u00AD';
constexpr std::int32_t kDefaultFontNumber = INT32_MIN;

// Text gathered a character or a run at a time: UTF-16 in memory that grows
// without clearing what is then written over.
class TextBuilder {
 public:
  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }
  char16_t back() const { return units_[size_ - 1]; }
  std::u16string_view view() const { return {units_.get(), size_}; }
  void clear() { size_ = 0; }

  void push_back(char16_t unit) {
    if (size_ == capacity_) {
      Grow(1);
    }
    units_[size_++] = unit;
  }
  // `run` holds only bytes 0x20 to 0x7F: the same characters in ASCII and
  // UTF-16.
  void AppendAscii(std::string_view run) {
    WidenAscii(run.data(), run.size(), Room(run.size()));
    size_ += run.size();
  }
  // Room for `count` more units, valid until Commit.
  char16_t* Room(size_t count) {
    if (capacity_ - size_ < count) {
      Grow(count);
    }
    return units_.get() + size_;
  }
  // The first `count` units of the room are text.
  void Commit(size_t count) { size_ += count; }
  void Append(const TextBuilder& other) {
    if (capacity_ - size_ < other.size_) {
      Grow(other.size_);
    }
    std::copy_n(other.units_.get(), other.size_, units_.get() + size_);
    size_ += other.size_;
  }

 private:
  void Grow(size_t more) {
    capacity_ = std::max({2 * capacity_, size_ + more, size_t{4096}});
    std::unique_ptr<char16_t[]> larger(new char16_t[capacity_]);
    std::copy_n(units_.get(), size_, larger.get());
    units_ = std::move(larger);
  }

  std::unique_ptr<char16_t[]> units_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// Characters that never go into the text, however they are written: the
// soft hyphen (optional hyphen), since line breaking is ours to do.
bool IsDroppedCharacter(char16_t unit) {
  return unit == kSoftHyphen;
}

// The tokenizer's fast lane puts its text into `text`, and asks here what a
// control word does in running text: 0 for nothing (a word the reader does
// not know, such as the character formatting), its character for a word
// that stands for one, below 0 for every other, which the lane leaves to
// the reader.
struct LaneSink {
  TextBuilder& text;

  char16_t* Room(size_t count) { return text.Room(count); }
  void Commit(size_t count) { text.Commit(count); }
  static std::int32_t Word(std::string_view name) {
    const RtfKeyword keyword = LookupRtfKeyword(name);
    if (keyword.word == RtfWord::kUnknown) {
      return 0;
    }
    if (keyword.word == RtfWord::kCharacter) {
      const char16_t unit = keyword.value;
      return unit == u'\0' || IsDroppedCharacter(unit) ? 0 : unit;
    }
    return -1;
  }
};

// How far the paragraph of the note being read has come: its mark and one
// blank go before its first character.
enum class NoteStart : std::uint8_t {
  kDone,        // the note's text has begun, or no note is being read
  kBeforeMark,  // nothing of the note shown yet
  kAfterMark,   // its mark shown; a blank follows unless the writer put one
};

enum class Destination : std::uint8_t {
  kText,        // document text
  kNoText,      // text here is not shown, but inner groups may be
  kFontTable,   // \fonttbl
  kListTable,   // \listtable, \listoverridetable: no text, list words
  kLevelText,   // \leveltext inside the list table
  kNumbering,   // \pn, \pnseclvl: no text, paragraph numbering words
  kNumberText,  // \pntxtb, \pntxta inside them
};

// What a group inherits from the group around it and may change for itself.
struct GroupState {
  Destination destination = Destination::kText;
  bool in_note = false;  // inside a footnote: the text goes to the notes
  bool hidden = false;
  bool deleted = false;
  bool list_text = false;  // a list label the writer wrote (\listtext)
  // The paragraph's list (\lsN, 0 for none) and level (\ilvlN): paragraph
  // properties, which a group keeps to itself.
  std::int32_t list = 0;
  std::int32_t list_level = 0;
  SymbolFont symbol = SymbolFont::kNone;  // of `font`, see font_generation
  std::int32_t unicode_skip = 1;          // \ucN
  std::int32_t font = kDefaultFontNumber;
  // `code_page` and `symbol` belong to `font` while this equals the
  // reader's font_generation_; fonts are looked up again otherwise.
  std::uint32_t font_generation = 0;
  const LegacyCodePage* code_page = nullptr;
};

// A document read in pieces: the window of its data that the tokenizer
// reads, moved on whenever less than RtfTokenizer::kMargin bytes are left.
class RtfWindow {
 public:
  static constexpr size_t kSize = size_t{1} << 18;

  RtfWindow(const RtfByteSource& source, std::string_view start)
      : source_(source), bytes_(new char[kSize]) {
    std::copy(start.begin(), start.end(), bytes_.get());
    filled_ = start.size();
  }

  // The tokenizer's first window.
  void Start(RtfTokenizer& tokenizer) {
    tokenizer.SetWindow(bytes_.get(), bytes_.get(), /*last=*/false);
    MoveOn(tokenizer);
  }

  void MoveOn(RtfTokenizer& tokenizer) {
    if (tokenizer.AtLastWindow() || tokenizer.Left() >= RtfTokenizer::kMargin) {
      return;
    }
    size_t kept = tokenizer.Left();
    std::memmove(bytes_.get(), tokenizer.pos(), kept);
    size_t filled = std::max(kept, filled_);
    filled_ = 0;
    bool last = false;
    while (filled < kSize) {
      size_t got = source_(bytes_.get() + filled, kSize - filled);
      if (got == 0) {
        last = true;
        break;
      }
      // \bin data that went on past the last window is no token.
      size_t binary = static_cast<size_t>(
          std::min<std::uint64_t>(tokenizer.BinaryLeft(), got));
      tokenizer.SkipBinary(binary);
      std::memmove(bytes_.get() + filled, bytes_.get() + filled + binary,
                   got - binary);
      filled += got - binary;
    }
    tokenizer.SetWindow(bytes_.get(), bytes_.get() + filled, last);
  }

 private:
  const RtfByteSource& source_;
  std::unique_ptr<char[]> bytes_;
  size_t filled_;  // bytes given at the start, not yet in a window
};

class RtfReader {
 public:
  // The text goes into `text`; read through a window (ReadThrough) it is
  // handed on instead whenever it holds `piece_size` units or more that end
  // with a paragraph.
  RtfReader(std::string_view data, std::u16string& text, size_t piece_size = 0)
      : tokenizer_(data),
        out_(text),
        piece_size_(piece_size),
        document_code_page_(LegacyCodePage::Get(1252)) {
    groups_.emplace_back();
  }

  // Reads the data through `window`, which moves on as it is read, and
  // hands every piece to `take_view`.
  void ReadThrough(RtfWindow& window,
                   const std::function<bool(std::u16string_view)>& take_view) {
    take_view_ = &take_view;
    window_ = &window;
    window.Start(tokenizer_);
    Read();
  }

  // REQUIRES: the data begins with "{\rtf".
  void Read();

 private:
  GroupState& Top() { return groups_.back(); }
  bool Emitting() const {
    const GroupState& top = groups_.back();
    return top.destination == Destination::kText && !top.hidden && !top.deleted;
  }
  TextBuilder& Sink() { return groups_.back().in_note ? notes_ : text_; }

  void SkipToken(const RtfToken& token);
  void Dispatch(RtfToken token);
  void OpenGroup();
  void CloseGroup();
  void SkipGroup();
  void OnControlWord(const RtfToken& token, bool ignorable);
  void OnFontWord(RtfKeyword keyword, const RtfToken& token);
  void OnControlSymbol(unsigned char symbol);
  void OnUnicode(std::int32_t value);
  void OnText(std::string_view text);
  void OnByte(unsigned char byte);
  void Emit(char16_t unit);
  void Put(char16_t unit);
  void FlushLead();
  void BeginNote();
  void OnNoteMark();
  bool StartNoteText(char16_t unit);
  void ShowNoteMark();
  void EndParagraph();
  void OnListWord(RtfListWord word, const RtfToken& token);
  void OnNumberWord(RtfNumberWord word, const RtfToken& token);
  void AddNumberText(unsigned char byte);
  void AddLevelText(unsigned char byte);
  // The paragraph is in a list and its first character comes: the label
  // is counted, and shown unless the writer wrote it.
  bool ListLabelDue() const {
    return list_check_ && !groups_.back().list_text &&
           (groups_.back().list > 0 || numbers_.Numbered());
  }
  void ShowListLabel();
  // Puts the text gathered so far into the caller's string.
  void HandOn() {
    if (take_view_ != nullptr) {
      stopped_ = !(*take_view_)(text_.view());
    } else {
      out_.append(text_.view());
    }
    text_.clear();
  }
  void ChangeFonts() { ++font_generation_; }
  bool InPlainText();
  const std::array<std::int32_t, 256>& EscapedBytes(const LegacyCodePage* page);

  RtfLists lists_;
  RtfParagraphNumbers numbers_;
  bool in_list_override_ = false;
  bool list_check_ = true;      // the paragraph's first character is to come
  bool label_written_ = false;  // \listtext in this paragraph
  const GroupState& FontState();

  RtfTokenizer tokenizer_;
  RtfWindow* window_ = nullptr;  // for a document read in pieces
  TextBuilder text_;
  std::u16string& out_;  // where the text is handed
  const size_t piece_size_;
  // Takes each piece as it stands instead, the last one too.
  const std::function<bool(std::u16string_view)>* take_view_ = nullptr;
  bool stopped_ = false;  // take_view_ asked to read no further
  TextBuilder notes_;     // footnotes waiting for the end of their paragraph
  std::vector<GroupState> groups_;
  RtfFontTable fonts_;
  const LegacyCodePage* document_code_page_;
  std::int32_t default_font_ = kDefaultFontNumber;
  std::uint32_t font_generation_ = 1;
  std::size_t font_entry_depth_ = 0;  // group depth of the font entry begun
  std::int64_t skip_depth_ = 0;       // > 0: levels deep inside a skipped group
  std::int64_t fallback_left_ = 0;    // characters to skip after \uN
  int pending_lead_ = -1;             // first byte of a double-byte character
  bool ignorable_ = false;            // the last token was \*
  NoteNumbering note_numbers_;
  bool endnotes_only_ = false;  // \fet1
  // The mark of the note whose group follows a reference mark in the text,
  // valid until the paragraph ends.
  std::u16string next_note_mark_;
  bool next_note_marked_ = false;
  // The note being read: its mark, whether it has one (notes marked by
  // text of the writer's own have none), and its kind.
  std::u16string note_mark_;
  bool note_marked_ = false;
  NoteKind note_kind_ = NoteKind::kFootnote;
  NoteStart note_start_ = NoteStart::kDone;
  // EscapedBytes of `escaped_page_`, or of no page yet.
  const LegacyCodePage* escaped_page_ = nullptr;
  bool escaped_built_ = false;
  std::array<std::int32_t, 256> escaped_{};
};

void RtfReader::Read() {
  tokenizer_.Next();  // the document's own "{"; its state is groups_[0]
  while (!stopped_) {
    if (window_ != nullptr) {
      window_->MoveOn(tokenizer_);
    }
    if (InPlainText()) {
      LaneSink sink{Sink()};
      const size_t opened = tokenizer_.TakeText(
          EscapedBytes(FontState().code_page), Top().unicode_skip, sink);
      for (size_t i = 0; i < opened; ++i) {
        OpenGroup();
      }
    }
    const RtfToken token = tokenizer_.Next();
    if (token.kind == RtfTokenKind::kEnd) {
      break;
    }
    if (token.kind == RtfTokenKind::kMore) {
      continue;
    }
    if (skip_depth_ > 0) {
      SkipToken(token);
    } else {
      Dispatch(token);
    }
  }
  FlushLead();
  if (!notes_.empty()) {
    // A piece handed on always ends a paragraph, so an empty text_ does.
    if (!text_.empty() && text_.back() != u'\n') {
      text_.push_back(u'\n');
    }
    text_.Append(notes_);
    notes_.clear();
  }
  HandOn();
}

void RtfReader::SkipToken(const RtfToken& token) {
  if (token.kind == RtfTokenKind::kGroupStart) {
    ++skip_depth_;
  } else if (token.kind == RtfTokenKind::kGroupEnd && --skip_depth_ == 0) {
    CloseGroup();
  }
}

void RtfReader::Dispatch(RtfToken token) {
  if (token.kind == RtfTokenKind::kGroupStart) {
    OpenGroup();
    return;
  }
  if (token.kind == RtfTokenKind::kGroupEnd) {
    CloseGroup();
    return;
  }
  const bool ignorable = std::exchange(ignorable_, false);
  if (fallback_left_ > 0) {
    // The characters that stand in for \uN, for readers without Unicode:
    // each byte of text, \'hh, control word or symbol counts as one.
    if (token.kind != RtfTokenKind::kText) {
      --fallback_left_;
      return;
    }
    const auto skipped = static_cast<std::size_t>(
        std::min<std::int64_t>(fallback_left_, token.text.size()));
    fallback_left_ -= static_cast<std::int64_t>(skipped);
    token.text.remove_prefix(skipped);
  }
  switch (token.kind) {
    case RtfTokenKind::kControlWord:
      OnControlWord(token, ignorable);
      break;
    case RtfTokenKind::kControlSymbol:
      OnControlSymbol(token.byte);
      break;
    case RtfTokenKind::kHexByte:
      if (Emitting()) {
        OnByte(token.byte);
      } else if (Top().destination == Destination::kLevelText) {
        AddLevelText(token.byte);
      } else if (Top().destination == Destination::kNumberText) {
        AddNumberText(token.byte);
      }
      break;
    case RtfTokenKind::kText:
      OnText(token.text);
      break;
    case RtfTokenKind::kTextByte:
      if (Top().destination == Destination::kFontTable) {
        fonts_.AddText(
            std::string_view(reinterpret_cast<const char*>(&token.byte), 1));
      } else if (Top().destination == Destination::kLevelText) {
        AddLevelText(token.byte);
      } else if (Top().destination == Destination::kNumberText) {
        AddNumberText(token.byte);
      } else if (Emitting()) {
        OnByte(token.byte);
      }
      break;
    default:  // \bin data is never text
      break;
  }
}

void RtfReader::OpenGroup() {
  fallback_left_ = 0;
  ignorable_ = false;
  groups_.push_back(groups_.back());
}

void RtfReader::CloseGroup() {
  fallback_left_ = 0;
  ignorable_ = false;
  if (groups_.size() == 1) {
    return;  // a brace too many: the document goes on
  }
  const GroupState closed = groups_.back();
  groups_.pop_back();
  const GroupState& now = groups_.back();
  if (closed.destination == Destination::kFontTable) {
    if (groups_.size() < font_entry_depth_) {
      // The group of a font entry ends (not one inside it, like \panose).
      fonts_.EndFont();
    }
    if (now.destination != Destination::kFontTable) {
      ChangeFonts();
    }
  }
  if (closed.in_note && !now.in_note) {
    note_start_ = NoteStart::kDone;
    if (!notes_.empty() && notes_.back() != u'\n') {
      notes_.push_back(u'\n');  // every note is a paragraph of its own
    }
  }
}

void RtfReader::SkipGroup() {
  // The document's own group is never skipped, so that a stray destination
  // word cannot swallow the whole text.
  if (groups_.size() > 1) {
    skip_depth_ = 1;
  }
}

void RtfReader::OnControlWord(const RtfToken& token, bool ignorable) {
  const RtfKeyword keyword = LookupRtfKeyword(token.text);
  GroupState& top = Top();
  switch (keyword.word) {
    case RtfWord::kSkippedGroup:
      SkipGroup();
      return;
    case RtfWord::kTextGroup:
      if (top.destination == Destination::kNoText) {
        top.destination = Destination::kText;
      }
      return;
    case RtfWord::kNoTextGroup:
      if (top.destination == Destination::kText) {
        top.destination = Destination::kNoText;
      }
      return;
    case RtfWord::kFontTable:
      top.destination = Destination::kFontTable;
      return;
    case RtfWord::kFootnote:
      if (!top.in_note) {
        BeginNote();
        top.in_note = true;
      }
      return;
    case RtfWord::kListTable:
      top.destination = Destination::kListTable;
      return;
    case RtfWord::kLevelText:
      if (top.destination == Destination::kListTable) {
        top.destination = Destination::kLevelText;
      } else {
        SkipGroup();
      }
      return;
    case RtfWord::kParagraphNumber:  // \pn is a destination
      OnNumberWord(static_cast<RtfNumberWord>(keyword.value), token);
      return;
    case RtfWord::kListText:
      top.list_text = true;
      label_written_ = true;
      if (top.destination == Destination::kNoText) {
        top.destination = Destination::kText;
      }
      return;
    default:
      break;
  }
  if (ignorable) {
    SkipGroup();  // \* before a word that is no known destination
    return;
  }
  switch (keyword.word) {
    case RtfWord::kParagraphEnd:
      if (Emitting()) {
        EndParagraph();
      }
      if (keyword.value == kRtfSectionEnd && !top.in_note) {
        note_numbers_.StartSection();
      }
      break;
    case RtfWord::kCharacter:
      if (Emitting()) {
        Emit(keyword.value);
      }
      break;
    case RtfWord::kFootnoteMark:
      OnNoteMark();
      break;
    case RtfWord::kEndnote:
      if (top.in_note) {
        note_kind_ = NoteKind::kEndnote;
      }
      break;
    case RtfWord::kNoteNumbering:
      ApplyRtfNoteNumbering(keyword, token.param, note_numbers_);
      break;
    case RtfWord::kNoteType:
      endnotes_only_ = token.has_param && token.param == 1;
      break;
    case RtfWord::kUnicode:
      if (token.has_param) {
        OnUnicode(token.param);
      }
      break;
    case RtfWord::kUnicodeSkip:
      top.unicode_skip = token.has_param ? std::max(token.param, 0) : 1;
      break;
    case RtfWord::kHidden:
      top.hidden = !token.has_param || token.param != 0;
      break;
    case RtfWord::kDeleted:
      top.deleted = !token.has_param || token.param != 0;
      break;
    case RtfWord::kList:
      OnListWord(static_cast<RtfListWord>(keyword.value), token);
      break;

    default:
      OnFontWord(keyword, token);
      break;
  }
}

// Control words that choose code pages and fonts.
void RtfReader::OnFontWord(RtfKeyword keyword, const RtfToken& token) {
  GroupState& top = Top();
  const bool in_table = top.destination == Destination::kFontTable;
  switch (keyword.word) {
    case RtfWord::kCharset:
    case RtfWord::kAnsiCodePage: {
      const int number =
          keyword.word == RtfWord::kCharset ? keyword.value : token.param;
      if (const LegacyCodePage* page = LegacyCodePage::Get(number)) {
        document_code_page_ = page;
        ChangeFonts();
      }
      break;
    }
    case RtfWord::kDefaultFont:
      default_font_ = token.param;
      ChangeFonts();
      break;
    case RtfWord::kFont:
      if (in_table) {
        fonts_.BeginFont(token.param);
        font_entry_depth_ = groups_.size();
      } else {
        top.font = token.param;
        top.font_generation = 0;
        if (top.destination == Destination::kListTable) {
          // A list level names its font after its text: bullets of a
          // symbol font are mapped when the label is made.
          lists_.SetLevelFont(FontState().symbol);
        }
      }
      break;
    case RtfWord::kFontCharset:
      if (in_table) {
        fonts_.SetCharset(token.param);
      }
      break;
    case RtfWord::kFontCodePage:
      if (in_table) {
        fonts_.SetCodePage(token.param);
      }
      break;
    case RtfWord::kPlain:
      top.hidden = top.deleted = false;
      top.font = kDefaultFontNumber;
      top.font_generation = 0;
      break;
    default:  // a word that changes nothing in the plain text
      break;
  }
}

void RtfReader::OnControlSymbol(unsigned char symbol) {
  switch (symbol) {
    case '*':
      ignorable_ = true;
      return;
    case '\n':  // a backslash before a line end
      if (Emitting()) {
        EndParagraph();
      }
      return;
    default:
      break;
  }
  if (!Emitting()) {
    return;
  }
  switch (symbol) {
    case '\\':
    case '{':
    case '}':
      OnByte(symbol);  // may be the second byte of a double-byte character
      break;
    case '~':
      Emit(u'\u00A0');
      break;
    case '_':
      Emit(u'\u2011');
      break;
    default:  // \- (optional hyphen): line breaking is ours to do
      break;
  }
}

void RtfReader::OnUnicode(std::int32_t value) {
  const bool emitting = Emitting();
  fallback_left_ = Top().unicode_skip;
  if (Top().destination == Destination::kLevelText) {
    const auto unit =
        static_cast<char16_t>(value < 0 ? value + 0x10000 : value);
    lists_.AddLevelText(unit);
    return;
  }
  if (Top().destination == Destination::kNumberText) {
    numbers_.AddText(
        static_cast<char16_t>(value < 0 ? value + 0x10000 : value));
    return;
  }
  if (!emitting) {
    return;
  }
  std::int64_t code = value < 0 ? std::int64_t{value} + 0x10000 : value;
  if (code < 0 || code > 0x10FFFF) {
    Emit(kReplacement);
    return;
  }
  if (code < 0x20 && code != '\t') {
    return;  // control characters are no text
  }
  if (code > 0xFFFF) {
    code -= 0x10000;
    Emit(static_cast<char16_t>(0xD800 + (code >> 10)));
    Emit(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    return;
  }
  const SymbolFont symbol = FontState().symbol;
  Emit(symbol == SymbolFont::kNone
           ? static_cast<char16_t>(code)
           : MapSymbolFontChar(symbol, static_cast<char16_t>(code)));
}

// A run of printable ASCII, the same characters in every code page a
// document may use, so that it is taken as it stands.
void RtfReader::OnText(std::string_view text) {
  if (Top().destination == Destination::kFontTable) {
    fonts_.AddText(text);
    return;
  }
  if (Top().destination == Destination::kLevelText) {
    for (char c : text) {
      AddLevelText(static_cast<unsigned char>(c));
    }
    return;
  }
  if (Top().destination == Destination::kNumberText) {
    for (char c : text) {
      AddNumberText(static_cast<unsigned char>(c));
    }
    return;
  }
  if (!Emitting()) {
    return;
  }
  if (ListLabelDue()) {
    // The label goes before the first sign; blanks before it stay before.
    const size_t sign = text.find_first_not_of(' ');
    if (sign == std::string_view::npos) {
      Sink().AppendAscii(text);
      return;
    }
    Sink().AppendAscii(text.substr(0, sign));
    text.remove_prefix(sign);
    ShowListLabel();
  }
  if (pending_lead_ >= 0 && !text.empty()) {
    // The second byte of a double-byte character.
    OnByte(static_cast<unsigned char>(text.front()));
    text.remove_prefix(1);
  }
  if (FontState().symbol == SymbolFont::kNone) {
    while (note_start_ != NoteStart::kDone && !text.empty()) {
      Put(static_cast<unsigned char>(text.front()));
      text.remove_prefix(1);
    }
    Sink().AppendAscii(text);
    return;
  }
  for (char c : text) {
    OnByte(static_cast<unsigned char>(c));
  }
}

// One byte of text in the current font's code page.
void RtfReader::OnByte(unsigned char byte) {
  const GroupState& font = FontState();
  const LegacyCodePage* page = font.code_page;
  if (pending_lead_ >= 0) {
    const auto lead = static_cast<unsigned char>(pending_lead_);
    pending_lead_ = -1;
    Put(page != nullptr && page->IsLeadByte(lead) ? page->DecodePair(lead, byte)
                                                  : kReplacement);
  } else if (byte < 0x20) {
    if (byte == '\t') {
      Put(u'\t');
    }
  } else if (font.symbol != SymbolFont::kNone) {
    Put(MapSymbolFontChar(font.symbol, byte));
  } else if (page == nullptr) {
    Put(byte);
  } else if (page->IsLeadByte(byte)) {
    pending_lead_ = byte;
  } else {
    Put(page->DecodeByte(byte));
  }
}

void RtfReader::Emit(char16_t unit) {
  FlushLead();
  Put(unit);
}

// Every character of the document's text goes into it here, but for runs
// of printable ASCII (OnText and the fast lane) and the bytes of the fast
// lane, which EscapedBytes lets through only where this would.
void RtfReader::Put(char16_t unit) {
  if (IsDroppedCharacter(unit)) {
    return;
  }
  if (unit > u' ' && ListLabelDue()) {
    ShowListLabel();
  }
  if (note_start_ != NoteStart::kDone && !StartNoteText(unit)) {
    return;
  }
  if (unit != u'\0') {
    Sink().push_back(unit);  // NUL carries no text, and the text would end
  }
}

void RtfReader::FlushLead() {
  if (pending_lead_ >= 0) {
    pending_lead_ = -1;
    Put(kReplacement);  // a lead byte without its second byte
  }
}

// A note's group begins; it takes the mark of the reference before it.
void RtfReader::BeginNote() {
  note_kind_ = endnotes_only_ ? NoteKind::kEndnote : NoteKind::kFootnote;
  note_marked_ = std::exchange(next_note_marked_, false);
  note_mark_ = note_marked_ ? std::move(next_note_mark_) : std::u16string();
  note_start_ = NoteStart::kBeforeMark;
}

// \chftn: in the text, the mark of the note whose group follows, counted
// in the sequence of its kind; in the note, that note's own mark.
void RtfReader::OnNoteMark() {
  if (!Top().in_note) {
    const bool endnote = endnotes_only_ || NextRtfNoteIsEndnote(tokenizer_);
    next_note_mark_ =
        note_numbers_.Next(endnote ? NoteKind::kEndnote : NoteKind::kFootnote);
    next_note_marked_ = true;
    if (Emitting()) {
      for (char16_t c : next_note_mark_) {
        Emit(c);
      }
    }
    return;
  }
  if (!note_marked_) {  // a note without reference mark in the text
    note_mark_ = note_numbers_.Next(note_kind_);
    note_marked_ = true;
  }
  if (!Emitting()) {
    return;
  }
  FlushLead();
  if (note_start_ == NoteStart::kBeforeMark) {
    ShowNoteMark();
  } else if (note_start_ == NoteStart::kDone) {
    for (char16_t c : note_mark_) {
      Put(c);
    }
  }  // else the mark stands right before, and once is enough
}

// `unit` comes while the note's paragraph has not begun: answers whether it
// goes into the text after what this puts there first. Blanks and line ends
// before the mark are dropped; a note marked by the writer's own text starts
// as written.
bool RtfReader::StartNoteText(char16_t unit) {
  if (note_start_ == NoteStart::kBeforeMark) {
    if (unit <= u' ') {
      return false;
    }
    if (!note_marked_) {
      note_start_ = NoteStart::kDone;
      return true;
    }
    ShowNoteMark();
  }
  note_start_ = NoteStart::kDone;
  if (unit > u' ') {
    notes_.push_back(u' ');  // the mark's blank, where the writer put none
  }
  return true;
}

void RtfReader::ShowNoteMark() {
  for (char16_t c : note_mark_) {
    notes_.push_back(c);
  }
  note_start_ = NoteStart::kAfterMark;
}

void RtfReader::EndParagraph() {
  Emit(u'\n');
  list_check_ = true;
  label_written_ = false;
  if (Top().in_note) {
    return;
  }
  numbers_.EndParagraph();
  next_note_marked_ = false;  // a reference mark leads to no note beyond
  if (!notes_.empty()) {
    text_.Append(notes_);  // notes follow the paragraph that refers to them
    notes_.clear();
  }
  if (take_view_ != nullptr && text_.size() >= piece_size_) {
    HandOn();
  }
}

const GroupState& RtfReader::FontState() {
  GroupState& top = Top();
  if (top.font_generation != font_generation_) {
    const std::int32_t number =
        top.font == kDefaultFontNumber ? default_font_ : top.font;
    const RtfFont* font = fonts_.Find(number);
    top.symbol = font != nullptr ? font->symbol : SymbolFont::kNone;
    top.code_page = font != nullptr && font->code_page != nullptr
                        ? font->code_page
                        : document_code_page_;
    top.font_generation = font_generation_;
  }
  return top;
}

// True when the text that follows, up to the next control word or group,
// goes into the text as it stands or byte by byte through a table: the
// tokenizer's fast lane, for most of a document's bytes.
bool RtfReader::InPlainText() {
  return skip_depth_ == 0 && fallback_left_ == 0 && !ignorable_ &&
         !ListLabelDue() && pending_lead_ < 0 &&
         note_start_ == NoteStart::kDone && Emitting() &&
         FontState().symbol == SymbolFont::kNone;
}

// For each byte of text in `page`, what OnByte would append: the character,
// 0 for nothing, or -1 where OnByte is needed (a lead byte).
const std::array<std::int32_t, 256>& RtfReader::EscapedBytes(
    const LegacyCodePage* page) {
  if (escaped_built_ && page == escaped_page_) {
    return escaped_;
  }
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<unsigned char>(byte);
    if (b < 0x20) {
      escaped_[b] = b == '\t' ? '\t' : 0;
      continue;
    }
    if (page != nullptr && page->IsLeadByte(b)) {
      escaped_[b] = -1;
      continue;
    }
    const char16_t unit = page != nullptr ? page->DecodeByte(b) : b;
    escaped_[b] = unit == u'\0' || IsDroppedCharacter(unit)
                      ? 0
                      : static_cast<std::int32_t>(unit);
  }
  escaped_page_ = page;
  escaped_built_ = true;
  return escaped_;
}

}  // namespace

bool ReadRtfText(std::string_view data, std::u16string& text) {
  text.clear();
  if (!data.starts_with("{\\rtf")) {
    return false;
  }
  RtfReader(data, text).Read();
  return true;
}

bool ReadRtfText(const RtfByteSource& source, size_t piece_size,
                 const std::function<bool(std::u16string_view)>& take_piece) {
  char start[5];
  size_t got = 0;
  while (got < sizeof start) {
    size_t more = source(start + got, sizeof start - got);
    if (more == 0) {
      break;
    }
    got += more;
  }
  std::string_view first(start, got);
  if (first != "{\\rtf") {
    return false;
  }
  RtfWindow window(source, first);
  std::u16string unused;
  RtfReader(std::string_view(), unused, piece_size)
      .ReadThrough(window, take_piece);
  return true;
}

}  // namespace brlform

namespace brlform {

// Words of the list table, and the list and level of a paragraph.
void RtfReader::OnListWord(RtfListWord word, const RtfToken& token) {
  const Destination destination = Top().destination;
  const std::int64_t param = token.has_param ? token.param : 0;
  if (destination == Destination::kListTable ||
      destination == Destination::kLevelText) {
    switch (word) {
      case RtfListWord::kList:
        in_list_override_ = false;
        lists_.BeginList();
        break;
      case RtfListWord::kListId:
        if (in_list_override_) {
          lists_.SetOverrideList(param);
        } else {
          lists_.SetListId(param);
        }
        break;
      case RtfListWord::kLevel:
        lists_.BeginLevel();
        break;
      case RtfListWord::kFormat:
        lists_.SetLevelFormat(param);
        break;
      case RtfListWord::kStart:
        lists_.SetLevelStart(param);
        break;
      case RtfListWord::kFollow:
        lists_.SetLevelFollow(param);
        break;
      case RtfListWord::kLegal:
        lists_.SetLevelLegal(!token.has_param || param != 0);
        break;
      case RtfListWord::kOverride:
        in_list_override_ = true;
        lists_.BeginOverride();
        break;
      case RtfListWord::kNumber:
        if (in_list_override_)
          lists_.SetOverrideNumber(param);
        break;
      default:
        break;
    }
    return;
  }
  GroupState& top = Top();
  switch (word) {
    case RtfListWord::kNumber:
      top.list = token.has_param ? token.param : 0;
      break;
    case RtfListWord::kParagraphLevel:
      top.list_level = token.has_param ? token.param : 0;
      break;
    case RtfListWord::kParagraphDefaults:
      top.list = 0;
      top.list_level = 0;
      numbers_.ParagraphDefaults();
      break;
    default:
      break;
  }
}

// A unit of \leveltext: the bytes below the blank (the length and the
// level placeholders) as they are, the others in the code page of the
// font in force (a symbol font's bytes are mapped with the label).
void RtfReader::AddLevelText(unsigned char byte) {
  if (byte < 0x20) {
    lists_.AddLevelText(byte);
    return;
  }
  const GroupState& font = FontState();
  if (font.symbol != SymbolFont::kNone) {
    lists_.AddLevelText(byte);
  } else if (font.code_page != nullptr && !font.code_page->IsLeadByte(byte)) {
    lists_.AddLevelText(font.code_page->DecodeByte(byte));
  } else {
    lists_.AddLevelText(byte);
  }
}

// Words of the older paragraph numbering (\pn), kept by
// RtfParagraphNumbers.
void RtfReader::OnNumberWord(RtfNumberWord word, const RtfToken& token) {
  GroupState& top = Top();
  const std::int64_t param = token.has_param ? token.param : 0;
  if (word == RtfNumberWord::kNumbering ||
      word == RtfNumberWord::kSectionLevel) {
    if (word == RtfNumberWord::kNumbering) {
      numbers_.BeginParagraphNumbering();
    } else {
      numbers_.BeginSectionLevel(param);
    }
    top.destination = Destination::kNumbering;
    return;
  }
  if (top.destination != Destination::kNumbering &&
      top.destination != Destination::kNumberText) {
    return;
  }
  SymbolFont font = SymbolFont::kNone;
  if (word == RtfNumberWord::kFont) {
    const RtfFont* found = fonts_.Find(static_cast<int>(param));
    font = found ? found->symbol : SymbolFont::kNone;
  } else if (word == RtfNumberWord::kTextBefore ||
             word == RtfNumberWord::kTextAfter) {
    top.destination = Destination::kNumberText;
  }
  numbers_.Word(word, token.has_param ? param : 1, font);
}

// A byte of \pntxtb or \pntxta: a symbol font's as it is (mapped with the
// label), others in the document's code page.
void RtfReader::AddNumberText(unsigned char byte) {
  if (byte >= 0x80 && !numbers_.SymbolText() &&
      document_code_page_ != nullptr &&
      !document_code_page_->IsLeadByte(byte)) {
    numbers_.AddText(document_code_page_->DecodeByte(byte));
  } else if (byte >= 0x20) {
    numbers_.AddText(byte);
  }
}

void RtfReader::ShowListLabel() {
  list_check_ = false;
  const std::u16string label = Top().list > 0
                                   ? lists_.Next(Top().list, Top().list_level)
                                   : numbers_.Next();
  if (!label_written_) {
    for (char16_t unit : label) {
      if (unit != u'\0' && !IsDroppedCharacter(unit)) {
        Sink().push_back(unit);
      }
    }
  }
}

}  // namespace brlform
