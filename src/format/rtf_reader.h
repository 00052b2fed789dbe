// The RTF reader: the plain text of an RTF document, without formatting codes.
#ifndef BRLFORM_FORMAT_RTF_READER_H_
#define BRLFORM_FORMAT_RTF_READER_H_

#include <functional>
#include <string>
#include <string_view>

namespace brlform {

// Reads the RTF document `data` (the whole file's bytes) and puts its plain
// text into `text` (UTF-16): the document's characters without formatting
// codes, LF (U+000A) at every paragraph end and manual line break, a form feed
// (U+000C) at a page break, a tab (U+0009) for a tab or between table cells.
// Answers false, with `text` empty, when the data is not RTF (it does not begin
// with "{\rtf"); every other input, however broken, gives true and whatever
// text could be recovered. Never throws for any input; may throw
// std::bad_alloc. Runs in time linear in the size of `data`.
bool ReadRtfText(std::string_view data, std::u16string& text);

// Receives the plain text of a document piece by piece, in order.
using RtfTextConsumer = std::function<void(std::u16string_view piece)>;

// The same, with the text handed to `consumer` in pieces that each end at a
// paragraph end (the last one at the end of the document), so that the whole
// text is never held in memory at once.
bool ReadRtfText(std::string_view data, const RtfTextConsumer& consumer);

}  // namespace brlform

#endif  // BRLFORM_FORMAT_RTF_READER_H_
