/*
 * Turns RTF fields, bookmarks, index entries, formulas and form fields into the document's inline
 * codes and objects. A word's handler opens a destination, the group's text is collected, and the
 * matching end routine takes that text and puts a framed code in its place through
 * RtfAppendFieldCode. Form fields differ: their parts gather in state->formField over several
 * groups until RtfCreateFormFieldObject builds the object and appends its anchor. The last two
 * routines take a picture's file name from a field instruction and accept it only below the
 * document's folder.
 */
#include "interchange/rtf_reader/rtf_field_codes.h"

#include <algorithm>
#include <cstring>

#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/numbers/calendar.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "fields/fields.h"
#include "interchange/rtf_reader/rtf_reader_state.h"
#include "objects/model/form_field_object.h"

namespace {

// The time and date pictures of the field dialog (the middle entry is the default).
constexpr uint32_t kTimeFormats = 15804;
constexpr uint32_t kDateFormats = 15805;
constexpr int kBookmarkTextLimit = kBookmarkNameLimit;
constexpr int kIndexEntryTextLimit = 49;
// RtfFormFieldTextEnd writes a NUL after this many characters, so the name array needs at least 34
// bytes.
constexpr int kFormNameLimit = 33;
constexpr int32_t kTextFormWidth = 1416;
constexpr int32_t kTextFormHeight = 236;
constexpr int32_t kBoxFormSize = 300;

// Takes out of a group's collected text the codes that groups inside it left there (an index entry's, a
// field's, a change of format): names, entries and a form field's texts are plain text, and a code kept in
// them would be cut at its first NUL, leaving damaged bytes in the name or text. Such a text never breaks
// across lines either, so an optional hyphen in it shows nothing and goes too. The length kept.
uint32_t KeepPlainCollectedText(RtfReaderState* state, const RtfGroupState* group) {
    // With nothing collected the unsigned subtraction below could wrap, and the text buffer may
    // not exist yet.
    if (state->textLength <= group->textStart) return 0;
    char* text = state->text + group->textStart;
    const uint32_t length = state->textLength - group->textStart;
    uint32_t kept = 0;
    // Compacts in place: kept never passes at, so no byte is overwritten before it is read. "ab",
    // a code and "cd" become "abcd", and 4 is returned.
    for (uint32_t at = 0; at < length;) {
        const uint8_t byte = static_cast<uint8_t>(text[at]);
        if (byte == kCodeOptionalHyphen) {
            ++at;
            continue;
        }
        if (byte != kCodeAttribute && byte != kCodeAnchor && byte != kCodeField) {
            text[kept++] = text[at++];
            continue;
        }
        const size_t unit = InlineUnitLength(text + at, length - at);
        // A unit length of 0 still moves on by one byte; otherwise the loop would never end.
        at += unit ? static_cast<uint32_t>(unit) : 1;
    }
    state->textLength = group->textStart + kept;
    return kept;
}

// The collected text of a group, cut to limit characters and terminated.
void CollectedText(RtfReaderState* state, const RtfGroupState* group, char* out, uint32_t limit) {
    // out needs limit + 1 bytes, since the NUL lands at out[limit] when the text is cut.
    uint32_t length = KeepPlainCollectedText(state, group);
    if (length > limit) length = limit;
    // An empty text may have no buffer yet.
    if (length) std::memcpy(out, state->text + group->textStart, length);
    out[length] = 0;
}

// Returns 0 so that an end routine can return it directly: leaving out an empty name or entry is
// no failure.
int DropCollectedText(RtfReaderState* state, const RtfGroupState* group) {
    state->textLength = group->textStart;
    return 0;
}

// Appends a code at the group's text start and keeps it there.
int AppendAtGroupStart(RtfReaderState* state, RtfGroupState* group, int kind, const uint8_t* data, uint16_t length) {
    // The code overwrites the collected text, so data must not point into state->text; the end
    // routines pass local arrays.
    state->textLength = group->textStart;
    if (RtfAppendFieldCode(state, kind, data, length, 0)) return 1;
    // Moving the start past the code takes it out of the group's own text, so a later cut back to
    // textStart leaves it in place.
    group->textStart = state->textLength;
    return 0;
}

// Collects a formula's text while its group is read. RtfFormulaText starts with strlen, so text
// must hold a NUL from the beginning.
struct FormulaRecord {
    uint8_t flag;
    char text[255];
};

bool IsFolderSeparator(char c) { return c == '\\' || c == '/'; }

// The texts collected for a form field go; what is collected next starts afresh.
void DropFormFieldText(RtfFormField* f) {
    // Size and count describe the buffer and go with it; the field's name, type and result stay.
    MemFree(f->text);
    f->text = nullptr;
    f->textSize = 0;
    f->listCount = 0;
}

}  // namespace

