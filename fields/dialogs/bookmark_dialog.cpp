/*
 * Shows the bookmark dialog, which lists the document's bookmark names and sets or deletes one by
 * the typed name. The caller supplies the view; Create takes the document from it and collects the
 * names, which then fill the combo box. Deleting works at once and refreshes the list while the
 * dialog runs, whereas setting goes through the OK handler.
 */
#include "fields/dialogs/bookmark_dialog.h"

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "controls/core/control_messages.h"
#include "dialogs/control_proxy.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_object.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "fields/bookmark_places.h"
#include "fields/bookmarks.h"
#include "fields/dialogs/bookmark_deletion.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kOkCode = 0;
// One byte more than the longest name, for the terminating zero.
constexpr int kNameSize = kBookmarkNameLimit + 1;
constexpr int kLabelSize = 64;

// Owns the collected name list and frees it in ReleaseHook. The view must be set before Create
// runs, as Create reads the document through it.
class BookmarkDialog : public DialogObject {
public:
    static constexpr int kNameId = 10, kDeleteId = 11;

    ~BookmarkDialog() override { ReleaseHook(); }
    int Create() override {
        document = view->document;
        names = CollectBookmarkNames(document, &count);
        return InitFromResource(TheProgramFacts()->instance, kDialogBookmark, 0);
    }
    const MessageMap* GetMessageMap() override {
        static MessageMapEntry entries[] = {
            MapEntry<7>(WM_COMMAND, IDOK, IDOK, kOkCode, &BookmarkDialog::OnOk),
            MapEntry<7>(WM_COMMAND, kDeleteId, kDeleteId, kNotifyClicked, &BookmarkDialog::OnDelete),
            MapEnd(),
        };
        static const MessageMap map = {RootMessageMap(), entries};
        return &map;
    }
    ControlProxy* GetProxyMap(int32_t* selector) override {
        ControlProxy* const proxies[] = {&nameProxy};
        static const int32_t ids[] = {kNameId};
        return AnswerProxySelector(this, selector, proxies, ids, 1);
    }
    int DataToControls() override {
        // Cleared first because OnDelete calls this again with a new list; the old names would
        // otherwise stay beside the new ones.
        nameProxy.ResetContent();
        for (int i = 0; i < count; ++i) nameProxy.AddString(names[i]);
        nameProxy.SetText("");
        return 1;
    }
    int ReleaseHook() override {
        MemFree(names);
        // Pointer and count are reset so that a later call, such as the destructor's, does not
        // free the same list twice.
        names = nullptr;
        count = 0;
        return 1;
    }

    LRESULT OnOk() {
        char name[kNameSize] = {};
        nameProxy.GetText(name, sizeof name);
        // Names must not look like page positions, which going to a place reads first.
        if (name[0] >= '0' && name[0] <= '9') {
            ShowErrorBox(window, kTextBookmarkStartsWithDigit);
            return 0;
        }
        // An empty name sets nothing and shows no message.
        if (!name[0]) return 0;
        SetBookmark(view, name);
        return 1;
    }
    LRESULT OnDelete() {
        char name[kNameSize] = {};
        nameProxy.GetText(name, sizeof name);
        // When no bookmark was deleted, the list, the typed text and the button label stay as they
        // are.
        if (!DeleteBookmarksNamed(document, name)) return 0;
        // The old list is freed before its pointer is overwritten; count is updated with the new
        // list, and the two must agree for DataToControls.
        MemFree(names);
        names = CollectBookmarkNames(document, &count);
        DataToControls();
        // Nothing deleted can be cancelled any more.
        char label[kLabelSize] = {};
        LoadResString(TheProgramFacts()->instance, kTextCloseAfterDelete, label, sizeof label);
        // The label goes onto the button with the id IDCANCEL, whose function does not change.
        SendItemMessage(window, IDCANCEL, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(label));
        return 0;
    }

    ComboProxy nameProxy;
    DocumentView* view = nullptr;
    Document* document = nullptr;
    char** names = nullptr;
    int count = 0;
};

}  // namespace

int RunBookmarkDialog(DocumentView* view) {
    if (!view || !view->document) return 0;
    BookmarkDialog dialog;
    dialog.view = view;
    // The dialog can only run once its window exists; a failed creation is the one case after the
    // first check that returns 0.
    if (!CreateWithOwner(&dialog, view->window)) return 0;
    dialog.DoModal();
    dialog.End();
    // The modal result is dropped: 1 says that the dialog was shown, not that a bookmark was set.
    return 1;
}
