/*
 * Asks for the options of the table of contents: its depth, whether entries stop at a tab, and
 * whether it goes to the cursor or replaces the old one. Depth and tab option are stored in the
 * document, while the place is returned through the caller's atCursor. The function that runs the
 * dialog first finds out whether contents exist, since this decides the default place and whether
 * there is a choice.
 */
#include "fields/dialogs/contents_dialog.h"

#include "dialogs/control_proxy.h"
#include "dialogs/dialog_object.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "fields/contents_builder.h"
#include "fields/generated_paragraphs.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// Document, view, atCursor and exists must be set before the window is created, because OnFilled
// uses them without a test.
class ContentsOptionsDialog : public DialogObject {
public:
    static constexpr int kDepthId = 10, kPlaceId = 11, kStopAtTabId = 13;
    static constexpr int32_t kAtCursor = 1, kReplace = 2;

    int Create() override { return InitFromResource(TheProgramFacts()->instance, kDialogContentsOptions, 0); }
    const MessageMap* GetMessageMap() override {
        static MessageMapEntry entries[] = {
            MapEntry<7>(kFieldsWritten, 0, 0, 0, &ContentsOptionsDialog::OnFilled),
            MapEnd(),
        };
        static const MessageMap map = {RootMessageMap(), entries};
        return &map;
    }
    ControlProxy* GetProxyMap(int32_t* selector) override {
        ControlProxy* const proxies[] = {&depthProxy, &placeProxy, &stopProxy};
        static const int32_t ids[] = {kDepthId, kPlaceId, kStopAtTabId};
        return AnswerProxySelector(this, selector, proxies, ids, 3);
    }
    LRESULT OnFilled() {
        const int32_t items = depthProxy.GetCount();
        // The list counts from 0 and the depth from 1, so depth 3 selects item 2. An unset or too
        // large depth is moved to the nearest item.
        int32_t item = document->contentsDepth - 1;
        if (item < 0) item = 0;
        if (item > items - 1) item = items - 1;
        depthProxy.SetCurSel(item);
        stopProxy.SetFieldValue(document->fileSettings.contentsOptions & kContentsStopAtTab ? 1 : 0);
        const bool inMain = view->currentFlow == document->mainFlow;
        placeProxy.SetFieldValue(exists ? kReplace : kAtCursor);
        // There is a choice only when old contents exist and the cursor is in the main text;
        // otherwise the preset value stands.
        placeProxy.Enable(exists && inMain);
        *atCursor = placeProxy.GetFieldValue() == kAtCursor;
        RefreshFields();
        return 0;
    }
    int ControlsToData() override {
        // The reverse of OnFilled: item 2 is stored as depth 3.
        document->contentsDepth = static_cast<int16_t>(depthProxy.GetCurSel() + 1);
        uint16_t& options = document->fileSettings.contentsOptions;
        // Only the tab bit is replaced; the other option bits keep their values.
        options = static_cast<uint16_t>((options & ~kContentsStopAtTab) |
                                        ((stopProxy.GetFieldValue() & 1) ? kContentsStopAtTab : 0));
        *atCursor = placeProxy.GetFieldValue() == kAtCursor;
        return 1;
    }

    ComboProxy depthProxy;
    CheckGroupProxy placeProxy;
    CheckGroupProxy stopProxy;
    Document* document = nullptr;
    DocumentView* view = nullptr;
    // Points at the caller's variable, which has to outlive the dialog.
    int* atCursor = nullptr;
    int exists = 0;
};

}  // namespace

int RunContentsOptionsDialog(DocumentView* view, int* atCursor) {
    if (!view || !view->document || !atCursor) return 0;
    Document* document = view->document;
    ContentsOptionsDialog dialog;
    dialog.document = document;
    dialog.view = view;
    dialog.atCursor = atCursor;
    dialog.exists = FlowHasParagraphFlag(document->mainFlow, kParaContentsResult);
    *atCursor = !dialog.exists;
    // With no contents to replace, the cursor gives the only possible place, and that must be in
    // the main text.
    if (!dialog.exists && view->currentFlow != document->mainFlow) {
        ShowErrorBox(view->window, kTextContentsOnlyInMainText);
        return 0;
    }
    // Stays 0 when the window cannot be created, so the caller builds nothing.
    int result = 0;
    if (CreateWithOwner(&dialog, view->window)) {
        result = dialog.DoModal();
        dialog.End();
    }
    return result;
}
