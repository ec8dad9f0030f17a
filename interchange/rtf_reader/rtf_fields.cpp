// Fields: the field group with its instruction and result, the instruction
// words the program knows, and the simple fields of special words.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/numbers/muldiv.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "interchange/rtf_reader/rtf_field_codes.h"
#include "interchange/rtf_reader/rtf_reader_state.h"
#include "interchange/rtf_words.h"

namespace {

constexpr int kInstructionSize = 500;
constexpr int kDepthWithoutLevels = 15;

struct FieldRecord {
    int32_t recognised;  // 1: the result is dropped
    char instruction[kInstructionSize];
    // The paragraph an index's or contents' result began in; each field keeps its own, as such a field may
    // stand in the result of another. One in the result of a field of its kind begins none: it has no such
    // paragraph, and its end leaves the paragraph as it is.
    RtfParagraphAround around;
    int32_t resultBegan;
};

FieldRecord* Field(RtfReaderState* state) { return static_cast<FieldRecord*>(state->group->destinationRecord); }

int LoadFieldTypes(RtfReaderState* state) {
    if (!state->fieldTypes)
        state->fieldTypes = static_cast<char**>(LoadResBlock(nullptr, kListRtfFieldNames, &state->fieldTypeCount));
    return state->fieldTypes != nullptr;
}

// The number after name (as in "\s 10") in the argument, or fallback.
int NumberAfter(const char* text, const char* name, int fallback) {
    const char* at = StrFindString(text, name);
    if (!at) return fallback;
    at += std::strlen(name);
    while (*at == ' ') ++at;
    return (*at >= '0' && *at <= '9') ? std::atoi(at) : fallback;
}

// The quoted text after name ("\f "Symbol""), empty when missing.
void QuotedAfter(const char* text, const char* name, char* out, size_t size) {
    out[0] = 0;
    const char* at = StrFindString(text, name);
    if (!at) return;
    at = StrFindChar(at, '"');
    if (!at) return;
    ++at;
    size_t n = 0;
    while (at[n] && at[n] != '"' && n + 1 < size) {
        out[n] = at[n];
        ++n;
    }
    out[n] = 0;
}

int RtfInsertSymbol(RtfReaderState* state, const char* argument) {
    const int character = std::atoi(argument);
    if (character <= 0 || character > 255) return 0;
    char fontName[64];
    QuotedAfter(argument, "\\f", fontName, sizeof fontName);
    const int points = NumberAfter(argument, "\\s", 0);
    CharFormat saved = state->group->charFormat;
    if (fontName[0]) state->group->charFormat.font = static_cast<int16_t>(InternFontName(state->document, fontName));
    if (points > 0)
        state->group->charFormat.size =
            static_cast<int16_t>(MulDivRound(std::min(points, kRtfLargestHalfPoints / 2), 1200, 72));
    int failed = RtfEmitAttributeChanges(state) || RtfAppendByte(state, RtfTextByteOfNumber(character));
    state->group->charFormat = saved;
    return failed;
}

// The depth of a contents field from its level switch: "1-3" gives 3.
int ContentsDepth(RtfReaderState* state, const char* argument) {
    const char* levelSwitch = state->wordList[kRtfContentsLevelSwitch];
    if (StrCmpNoCaseN(argument, levelSwitch, std::strlen(levelSwitch)) != 0) return -1;
    const char* quote = StrFindChar(argument, '"');
    if (!quote || quote[1] < '0' || quote[1] > '9') return kDepthWithoutLevels;
    char* end = nullptr;
    const long from = std::strtol(quote + 1, &end, 10);
    if (*end != '-' || end[1] < '0' || end[1] > '9') return static_cast<int>(from);
    return static_cast<int>(std::strtol(end + 1, nullptr, 10));
}

// The field group an instruction stands in, directly or through groups passed over; NULL outside a field.
RtfGroupState* FieldAround(RtfGroupState* group) {
    while (group && group->destination == kRtfIgnored) group = group->enclosing;
    return group && group->destination == kRtfFieldGroup && group->destinationRecord ? group : nullptr;
}

void SetResultDestination(RtfReaderState* state, RtfGroupState* instruction, FieldRecord* record, int destination) {
    // The field, not a group passed over between it and the instruction (whose record, a header's say, is
    // no field's), takes the result.
    RtfGroupState* field = instruction->enclosing;
    if (field && field->destination == kRtfIgnored) field = FieldAround(field);
    // An instruction in the field's own group ends with the field: no result follows, and the group around it
    // (the text's, a header's, a note's, another field's) is none.
    if (!field || field->destinationRecord != record) return;
    // Headers, footers and notes hold no index or contents: the result stays their text.
    if (field->enclosing && RtfInHeaderOrNote(field->enclosing)) return;
    instruction->destination = static_cast<int16_t>(destination);
    instruction->textHandling = kRtfTextParagraphs;
    field->destination = static_cast<int16_t>(destination);
    field->textHandling = kRtfTextParagraphs;
    field->textStart = state->textLength;
    // In the result of a field of its kind, the field's end ends no paragraph: its result goes on in the
    // paragraph around it, whose text before the field keeps its formats. A paragraph mark in it ends that
    // paragraph from its start, text before the field and all.
    if (field->enclosing && field->enclosing->destination == destination) {
        const RtfGroupState* around = field->enclosing;
        while (around->enclosing && around->enclosing->destination == destination) around = around->enclosing;
        field->textStart = std::min(field->textStart, around->textStart);
        return;
    }
    // The result's paragraphs begin anew, in the formats of their own text; the paragraph the field stands
    // in goes on after them as it was.
    record->around = {state->emitted, state->paragraphStart, state->newParagraph, state->textLength};
    record->resultBegan = 1;
    state->newParagraph = 1;
}

int RtfParseFieldInstruction(RtfReaderState* state, RtfGroupState* instruction, FieldRecord* record) {
    const char* text = record->instruction;
    while (*text == ' ') ++text;
    char word[kInstructionSize];
    size_t n = 0;
    while (text[n] && text[n] != ' ' && n + 1 < sizeof word) {
        word[n] = text[n];
        ++n;
    }
    word[n] = 0;
    StrToUpper(word);
    if (!LoadFieldTypes(state)) return 0;
    int type = -1;
    for (int i = 0; i < state->fieldTypeCount && i < kRtfFieldNameCount && type < 0; ++i)
        if (StrCmp(word, state->fieldTypes[i]) == 0) type = i;
    if (type < 0) return 0;
    char argument[kInstructionSize];
    const char* rest = text + n;
    while (*rest == ' ') ++rest;
    StrCopyN(argument, rest, sizeof argument - 1);
    argument[sizeof argument - 1] = 0;
    if (state->readingFlags != kRtfFromConverter)
        for (char* p = argument; *p; ++p)
            if (static_cast<uint8_t>(*p) < 5) *p = 0;
    // The instruction text itself goes.
    state->textLength = instruction->textStart;
    int failed = 0;
    switch (type) {
        case kRtfFieldPage:
        case kRtfFieldSection:
            failed = RtfInsertPageField(state, type == kRtfFieldSection);
            break;
        case kRtfFieldIndex:
            SetResultDestination(state, instruction, record, kRtfIndexResult);
            return 0;
        case kRtfFieldContents: {
            const int depth = ContentsDepth(state, argument);
            if (depth < 0) return 0;
            state->document->contentsDepth = static_cast<int16_t>(depth);
            SetResultDestination(state, instruction, record, kRtfContentsResult);
            return 0;
        }
        case kRtfFieldIncludePicture:
        case kRtfFieldImport:
            // Linked pictures are loaded only from the document's own folder.
            if (!state->linkSet && RtfPictureLinkName(state, record->instruction, type == kRtfFieldIncludePicture)) {
                instruction->destination = kRtfPictureData;
                state->fieldResultShown = 0;
            }
            return 0;
        case kRtfFieldSymbol:
            failed = RtfInsertSymbol(state, argument);
            break;
        case kRtfFieldHtmlText:
        case kRtfFieldHtmlAttributes:
            // Converted markup keeps the field's result text.
            failed = type == kRtfFieldHtmlText ? RtfHtmlText(state, argument) : RtfHtmlAttributes(state, argument);
            instruction->textStart = state->textLength;
            instruction->destination = kRtfBody;
            return failed;
        case kRtfFieldPageCount:
            failed = RtfInsertPageCountField(state);
            break;
        case kRtfFieldFileName:
            // "\p" asks for the whole path.
            failed = RtfInsertFileNameField(state, StrFindString(argument, "\\p") || StrFindString(argument, "\\P"));
            break;
        case kRtfFieldMergeData:
            // A data source is named only inside the document's folder.
            RtfPathInsideDocumentFolder(state, argument, state->document->databasePath);
            break;
        default:
            if (type >= kRtfFieldRecordFirst && type <= kRtfFieldRecordLast) {
                static const int kSubKinds[] = {2, 3, 1};
                failed = RtfInsertRecordField(state, kSubKinds[type - kRtfFieldRecordFirst]);
            } else if (type >= kRtfFieldFormFirst && type <= kRtfFieldFormLast) {
                failed = RtfCreateFormFieldObject(state);
            }
            break;
    }
    instruction->textStart = state->textLength;
    instruction->destination = kRtfBody;
    record->recognised = 1;
    return failed;
}

}  // namespace

