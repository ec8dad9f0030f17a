/*
 * Asks for a separator, either one of the fixed choices or typed text, and leaves the answer in
 * the caller's buffer. DataToControls translates the buffer into a choice and ControlsToData
 * translates the choice back, so until then the buffer stays as it was.
 */
#include "tables/dialogs/table_to_text_dialog.h"

#include "controls/core/control_messages.h"
#include "dialogs/control_proxy.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_object.h"
#include "platform/windows/help.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "tables/interface/separator_choice.h"
#include "tables/interface/text_separators.h"
#include "wince/api/user.h"

namespace {

constexpr int kChoiceId = 20, kOtherId = 24;
constexpr int32_t kHelpTableToText = 6110;

class TableToTextDialog : public DialogObject {
public:
    int Create() override { return InitFromResource(TheProgramFacts()->instance, kDialogTableToText, 0); }
    const MessageMap* GetMessageMap() override {
        static MessageMapEntry entries[] = {
            MapEntry<7>(WM_COMMAND, kOtherId, kOtherId, kNotifyFocusGained, &TableToTextDialog::OnOtherFocus),
            MapEnd(),
        };
        static const MessageMap map = {RootMessageMap(), entries};
        return &map;
    }
    ControlProxy* GetProxyMap(int32_t* selector) override {
        ControlProxy* const proxies[] = {&choiceProxy, &otherProxy};
        static const int32_t ids[] = {kChoiceId, kOtherId};
        return AnswerProxySelector(this, selector, proxies, ids, 2);
    }
    int DataToControls() override {
        const SeparatorChoice choice = ChoiceOfSeparator(separator);
        choiceProxy.SetFieldValue(choice);
        // The slash is only a proposal for the edit field when one of the fixed choices is set.
        otherProxy.SetText(choice == kSeparatorOther ? separator : "/");
        return 1;
    }
    int ControlsToData() override {
        char other[kMaxSeparatorLength + 2] = "";
        otherProxy.GetText(other, sizeof other);
        SeparatorOfChoice(choiceProxy.GetFieldValue(), other, kMaxSeparatorLength, separator);
        return 1;
    }
    // Sets the proxy's value, which ControlsToData reads, as well as the buttons on the screen,
    // where choice c has the id kChoiceId + c - 1.
    LRESULT OnOtherFocus() {
        choiceProxy.SetFieldValue(kSeparatorOther);
        CheckRadioInRange(window, kChoiceId, kChoiceId + 3, kChoiceId + kSeparatorOther - 1);
        return 0;
    }

    CheckGroupProxy choiceProxy;
    EditProxy otherProxy;
    char* separator = nullptr;
};

}  // namespace

int RunTableToTextDialog(HWND owner, char* separator) {
    TableToTextDialog dialog;
    dialog.separator = separator;
    // The previous topic is put back below in either case, also when the dialog could not be
    // created.
    const int32_t previousTopic = SetHelpTopic(kHelpTableToText);
    int confirmed = 0;
    if (CreateWithOwner(&dialog, owner)) {
        confirmed = dialog.DoModal();
        dialog.End();
    }
    SetHelpTopic(previousTopic);
    return confirmed;
}
