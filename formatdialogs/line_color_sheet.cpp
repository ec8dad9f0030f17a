/*
 * Puts the line page alone into a modal sheet. RunLineAndColorDialog keeps the sheet on the stack,
 * Create adds the page it contains, and the page writes the caller's border on commit.
 */
#include "formatdialogs/line_color_sheet.h"

#include "platform/windows/help.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"

namespace {

// Room for the fields and the sample beside them.
constexpr int32_t kPageWidth = 250, kPageHeight = 96;

}  // namespace

LineColorSheet::LineColorSheet(Document* d, Border* edited) : document(d), line(edited), page() {}

int LineColorSheet::Create() {
    HINSTANCE instance = TheProgramFacts()->instance;
    if (!Init(instance, kTextLineColorCaption, 1, kPageWidth, kPageHeight)) return 0;
    InitLineColorPage(&page, document, line, 0);
    return AddPage(&page, instance, kDialogLineColorPage, 0);
}

int LineColorSheet::ReleaseHook() {
    // The page is a member of the sheet and is ended before the base class releases the rest.
    page.End();
    return TabbedDialogObject::ReleaseHook();
}

int RunLineAndColorDialog(HWND owner, Document* document, Border* line) {
    if (!line) return 0;
    LineColorSheet sheet(document, line);
    sheet.SetWaitCursorFlags(kWaitBeforePrepare);
    const int32_t previousTopic = SetHelpTopic(kCommandLineStyle);
    int confirmed = 0;
    if (CreateWithOwner(&sheet, owner)) confirmed = sheet.DoModal() == 1;
    // The sheet is ended and the help topic restored even when creation failed.
    sheet.End();
    SetHelpTopic(previousTopic);
    return confirmed;
}
