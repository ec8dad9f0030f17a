// Numbering labels: fields that count the paragraphs they stand in by
// outline level, as "1.2.1." or as the list label of their level.
#pragma once
#include <cstdint>

struct NumberingState;
struct Paragraph;
struct TextFlow;

// The label of the next count in the formatter's numbering state, written
// into the field with its level and counters (the field's name in a document
// that shows field names). A label first after a relayout restart counts on
// from the label before it.
char* NumberingFieldResult(TextFlow* flow, Paragraph* paragraph, char* code, uint16_t* lineFlags);
// Takes the levels and counters of the last label before offset in the
// paragraph, or of paragraphs before it that hold labels, into the state;
// the search stops at a column region that restarts the numbering. 1 when a
// label was found, else 0 with the state left as it was.
int FindPreviousNumberingField(const TextFlow* flow, const Paragraph* paragraph, uint16_t offset,
                               NumberingState* state);
