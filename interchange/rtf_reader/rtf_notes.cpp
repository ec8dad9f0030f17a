// Footnotes: the note's own mark, its text in a note frame of its own, the
// reference code left in the text, and the note settings.
#include <algorithm>
#include <cstring>

#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "fields/fields.h"
#include "interchange/rtf_reader/rtf_reader_state.h"

namespace {

constexpr int32_t kNoteFrameHeight = 1200;
constexpr int kMarkLimit = 29;
// The note's own code between the codes that raise it and those that end the raise.
constexpr uint32_t kRaisedOwnCodeLength = kFootnoteCodeLength + 4 * kAttributeCodeLength;

// Note states.
constexpr int32_t kNoteWaiting = 1;
constexpr int32_t kNoteMarkTaken = 2;
constexpr int32_t kNotePlaced = 0;

struct NoteRecord {
    int32_t automatic;
    char mark[kFootnoteMarkSize];
    TextFrameObject* frame;
    TextFlow* flow;
    int32_t noteState;
    char referenceCode[kFootnoteCodeLength];
    int32_t newParagraph;
    CharFormat paragraphStart;
    CharFormat emitted;
    CharFormat reference;        // the format of the number word before a numbered note
    const RtfGroupState* owner;  // the group of the footnote word
    // The table and frame of the paragraph around the note, which the note's own paragraph words leave as they were.
    int32_t inTable;
    int32_t tableDepth;
    RtfFrameProperties around;
};

NoteRecord* Note(const RtfGroupState* group) {
    return group->destination == kRtfFootnoteText ? static_cast<NoteRecord*>(group->destinationRecord) : nullptr;
}

// The length of the attribute codes at the start of text.
uint32_t LeadingCodes(const char* text, uint32_t length) {
    uint32_t at = 0;
    while (at + kAttributeCodeLength <= length && static_cast<uint8_t>(text[at]) == kCodeAttribute)
        at += kAttributeCodeLength;
    return at;
}

// A note's reference and the number or mark its text begins with stand
// raised, as other programs show them, unless the file shifts them itself.
CharFormat Raised(CharFormat format) {
    if (format.offset == 0) RtfRaise(&format);
    return format;
}

// The note's own code raised in the format of the note's text, followed by
// the codes that give the text after it the offset and size the codes before it gave.
void RaiseOwnCode(const CharFormat& noteText, const char* codes, uint32_t codesLength, const char* own, char* out) {
    const CharFormat raised = Raised(noteText);
    int offsetAfter = kValueToBase;
    int sizeAfter = kValueToBase;
    for (uint32_t at = 0; at + kAttributeCodeLength <= codesLength; at += kAttributeCodeLength) {
        const int value = static_cast<uint8_t>(codes[at + 2]) | (static_cast<uint8_t>(codes[at + 3]) << 8);
        if (codes[at + 1] == kKindOffset) offsetAfter = value;
        if (codes[at + 1] == kKindRaisedSize) sizeAfter = value;
    }
    out = WriteAttributeCode(kKindOffset, static_cast<uint8_t>(raised.offset), out);
    out = WriteAttributeCode(kKindRaisedSize, raised.raisedSize, out);
    std::memcpy(out, own, kFootnoteCodeLength);
    out = WriteAttributeCode(kKindOffset, offsetAfter, out + kFootnoteCodeLength);
    WriteAttributeCode(kKindRaisedSize, sizeAfter, out);
}

bool TakesNotes(const RtfGroupState* group) {
    // A note holds no note of its own, also not in a header or footer group read inside it.
    for (const RtfGroupState* outer = group; outer; outer = outer->enclosing)
        if (outer->destination == kRtfFootnoteText) return false;
    // A note's group marked ignorable ("{\*\footnote") stands where the group around it does, and the
    // result of a field kept as text where its field does.
    if (group->destination == kRtfIgnored && group->enclosing) group = group->enclosing;
    group = RtfGroupAroundFields(group);
    switch (group->destination) {
        case kRtfBody:
        case kRtfHeaderText:
        case kRtfFooterText:
        case kRtfIndexResult:
        case kRtfContentsResult:
            return true;
        default:
            return false;
    }
}

// The characters of a note's own mark in text: codes read among them (a bookmark's, a format's) are left
// out, as are control characters, or a code cut off at the mark's limit would stand in it as text.
void TakeMark(const char* text, size_t total, char* mark) {
    int length = 0;
    for (size_t at = 0; at < total && length < kMarkLimit;) {
        const size_t unit = InlineUnitLength(text + at, total - at);
        if (unit == 0) break;
        if (unit == 1 && static_cast<uint8_t>(text[at]) >= 0x20) mark[length++] = text[at];
        at += unit;
    }
    mark[length] = 0;
}

// A footnote word in the group a header or footer word began makes the group a note of the text around
// it, or a group passed over: that text's paragraph and frame go on as they were before the header word.
// Text the group gave before the word stays in that paragraph, and the formats it left go on with it.
int LeaveHeaderOfGroup(RtfReaderState* state) {
    RtfGroupState* group = state->group;
    if (group->destination != kRtfHeaderText && group->destination != kRtfFooterText) return 0;
    if (!group->destinationRecord ||
        (group->enclosing && group->destinationRecord == group->enclosing->destinationRecord))
        return 0;
    const auto* header = static_cast<const RtfHeaderAround*>(group->destinationRecord);
    // Frames the group's paragraphs went to before the word are its header's or footer's, which stays.
    if (header->framedParagraphs && !header->ownParagraphs &&
        RtfKeepHeaderOfFrames(state, header->paragraph.textLength))
        return 1;
    // The document's own group has no text around it to go back to.
    if (!group->enclosing) return 0;
    RtfLeaveHeaderFrames(state, header);
    const RtfParagraphAround& around = header->paragraph;
    const bool gaveText = state->textLength > around.textLength && !state->newParagraph;
    if (gaveText && around.newParagraph) return 0;
    const CharFormat groupStart = state->paragraphStart;
    const CharFormat groupEnd = state->emitted;
    const uint32_t end = state->textLength;
    state->emitted = around.emitted;
    state->paragraphStart = around.paragraphStart;
    state->newParagraph = around.newParagraph;
    if (!gaveText) return 0;
    // The group's text began as a paragraph of its own, in the format of its first characters: after the
    // paragraph's text before it, codes give that format, moved to where the group's text begins.
    const CharFormat current = group->charFormat;
    group->charFormat = groupStart;
    const int failed = RtfEmitAttributeChanges(state);
    group->charFormat = current;
    if (failed) return 1;
    std::rotate(state->text + around.textLength, state->text + end, state->text + state->textLength);
    state->emitted = groupEnd;
    return 0;
}

int StartNote(RtfReaderState* state) {
    Document* d = state->document;
    const int automatic = state->automaticNote;
    CharFormat reference = automatic ? state->noteNumberFormat : state->group->charFormat;
    char mark[kFootnoteMarkSize] = "";
    // A run whose text went with its paragraph (a header's, read just before) is not the note's.
    if (!automatic && state->textRunOpen && state->snapshot.textLength < state->textLength) {
        // The run just before the footnote word was its own mark, and its format the reference's. The
        // note's first group says the mark again; a note without one keeps the run as its mark.
        TakeMark(state->text + state->snapshot.textLength, state->textLength - state->snapshot.textLength, mark);
        reference = state->emitted;
        state->emitted = state->snapshot.emitted;
        state->paragraphStart = state->snapshot.paragraphStart;
        state->newParagraph = state->snapshot.newParagraph;
        state->textLength = state->snapshot.textLength;
    }
    // A note word amid the group of an index's or contents' field takes the group from the field's result:
    // the result ends there as it would at the group's end, and the paragraph around the field goes on as it was.
    const int destination = state->group->destination;
    if ((destination == kRtfIndexResult || destination == kRtfContentsResult) &&
        (state->group->flags & kRtfOwnsRecord) && RtfFieldResultEnd(state, state->group))
        return 1;
    if (LeaveHeaderOfGroup(state)) return 1;
    state->textRunOpen = 0;
    RtfSetDestination(state, kRtfFootnoteText);
    if (RtfNewDestinationRecord(state, sizeof(NoteRecord))) return 1;
    auto* note = static_cast<NoteRecord*>(state->group->destinationRecord);
    note->automatic = automatic ? 1 : 0;
    std::memcpy(note->mark, mark, sizeof mark);
    note->reference = Raised(reference);
    state->contentFlags |= kRtfReadFootnotes;
    const int16_t* page = state->documentPage;
    const int16_t top = static_cast<int16_t>(page[3] - page[7] - kNoteFrameHeight);
    const int16_t rect[4] = {page[4], top, static_cast<int16_t>(page[2] - page[6]),
                             static_cast<int16_t>(top + kNoteFrameHeight)};
    note->frame = CreateFrameObject(d, state->view, rect, nullptr, -1, kObjectInline, false, 0);
    if (!note->frame) return RtfOutOfMemory();
    note->flow = note->frame->flow;
    note->noteState = kNoteWaiting;
    note->newParagraph = state->newParagraph;
    note->paragraphStart = state->paragraphStart;
    note->emitted = state->emitted;
    note->owner = state->group;
    note->inTable = state->inTable;
    note->tableDepth = state->tableDepth;
    note->around = state->frame;
    state->newParagraph = 1;
    d->hasNotes = 1;
    return 0;
}

// Only a note with a mark of its own begins with a group that holds the
// mark; the first group of a numbered note is already its text.
bool TakesOwnMark(const NoteRecord* note, const RtfGroupState* group) {
    return note && !note->automatic && note->noteState == kNoteWaiting && note->owner != group;
}

}  // namespace

