// Interim service: the results of the fields the formatter shows, until the fields are built.
#include "fields/field_results.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "base/files/little_endian.h"
#include "base/files/paths.h"
#include "base/numbers/calendar.h"
#include "base/resources/resource_file.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_summary.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/numbering/number_text.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "fields/calculation/command/calculation_messages.h"
#include "fields/calculation/engine/calc_state.h"
#include "fields/calculation/engine/calc_value.h"
#include "fields/calculation/engine/evaluate_expression.h"
#include "fields/kinds/field_insertion.h"
#include "fields/kinds/field_kinds.h"
#include "fields/kinds/field_name_texts.h"
#include "fields/merge_database.h"
#include "language/language.h"
#include "layout/formatter/field_layout.h"
#include "layout/formatter/formatter_state.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "shell/shell.h"
#include "tables/layout/cell_flows.h"

namespace {

constexpr int kNumberResultOffset = 4;  // page numbers: u16 number, style and mode bytes first
constexpr int kTextResultOffset = 2;    // u16 parameter first
constexpr int kTextSize = 64;
constexpr int kFieldTextSize = 256;
constexpr int kUntitledNameSize = 40;
// Date fields: u16 result offset, u16 result capacity, u32 time stamp, a
// zero byte, the date type, then the picture.
constexpr int kDateStampOffset = 4;
constexpr int kDateTypeOffset = 9;
constexpr int kDatePictureOffset = 10;
constexpr uint8_t kDateLastChange = 4;  // types 4 and 5; 0 and 1 take the document's first date
constexpr int kDateSharedTypes = 2;
constexpr char kCarriageReturn = '\r';
// Database fields: u16 text offset, u16 capacity, i16 record, blank
// suppression, 0, i16 field number, 0, then the value text.
constexpr int kMergeCapacityOffset = 2;
constexpr int kMergeFieldNumberOffset = 8;
constexpr int kMergeTextOffset = 11;

char* AfterCode(char* code) { return code + FieldDataLength(code) + kFieldOverhead; }

}  // namespace

char* ShowResultAt(char* code, int offset, int capacity, const char* text, uint16_t* lineFlags) {
    const int room = FieldDataLength(code) - offset;
    if (capacity > room) capacity = room;
    const size_t length = text ? strnlen(text, kFieldTextSize) : 0;
    if (capacity < 2 || length == 0) return AfterCode(code);
    const size_t shown = length < static_cast<size_t>(capacity) ? length : static_cast<size_t>(capacity - 1);
    char* result = code + 4 + offset;
    std::memmove(result, text, shown);
    std::memset(result + shown, 0, static_cast<size_t>(capacity) - shown);
    *lineFlags |= kLineNotText | kLineVariable;
    return result;
}

namespace {

// Page numbers and counts: the flow shows numbers that differ from page to
// page, so that header and footer frames are laid out again for each page.
char* ShowNumber(TextFlow* flow, char* code, const char* text, uint16_t* lineFlags) {
    flow->flags |= kFlowFormatterFlag;
    return ShowResultAt(code, kNumberResultOffset, FieldDataLength(code), text, lineFlags);
}

// A page or section number, or the page count, in the field's style: roman
// for an odd style (a number roman numerals cannot write stays decimal).
char* ShowPageNumber(TextFlow* flow, char* code, int32_t number, uint16_t* lineFlags) {
    char text[kTextSize];
    const bool roman = FieldDataLength(code) >= kNumberFieldLength && (FieldData(code)[kNumberFieldStyle] & 1);
    if (!roman || !NumberToRoman(number, text, sizeof text))
        std::snprintf(text, sizeof text, "%d", static_cast<int>(number));
    return ShowNumber(flow, code, text, lineFlags);
}

char* ShowText(char* code, const char* text, uint16_t* lineFlags) {
    return ShowResultAt(code, kTextResultOffset, kFieldTextSize, text, lineFlags);
}

bool ShowsNames(const TextFlow* flow) { return (flow->document->flags & kDocShowFieldNames) != 0; }

// The field's name instead of its result, for a document that shows field names.
char* ShowName(char* code, int number, uint16_t* lineFlags, int offset = kTextResultOffset) {
    char name[kTextSize] = {};
    GetFieldNameText(name, sizeof name, number);
    return ShowResultAt(code, offset, kFieldTextSize, name, lineFlags);
}

// The u16 parameter of the text kinds (file name, user data, summary item).
uint16_t TextParameter(const char* code) { return FieldDataLength(code) >= 2 ? GetU16LE(FieldData(code)) : 0; }

// Removes every occurrence of the character from the text in place.
void RemoveCharacter(char* text, char character) {
    char* to = text;
    for (const char* from = text; *from; ++from) {
        if (*from != character) *to++ = *from;
    }
    *to = 0;
}

// The page a flow's text stands on while it is laid out.
int32_t CurrentPage(const TextFlow* flow) {
    if ((flow->flags & kFlowKindMask) == kFlowMain) return formatterState.pageIndex;
    const auto* owner = static_cast<const DocObject*>(flow->owner);
    if ((flow->flags & kFlowKindMask) == kFlowFrame && owner && owner->page >= 0) return owner->page;
    const int16_t page = flow->pageRecords[formatterState.pageIndex].pageIndex;
    return page < 0 ? 0 : page;
}

}  // namespace

