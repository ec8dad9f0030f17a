/*
 * Builds an error text from a resource format and one argument and shows it in a modal box; both
 * the format and the caption are loaded first, so a missing one returns 0 before anything appears.
 */
#include "views/window/view_messages.h"

#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "dialogs/dialogs.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr uint32_t kFormatSize = 256;
constexpr uint32_t kCaptionSize = 128;
constexpr uint32_t kStopIcon = 16;

}  // namespace

int ShowFormattedError(HWND owner, uint32_t formatText, const char* argument) {
    char format[kFormatSize];
    char caption[kCaptionSize];
    if (LoadResString(nullptr, formatText, format, kFormatSize) <= 0) return 0;
    if (LoadResString(nullptr, kTextGeneralErrorCaption, caption, kCaptionSize) <= 0) return 0;
    char text[kFormatSize];
    // A format that does not take exactly the one text is shown as it stands.
    if (FormatTakesArguments(format, "s"))
        FormatText(text, kFormatSize, format, argument ? argument : "");
    else
        FormatText(text, kFormatSize, "%s", format);
    // A mouse capture still held by a drag would keep clicks from reaching the box, and the cursor
    // could keep the drag's shape.
    ReleaseCapture();
    SetAppCursor(kArrowCursor);
    return ShowMessageBox(owner, reinterpret_cast<uintptr_t>(text), reinterpret_cast<uintptr_t>(caption), kStopIcon);
}