int RtfNoteHandler(RtfReaderState* state, int index) {
    Document* d = state->document;
    switch (index) {
        case kRtfChftn:
            state->automaticNote = 1;
            // The reference takes the number's format: raised, as a rule, also where the number's group ends first.
            state->noteNumberFormat = state->group->charFormat;
            return 0;
        case kRtfFootnote:
            // A note stands in text: in a picture's data, a field's instructions, a name or an entry it has no
            // place, and its group goes.
            if (!TakesNotes(state->group)) {
                // A note holds no note of its own: the word in the note's own group is passed over, and the
                // text after it stays the note's (making the group one passed over would lose the note).
                const NoteRecord* own = Note(state->group);
                if (own && own->owner == state->group) return 0;
                // In the group of a note's own mark, the mark is what came before.
                if (RtfNoteMarkEnd(state, state->group)) return 1;
                if (LeaveHeaderOfGroup(state)) return 1;
                return RtfSetDestination(state, kRtfIgnored);
            }
            return StartNote(state);
        case kRtfEnddoc:
        case kRtfEndnotes:
        case kRtfFtnbj:
        case kRtfFtntj:
            // Where notes stand decides which breaks are sections: given after a break, it would leave that one
            // another kind than a reader of the written file, which finds the placement first, makes it.
            if (!state->sectionBreakRead) d->notePlacement = index == kRtfEnddoc ? 2 : index == kRtfEndnotes ? 1 : 0;
            break;
        case kRtfFtnrstcont:
            d->noteRestartNumbering = 0;
            break;
        case kRtfFtnrstpg:
            d->noteRestartNumbering = 1;
            break;
        case kRtfFtnstart:
            d->noteFirstNumber = static_cast<uint16_t>(RtfParameter(state));
            break;
        default:
            return 0;
    }
    state->contentFlags |= kRtfReadNoteSettings;
    return 0;
}

