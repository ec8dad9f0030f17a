// The plain text of a view's selection and of a paragraph, with the inline
// codes left out, for the commands that look words up or read numbers.
#pragma once
#include <cstdint>

struct DocumentView;
struct Paragraph;

// The selected text of the selection's first paragraph, NUL-terminated in
// at most size bytes; the number of characters copied.
int32_t GetSelectedText(const DocumentView* view, char* buffer, int32_t size);
// The paragraph's characters with the shown texts of database, page-number
// and formula fields, NUL-terminated in at most size - 1 bytes; the number of
// characters copied.
int32_t GetParagraphPlainText(const Paragraph* paragraph, char* buffer, int32_t size);
