/*
 * Shows the document properties sheet with its information page alone, ending the sheet both after
 * a failed creation and after the modal run.
 */
#include "formatdialogs/document_info_dialog.h"

#include "formatdialogs/document_properties.h"

int RunDocumentInfoDialog(HWND owner, Document* document, DocumentView* view) {
    if (!document) return 0;
    DocumentPropertiesSheet sheet(document, view, kPropertiesInfoPage);
    if (!CreateWithOwner(&sheet, owner)) {
        sheet.End();
        return 0;
    }
    const int confirmed = sheet.DoModal();
    sheet.End();
    return confirmed;
}
