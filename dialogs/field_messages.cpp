/*
 * Checks a measured value against its bounds and reports a failure in a message box.
 * CheckMeasurementRange decides first, then builds its text from a resource format and the two
 * formatted bounds and hands it to ShowFieldMessage, which takes a resource number or a text
 * pointer. The focus is set on the control after the box call returns.
 */
#include "dialogs/field_messages.h"

#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_numbers.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kTextSize = 80;           // a message format or caption: at most 79 characters
constexpr int kBoundSize = 24;          // a bound as shown: at most 23 characters
constexpr int kRangeMessageSize = 120;  // the finished range message: at most 119 characters
constexpr uint32_t kStopBox = 16;
constexpr uintptr_t kFirstTextPointer = 0x10000;

// The result may point into buffer, so buffer must live as long as the result is used; a text
// given as a pointer comes back uncopied.
const char* Resolve(HINSTANCE module, uintptr_t text, char* buffer) {
    if (text >= kFirstTextPointer) return reinterpret_cast<const char*>(text);
    LoadResString(module, static_cast<uint32_t>(text), buffer, kTextSize);
    return buffer;
}

}  // namespace

int ShowFieldMessage(HWND owner, uintptr_t text, uint32_t caption, uint32_t boxType) {
    char textBuffer[kTextSize];
    const char* shown = Resolve(nullptr, text, textBuffer);
    return ShowFormattedMessageBox(owner, kTextAsGiven, caption, boxType, shown);
}

int CheckMeasurementRange(HWND dialog, HINSTANCE module, int controlId, uint32_t messageNumber, uint32_t captionNumber,
                          int32_t min, int32_t max, int32_t value, int32_t unitsPerInch, int decimals,
                          uint32_t optionsAndFlags, int report) {
    const uint16_t options = static_cast<uint16_t>(optionsAndFlags);
    const uint16_t flags = static_cast<uint16_t>(optionsAndFlags >> 16);
    // An undefined field passes before the invalid flag is looked at. A field flagged invalid
    // fails even when value lies in min..max.
    if (flags & kFieldUndefined) return 0;
    if (!(flags & kFieldInvalid) && min <= value && value <= max) return 0;
    if (!report) return 1;
    // Every text is cut to its buffer: bounds, format and message alike.
    char shown[kFieldNumberTextSize], low[kBoundSize], high[kBoundSize];
    FormatMeasurement(min, unitsPerInch, decimals, options, shown);
    StrCopyN(low, shown, kBoundSize - 1);
    // The copy takes at most 23 characters, and the end is set by hand so that a bound filling the
    // buffer is still terminated.
    low[kBoundSize - 1] = 0;
    FormatMeasurement(max, unitsPerInch, decimals, options, shown);
    StrCopyN(high, shown, kBoundSize - 1);
    high[kBoundSize - 1] = 0;
    char format[kTextSize], message[kRangeMessageSize];
    LoadResString(module, messageNumber, format, sizeof format);
    FormatText(message, sizeof message, format, low, high);
    ShowFieldMessage(dialog, reinterpret_cast<uintptr_t>(message), captionNumber, kStopBox);
    FocusItem(dialog, controlId);
    return 1;
}
