#include "interchange/rtf_writer/rtf_text.h"

#include <algorithm>
#include <cstring>

#include "base/files/little_endian.h"
#include "base/text/format_text.h"
#include "document/formats/char_formats.h"
#include "document/formats/numbering.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "fields/fields.h"
#include "interchange/rtf_words.h"
#include "interchange/rtf_writer/rtf_converter_tags.h"
#include "interchange/rtf_writer/rtf_formats.h"
#include "interchange/rtf_writer/rtf_header.h"
#include "interchange/rtf_writer/rtf_objects.h"
#include "interchange/rtf_writer/rtf_output.h"
#include "language/language.h"
#include "layout/formatter/field_layout.h"
#include "layout/layout.h"

namespace {

constexpr uint32_t kRegionInside = 1;

// Date fields: the type tells a date from a time.
constexpr int kDateSelectorOffset = kDateFieldType;
constexpr uint8_t kDateSelectorDate = 2;
constexpr uint8_t kDateSelectorTime = 3;

// Every run of marked paragraphs is a region of its own: an index or a
// contents table given twice is written twice.
int StepRegion(uint32_t* region, bool marked) {
    if (marked == ((*region & kRegionInside) != 0)) return 0;
    *region = marked ? kRegionInside : 0;
    return marked ? 1 : -1;
}

int WriteRegionFields(RtfWriteState* state, uint16_t flags) {
    int step = StepRegion(&state->indexRegion, (flags & kParaIndexResult) != 0);
    if (step > 0 && OpenRtfFieldResult(state, kRtfFieldIndex, nullptr)) return 1;
    if (step < 0 && CloseRtfFieldResult(state)) return 1;
    step = StepRegion(&state->contentsRegion, (flags & kParaContentsResult) != 0);
    if (step > 0) {
        char argument[64];
        const char* level = state->words[kRtfContentsLevelSwitch];
        if (state->document->contentsDepth > 0)
            FormatText(argument, sizeof argument, "%s \"1-%d\"", level, state->document->contentsDepth);
        else
            FormatText(argument, sizeof argument, "%s", level);
        if (OpenRtfFieldResult(state, kRtfFieldContents, argument)) return 1;
    }
    if (step < 0 && CloseRtfFieldResult(state)) return 1;
    return 0;
}

bool RegionInside(const RtfWriteState* state) {
    return (state->indexRegion & kRegionInside) || (state->contentsRegion & kRegionInside);
}

// A destination holding a text: {\*\word text}.
int WriteRtfBookmarkWord(RtfWriteState* state, int word, const char* text) {
    return OpenRtfDestination(state, word) || WriteRtfTextItem(state, text) || CloseRtfGroup(state);
}

int WriteNote(RtfWriteState* state, const char* code) {
    const char* data = FieldData(code);
    const char* mark = data + kFootnoteMarkOffset;
    // A numbered note holds its last number as its mark: it goes out as a number readers give anew.
    const bool ownMark = !IsNumberedNoteMark(code);
    if (OpenRtfGroup(state)) return 1;
    if (ownMark ? WriteRtfTextItem(state, mark) : RtfWriteKeyword(state, kRtfChftn)) return 1;
    DocObject* frame =
        data[kFootnoteValueOffset] == kFootnoteReference ? FootnoteFrameOfCode(state->document, code) : nullptr;
    if (frame) {
        TextFlow* flow = static_cast<TextFrameObject*>(frame)->flow;
        if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfFootnote)) return 1;
        const int32_t layout = state->currentColumnLayout, section = state->currentSection;
        const int32_t depth = state->tableDepth, written = state->tableDepthWritten;
        // The text after the reference keeps its own format, whatever the note's text ends with.
        const int32_t pending = state->pendingCharFormat;
        // A note in an index or contents table is no part of the table: its paragraphs neither end the
        // table's field nor open one.
        const uint32_t indexRegion = state->indexRegion, contentsRegion = state->contentsRegion;
        state->currentColumnLayout = state->currentSection = kRtfSectionsSuppressed;
        state->tableDepth = state->tableDepthWritten = 0;
        state->indexRegion = state->contentsRegion = 0;
        state->paragraphResetPending = 1;
        if (flow && WriteRtfFlow(state, flow, kRtfNoEndWord)) return 1;
        if (CloseRtfGroup(state)) return 1;
        state->currentColumnLayout = layout;
        state->currentSection = section;
        state->tableDepth = depth;
        state->tableDepthWritten = written;
        state->indexRegion = indexRegion;
        state->contentsRegion = contentsRegion;
        state->pendingCharFormat = pending;
        state->paragraphResetPending = 1;
        // Readers skip the group that follows a note whose own mark is longer than one
        // character: an empty one takes that place, so that no text after the note is lost.
        if (ownMark && std::strlen(mark) > 1 && (OpenRtfGroup(state) || CloseRtfGroup(state))) return 1;
    }
    return CloseRtfGroup(state);
}

