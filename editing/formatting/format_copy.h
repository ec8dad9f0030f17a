// Copies of format records from one document's pools into another's: each
// record is re-created through the target's intern operations, with every
// index it holds (fonts, styles, formats, colours, hyperlinks) mapped to the
// target. Each returns the index in the target, -1 on failure.
#pragma once

struct Document;
struct ParaFormat;

int CopyFontBetweenDocuments(Document* source, Document* target, int index);
int CopyCharFormatBetweenDocuments(Document* source, Document* target, int index);
// A style of the same name in the target is used as it is.
int CopyCharStyleBetweenDocuments(Document* source, Document* target, int index);
// Paragraph styles, with their based-on and next styles.
int CopyStyleBetweenDocuments(Document* source, Document* target, int index);
int CopyParaFormatBetweenDocuments(Document* source, Document* target, int index);
int CopyTabSetBetweenDocuments(Document* source, Document* target, int index);
int CopyNumberingBetweenDocuments(Document* source, Document* target, int index);
int CopyBorderSetBetweenDocuments(Document* source, Document* target, int index);
// Rewrites the indexes inside a copy of a source ParaFormat; 1 or 0.
int CopyParaFormatReferences(Document* source, Document* target, ParaFormat* format);
