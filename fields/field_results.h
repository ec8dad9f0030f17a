// Interim service: the results of the fields the formatter shows, until the fields are built.
// The result handlers of field kinds: each writes its result text into the
// field's result area (NUL-terminated, zero-filled up to the trailer) and
// returns it with kLineNotText and kLineVariable added to the line flags, or
// returns the byte after the field code when the field shows nothing.
#pragma once
#include <cstdint>

struct DateRecord;
struct Document;
struct Paragraph;
struct TextFlow;
struct TimeRecord;

// Writes the text into the area of `capacity` bytes at `offset` from the
// field's first data byte, cut to fit and zero-filled; the result, or the
// byte after the code when nothing is shown (an area outside the field
// included). A result marks its row as holding a field result.
char* ShowResultAt(char* code, int offset, int capacity, const char* text, uint16_t* lineFlags);

// The page's printed number (its index less its section's first page plus
// the section's first page number), or with countFlag the section number.
int32_t GetPrintedPageNumber(Document* document, int32_t page, int countFlag);

// A database field: a value longer than the field's area grows the field
// (the paragraph's text moves; the area never shrinks).
char* MergeFieldResult(TextFlow* flow, Paragraph* paragraph, char* code, uint16_t* lineFlags);
char* PageNumberFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags);
char* FileNameFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags);
char* PageCountFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags);
// The date or time the field's type asks for (the document's first date,
// its last change, or the field's own time), written by its picture in the
// language of the text.
char* DateTimeFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags, int language);
// The user data item of the parameter's number from the settings.
char* UserInfoFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags);
// Title, subject, author, keywords or comment (parameter 0-4) of the
// document's summary; nothing without one.
char* SummaryFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags);
// A formula evaluates only during a recalculation pass, with its place in
// the text; otherwise, and while another evaluation runs, it shows what it
// showed last: the result, an error in braces, or nothing when hidden.
char* FormulaFieldResult(TextFlow* flow, Paragraph* paragraph, char* code, uint16_t* lineFlags);
// The data source's name or path, the current record's number or the
// number of records (as last read from the data source the user attached).
char* RecordFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags);
// The last editor's full name, first name or initials.
char* NamePartFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags);
// A time stamp (seconds since 1970) as local time and date.
void SplitTimeStamp(uint32_t seconds, TimeRecord* time, DateRecord* date);