int WriteTextByte(RtfWriteState* state, uint8_t byte);

// Other fields as the text they show now; a merge field that the document
// replaces by its result is left as it is, so that the text being written
// does not change under the writer.
int WriteFieldResult(RtfWriteState* state, Paragraph* p, char* code) {
    Document* document = state->document;
    if (FieldKind(code) == kFieldKindDatabase && document->fieldReplacement) return 0;
    uint16_t lineFlags = 0;
    const int language = GetCharFormatLanguage(document, state->pendingCharFormat);
    char* result = EvaluateFieldInFlow(state->currentFlow, p, code, nullptr, language, &lineFlags);
    const char* end = code + FieldDataLength(code) + kFieldOverhead;
    if (!result || result < code || result >= end) return 0;
    for (const char* c = result; c < end && *c; ++c)
        if (WriteTextByte(state, static_cast<uint8_t>(*c))) return 1;
    return 0;
}

int WriteField(RtfWriteState* state, Paragraph* p, char* code) {
    Document* document = state->document;
    const uint8_t kind = FieldKind(code);
    const uint16_t length = FieldDataLength(code);
    const char* data = FieldData(code);
    switch (kind) {
        case kFieldKindPageNumber:
            return length > 3 && data[3] ? RtfWriteKeyword(state, kRtfSectnum) : RtfWriteKeyword(state, kRtfChpgn);
        case kFieldKindDateTime:
            if (length > kDateSelectorOffset && static_cast<uint8_t>(data[kDateSelectorOffset]) == kDateSelectorDate)
                return RtfWriteKeyword(state, kRtfChdate);
            if (length > kDateSelectorOffset && static_cast<uint8_t>(data[kDateSelectorOffset]) == kDateSelectorTime)
                return RtfWriteKeyword(state, kRtfChtime);
            // Dates of the document's creation or last change have no RTF word:
            // their text goes out rather than nothing.
            return WriteFieldResult(state, p, code);
        case kFieldIndexEntry: {
            if (length < 4) return 0;
            uint16_t entry = GetU16LE(reinterpret_cast<const uint8_t*>(data) + 2);
            const IndexEntry* record = IndexEntryAt(document, entry);
            if (!record) return 0;
            return OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfV) || OpenRtfGroup(state) ||
                   RtfWriteKeyword(state, kRtfXe) || OpenRtfGroup(state) || WriteRtfTextItem(state, record->text) ||
                   CloseRtfGroup(state) || CloseRtfGroup(state) || CloseRtfGroup(state);
        }
        case kFieldFootnote:
            return length >= kFootnoteCodeLength - kFieldOverhead ? WriteNote(state, code) : 0;
        case kFieldBookmark: {
            if (length < kBookmarkCodeData) return 0;
            uint16_t index = GetU16LE(reinterpret_cast<const uint8_t*>(data));
            if (index >= document->bookmarks.count) return 0;
            const Bookmark& entry = document->bookmarks.records[index];
            // A deleted or superseded bookmark is no longer in the document.
            if (!entry.name[0] || (entry.state != kBookmarkInUse && entry.state != kBookmarkLoaded)) return 0;
            const char* name = entry.name;
            return WriteRtfBookmarkWord(state, kRtfBkmkstart, name) || WriteRtfBookmarkWord(state, kRtfBkmkend, name);
        }
        case kFieldKindRecordInfo: {
            if (length < 2) return 0;
            uint16_t subKind = GetU16LE(reinterpret_cast<const uint8_t*>(data));
            int entry = subKind == 2   ? kRtfFieldRecordFirst
                        : subKind == 3 ? kRtfFieldRecordFirst + 1
                                       : kRtfFieldRecordFirst + 2;
            return OpenRtfFieldResult(state, entry, nullptr) || CloseRtfFieldResult(state);
        }
        case kFieldKindFileName:
            // The field goes out with the name it shows, so that a reader keeps the field and others show the name.
            return OpenRtfFieldResult(state, kRtfFieldFileName, length > 0 && data[0] ? "\\p" : nullptr) ||
                   WriteFieldResult(state, p, code) || CloseRtfFieldResult(state);
        case kFieldKindPageCount:
            return OpenRtfFieldResult(state, kRtfFieldPageCount, nullptr) || CloseRtfFieldResult(state);
        case kFieldKindFormula: {
            // The formula itself goes out, so that a reader evaluates it again.
            if (length < kFormulaFieldLength) return 0;
            char formula[kFormulaTextSize];
            std::memcpy(formula, data + kFormulaFieldText, kFormulaTextSize - 1);
            formula[kFormulaTextSize - 1] = 0;
            return OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfFormula) || WriteRtfTextItem(state, formula) ||
                   CloseRtfGroup(state);
        }
        default:
            return WriteFieldResult(state, p, code);
    }
}