int RtfNoteText(RtfReaderState* state, const char* text, int flags) {
    NoteRecord* note = Note(state->group);
    if (TakesOwnMark(note, state->group)) return RtfAppendText(state, text, flags);
    // The mark's group comes first: one after the note's text is text, as a mark could not stand there.
    if (note && note->noteState == kNoteWaiting) note->noteState = kNoteMarkTaken;
    return RtfAppendText(state, text, flags | kRtfWithAttributes);
}

int RtfNoteMarkEnd(RtfReaderState* state, RtfGroupState* inner) {
    NoteRecord* note = Note(inner);
    if (!TakesOwnMark(note, inner)) return 0;
    TakeMark(state->text + inner->textStart, state->textLength - inner->textStart, note->mark);
    state->textLength = inner->textStart;
    // Where nothing of the note's text stands before the mark, the text after it begins the note's paragraph
    // and gives it its format, not what the mark's group held (a tab, a cell's end).
    if (state->textLength <= note->owner->textStart) state->newParagraph = 1;
    note->noteState = kNoteMarkTaken;
    return 0;
}

int RtfPlaceNoteCode(RtfReaderState* state, const RtfGroupState* noteGroup, TextFlow** flow) {
    NoteRecord* note = Note(noteGroup);
    if (!note || !note->flow) return -1;
    *flow = note->flow;
    if (note->noteState == kNotePlaced) return 0;
    // The note's own code goes after the attribute codes its text begins with.
    char own[kFootnoteCodeLength];
    const char* mark = note->automatic ? "" : note->mark;
    BuildFootnoteCode(state->document, own, note->frame, mark, kFootnoteOwnCode);
    BuildFootnoteCode(state->document, note->referenceCode, note->frame, mark, kFootnoteReference);
    const uint32_t start = noteGroup->textStart;
    const char* text = state->text ? state->text + start : "";
    const uint32_t codes = LeadingCodes(text, state->textLength - start);
    char raised[kRaisedOwnCodeLength];
    // The note's text starts in the format of its first characters, or of its group where it has none yet.
    RaiseOwnCode(state->newParagraph ? state->group->charFormat : state->paragraphStart, text, codes, own, raised);
    if (RtfAppendBytes(state, raised, kRaisedOwnCodeLength)) return -1;
    char* at = state->text + start + codes;
    const uint32_t tail = state->textLength - kRaisedOwnCodeLength - start - codes;
    std::memmove(at + kRaisedOwnCodeLength, at, tail);
    std::memcpy(at, raised, kRaisedOwnCodeLength);
    note->noteState = kNotePlaced;
    return 1;
}

