// The RTF reader: the plain text of an RTF document, without formatting codes.
#ifndef BRLFORM_DOCUMENTS_RTF_RTF_READER_H_
#define BRLFORM_DOCUMENTS_RTF_RTF_READER_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace brlform {

// Reads the RTF document `data` (the whole file's bytes) and puts its plain
// text into `text`: the document's characters without formatting codes, in
// the form documents/document_text.h describes.
// Answers false, with `text` empty, when the data is not RTF (it does not begin
// with "{\rtf"); every other input, however broken, gives true and whatever
// text could be recovered. Never throws for any input; may throw
// std::bad_alloc. Runs in time linear in the size of `data`.
bool ReadRtfText(std::string_view data, std::u16string& text);

// Where a document read in pieces comes from: `source(buffer, size)` puts up
// to `size` more bytes of it into `buffer` and answers their number, 0 at
// its end. It may throw; the reader lets that pass.
using RtfByteSource = std::function<size_t(char*, size_t)>;

// The same, with the document read from `source` in pieces, so that neither
// it nor its text is held whole: `take_piece(text)` gets the text whenever
// at least `piece_size` units end with a paragraph, and the rest at the end;
// it answers whether to read on. False, having read at most five bytes, when
// the document does not begin with "{\\rtf".
bool ReadRtfText(const RtfByteSource& source, size_t piece_size,
                 const std::function<bool(std::u16string_view)>& take_piece);

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_RTF_RTF_READER_H_