int WriteTextByte(RtfWriteState* state, uint8_t byte) {
    if (byte == '\\' || byte == '{' || byte == '}') {
        if (PutRtfChar(state, '\\', true) || PutRtfByte(state, byte)) return 1;
    } else if (PutRtfChar(state, byte, true)) {
        return 1;
    }
    return BreakRtfLineIfLong(state);
}

bool IsPlainTextByte(uint8_t c) { return c >= 0x20 && c <= 0x7F && c != '\\' && c != '{' && c != '}'; }

// A run of bytes that need no escape, written as WriteTextByte writes each of
// them: one separator before the first, a line end where the column passes
// the line width. The bytes written.
uint16_t WritePlainRun(RtfWriteState* state, const char* text, uint16_t length, int* failed) {
    uint16_t n = 0;
    while (n < length && IsPlainTextByte(static_cast<uint8_t>(text[n]))) ++n;
    if (n == 0) return 0;
    if (WriteRtfSeparator(state)) {
        *failed = 1;
        return n;
    }
    state->separatorNotNeeded = 1;
    for (uint16_t done = 0; done < n;) {
        const int32_t room = state->column >= kRtfLineWidth ? 1 : kRtfLineWidth + 1 - state->column;
        const uint16_t part = static_cast<uint16_t>(std::min<int32_t>(room, n - done));
        if (PutOutputBytes(&state->output, text + done, part)) {
            *failed = 1;
            return n;
        }
        state->column += part;
        done = static_cast<uint16_t>(done + part);
        if (BreakRtfLineIfLong(state)) {
            *failed = 1;
            return n;
        }
    }
    return n;
}

// Whether a paragraph holds nothing but format codes and objects: readers
// make no paragraph of the text after a flow's last paragraph mark, and an
// object that cannot be written (a picture whose bytes do not decode) leaves
// nothing of its paragraph.
bool HoldsNoText(const Paragraph* p) {
    for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at))
        if (p->text[at] != kCodeAttribute && p->text[at] != kCodeAnchor) return false;
    return true;
}

}  // namespace

int OpenRtfFieldResult(RtfWriteState* state, int fieldName, const char* argument) {
    const char* name = fieldName < state->fieldNameCount ? state->fieldNames[fieldName] : "";
    char instruction[600];
    if (argument)
        FormatText(instruction, sizeof instruction, "%s %s", name, argument);
    else
        FormatText(instruction, sizeof instruction, "%s", name);
    return OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfField) || OpenRtfDestination(state, kRtfFldinst) ||
           WriteRtfTextItem(state, instruction) || CloseRtfGroup(state) || OpenRtfGroup(state) ||
           RtfWriteKeyword(state, kRtfFldrslt);
}

