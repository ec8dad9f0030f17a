/*
 * Changes the outline level of paragraphs through heading styles, and works out where a branch
 * ends and which level would show or hide one step more of it. Levels are read from the low bits
 * of flags2 but changed through the paragraph format; nothing here writes those bits, so text must
 * be formatted before its levels are read. The hidden bit sits in the same word. Branch walks
 * count body text as level 10, below the nine heading levels, so plain comparisons work for both.
 */
#include "editing/outline/outline_levels.h"

#include "document/apply/format_sync.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/numbering/heading_styles.h"
#include "editing/editing.h"
#include "editing/formatting/selection_apply.h"
#include "layout/layout.h"

namespace {

constexpr int kDeepestLevel = 9;
constexpr uint16_t kLayOutAnew = 0x8800;
constexpr int kUndoOutlineUp = 94;
constexpr int kUndoOutlineDown = 96;

bool Hidden(const Paragraph* p) { return (p->flags2 & kOutlineHidden) != 0; }

}  // namespace

int SetParagraphOutlineLevel(Document* document, Paragraph* paragraph, int level) {
    const int style = GetHeadingStyle(document, level);
    if (style < 0) return 0;
    int format = document->paraStyles.records[style].paraFormat;
    if (!ValidParaFormat(document, format)) return 0;
    // The style's format may carry another level. It is then copied and interned with the right
    // one, because changing the shared record would affect its other users. The paragraph is
    // written only after the last check, so a failure leaves it untouched.
    if (document->paraFormats.records[format].outlineLevel != level) {
        ParaFormat copy = document->paraFormats.records[format];
        copy.outlineLevel = static_cast<uint8_t>(level);
        format = InternParagraphFormat(document, &copy, format);
        if (format < 0) return 0;
    }
    paragraph->flags |= kLayOutAnew;
    paragraph->paraFormat = static_cast<uint16_t>(format);
    return 1;
}

// Levels stop at both ends: 3 becomes 2 or 4, but 1 is not promoted and 9 not demoted. Body text,
// level 0, is left alone by both commands.
int OutlineLevelAfterCommand(int command, int current) {
    switch (command) {
        case kCommandPromote:
            return current > 1 ? current - 1 : current;
        case kCommandDemote:
            return current >= 1 && current < kDeepestLevel ? current + 1 : current;
        case kCommandDemoteToBodyText:
            return 0;
        default:
            return current;
    }
}

void HideOutlineLevels(Paragraph* first, Paragraph* stop, int level, bool keep) {
    for (Paragraph* p = first; p && p != stop && p->next; p = p->next) {
        const int current = p->flags2 & kOutlineLevelBits;
        // With level 2, headings 1 and 2 stay, while heading 3 and body text are hidden.
        if (level != 0 && (current == 0 || current > level)) {
            p->flags2 |= kOutlineHidden;
        } else if (!keep) {
            p->flags2 &= static_cast<uint16_t>(~kOutlineHidden);
        }
    }
}

int BranchLevel(const Paragraph* paragraph) {
    const int level = paragraph->flags2 & kOutlineLevelBits;
    return level == 0 ? kBodyTextBranchLevel : level;
}

Paragraph* OutlineBranchEnd(Paragraph* first, Paragraph* selectionEnd) {
    int shallowest = kBodyTextBranchLevel;
    bool pastSelection = false;
    for (Paragraph* p = first; p; p = p->next) {
        // Tested before the flag is set below, so the selection's last paragraph cannot end its
        // own branch. For levels 2, 3, body, 2 with only the first selected, the branch ends at
        // the second 2.
        if (pastSelection && BranchLevel(p) <= shallowest) return p;
        if (BranchLevel(p) < shallowest) shallowest = BranchLevel(p);
        if (p == selectionEnd) pastSelection = true;
    }
    return nullptr;
}