int RtfFieldHandler(RtfReaderState* state, int index) {
    RtfGroupState* group = state->group;
    switch (index) {
        case kRtfField:
            // A field is a group of its own: the word later in a group would make the text around it a field.
            if (!state->atGroupStart) return 0;
            // One in a numbering's definition, the document's information or a shape (whose text is not read)
            // is no text of the document: an index's or contents' result there would end a paragraph of the text
            // when the field ends, and its paragraph marks would put its text before the text read ahead of it.
            if (group->enclosing && (group->enclosing->destination == kRtfNumberingDefinition ||
                                     group->enclosing->destination == kRtfInformation ||
                                     RtfIsShapeDestination(group->enclosing->destination)))
                return RtfSetDestination(state, kRtfIgnored);
            RtfSetDestination(state, kRtfFieldGroup);
            return RtfNewDestinationRecord(state, sizeof(FieldRecord));
        case kRtfFldinst: {
            // Only inside a field group (directly or through an ignorable group).
            const RtfGroupState* field = FieldAround(group);
            if (!field) return 0;
            RtfUseDestinationRecord(state, field->destinationRecord);
            return RtfSetDestination(state, kRtfFieldInstruction);
        }
        case kRtfFldrslt:
            if (group->destination != kRtfFieldGroup || !Field(state)) return 0;
            if (Field(state)->recognised) return RtfSetDestination(state, kRtfIgnored);
            group->textHandling = kRtfTextFieldResult;
            return 0;
        default:
            return 0;
    }
}

