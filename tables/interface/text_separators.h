// Selected paragraphs cut into fields at a separator text: the columns of a
// table made from text and the keys of a paragraph sort.
#pragma once
#include <cstdint>
#include <string>

struct DocumentView;
struct Paragraph;

// A separator text holds at most this many characters.
constexpr int kMaxSeparatorLength = 10;

// Scans the paragraph's text from offset `from` up to (not including) `to`
// for the separator; inline codes never match. A one-character separator
// matches that character exactly, a longer one as a whole, ignoring case,
// and the scan goes on behind it. With quotes, text between double quotes
// is not cut. With wantOffset: the offset of the first match, else the
// paragraph's length; otherwise the number of fields (matches + 1).
int32_t FindSeparator(const Paragraph* paragraph, uint16_t from, uint16_t to, const char* separator, int quotes,
                      int wantOffset);
// The rows and columns the view's text selection gives: a row for each
// paragraph (the last only when the selection goes into it), the columns the
// largest field count of the rows (1 for the empty separator).
void CountRowsAndColumns(const DocumentView* view, const char* separator, int quotes, int32_t* rows, int32_t* columns);
// The plain text of the paragraph from `from` up to `to`, inline codes left
// out, cut to `limit` characters.
std::string PlainFieldText(const Paragraph* paragraph, uint16_t from, uint16_t to, size_t limit);