// Frames data as a field code with its length at both ends, so that it can be stepped over from
// either side. For 4 data bytes the end mark 0xFF is at 8, the second length at 9 and the closing
// code at 11, 12 bytes in all; kFieldOverhead therefore has to be 8. With withAttributes set,
// pending format changes are written first, so they stand before the code.
int RtfAppendFieldCode(RtfReaderState* state, int kind, const uint8_t* data, uint16_t length, int withAttributes) {
    if (withAttributes && RtfEmitAttributeChanges(state)) return 1;
    const uint32_t total = uint32_t{length} + kFieldOverhead;
    auto* code = static_cast<uint8_t*>(MemAlloc(total));
    if (!code) return RtfOutOfMemory();
    code[0] = kCodeField;
    PutU16LE(code + 1, length);
    code[3] = static_cast<uint8_t>(kind);
    if (data) std::memcpy(code + 4, data, length);
    code[4 + length] = 0xFF;
    PutU16LE(code + 5 + length, length);
    code[7 + length] = kCodeField;
    const int failed = RtfAppendBytes(state, reinterpret_cast<const char*>(code), total);
    MemFree(code);
    return failed;
}

int RtfInsertPageField(RtfReaderState* state, int value) {
    uint8_t data[kNumberFieldLength] = {};
    // The value takes a single byte, so only its low 8 bits are kept.
    data[3] = static_cast<uint8_t>(value);
    return RtfAppendFieldCode(state, kFieldKindPageNumber, data, kNumberFieldLength, 1);
}

int RtfInsertPageCountField(RtfReaderState* state) {
    uint8_t data[kNumberFieldLength] = {};
    return RtfAppendFieldCode(state, kFieldKindPageCount, data, kNumberFieldLength, 1);
}

int RtfInsertRecordField(RtfReaderState* state, int subKind) {
    uint8_t data[kTextFieldLength] = {};
    // The sub-kind fills the first two bytes, low byte first; the rest of the data stays zero.
    PutU16LE(data, static_cast<uint32_t>(subKind));
    return RtfAppendFieldCode(state, kFieldKindRecordInfo, data, kTextFieldLength, 1);
}

int RtfInsertFileNameField(RtfReaderState* state, int withPath) {
    uint8_t data[kTextFieldLength] = {};
    data[0] = static_cast<uint8_t>(withPath);
    return RtfAppendFieldCode(state, kFieldKindFileName, data, kTextFieldLength, 1);
}

// Inserts the current time or date in the default format of its list. The middle entry is at count
// / 2, so index 2 of 5; when the list cannot be loaded or is empty, the format is an empty string.
int RtfInsertDateField(RtfReaderState* state, int time) {
    int32_t count = 0;
    char** formats = static_cast<char**>(LoadResBlock(nullptr, time ? kTimeFormats : kDateFormats, &count));
    const char* format = formats && count > 0 ? formats[count / 2] : "";
    const uint32_t d = static_cast<uint32_t>(std::strlen(format));
    const uint32_t e = formats && count > 0 ? static_cast<uint32_t>(std::strlen(formats[0])) : 0;
    const uint32_t length = d + e + 32;
    // Starts as failure, so that a failed allocation below is reported to the caller.
    int failed = 1;
    if (auto* data = static_cast<uint8_t*>(MemAlloc(length))) {
        // The format begins at byte 10. With 8 characters this word holds 19, the offset one byte
        // past the format's end at 18.
        PutU16LE(data, d + 11);
        PutU16LE(data + 2, e + 1);
        PutU32LE(data + 4, static_cast<uint32_t>(GetCurrentTimeSeconds(nullptr)));
        data[9] = time ? 3 : 2;
        std::memcpy(data + 10, format, d);
        failed = RtfAppendFieldCode(state, kFieldKindDateTime, data, static_cast<uint16_t>(length), 1);
        MemFree(data);
    }
    // format comes from this block, so it is freed only after the copy into data.
    MemFree(formats);
    state->document->flags |= kDocHasCalculatedFields;
    return failed;
}