int CloseRtfFieldResult(RtfWriteState* state) {
    if (CloseRtfGroup(state) || CloseRtfGroup(state)) return 1;
    state->paragraphResetPending = 1;
    state->currentParaFormat = kRtfNoneWritten;
    return ForgetRtfCharFormat(state);
}

int WriteRtfDataSourceField(RtfWriteState* state) {
    const char* path = state->document->databasePath;
    if (!path[0]) return 0;
    // Backslashes are doubled in field instructions.
    char doubled[2 * kDatabasePathSize];
    uint32_t n = 0;
    for (const char* p = path; *p && n + 2 < sizeof doubled; ++p) {
        if (*p == '\\') doubled[n++] = '\\';
        doubled[n++] = *p;
    }
    doubled[n] = 0;
    return OpenRtfFieldResult(state, kRtfFieldMergeData, doubled) || CloseRtfFieldResult(state);
}

int32_t ExtractParagraphText(const Paragraph* paragraph, uint16_t offset, char* buffer) {
    int32_t count = 0;
    const char* text = paragraph->text;
    for (uint16_t at = offset; at < paragraph->length && text[at];) {
        auto c = static_cast<uint8_t>(text[at]);
        if (c <= kCodeOptionalHyphen) {
            at = NextUnitOffset(text, paragraph->length, at);
            continue;
        }
        if (buffer) buffer[count] = static_cast<char>(c);
        ++count;
        ++at;
    }
    if (buffer) buffer[count] = 0;
    return count;
}

int RtfWriteText(RtfWriteState* state, Paragraph* p, int endWord) {
    Document* document = state->document;
    const bool tableAnchor = (p->flags & kParaTable) != 0;
    const int32_t paraFormat = ValidParaFormat(document, p->paraFormat) ? p->paraFormat : 0;
    // A table that begins a section or region of columns has its section words before its rows, as a
    // paragraph has: after them it would stand in the region before.
    const bool regionWords =
        !state->tableDepth && (!tableAnchor || RtfSectionWordsDue(state, p->columnLayout, p->section));
    if (regionWords && state->tableDepthWritten) {
        // Leave the table before section words and headers, which tables cannot hold, and before a page
        // break: one between rows starts a table of its own.
        if (RtfWriteKeyword(state, kRtfPard)) return 1;
        state->tableDepthWritten = 0;
        state->currentParaFormat = kRtfNoneWritten;
    }
    // The section words before the page break: readers end a paragraph at a section break, and one the break
    // came before would be a paragraph of its own left in the section before.
    if (regionWords && WriteRtfSection(state, p->columnLayout, p->section)) return 1;
    if ((p->flags & kParaPageBreakBefore) && RtfWriteKeyword(state, kRtfPage)) return 1;
    if (!tableAnchor && WriteRtfParagraphFormat(state, paraFormat, p, false)) return 1;
    // A table stands outside the index or contents result around it: its cells' text is written in results of
    // their own, and a reader takes its paragraph into a result or not by where the rows' text begins.
    if (WriteRegionFields(state, tableAnchor ? 0 : p->flags)) return 1;
    // The running format follows the attribute codes from the paragraph's default.
    CharFormat running = document->charFormats.records[document->paraFormats.records[paraFormat].charFormat];
    int32_t hint = document->paraFormats.records[paraFormat].charFormat;
    state->pendingCharFormat = hint;
    bool formatKnown = true;
    char* text = p->text;
    // The rows of the paragraph's table take their left edge from its format.
    const int32_t outerAnchorFormat = state->tableAnchorFormat;
    if (tableAnchor) state->tableAnchorFormat = paraFormat;
    for (uint16_t at = 0; at < p->length;) {
        auto c = static_cast<uint8_t>(text[at]);
        if (c == kCodeEnd) break;
        const uint16_t next = NextUnitOffset(text, p->length, at);
        if (c == kCodeAttribute && next - at == kAttributeCodeLength) {
            // A copy: the formatter brings style codes up to date in place, and writing leaves the document as it is.
            char code[kAttributeCodeLength];
            std::memcpy(code, text + at, sizeof code);
            hint = ApplyAttributeCode(document, p, code, &running);
            formatKnown = false;
            at = next;
            continue;
        }
        // An optional hyphen is shown in its own format where a line breaks at it, and readers give it the
        // format in force where it stands.
        if (!formatKnown) {
            int32_t index = InternCharFormat(document, &running, hint);
            if (index >= 0) state->pendingCharFormat = index;
            formatKnown = true;
        }
        // A table's paragraph shows no text of its own: its format written before the rows would be read
        // as that of the text they begin with, or of the table around them.
        if (!tableAnchor && SyncRtfCharFormat(state)) return 1;
        int failed = 0;
        if (!tableAnchor && IsPlainTextByte(c)) {
            at = static_cast<uint16_t>(at +
                                       WritePlainRun(state, text + at, static_cast<uint16_t>(p->length - at), &failed));
            if (failed) return 1;
            continue;
        }
        switch (c) {
            case kCodeAnchor:
                failed = next - at == kAnchorCodeLength && WriteRtfObject(state, text + at, p->length - at);
                break;
            case kCodeField:
                failed = next - at > kFieldOverhead && WriteField(state, p, text + at);
                break;
            case kCodeOptionalHyphen:
                // Readers take one blank after the escape as its end: a blank of the text right after it
                // gets one of its own before it.
                failed = PutRtfChar(state, '\\', true) || PutRtfByte(state, '-') ||
                         (next < p->length && text[next] == ' ' && PutRtfByte(state, ' '));
                break;
            case kCharTab:
                failed = RtfWriteKeyword(state, kRtfTab);
                break;
            case kCharLineBreak:
                failed = RtfWriteKeyword(state, kRtfLine);
                break;
            default:
                // Another control byte is written as the blank readers make of it: the words around it stay apart.
                failed = WriteTextByte(state, c < 0x20 ? ' ' : c);
                break;
        }
        if (failed) return 1;
        at = next;
        if (tableAnchor) break;
    }
    state->tableAnchorFormat = outerAnchorFormat;
    // A hyperlink's field ends with its paragraph: readers take no paragraph end inside a field.
    if (CloseRtfHyperlinkFieldHere(state)) return 1;
    if (tableAnchor || endWord == kRtfNoEndWord) return 0;
    return RtfWriteKeyword(state, endWord) || WriteRtfLineEnd(state);
}