int RtfFieldInstructionEnd(RtfReaderState* state, RtfGroupState* inner) {
    auto* record = static_cast<FieldRecord*>(inner->destinationRecord);
    if (!record) return 0;
    const uint32_t length = state->textLength - inner->textStart;
    const uint32_t kept = length < kInstructionSize - 1 ? length : kInstructionSize - 1;
    // An instruction that ends the file before any text was read has no text to copy.
    if (kept) std::memcpy(record->instruction, state->text + inner->textStart, kept);
    record->instruction[kept] = 0;
    return RtfParseFieldInstruction(state, inner, record);
}

int RtfFieldResultEnd(RtfReaderState* state, RtfGroupState* inner) {
    // A result that ends with its paragraph mark has no paragraph open.
    const bool ended = state->newParagraph && state->textLength <= inner->textStart;
    if (!ended && !RtfFlushParagraph(state)) return 1;
    const auto* record = static_cast<const FieldRecord*>(inner->destinationRecord);
    if (record && record->resultBegan && state->textLength == record->around.textLength) {
        state->emitted = record->around.emitted;
        state->paragraphStart = record->around.paragraphStart;
        state->newParagraph = record->around.newParagraph;
    }
    return 0;
}

int RtfFieldGroupEnd(RtfReaderState* state, RtfGroupState* inner) {
    // Codes the instruction wrote and the result text of a field the program
    // does not know stay in the text.
    inner->textStart = state->textLength;
    if (state->linkSet && !state->fieldResultShown) return RtfPictureEnd(state, inner);
    return 0;
}

int RtfInsertFieldWord(RtfReaderState* state, int index) {
    switch (index) {
        case kRtfChdate:
        case kRtfChdpa:
        case kRtfChdpl:
        case kRtfChtime:
            return RtfInsertDateField(state, index == kRtfChtime);
        case kRtfChpgn:
            return RtfInsertPageField(state, 0);
        case kRtfSectnum:
            return RtfInsertPageField(state, 1);
        case kRtfFldalt:
        case kRtfLfolevel:
            return RtfInsertFileNameField(state, index == kRtfLfolevel);
        default:
            return 0;
    }
}
