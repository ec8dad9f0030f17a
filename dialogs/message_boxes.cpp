// Interim service: message boxes with resource texts, until the dialogs are built.
#include "dialogs/message_boxes.h"

#include <cstdarg>

#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kMessageLimit = kFormatTextLimit + 1;
constexpr int kCaptionLimit = 128;

int ShowText(HWND owner, const char* text, uint32_t captionNumber, uint32_t type) {
    char caption[kCaptionLimit];
    LoadResString(nullptr, captionNumber, caption, sizeof caption);
    WCHAR wideText[kMessageLimit], wideCaption[kCaptionLimit];
    NarrowToWide(0, text, -1, wideText, kMessageLimit);
    NarrowToWide(0, caption, -1, wideCaption, kCaptionLimit);
    return MessageBoxW(owner ? owner : GetActiveWindow(), wideText, wideCaption, type);
}

}  // namespace

void ShowErrorBox(HWND owner, uint32_t textNumber) {
    ShowMessageBox(owner, textNumber, kTextErrorCaption, MB_OK | MB_ICONSTOP);
}

int ShowMessageBox(HWND owner, uint32_t textNumber, uint32_t captionNumber, uint32_t type) {
    char text[kMessageLimit];
    LoadResString(nullptr, textNumber, text, sizeof text);
    return ShowText(owner, text, captionNumber, type);
}

int ShowFormattedMessageBox(HWND owner, uint32_t formatNumber, uint32_t captionNumber, uint32_t type, ...) {
    char format[kMessageLimit], text[kMessageLimit];
    LoadResString(nullptr, formatNumber, format, sizeof format);
    va_list args;
    va_start(args, type);
    FormatTextV(text, sizeof text, format, args);
    va_end(args);
    return ShowText(owner, text, captionNumber, type);
}