int32_t GetPrintedPageNumber(Document* document, int32_t page, int countFlag) {
    const PageObjectList* pages = document->pages;
    int section = 0;
    if (pages && page >= 0 && page < document->mainFlow->pageCount) section = pages[page].section;
    if (section < 0 || section >= document->sections.count) section = 0;
    if (document->sections.count == 0) return countFlag ? 1 : page + 1;
    const Section& s = document->sections.records[section];
    if (countFlag) return s.sectionNumber;
    return page - s.firstPageIndex + s.firstPageNumber;
}

// Grows the value area of a database field to needed bytes: the paragraph's
// text grows by the difference, the rest of the text moves up, and the
// capacity and both length words of the code follow. The code where it now
// stands; it stays as it was when the text cannot grow.
char* GrowMergeArea(Paragraph* p, char* code, uint16_t needed) {
    const uint16_t capacity = GetU16LE(FieldData(code) + kMergeCapacityOffset);
    const uint16_t dataLength = FieldDataLength(code);
    if (needed <= capacity || kMergeTextOffset + capacity > dataLength) return code;
    const uint32_t grow = needed - capacity;
    if (dataLength + grow + kFieldOverhead > 0xFFFFu || p->length + grow >= 0xFFFFu) return code;
    const auto at = static_cast<uint32_t>(code - p->text);
    const uint32_t oldLength = p->length;
    if (!SetParagraphTextLength(p, static_cast<uint16_t>(oldLength + grow))) return code;
    code = p->text + at;
    const uint32_t areaEnd = at + 4 + kMergeTextOffset + capacity;
    std::memmove(p->text + areaEnd + grow, p->text + areaEnd, oldLength - areaEnd);
    std::memset(p->text + areaEnd, 0, grow);
    const auto newDataLength = static_cast<uint16_t>(dataLength + grow);
    PutU16LE(reinterpret_cast<uint8_t*>(code) + 4 + kMergeCapacityOffset, static_cast<uint16_t>(capacity + grow));
    PutU16LE(reinterpret_cast<uint8_t*>(code) + 1, newDataLength);
    PutU16LE(reinterpret_cast<uint8_t*>(code) + 4 + newDataLength + 1, newDataLength);
    return code;
}

// The loaded record's text of the field: the value in merge view, else the
// field's name in braces.
char* MergeFieldResult(TextFlow* flow, Paragraph* paragraph, char* code, uint16_t* lineFlags) {
    if (FieldDataLength(code) < kMergeTextOffset) return AfterCode(code);
    const Document* document = flow->document;
    const char* data = FieldData(code);
    const char* loaded = LoadedMergeText(document, static_cast<int16_t>(GetU16LE(data + kMergeFieldNumberOffset)));
    if (!loaded) return AfterCode(code);
    char text[kFieldTextSize];
    if (document->flags & kDocMergeView)
        std::snprintf(text, sizeof text, "%s", loaded);
    else
        std::snprintf(text, sizeof text, "{%s}", loaded);
    if (paragraph) {
        code = GrowMergeArea(paragraph, code, static_cast<uint16_t>(std::strlen(text) + 1));
        data = FieldData(code);  // the text may have moved as it grew
    }
    char* shown = ShowResultAt(code, kMergeTextOffset, GetU16LE(data + kMergeCapacityOffset), text, lineFlags);
    if (shown != AfterCode(code) || !paragraph || !data[kDatabaseFieldBlankSuppression]) return shown;
    // An empty value takes the blanks after it along, so that no gap is left
    // where it stood.
    const char* end = paragraph->text + paragraph->length;
    while (shown < end && *shown == ' ') ++shown;
    return shown;
}

char* PageNumberFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags) {
    if (ShowsNames(flow) && FieldDataLength(code) >= kNumberFieldLength) {
        const char* data = FieldData(code);
        const int roman = data[kNumberFieldStyle] & 1;
        const int base = data[kNumberFieldMode] ? kNameSectionNumber : kNamePageNumber;
        return ShowName(code, base + roman, lineFlags, kNumberResultOffset);
    }
    const int mode = FieldDataLength(code) >= kNumberFieldLength ? FieldData(code)[kNumberFieldMode] : 0;
    return ShowPageNumber(flow, code, GetPrintedPageNumber(flow->document, CurrentPage(flow), mode != 0), lineFlags);
}

char* PageCountFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags) {
    if (ShowsNames(flow)) return ShowName(code, kNamePageCount, lineFlags, kNumberResultOffset);
    return ShowPageNumber(flow, code, flow->document->mainFlow->pageCount, lineFlags);
}

// A parameter other than 0 asks for the whole path instead of the file name.
char* FileNameFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags) {
    if (ShowsNames(flow)) return ShowName(code, kNameFileName, lineFlags);
    const Document* d = flow->document;
    char name[kDocumentPathSize];
    if (!d->path[0]) {
        // An untitled document shows the name its window has.
        char untitled[kUntitledNameSize] = {};
        LoadResString(TheProgramFacts()->instance, kTextUntitledName, untitled, sizeof untitled);
        std::snprintf(name, sizeof name, "[%s %d]", untitled, static_cast<int>(d->number));
    } else if (TextParameter(code)) {
        std::snprintf(name, sizeof name, "%s", d->path);
    } else {
        FileNameOfPath(d->path, name);
    }
    return ShowText(code, name, lineFlags);
}

namespace {

void SplitCalendarTime(const CalendarTime& t, TimeRecord* time, DateRecord* date) {
    *time = TimeRecord{t.hours, t.minutes, t.seconds};
    *date = DateRecord{t.month + 1, t.dayOfMonth, t.yearSince1900, t.weekday};
}

// The local time zone as a field pass found it: asking the device for every
// date field made a long document with date fields lay out far slower.
struct PassZone {
    bool known;
    uint32_t pass;
    int64_t offset;
    int32_t daylight;
};
PassZone passZone;

// A stamp as local time with the zone of the current field pass.
void SplitTimeStampInPass(uint32_t seconds, TimeRecord* time, DateRecord* date) {
    if (!passZone.known || passZone.pass != FieldPassNumber()) {
        GetLocalZoneOffset(&passZone.offset, &passZone.daylight);
        passZone.pass = FieldPassNumber();
        passZone.known = true;
    }
    CalendarTime t{};
    ConvertSecondsToCalendar(static_cast<int32_t>(seconds), passZone.offset, passZone.daylight, &t);
    SplitCalendarTime(t, time, date);
}

}  // namespace

void SplitTimeStamp(uint32_t seconds, TimeRecord* time, DateRecord* date) {
    const auto stamp = static_cast<int32_t>(seconds);
    SplitCalendarTime(*SecondsToCalendar(&stamp), time, date);
}

char* DateTimeFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags, int language) {
    Document* d = flow->document;
    char* data = code + 4;
    const int size = FieldDataLength(code);
    // The field's own offsets come with the text: a picture or result area
    // outside the field shows nothing.
    const int resultOffset = size > kDatePictureOffset ? GetU16LE(data) : 0;
    if (resultOffset <= kDatePictureOffset || resultOffset >= size ||
        !std::memchr(data + kDatePictureOffset, 0, static_cast<size_t>(resultOffset - kDatePictureOffset)))
        return AfterCode(code);
    uint32_t stamp = GetU32LE(data + kDateStampOffset);
    const uint8_t type = static_cast<uint8_t>(data[kDateTypeOffset]);
    if (type >= kDateLastChange) {
        stamp = d->modifiedTime ? d->modifiedTime : static_cast<uint32_t>(GetCurrentTimeSeconds(nullptr));
    } else if (type < kDateSharedTypes) {
        // The document's first date: the earliest of its fields shows in all.
        if (d->created == 0 || stamp <= d->created)
            d->created = stamp;
        else
            stamp = d->created;
    }
    PutU32LE(reinterpret_cast<uint8_t*>(data + kDateStampOffset), stamp);
    TimeRecord time;
    DateRecord date;
    SplitTimeStampInPass(stamp, &time, &date);
    char text[kTextSize];
    FormatDateTime(data + kDatePictureOffset, text, sizeof text, &date, &time, language, 1);
    return ShowResultAt(code, resultOffset, GetU16LE(data + 2), text, lineFlags);
}

char* UserInfoFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags) {
    if (ShowsNames(flow)) {
        char name[kTextSize] = {};
        GetUserDataFieldName(name, sizeof name, TextParameter(code));
        return ShowText(code, name, lineFlags);
    }
    return ShowText(code, GetUserDataField(TheUserData(), TextParameter(code)), lineFlags);
}

char* SummaryFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags) {
    const DocumentSummary* s = flow->document->summary;
    const struct {
        const char* text;
        size_t size;
    } items[] = {{s ? s->title : nullptr, kSummaryTitleSize},
                 {s ? s->subject : nullptr, kSummarySubjectSize},
                 {s ? s->author : nullptr, kSummaryAuthorSize},
                 {s ? s->keywords : nullptr, kSummaryKeywordsSize},
                 {s ? s->comment : nullptr, kSummaryCommentSize}};
    const uint16_t item = TextParameter(code);
    if (ShowsNames(flow) && item < std::size(items)) return ShowName(code, kNameSummaryItem0 + item, lineFlags);
    if (!s || item >= std::size(items)) return AfterCode(code);
    // A text that fills its whole field has no terminator of its own.
    char text[kSummaryCommentSize + 1];
    const size_t length = strnlen(items[item].text, items[item].size);
    std::memcpy(text, items[item].text, length);
    text[length] = 0;
    RemoveCharacter(text, kCarriageReturn);
    return ShowText(code, text, lineFlags);
}

namespace {

constexpr size_t kShortFormula = 35;

// The formula's displayed text: its name in field-name mode, nothing when
// hidden, else the last evaluation.
void ShowFormula(const Document* d, char* data) {
    char* display = data + kFormulaFieldDisplay;
    const char* formula = data + kFormulaFieldText;
    std::memset(display, 0, kFormulaResultSize);
    const bool hidden = GetU16LE(data + kFormulaFieldHide) != 0;
    if (d->flags & kDocShowFieldNames) {
        const bool longer = strnlen(formula, kFormulaTextSize) > kShortFormula;
        char format[64] = {};
        GetFieldNameText(format, sizeof format, (hidden ? kNameHiddenFormula : kNameFormula) + (longer ? 1 : 0));
        // The format's one conversion takes the formula; anything else in it is shown as written.
        const char* conversion = std::strchr(format, '%');
        if (conversion && std::strchr(conversion + 1, '%') == nullptr)
            std::snprintf(display, kFormulaResultSize, format, formula);
        return;
    }
    if (hidden) return;
    std::memcpy(display, data + kFormulaFieldEvaluation, kFormulaResultSize - 1);
}

}  // namespace