// The start word alone makes a bookmark. The end word opens no destination; in {\*\bkmkend name}
// the group stays in the ignored one that "\*" has set.
int RtfBookmarkHandler(RtfReaderState* state, int index) {
    return index == kRtfBkmkstart ? RtfSetDestination(state, kRtfBookmarkName) : 0;
}

int RtfBookmarkEnd(RtfReaderState* state, RtfGroupState* inner) {
    char name[kBookmarkTextLimit + 1];
    CollectedText(state, inner, name, kBookmarkTextLimit);
    // A bookmark is found by its name: one without a name marks nothing.
    if (name[0] == 0) return DropCollectedText(state, inner);
    // The code carries the index in the bookmark list, not the name, so the bookmark has to be
    // added before the code is written.
    const int index = AddBookmark(state->document, name);
    if (index < 0) return RtfOutOfMemory();
    uint8_t data[kBookmarkCodeData];
    PutU16LE(data, static_cast<uint32_t>(index));
    return AppendAtGroupStart(state, inner, kFieldBookmark, data, kBookmarkCodeData);
}

int RtfIndexEntryHandler(RtfReaderState* state, int) { return RtfSetDestination(state, kRtfIndexEntryText); }

int RtfIndexEntryEnd(RtfReaderState* state, RtfGroupState* inner) {
    char text[kIndexEntryTextLimit + 1];
    CollectedText(state, inner, text, kIndexEntryTextLimit);
    // An entry without a text has nothing to show in the index.
    if (text[0] == 0) return DropCollectedText(state, inner);
    int subEntry = 0;
    // Adds the entry to the document's index first, because the code stores both numbers it gives,
    // together with a copy of the text.
    const int entry = AddIndexReference(state->document, 0, 0, text, &subEntry);
    if (entry < 0) return 1;
    uint8_t data[kIndexEntryCodeData] = {};
    PutU16LE(data + 2, static_cast<uint32_t>(entry));
    PutU16LE(data + 4, static_cast<uint32_t>(subEntry));
    StrCopyN(reinterpret_cast<char*>(data + kIndexFieldTextOffset), text, kIndexFieldTextSize - 1);
    return AppendAtGroupStart(state, inner, kFieldIndexEntry, data, kIndexEntryCodeData);
}

int RtfFormulaHandler(RtfReaderState* state, int index) {
    // Format changes are written before the destination changes, because RtfFormulaEnd appends its
    // code without them.
    if (RtfEmitAttributeChanges(state)) return 1;
    RtfSetDestination(state, kRtfFormulaText);
    if (RtfNewDestinationRecord(state, sizeof(FormulaRecord))) return 1;
    static_cast<FormulaRecord*>(state->group->destinationRecord)->flag = index == kRtfFormula ? 0 : 1;
    return 0;
}

// May be called several times for one formula; each call adds at the end. Text beyond 254
// characters is dropped without a failure.
void RtfFormulaText(RtfReaderState* state, const char* text) {
    auto* record = static_cast<FormulaRecord*>(state->group->destinationRecord);
    if (!record) return;
    size_t length = std::strlen(record->text);
    for (; *text && length < sizeof record->text - 1; ++text) record->text[length++] = *text;
    record->text[length] = 0;
}

int RtfFormulaEnd(RtfReaderState* state, RtfGroupState* inner) {
    auto* record = static_cast<FormulaRecord*>(inner->destinationRecord);
    if (!record) return 0;
    uint8_t data[kFormulaFieldLength] = {};
    data[0] = record->flag;
    data[2] = 0xF0;
    // The copy stops one byte short of kFormulaTextSize, and data was zeroed, so the text in the
    // code stays terminated.
    std::memcpy(data + kFormulaFieldText, record->text, std::min<size_t>(sizeof record->text, kFormulaTextSize - 1));
    // RTF brings the formula without its result: the document is recalculated when it is shown.
    state->document->flags |= kDocHasCalculatedFields;
    return AppendAtGroupStart(state, inner, kFieldKindFormula, data, kFormulaFieldLength);
}