int WriteRtfFlow(RtfWriteState* state, TextFlow* flow, int endWord) {
    TextFlow* previous = state->currentFlow;
    state->currentFlow = flow;
    Paragraph* last = nullptr;
    // Labels show the numbers the numbering gives, whether the text was laid out or not.
    NumberingCarry carry;
    for (Paragraph* p = flow->firstParagraph; p && p->next; p = p->next) {
        last = p;
        const Document* d = state->document;
        const NumberingFormat* numbering = ValidParaFormat(d, p->paraFormat)
                                               ? NumberingAt(d, d->paraFormats.records[p->paraFormat].numbering)
                                               : nullptr;
        uint16_t number = numbering ? CarriedNumber(carry, numbering) : 0;
        carry = CarryNumbering(numbering, &number);
        state->paragraphNumber = number;
        if (!RegionInside(state) && WriteRtfPageObjects(state, p, kRtfBeforeParagraph)) return 1;
        if (!(p->flags & (kParaIndexResult | kParaContentsResult)) && WriteRegionFields(state, p->flags)) return 1;
        // An empty last paragraph is closed by a mark of its own, or it would be lost; so is one in an index or
        // contents result, whose end would otherwise be read after the field's groups, without its paragraph words.
        const bool markNeeded = HoldsNoText(p) || (p->flags & (kParaIndexResult | kParaContentsResult));
        const int lastEnd = endWord == kRtfNoEndWord && markNeeded ? kRtfPar : endWord;
        const int end = p->next->next ? kRtfPar : lastEnd;
        if (RtfWriteText(state, p, end)) return 1;
        state->paragraphOpen = end == kRtfNoEndWord && !(p->flags & kParaTable);
        if (!RegionInside(state) && WriteRtfPageObjects(state, p, kRtfAfterParagraph)) return 1;
    }
    if (RegionInside(state) && WriteRegionFields(state, 0)) return 1;
    if (last && WriteRtfPageObjects(state, last, kRtfEndOfFlow)) return 1;
    state->currentFlow = previous;
    return 0;
}
