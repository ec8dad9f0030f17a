// Recovering the text of a damaged file or of a file in a form the program
// does not read: runs of printable bytes between line ends, zeros and control
// bytes become paragraphs when they read as text.
#pragma once
#include <cstdint>

struct Document;

// 1 done (possibly with nothing kept), 0 failed. Sets the file type to recovered text.
int RecoverTextFromFile(Document* document, const char* path);
// 1 when the candidate reads as text.
int LooksLikeText(const char* text, uint32_t length);
