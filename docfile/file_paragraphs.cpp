// Interim service: paragraphs of a large document cannot be read from its file yet (the read fails and the reading
// ends), until the document files are built.
#include "docfile/file_paragraphs.h"

Paragraph* ReadFileParagraph(TextFlow*, Paragraph*, uint32_t) { return nullptr; }
