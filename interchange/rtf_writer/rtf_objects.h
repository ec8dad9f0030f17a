// Objects anchored in the text as RTF: tables (nested ones as nested
// tables), pictures with their data, and form fields.
#pragma once
#include <cstdint>

struct DocObject;
struct Paragraph;
struct RtfWriteState;
struct Table;

int WriteRtfObject(RtfWriteState* state, const char* anchor, uint32_t remaining);
int WriteRtfTable(RtfWriteState* state, const Table* table);
int WriteRtfPicture(RtfWriteState* state, DocObject* object);

// Form-field types.
constexpr int kFormFieldText = 0;
constexpr int kFormFieldCheckBox = 1;
constexpr int kFormFieldDropDown = 2;
// A form field of the type (a text frame for text fields) with its value, list and name.
int WriteRtfFormField(RtfWriteState* state, int type, DocObject* object);

// Objects placed on pages are written as positioned paragraphs where the
// text reaches their page: before and after each paragraph of the main text,
// and at its end for the pages the text did not reach.
constexpr int kRtfBeforeParagraph = 0;
constexpr int kRtfAfterParagraph = 1;
constexpr int kRtfEndOfFlow = 2;
int WriteRtfPageObjects(RtfWriteState* state, const Paragraph* paragraph, int call);
// The objects hung on a page-object list of the section (1: that of the left pages), written inside the
// header or footer group of that list, whose pages show them all.
int WriteRtfListedFrames(RtfWriteState* state, int32_t section, int list);
