// Objects anchored in the text: measured for the line that holds their
// anchor, and placed on it once the line is laid out.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct LineRecord;
struct Paragraph;
struct TextFlow;

// The object's width and height for a row; its kind (2 for a table, whose
// anchor ends the row segment), -1 on failure. A horizontal rule gives only
// its height: the width the caller offers is what it spans.
int MeasureInlineObject(Document* document, DocObject* object, int tableRow, int charFormat, int32_t* width,
                        int32_t* height);
// Sets an inline object's page, position, anchor flow, paragraph and line
// index from the line record that holds its anchor (a table: the row the
// anchor stands for; a rule: the line's top and all of its width); 1 or 0.
int PlaceInlineObject(TextFlow* flow, DocObject* object, Paragraph* paragraph, const LineRecord* record);