int RtfFinishNote(RtfReaderState* state, RtfGroupState* inner) {
    NoteRecord* note = Note(inner);
    if (!note || note->owner != inner) return RtfFlushParagraph(state) ? 0 : 1;
    // A note whose text ends with its paragraph mark has no paragraph open, or each save and read would add one.
    const bool ended = note->noteState == kNotePlaced && state->newParagraph && state->textLength <= inner->textStart;
    if (!ended && !RtfFlushParagraph(state)) return 1;
    // The number shown in the note's text is not the mark of a note that follows.
    state->automaticNote = 0;
    state->inTable = note->inTable;
    state->tableDepth = note->tableDepth;
    state->frame = note->around;
    state->emitted = note->emitted;
    state->paragraphStart = note->paragraphStart;
    state->newParagraph = note->newParagraph;
    state->textLength = inner->textStart;
    // The reference takes the format of its number; the text after it that of the text around the note.
    RtfGroupState* saved = state->group;
    state->group = inner->enclosing;
    const CharFormat around = state->group->charFormat;
    state->group->charFormat = note->reference;
    const int failed =
        RtfEmitAttributeChanges(state) || RtfAppendBytes(state, note->referenceCode, kFootnoteCodeLength);
    state->group->charFormat = around;
    state->group = saved;
    if (failed) return 1;
    state->textRunOpen = 0;
    inner->textStart = state->textLength;
    if (std::strlen(note->mark) > 1) inner->enclosing->flags |= kRtfIgnoreNextGroup;
    return 0;
}
