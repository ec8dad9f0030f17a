/*
 * Passes each report on to the function registered for it in one file-wide table, handing back
 * that function's result. Registering copies the whole table, so a later registration replaces all
 * four hooks together, and a null member in it turns that one report off.
 */
#include "base/resources/message_reports.h"

namespace {

MessageReportHooks messageReportHooks;

}  // namespace

void SetMessageReportHooks(const MessageReportHooks& hooks) { messageReportHooks = hooks; }

int ReportMessage(HWND owner, uintptr_t text, uintptr_t caption, uint32_t type) {
    if (!messageReportHooks.showMessage) return 0;
    return messageReportHooks.showMessage(owner, text, caption, type);
}

int ReportError(HWND owner, uint32_t textNumber) {
    if (!messageReportHooks.showError) return 0;
    return messageReportHooks.showError(owner, textNumber);
}

int ReportFormattedMessage(HWND owner, uintptr_t format, uintptr_t caption, uint32_t type, ...) {
    if (!messageReportHooks.showFormattedMessage) return 0;
    va_list args;
    // The argument list lives only for this call: it is ended once the hook returns, so a hook
    // must not keep it.
    va_start(args, type);
    const int result = messageReportHooks.showFormattedMessage(owner, format, caption, type, args);
    va_end(args);
    return result;
}

int ReportNotice(HWND owner, uint32_t tableNumber, uint32_t promptText, int32_t* value) {
    if (!messageReportHooks.showNotice) return 0;
    return messageReportHooks.showNotice(owner, tableNumber, promptText, value);
}

int FailWithText(uint32_t* failureText, uint32_t text) {
    if (failureText) *failureText = text;
    return 0;
}