int RtfFormFieldHandler(RtfReaderState* state, int index) {
    RtfFormField& f = state->formField;
    const int32_t n = RtfParameter(state);
    switch (index) {
        case kRtfFormfield:
            // Freed before the reset below, which would otherwise lose the only pointer to the
            // earlier field's text.
            MemFree(f.text);
            f = RtfFormField{};
            return 0;
        case kRtfFftype:
            f.type = n;
            return 0;
        case kRtfFfres:
            // The entry or state shown; 25 says there is none, and the default shows.
            if (n != kRtfNoFormFieldResult) {
                f.result = n;
                // Tells a result of 0 from none at all: RtfCreateFormFieldObject falls back to the
                // default value only without this mark.
                f.resultGiven = 1;
            }
            return 0;
        case kRtfFfdefres:
            f.value = n;
            return 0;
        case kRtfFfhps:
            f.unreadWord = n;
            return 0;
        case kRtfFfdeftext:
        case kRtfFfl:
        case kRtfFfname:
            RtfSetDestination(state, kRtfFormFieldText);
            // Tells RtfFormFieldTextEnd what the group's text is: 1 the default text, 2 a list
            // entry, 3 the field's name.
            f.textItem = index == kRtfFfdeftext ? 1 : index == kRtfFfl ? 2 : 3;
            return 0;
        default:
            return 0;
    }
}

int RtfFormFieldTextEnd(RtfReaderState* state, RtfGroupState* inner) {
    RtfFormField& f = state->formField;
    const uint32_t length = KeepPlainCollectedText(state, inner);
    const char* text = length ? state->text + inner->textStart : "";
    if (f.textItem == 3) {
        const uint32_t kept = length < kFormNameLimit ? length : kFormNameLimit;
        std::memcpy(f.name, text, kept);
        f.name[kept] = 0;
        return 0;
    }
    // A default text replaces what was collected, while list entries are added one after another.
    if (f.textItem == 1) DropFormFieldText(&f);
    void* grown = f.text ? MemRealloc(f.text, static_cast<uint32_t>(f.textSize) + length + 1) : MemAlloc(length + 1);
    if (!grown) return RtfOutOfMemory();
    // Stored only after the test, so a failed reallocation leaves the earlier text still owned by
    // f.
    f.text = static_cast<char*>(grown);
    std::memcpy(f.text + f.textSize, text, length);
    f.text[f.textSize + length] = 0;
    // The NUL counts: the entries "Yes" and "No" give sizes 4 and then 7, with a listCount of 2.
    f.textSize += static_cast<int32_t>(length) + 1;
    if (f.textItem == 2) ++f.listCount;
    return 0;
}

// Builds the object once the parts of the form field are known: type 0 becomes an inline text
// frame, 1 a check box, 2 a drop-down. For another type the texts are dropped and nothing is
// inserted, which counts as success.
int RtfCreateFormFieldObject(RtfReaderState* state) {
    RtfFormField& f = state->formField;
    Document* d = state->document;
    DocObject* object = nullptr;
    if (f.type == 0) {
        const int16_t rect[4] = {0, 0, kTextFormWidth, kTextFormHeight};
        TextFrameObject* frame = CreateFrameObject(d, state->view, rect, nullptr, -1, kObjectInline, false, 0);
        if (!frame) return RtfOutOfMemory();
        // A size of 1 is just the NUL of an empty text, which leaves the frame empty.
        if (f.text && f.textSize > 1) {
            Paragraph* first = frame->flow->firstParagraph;
            // A text field shows its default text; list entries, each after a NUL, are a drop-down's.
            const auto text = static_cast<int32_t>(strnlen(f.text, static_cast<size_t>(f.textSize - 1)));
            const uint16_t length = static_cast<uint16_t>(std::min<int32_t>(text, kMaxParagraphLength));
            if (first && SetParagraphTextLength(first, length)) std::memcpy(first->text, f.text, length);
        }
        object = frame;
    } else if (f.type == 1 || f.type == 2) {
        auto* field = static_cast<FormFieldObject*>(DocumentAlloc(d, sizeof(FormFieldObject)));
        if (!field) return RtfOutOfMemory();
        field->kind = f.type == 1 ? kObjectCheckBox : kObjectDropDown;
        field->width = field->height = kBoxFormSize;
        field->orderNumber = -1;
        field->value = f.resultGiven ? f.result : f.value;
        if (f.type == 2 && f.text) {
            // The entries get their own copy in the document's memory, since the collected text is
            // freed below.
            field->entries = static_cast<char*>(DocumentAlloc(d, static_cast<uint32_t>(f.textSize)));
            if (!field->entries) return RtfOutOfMemory();
            std::memcpy(field->entries, f.text, static_cast<size_t>(f.textSize));
            field->entriesSize = f.textSize;
            field->entryCount = f.listCount;
        }
        if (!AddObject(d, field, kAddObjectBulk)) return RtfOutOfMemory();
        object = field;
    } else {
        DropFormFieldText(&f);
        return 0;
    }
    object->flags |= kObjectInline;
    if (f.name[0]) StrCopyN(object->name, f.name, kObjectNameSize - 1);
    DropFormFieldText(&f);
    char anchor[kAnchorCodeLength];
    WriteObjectAnchor(d, 0, object, anchor);
    // Format changes go out before the anchor, so that they apply to the object's place in the
    // text.
    if (RtfEmitAttributeChanges(state) || RtfAppendBytes(state, anchor, kAnchorCodeLength)) return 1;
    RtfObjectPlaced(state, object);
    return 0;
}