char* FormulaFieldResult(TextFlow* flow, Paragraph* paragraph, char* code, uint16_t* lineFlags) {
    if (FieldDataLength(code) < kFormulaFieldLength) return AfterCode(code);
    Document* d = flow->document;
    char* data = code + 4;
    d->options |= kDocHoldsFormulas;
    if (d->recalculating && !TheCalcState()->running) {
        std::memset(data + kFormulaFieldEvaluation, 0, 2 * kFormulaResultSize);
        const PositionKey key{0, paragraph ? paragraph->ordinal : uint16_t{0},
                              static_cast<uint16_t>(paragraph ? paragraph->lineCount : 0)};
        const CalcContext context{d, nullptr, CellFlowTableObject(flow), &key, 0, 0};
        EvaluateToText(&context, data + kFormulaFieldText, data + kFormulaFieldEvaluation, kFormulaResultSize,
                       static_cast<uint8_t>(data[kFormulaFieldDecimals]), data[kFormulaFieldGrouping]);
        ShowFormula(d, data);
    } else if (d->flags & kDocShowFieldNames) {
        ShowFormula(d, data);
    }
    char shown[kFormulaResultSize];
    std::memcpy(shown, data + kFormulaFieldDisplay, kFormulaResultSize);
    shown[kFormulaResultSize - 1] = 0;
    return ShowResultAt(code, kFormulaFieldDisplay, kFormulaResultSize, shown, lineFlags);
}

char* RecordFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags) {
    const Document* d = flow->document;
    // Room for a whole data-source path; the field shows what fits it.
    char text[kDatabasePathSize > kFieldTextSize ? kDatabasePathSize : kFieldTextSize] = {};
    if (ShowsNames(flow)) {
        const uint16_t parameter = TextParameter(code);
        const int number = parameter == kRecordInfoRecord  ? kNameRecordNumber
                           : parameter == kRecordInfoCount ? kNameRecordCount
                                                           : kNameDataSource;
        return ShowName(code, number, lineFlags);
    }
    switch (TextParameter(code)) {
        case kRecordInfoCount:
            std::snprintf(text, sizeof text, "%d", d->mergeRecordCount > 0 ? static_cast<int>(d->mergeRecordCount) : 0);
            break;
        case kRecordInfoRecord: {
            // The whole record number: large tables have more than 32767 records.
            const int32_t record = d->fileSettings.dataSourceRecord;
            std::snprintf(text, sizeof text, "%d", record > 0 ? static_cast<int>(record) : 0);
            break;
        }
        default:
            if (!d->databasePath[0])
                LoadResString(TheProgramFacts()->instance, kTextNoDataSource, text, sizeof text);
            else if (TextParameter(code) == kRecordInfoSourcePath)
                std::snprintf(text, sizeof text, "%s", d->databasePath);
            else
                FileNameOfPath(d->databasePath, text);
            break;
    }
    return ShowText(code, text, lineFlags);
}

namespace {

// Appends the first character of the trimmed name and each character after a blank in it.
void AppendInitials(const char* name, char* out, size_t size) {
    if (!name) return;
    while (*name == ' ') ++name;
    size_t length = std::strlen(out);
    for (const char* c = name; *c && length + 1 < size; ++c) {
        if ((c == name || c[-1] == ' ') && *c != ' ') out[length++] = *c;
    }
    out[length] = 0;
}

}  // namespace

char* NamePartFieldResult(TextFlow* flow, char* code, uint16_t* lineFlags) {
    const Document* d = flow->document;
    const char* first = d->lastEditorFirstName ? d->lastEditorFirstName : "";
    const char* last = d->lastEditorName ? d->lastEditorName : "";
    char text[kFieldTextSize] = {};
    if (ShowsNames(flow)) {
        GetFieldNameText(text, sizeof text, kNameNamePart);
        char part[kTextSize] = {};
        GetNamePartName(part, sizeof part, TextParameter(code));
        char* brace = std::strchr(text, '}');
        if (brace && part[0]) {
            char rest[kFieldTextSize];
            std::snprintf(rest, sizeof rest, "%s", brace);
            std::snprintf(brace, sizeof text - static_cast<size_t>(brace - text), ".%s%s", part, rest);
        }
        return ShowText(code, text, lineFlags);
    }
    switch (TextParameter(code)) {
        case 0:
            std::snprintf(text, sizeof text, "%s%s%s", first, first[0] && last[0] ? " " : "", last);
            break;
        case 1: {
            while (*first == ' ') ++first;
            const size_t length = std::strcspn(first, " ");
            std::snprintf(text, sizeof text, "%.*s", static_cast<int>(length < sizeof text ? length : sizeof text - 1),
                          first);
            break;
        }
        default:
            AppendInitials(first, text, sizeof text);
            AppendInitials(last, text, sizeof text);
            break;
    }
    return ShowText(code, text, lineFlags);
}
