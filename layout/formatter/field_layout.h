// Fields while a row is filled: each field code is evaluated by its kind and
// the row continues in its result text; in field-replacement mode a merge
// field is replaced by its result for good.
#pragma once
#include <cstdint>

struct Paragraph;
struct TextFlow;

// A pass of field evaluations over a text begins: fields look up what a pass
// shares (the local time zone) once in it, and numbering labels count from
// the depth given (0 from the text's start, kNumberingUnknown from the labels
// before a restart).
void BeginFieldPass(int32_t numberingDepth);
// The number of the current pass; it changes with each BeginFieldPass.
uint32_t FieldPassNumber();

// Where the line filling continues: the field's result text (the line flags
// then carry kLineNotText and kLineVariable) or the byte after the code. NULL
// when the evaluation removed the paragraph (formatterState.paragraphRemoved).
char* EvaluateFieldInFlow(TextFlow* flow, Paragraph* paragraph, char* code, int32_t* ascent, int language,
                          uint16_t* lineFlags);
// Replaces the field code by the result it produced, or removes it with the
// blanks after it when it produced none; a paragraph left with nothing to
// show is taken out of the flow. Where the line filling continues, NULL when
// the paragraph was removed.
char* ReplaceFieldByResult(TextFlow* flow, Paragraph* paragraph, char* code, uint16_t* lineFlags, char* result);