// Joins name to the document's folder in out, which needs kRtfLinkPathSize bytes. Here and in
// RtfPictureLinkName 1 means accepted and 0 refused, the reverse of the handlers above. A refusal
// leaves out empty, and a document without a path accepts no name.
int RtfPathInsideDocumentFolder(const RtfReaderState* state, const char* name, char* out) {
    out[0] = 0;
    if (!name[0] || !state->document->path[0]) return 0;
    // Only a plain name or a path below the document's folder: no drive,
    // no root, no URL, no way up.
    if (StrFindChar(name, ':') || IsFolderSeparator(name[0])) return 0;
    for (const char* p = name; *p; ++p) {
        // Refuses each part of the path that begins with two dots: "..\a.bmp" and "pics\..\a.bmp",
        // but also "..a.bmp"; "a..b.bmp" passes.
        if (p[0] == '.' && p[1] == '.' && (p == name || IsFolderSeparator(p[-1]))) return 0;
    }
    char joined[kRtfLinkPathSize + 8];
    if (std::strlen(name) + std::strlen(state->document->path) >= kRtfLinkPathSize) return 0;
    if (!JoinPath(state->document->path, joined, name)) return 0;
    for (char* p = joined; *p; ++p)
        if (*p == '/') *p = '\\';
    // Checked again because joining can add a separator that the sum above did not count.
    if (std::strlen(joined) >= kRtfLinkPathSize) return 0;
    StrCopy(out, joined);
    return 1;
}

// Takes the name after the first quote, or without a quote after the field's word. In "
// INCLUDEPICTURE pic.bmp" the word is found at 1, start becomes 15, and the blank is skipped.
int RtfPictureLinkName(RtfReaderState* state, const char* instruction, int included) {
    char name[kRtfLinkPathSize];
    const char* start = StrFindChar(instruction, '"');
    if (start) {
        ++start;
    } else {
        char upper[16] = {};
        // Just the first characters are searched. The copy keeps positions, so an offset found in
        // upper also holds in instruction.
        StrCopyN(upper, instruction, 10);
        StrToUpper(upper);
        const char* word = StrFindString(upper, included ? "INCLUDE" : "IMPORT");
        if (!word) return 0;
        start = instruction + (word - upper) + (included ? 14 : 6);
        // INCLUDE is matched but the 14 letters of INCLUDEPICTURE are skipped, so a shorter
        // instruction could put start past its end.
        if (start > instruction + std::strlen(instruction)) return 0;
    }
    while (*start == ' ') ++start;
    size_t n = 0;
    // The name ends at a quote or a blank; doubled backslashes are single;
    // a name longer than the link path is refused, not cut.
    for (const char* p = start; *p && *p != '"' && *p != ' '; ++p) {
        if (p[0] == '\\' && p[1] == '\\') ++p;
        // Keeps one byte free for the NUL written after the loop.
        if (n + 1 >= sizeof name) return 0;
        name[n++] = *p;
    }
    name[n] = 0;
    if (!RtfPathInsideDocumentFolder(state, name, state->linkPath)) return 0;
    state->linkSet = 1;
    return 1;
}
