/*
 * Runs the shading page alone in a modal dialog. The page writes its changes into the dialog's own
 * copy, and RunShadingDialog hands that copy to the caller only after a confirmed end, so
 * cancelling leaves the caller's shading as it was.
 */
#include "formatdialogs/shading_dialog.h"

#include "platform/windows/help.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"

namespace {

// Room for the twelve pattern swatches in a row and the sample under them.
constexpr int32_t kPageWidth = 300, kPageHeight = 124;

}  // namespace

ShadingDialog::ShadingDialog(Document* d, Shading* shading, uint32_t title)
    : document(d), titleId(title), page(), caller(shading), copy(*shading) {}

int ShadingDialog::Create() {
    HINSTANCE instance = TheProgramFacts()->instance;
    if (!Init(instance, kTextShadingCaption, 1, kPageWidth, kPageHeight)) return 0;
    InitShadingPage(&page, document, titleId, &copy);
    return AddPage(&page, instance, kDialogShadingPage, 0);
}

int ShadingDialog::ReleaseHook() {
    page.End();
    return TabbedDialogObject::ReleaseHook();
}

int RunShadingDialog(Document* document, HWND owner, Shading* shading, uint32_t titleId) {
    // The constructor dereferences the pointer, so null has to be turned away first.
    if (!shading) return 0;
    ShadingDialog dialog(document, shading, titleId);
    dialog.SetWaitCursorFlags(kWaitBeforePrepare);
    const int32_t previousTopic = SetHelpTopic(kCommandShading);
    int confirmed = 0;
    if (CreateWithOwner(&dialog, owner)) {
        confirmed = dialog.DoModal() == 1;
        if (confirmed) *shading = dialog.copy;
    }
    // Reached after a failed creation too.
    dialog.End();
    SetHelpTopic(previousTopic);
    return confirmed;
}
