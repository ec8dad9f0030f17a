#include "commandbars/strips/status_strips.h"

#include "commandbars/command_bar_record.h"
#include "commandbars/strips/strip_item_messages.h"
#include "controls/core/control_messages.h"
#include "platform/windows/status_text.h"
#include "wince/api/user.h"

namespace {
// The message field fits a long text (a path) to its width, with an ellipsis.
constexpr WPARAM kFitToWidth = 3;
}  // namespace

int ShowStatusInStrips(int field, const char* text, int updateNow) {
    // Shut-down empties the strip list before the shell's records go.
    CommandBarRecord* bars = TheCommandBarRecord();
    LRESULT answer = 0;
    for (int i = 0; i < bars->stripCount && i < kMaxStrips; ++i) {
        HWND strip = bars->stripWindow[i];
        if (!bars->stripShown[i] || strip == nullptr) continue;
        const LPARAM value = reinterpret_cast<LPARAM>(text);
        if (field == kStatusMessageField)
            answer = SendStripItemMessage(strip, field, kStaticSetPath, kFitToWidth, value);
        else
            answer = SendStripItemMessage(strip, field, WM_SETTEXT, 0, value);
        if (updateNow) UpdateWindow(strip);
    }
    return static_cast<int>(answer);
}
