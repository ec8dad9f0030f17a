// Interim service: no paragraph of a large document is read from its file, until the document files are built.
// The read fails and the reading ends.
#include "docfile/file_paragraphs.h"

Paragraph* ReadFileParagraph(TextFlow*, Paragraph*, uint32_t) { return nullptr; }
