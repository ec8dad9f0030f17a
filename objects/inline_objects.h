// Interim service: inline objects sized and placed by their records, until frames, pictures and drawings are built.
// An inline object measures as its own rectangle and is placed at its record.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct LineRecord;
struct Paragraph;
struct TextFlow;

// The object's width and height for a row; its kind (2 for a table, whose
// anchor ends the row segment), -1 on failure.
int MeasureInlineObject(Document* document, DocObject* object, int tableRow, int charFormat, int32_t* width,
                        int32_t* height);
// Sets an inline object's page, position and owner flow from its record; 1 or 0.
int PlaceInlineObject(TextFlow* flow, DocObject* object, Paragraph* paragraph, const LineRecord* record);
