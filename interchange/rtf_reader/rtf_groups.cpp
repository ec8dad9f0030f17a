// The group parser: a stack of group states so that every property change
// ends with its group, the destination that each group's text goes to, and
// the end step of a destination when its group closes.
#include <algorithm>
#include <cstring>

#include "base/memory/allocator.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "interchange/rtf_reader/rtf_reader_state.h"

namespace {

int EntryEnd(RtfReaderState* state) {
    switch (state->group->destination) {
        case kRtfFontTable:
            return RtfFontEntryEnd(state);
        case kRtfColourTable:
            return RtfColorEntryEnd(state);
        default:
            return RtfStyleEntryEnd(state);
    }
}

// Words that end a paragraph, page, section, cell or row. In a text that is no text of the document (an
// index entry, a form field's name or entry, a field's instruction) they make nothing, or the text read so
// far there would leave it for the document's text; nor in a shape, whose text is not read, where they would
// end a paragraph of what the shape holds ahead of the text before it. A group passed over is not such a
// text: the properties of a nested row, ignorable to older readers, end with their row.
bool EndsTextBlock(int index) {
    switch (index) {
        case kRtfPar:
        case kRtfPage:
        case kRtfSect:
        case kRtfCell:
        case kRtfRow:
        case kRtfNestcell:
        case kRtfNestrow:
            return true;
        default:
            return false;
    }
}

// Whether the group holds no text of the document: its destination holds none, or it is a field's (or a
// group in one) inside such a destination, whose text is collected there too. A paragraph mark in a field
// inside an index entry would put the text read so far before what was read ahead of it.
bool StandsWhereNoTextIs(const RtfGroupState* group) {
    group = RtfGroupAroundFields(group);
    return group->destination != kRtfIgnored && RtfHoldsNoDocumentText(group->destination);
}

// Words that open a group of the document's content. A table read ahead of the text is read for its entries
// alone: such a group there is passed over, or it would make text, paragraphs or objects before the text.
bool OpensContent(int index) {
    switch (index) {
        case kRtfField:
        case kRtfFootnote:
        case kRtfXe:
        case kRtfBkmkstart:
        case kRtfBkmkend:
        case kRtfFormfield:
        case kRtfFormula:
        case kRtfPict:
        case kRtfShp:
        case kRtfShpgrp:
        case kRtfObject:
            return true;
        default:
            return false;
    }
}

// Words that make the rest of their group something other than text: a shape, an entry, a bookmark's or form
// field's name, a label, the document's information.
bool MakesGroupOther(int index) {
    switch (index) {
        case kRtfShp:
        case kRtfShpgrp:
        case kRtfXe:
        case kRtfBkmkstart:
        case kRtfFfdeftext:
        case kRtfFfl:
        case kRtfFfname:
        case kRtfFormula:
        case kRtfInfo:
        case kRtfPntext:
        case kRtfPnseclvl:
        case kRtfNonesttables:
        case kRtfPicprop:
            return true;
        default:
            return false;
    }
}

// The group a header, footer or footnote word made that text's own, or the one an index's or contents' field
// took for its result: it ends the header, note or result when it ends.
bool OwnTextGroup(const RtfGroupState* group) {
    const int d = group->destination;
    if (d == kRtfIndexResult || d == kRtfContentsResult) return group->enclosing && group->enclosing->destination != d;
    return (d == kRtfHeaderText || d == kRtfFooterText || d == kRtfFootnoteText) && (group->flags & kRtfOwnsRecord);
}

// Whether the next input byte is a letter (it is put back).
bool LetterFollows(RtfReaderState* state) {
    const int c = RtfGetChar(state);
    if (c < 0) return false;
    RtfUngetChar(state);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int HandleWord(RtfReaderState* state, const char* token, int* skip) {
    RtfSplitControlWord(token, state->controlWord);
    const int index = RtfFindControlWord(state, state->controlWord->word);
    const bool destinationWord = state->ignorableWord != 0;
    state->ignorableWord = 0;
    // An ignorable destination of a word not known here is passed over whole:
    // the known words inside it (headers of another program's page styles)
    // must not reach the document.
    if (index < 0) {
        if (destinationWord) *skip = 1;
        return 0;
    }
    // The tables were read ahead of the text; a second one is dropped too.
    if (index == kRtfColortbl || index == kRtfFonttbl || index == kRtfStylesheet) {
        *skip = 1;
        return 0;
    }
    if (state->prereading && OpensContent(index)) {
        if (state->atGroupStart) *skip = 1;
        return 0;
    }
    // A group of content inside a group passed over goes with it: what it made (an entry's code, a field's text)
    // would stand in text that goes with that group, and its paragraph or row ends would end the paragraph
    // around from where that group began, ahead of the text read before it.
    const RtfGroupState* outer = state->group->enclosing;
    if (OpensContent(index) && state->atGroupStart && outer && outer->destination == kRtfIgnored) {
        *skip = 1;
        return 0;
    }
    // The font and colour tables and the style sheet make no text either: a table whose word stands outside
    // a group of its own, read ahead of the text, runs on to the document's end, and the ends of paragraphs,
    // sections and rows there, or a table's start, would add to the document's text before it is read.
    if (RtfCollectsEntries(state->group->destination) && (EndsTextBlock(index) || index == kRtfIntbl)) return 0;
    // A picture in the form newer programs write is read as if the group were
    // not ignorable; the copy they add for older readers is passed over.
    if (index == kRtfShppict && state->atGroupStart && state->group->enclosing) {
        const RtfGroupState* outer = state->group->enclosing;
        state->group->destination = outer->destination;
        state->group->textHandling = outer->textHandling;
        state->group->textStart = outer->textStart;
        return 0;
    }
    if (index == kRtfNonshppict) {
        *skip = 1;
        return 0;
    }
    // Later in a header's, footer's, note's or result's own group such a word is passed over: the group would end
    // as something else, never ending the header, note or result, and the paragraph it interrupted would not go
    // on as it was.
    if (MakesGroupOther(index) && OwnTextGroup(state->group)) return 0;
    RtfHandler handler = RtfHandlerForKeyword(state, index);
    // Where no text of the document stands, the end of a paragraph, cell or row makes nothing (see
    // EndsTextBlock); looked up all the same, it ends the run of text before it, as any word does.
    if (EndsTextBlock(index) &&
        (StandsWhereNoTextIs(state->group) || RtfIsShapeDestination(RtfGroupAroundFields(state->group)->destination)))
        return 0;
    return handler ? handler(state, index) : 0;
}

int EndDestination(RtfReaderState* state, RtfGroupState* inner);

// The document's last paragraph. Files end their last paragraph with a
// paragraph mark as often as not: nothing after it makes no paragraph of its
// own, or every file would grow by an empty paragraph each time it is read.
bool FlushLastParagraph(RtfReaderState* state) {
    // A header's, footer's, index entry's, bookmark's or shape's word in the document's own group makes the rest
    // of the file its text: it ends where the document does, as in a group of its own, and the text before the
    // word and the last paragraph are the main text's, which the document's group collects from the start.
    RtfGroupState* group = state->group;
    const int destination = group->destination;
    if (!group->enclosing &&
        (destination == kRtfHeaderText || destination == kRtfFooterText || destination == kRtfIndexEntryText ||
         destination == kRtfBookmarkName || RtfIsShapeDestination(destination))) {
        if (EndDestination(state, group)) return false;
        RtfSetDestination(state, kRtfBody);
        group->textStart = 0;
    }
    // The text of a numbering label is not the last paragraph's; a table left open still ends.
    if (state->group->destination == kRtfNumberingLabel)
        return (!state->open.table || RtfCloseTable(state)) && RtfEndTextAfterTable(state);
    const bool nothingCollected = state->textLength <= state->group->textStart;
    const Paragraph* first = state->document->mainFlow->firstParagraph;
    const bool ended = nothingCollected && first && first->next && !state->open.table &&
                       !(state->sectionFlags & (kRtfSectionBreakPending | kRtfPageBreakPending)) &&
                       state->group->destination == kRtfBody;
    // A table in a frame ends the frame's text where nothing follows it: in a cell there is no mark for an
    // empty paragraph after a table, and one made here would not come back. A table on the page ends with
    // its last row: a paragraph made here would take its frame words and stand as a frame of its own.
    const RtfTableState& outer = state->outerTableCount > 0 ? state->outerTables[0] : state->open;
    const DocObject* table = outer.tableObject;
    const bool framed =
        table && (outer.onPage || (table->anchorFlow && table->anchorFlow != state->document->mainFlow));
    if (nothingCollected && framed) {
        if (!RtfCloseTable(state)) return false;
    } else if (!ended && !RtfFlushParagraph(state)) {
        return false;
    }
    return RtfEndTextAfterTable(state);
}

// The file ended before the document group closed: what was read is kept.
int EndOfInput(RtfReaderState* state, int prereading) {
    if (state->readFailed) return 1;
    if (prereading) return 0;
    while (state->group->enclosing)
        if (RtfPopGroup(state)) return 1;
    state->inTable = 0;
    if (!FlushLastParagraph(state)) return 1;
    state->groupDepth = 0;
    return 0;
}

// Whether the collected text holds more than blanks.
bool NameCollected(const RtfReaderState* state) {
    for (uint32_t at = state->group->textStart; at < state->textLength; ++at)
        if (state->text[at] != ' ') return true;
    return false;
}

// End steps of destinations that close inside a group of the same destination.
int NestedEnd(RtfReaderState* state, RtfGroupState* inner) {
    switch (inner->destination) {
        case kRtfFontTable:
        case kRtfStyleSheet: {
            // An entry's group that closes before its ";" ends the entry: its name would run on into the next.
            const RtfGroupState* table = inner->enclosing;
            const bool entry = !table->enclosing || table->enclosing->destination != inner->destination;
            return entry && NameCollected(state) ? EntryEnd(state) : 0;
        }
        case kRtfInformation:
            return RtfInfoItemEnd(state, inner);
        case kRtfFootnoteText:
            return RtfNoteMarkEnd(state, inner);
        case kRtfNumberingDefinition: {
            // A label text's group ends its text: what follows it in the definition is no label.
            const int8_t target = inner->enclosing->numbering.textTarget;
            inner->enclosing->numbering = inner->numbering;
            inner->enclosing->numbering.textTarget = target;
            return 0;
        }
        case kRtfNumberingLabel:
            state->textLength = inner->textStart;
            return 0;
        case kRtfHeaderText:
        case kRtfFooterText:
            // A header or footer word of its own inside another's group ends as one inside a paragraph of
            // other text does: its paragraph ends, and the one around it goes on as it was.
            if (inner->destinationRecord == inner->enclosing->destinationRecord) return 0;
            return RtfHeaderFooterEnd(state, inner);
        default:
            return 0;
    }
}

// The end step of a destination whose group closes into another destination.
int DestinationEnd(RtfReaderState* state, RtfGroupState* inner) {
    switch (inner->destination) {
        case kRtfPictureData:
            return RtfPictureEnd(state, inner);
        case kRtfShortcutKey:
            return RtfShortcutKeyEnd(state);
        case kRtfBookmarkName:
            return RtfBookmarkEnd(state, inner);
        case kRtfFieldGroup:
            return RtfFieldGroupEnd(state, inner);
        case kRtfFieldInstruction:
            return RtfFieldInstructionEnd(state, inner);
        case kRtfIndexEntryText:
            return RtfIndexEntryEnd(state, inner);
        case kRtfFormulaText:
            return RtfFormulaEnd(state, inner);
        case kRtfNumberingDefinition:
            RtfNumberingDefinitionEnd(state, inner);
            return 0;
        case kRtfFormFieldText:
            return RtfFormFieldTextEnd(state, inner);
        case kRtfShape:
            return RtfShapeEnd(state);
        case kRtfShapeGroup:
            return RtfShapeGroupEnd(state);
        case kRtfPictureProperties:
            return 0;
        case kRtfShapeName:
            return RtfShapeNameEnd(state, inner);
        case kRtfShapeValue:
            return RtfShapeValueEnd(state, inner);
        case kRtfFootnoteText:
            return RtfFinishNote(state, inner);
        case kRtfHeaderText:
        case kRtfFooterText:
            return RtfHeaderFooterEnd(state, inner);
        case kRtfIndexResult:
        case kRtfContentsResult:
            return RtfFieldResultEnd(state, inner);
        default:
            if (inner->textHandling == kRtfTextParagraphs && !RtfFlushParagraph(state)) return 1;
            return 0;
    }
}

// Passes over what stands in for a character given by number: characters
// of text, escaped bytes and words count one each; a group bracket ends it.
// 1 when the token is used up.
bool SkipFallback(RtfReaderState* state, int token, char* text) {
    if (state->fallbackDue <= 0) return false;
    if (token == kRtfTokenOpen || token == kRtfTokenClose || token == kRtfTokenEnd) {
        state->fallbackDue = 0;
        return false;
    }
    if (token == kRtfTokenWord) {
        --state->fallbackDue;
        return true;
    }
    const size_t length = std::strlen(text);
    const size_t skipped = std::min<size_t>(length, static_cast<size_t>(state->fallbackDue));
    state->fallbackDue -= static_cast<int32_t>(skipped);
    std::memmove(text, text + skipped, length - skipped + 1);
    return skipped == length;
}

// The end of a group whose destination is not the one it closes into.
int EndDestination(RtfReaderState* state, RtfGroupState* inner) {
    // The text of a group that holds none of the document's (or a shape's, which is not read) goes, or only
    // the code it makes stays: the formats its text gave stand nowhere, and the text after the group goes on
    // from the text before it (where no paragraph ended in the group).
    const int destination = inner->destination;
    if ((RtfHoldsNoDocumentText(destination) || RtfIsShapeDestination(destination)) &&
        state->textLength >= inner->entered.textLength) {
        state->emitted = inner->entered.emitted;
        state->paragraphStart = inner->entered.paragraphStart;
        state->newParagraph = inner->entered.newParagraph;
    }
    const int failed = DestinationEnd(state, inner);
    if (state->textLength > inner->textStart) state->textLength = inner->textStart;
    return failed;
}

}  // namespace

bool RtfEndTextAfterTable(RtfReaderState* state) {
    const Paragraph* last = state->document->mainFlow->firstParagraph;
    if (!last || !last->next) return true;
    while (last->next->next) last = last->next;
    if (!(last->flags & kParaTable)) return true;
    const char empty = 0;
    return RtfInsertBodyParagraph(state, &empty, 0) != nullptr;
}

int RtfHandleText(RtfReaderState* state, const char* token, int flags) {
    const int destination = state->group->destination;
    // A ";" given by number is part of a name: writers give it so in names that hold one.
    if (RtfCollectsEntries(destination) && token[0] == ';' && token[1] == 0 && !state->textByNumber) {
        if (destination == kRtfStyleSheet && state->readingFlags == kRtfFromConverter && LetterFollows(state))
            return RtfAppendText(state, token, flags);
        return EntryEnd(state);
    }
    switch (destination) {
        case kRtfPictureData:
            return RtfPictureData(state, token);
        case kRtfFootnoteText:
            return RtfNoteText(state, token, flags);
        case kRtfBody:
        case kRtfFooterText:
        case kRtfHeaderText:
        case kRtfIndexResult:
        case kRtfContentsResult:
            return RtfAppendText(state, token, flags | kRtfWithAttributes);
        case kRtfFieldGroup:
            // Text beside a field's instruction and result stays in the text, in its own format; in an entry or a
            // name it is that one's, where it is no run a note word after it could take for its mark.
            return RtfAppendText(state, token, StandsWhereNoTextIs(state->group) ? flags : flags | kRtfWithAttributes);
        case kRtfIgnored:
        case kRtfNumberingLabel:
        case kRtfShape:
        case kRtfShapeGroup:
        case kRtfPictureProperties:
            return 0;
        case kRtfFormulaText:
            RtfFormulaText(state, token);
            return 0;
        case kRtfNumberingDefinition:
            RtfNumberingText(state, token);
            return 0;
        default:
            return RtfAppendText(state, token, flags);
    }
}

int RtfParseGroup(RtfReaderState* state, int prereading) {
    ++state->groupDepth;
    int skip = 0;
    RtfControlWord word;
    char token[kRtfTokenSize];
    for (;;) {
        state->controlWord = &word;
        const int kind = RtfNextToken(state, token);
        if (!skip && SkipFallback(state, kind, token)) continue;
        switch (kind) {
            case kRtfTokenEnd:
                return EndOfInput(state, prereading);
            case kRtfTokenOpen:
                if (skip) {
                    ++skip;
                } else {
                    // The group after a note whose own mark is longer than one character is passed over whole:
                    // its words (a cell's end, a raise) would act on the text around the note.
                    const bool passedOver = (state->group->flags & kRtfIgnoreNextGroup) != 0;
                    if (RtfPushGroup(state)) return 1;
                    ++state->groupDepth;
                    if (passedOver) skip = 1;
                }
                break;
            case kRtfTokenClose:
                if (skip && --skip > 0) break;
                if (state->groupDepth == 1 && !prereading) {
                    state->inTable = 0;
                    if (!FlushLastParagraph(state)) return 1;
                }
                if (RtfPopGroup(state)) return 1;
                state->atGroupStart = 0;
                if (state->groupDepth-- == 1) return 0;
                break;
            case kRtfTokenText:
                state->atGroupStart = 0;
                // A note's number word counts only right before its note: text after it makes it another's.
                state->automaticNote = 0;
                if (!skip && RtfHandleText(state, token, 0)) return 1;
                break;
            case kRtfTokenWord:
                if (skip || state->group->destination == kRtfNumberingLabel) break;
                if (HandleWord(state, token, &skip)) return 1;
                // "\*" leaves the group at its start: the destination word follows.
                if (!state->ignorableWord) state->atGroupStart = 0;
                break;
        }
    }
}

int RtfPushGroup(RtfReaderState* state) {
    if (IsEmergencyReserveUsed()) return RtfOutOfMemory();
    auto* group = static_cast<RtfGroupState*>(MemAlloc(sizeof(RtfGroupState)));
    if (!group) return RtfOutOfMemory();
    RtfGroupState* outer = state->group;
    *group = *outer;
    group->enclosing = outer;
    group->flags &= ~kRtfOwnsRecord;
    group->serial = ++state->groupsOpened;
    group->openedInTable = state->inTable;
    group->openedTableDepth = state->tableDepth;
    group->openedFrame = state->frame;
    state->atGroupStart = 1;
    const bool passedOver = (outer->flags & kRtfIgnoreNextGroup) != 0;
    outer->flags &= ~kRtfIgnoreNextGroup;
    group->flags &= ~kRtfIgnoreNextGroup;
    state->group = group;
    return passedOver ? RtfSetDestination(state, kRtfIgnored) : 0;
}

int RtfPopGroup(RtfReaderState* state) {
    RtfGroupState* inner = state->group;
    RtfGroupState* outer = inner->enclosing;
    if (!outer) return 0;
    int failed = 0;
    if (inner->destination == outer->destination) {
        failed = NestedEnd(state, inner);
    } else {
        failed = EndDestination(state, inner);
    }
    RtfReleaseDestinationRecord(inner);
    if (inner->flags & kRtfIgnoreNextGroup) {
        if (inner->destination == kRtfIgnored)
            outer->flags &= ~kRtfIgnoreNextGroup;
        else
            outer->flags |= kRtfIgnoreNextGroup;
    }
    state->group = outer;
    state->inTable = inner->openedInTable;
    state->tableDepth = inner->openedTableDepth;
    state->frame = inner->openedFrame;
    MemFree(inner);
    return failed;
}

int RtfSetDestination(RtfReaderState* state, int code) {
    RtfGroupState* group = state->group;
    group->destination = static_cast<int16_t>(code);
    const bool paragraphs = code == kRtfBody || code == kRtfFooterText || code == kRtfHeaderText ||
                            code == kRtfFootnoteText || code == kRtfIndexResult || code == kRtfContentsResult;
    group->textHandling = paragraphs ? kRtfTextParagraphs : kRtfTextCollected;
    group->textStart = state->textLength;
    group->entered = {state->emitted, state->paragraphStart, state->newParagraph, state->textLength};
    return 0;
}

int RtfNewDestinationRecord(RtfReaderState* state, uint32_t size) {
    if (IsEmergencyReserveUsed()) return RtfOutOfMemory();
    void* record = MemAlloc(size);
    if (!record) return RtfOutOfMemory();
    RtfUseDestinationRecord(state, record);
    state->group->flags |= kRtfOwnsRecord;
    return 0;
}

void RtfReleaseDestinationRecord(RtfGroupState* group) {
    if (group->flags & kRtfOwnsRecord) MemFree(group->destinationRecord);
    group->flags &= ~kRtfOwnsRecord;
}

void RtfUseDestinationRecord(RtfReaderState* state, void* record) {
    RtfGroupState* group = state->group;
    if (group->destinationRecord == record) return;
    RtfReleaseDestinationRecord(group);
    group->destinationRecord = record;
}