int ExpandedBranchLevel(Paragraph* first, Paragraph* stop) {
    int hidden = kBodyTextBranchLevel;
    int visible = 0;
    for (Paragraph* p = first; p && p != stop; p = p->next) {
        const int level = BranchLevel(p);
        if (Hidden(p) && level < hidden) hidden = level;
        if (!Hidden(p) && level > visible) visible = level;
    }
    // Takes the deeper of one step below the visible level and the shallowest hidden one, so a
    // skipped level costs no empty step: heading 1 visible and heading 3 hidden give 3, not 2. A
    // result of 10 means body text is due and becomes 0, all shown.
    const int level = visible + 1 > hidden ? visible + 1 : hidden;
    return level < kBodyTextBranchLevel ? level : 0;
}

int CollapsedBranchLevel(Paragraph* first, Paragraph* stop) {
    int visible = 0;
    for (Paragraph* p = first; p && p != stop; p = p->next)
        if (!Hidden(p) && BranchLevel(p) > visible) visible = BranchLevel(p);
    // Visible body text gives 9, which hides only body text; headings down to 3 give 2. A branch
    // showing only level 1 stays at 1.
    return visible > 1 ? visible - 1 : visible;
}

int ChangeOutlineLevel(DocumentView* view, int command) {
    Document* document = view->document;
    TextFlow* flow = view->currentFlow;
    if (!flow || flow != document->mainFlow) return 0;
    if (!FormatUntilSelection(view)) return 0;
    // Closes the record before, so this change gets one of its own, which must be begun before any
    // paragraph is altered.
    CloseUndoRecord(document);
    TextPosition first, end;
    if (!BeginParaFormatUndo(flow, view, command == kCommandPromote ? kUndoOutlineUp : kUndoOutlineDown) ||
        !GetSelectedParagraphs(view, &first, &end) || !first.paragraph)
        return 0;
    TextPosition restart{};
    // Layout restarts at the paragraph before the selection, or without a restart position when
    // the selection begins the text.
    if (first.paragraph->previous) {
        restart.paragraph = first.paragraph->previous;
        restart.ordinal = restart.paragraph->ordinal;
    }
    bool onlyBodyText = true;
    for (Paragraph* p = first.paragraph; p && p != end.paragraph; p = p->next) {
        const int current = p->flags2 & kOutlineLevelBits;
        if (current != 0) onlyBodyText = false;
        const int level = OutlineLevelAfterCommand(command, current);
        if (level != current && !SetParagraphOutlineLevel(document, p, level)) return 0;
    }
    // Promotion leaves level 0 as it is, so the loop above changed nothing in such a selection.
    // Body text selected together with headings stays body text.
    if (command == kCommandPromote && onlyBodyText) {
        // Body text becomes a heading at the depth it stands at in the outline.
        for (Paragraph* p = first.paragraph; p && p != end.paragraph; p = p->next) {
            // The upper byte of flags2 holds the depth: 0x0300 gives heading 3. A depth of 0 or
            // above 9 gives heading 1.
            const int depth = p->flags2 >> 8;
            if (!SetParagraphOutlineLevel(document, p, depth >= 1 && depth <= kDeepestLevel ? depth : 1)) return 0;
        }
    }
    InvalidateFlowLayout(flow, restart.paragraph ? &restart : nullptr, kInvalidatePosition);
    formatterState.editScroll = 1;
    RequestCharFormatSync(view);
    RequestParaFormatSync(view);
    MarkDocumentChanged(document);
    return 1;
}

int ApplyHeadingStyle(Document* document, DocumentView* view, TextFlow* flow, int level) {
    int style = 0;
    // Level 3 fetches heading styles 1, 2 and 3 and applies the last. Level 0 skips the loop and
    // applies style 0.
    for (int l = 1; l <= level; ++l) {
        style = GetHeadingStyle(document, l);
        if (style < 0) return 0;
    }
    return ApplyParaStyle(document, flow, view, style);
}
