/*
 * Runs the borders page as the single page of a modal sheet. The two entry functions turn away a
 * null target and share RunSheet, which derives the mode from whether a BorderSet was given.
 * Create, called while the sheet is being made, picks caption, width and template by that mode and
 * fills the page before adding it.
 */
#include "formatdialogs/borders_sheet.h"

#include "base/objects/key_value_array.h"
#include "platform/windows/help.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"

namespace {

// The paragraphs' page has a third column for the distances from the text.
constexpr int32_t kParagraphPageWidth = 330, kSidesPageWidth = 250, kPageHeight = 120;

int RunSheet(HWND owner, Document* document, Border* sides, BorderSet* set) {
    BordersSheet sheet;
    sheet.document = document;
    sheet.sides = sides;
    sheet.set = set;
    sheet.mode = set ? 1 : 0;
    sheet.SetWaitCursorFlags(kWaitBeforePrepare);
    // The former help topic is put back below whether or not the sheet could be created; End is
    // called just for a sheet that was.
    const int32_t previousTopic = SetHelpTopic(kCommandBorders);
    int confirmed = 0;
    if (CreateWithOwner(&sheet, owner)) {
        confirmed = sheet.DoModal() == 1;
        sheet.End();
    }
    SetHelpTopic(previousTopic);
    return confirmed;
}

}  // namespace

BordersSheet::BordersSheet() : document(nullptr), sides(nullptr), set(nullptr), mode(0), page() {}

int BordersSheet::Create() {
    HINSTANCE instance = TheProgramFacts()->instance;
    if (mode == 1) {
        if (!Init(instance, kTextParagraphBordersCaption, 1, kParagraphPageWidth, kPageHeight)) return 0;
        InitBordersPageForParagraph(&page, document, set);
        return AddPage(&page, instance, kDialogParagraphBordersPage, 0);
    }
    if (!Init(instance, kTextBordersCaption, 1, kSidesPageWidth, kPageHeight)) return 0;
    InitBordersPageForSides(&page, document, sides);
    return AddPage(&page, instance, kDialogBordersPage, 0);
}

// The pending entry points to the preview inside page, which is a member of this sheet, so it has
// to go before the sheet does.
int BordersSheet::ReleaseHook() {
    RemovePendingWindowObject(kBorderPreviewId);
    page.End();
    return TabbedDialogObject::ReleaseHook();
}

int RunBordersDialog(HWND owner, Document* document, Border* sides) {
    return sides ? RunSheet(owner, document, sides, nullptr) : 0;
}

int RunParagraphBordersDialog(HWND owner, Document* document, BorderSet* set) {
    return set ? RunSheet(owner, document, nullptr, set) : 0;
}
