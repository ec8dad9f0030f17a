// How the layers below the dialogs tell the user of a failure or ask a
// question at the very step where it arises (a load that asks and goes on).
// The dialogs register their message boxes here at start-up; unregistered,
// nothing is shown and every report answers 0, as a box that could not be
// made. Where the caller can show the failure itself, return it instead.
#pragma once
#include <cstdarg>
#include <cstdint>

#include "wince/api/types.h"

struct MessageReportHooks {
    // text and caption: a resource text number (below 0x10000) or a pointer to
    // a text; the button pressed.
    int (*showMessage)(HWND owner, uintptr_t text, uintptr_t caption, uint32_t type);
    // An error by text number under the error caption; a NULL owner means the
    // window with the focus.
    int (*showError)(HWND owner, uint32_t textNumber);
    // showMessage with the format (number or pointer) filled in from args.
    int (*showFormattedMessage)(HWND owner, uintptr_t format, uintptr_t caption, uint32_t type, va_list args);
    // A notice of the field dialog tableNumber with the prompt text; value
    // (when given) receives its first field, such as "do not show again".
    int (*showNotice)(HWND owner, uint32_t tableNumber, uint32_t promptText, int32_t* value);
};
void SetMessageReportHooks(const MessageReportHooks& hooks);

int ReportMessage(HWND owner, uintptr_t text, uintptr_t caption, uint32_t type);
int ReportError(HWND owner, uint32_t textNumber);
int ReportFormattedMessage(HWND owner, uintptr_t format, uintptr_t caption, uint32_t type, ...);
int ReportNotice(HWND owner, uint32_t tableNumber, uint32_t promptText, int32_t* value);

// A routine that leaves its failure to the caller to show stores the text in
// failureText (when the caller asks for it); 0, the failure result.
int FailWithText(uint32_t* failureText, uint32_t text);
