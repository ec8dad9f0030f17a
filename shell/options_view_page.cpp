// The view page of the options sheet: rulers, grid lines, boundaries, guides
// and the formatting marks.
#include "commandbars/strips/strip_list.h"
#include "dialogs/field_tables.h"
#include "layout/painter/display_options.h"
#include "shell/options_pages.h"
#include "views/rulers/horizontal_ruler.h"

namespace {

// The values are positions in the page's field table. Both transfer routines refuse a table with
// fewer than kViewFieldCount entries, so a new field needs a place here and a row in kViewBits.
enum ViewField {
    kHorizontalRulerField,
    kVerticalRulerField,
    kGridField,
    kFrameBoundariesField,
    kObjectBoundariesField,
    kTextBoundariesField,
    kGuidesField,
    kParagraphMarksField,
    kTabMarksField,
    kBlanksField,
    kAllMarksField,
    kViewFieldCount
};

// The guides row alone carries true: its bit says hide, while the other rows' bits say show.
constexpr OptionBit kViewBits[] = {
    {kHorizontalRulerField, kViewHorizontalRuler, false},
    {kVerticalRulerField, kViewVerticalRuler, false},
    {kGridField, kViewGridLines, false},
    {kFrameBoundariesField, kViewFrameBoundaries, false},
    {kObjectBoundariesField, kViewOleBoundaries, false},
    {kTextBoundariesField, kViewTextBoundaries, false},
    {kGuidesField, kViewHideGuides, true},
    {kParagraphMarksField, kViewParagraphMarks, false},
    {kTabMarksField, kViewTabMarks, false},
    {kBlanksField, kViewBlanks, false},
    {kAllMarksField, kViewAllMarks, false},
};
constexpr int kViewBitCount = sizeof kViewBits / sizeof kViewBits[0];

// The strip buttons that show the state of a view option.
struct OptionButton {
    uint32_t bit;
    uint16_t command;
};
constexpr OptionButton kOptionButtons[] = {
    {kViewHorizontalRuler, 5813}, {kViewVerticalRuler, 5819}, {kViewAllMarks, 5816}, {kViewHideGuides, 5825}};

}  // namespace

// Keeps the options as they were in shown. ControlsToData compares against this copy, so this must
// run before it.
int ViewOptionsPage::DataToControls() {
    if (!fieldTable || fieldCount < kViewFieldCount) return 0;
    shown = TheDisplayOptions()->viewOptions;
    ShowOptionBits(fieldTable, kViewBits, kViewBitCount, shown);
    return 1;
}

int ViewOptionsPage::ControlsToData() {
    if (!fieldTable || fieldCount < kViewFieldCount) return 0;
    const uint32_t read = ReadOptionBits(fieldTable, kViewBits, kViewBitCount, shown);
    // Works by difference: shown 0101 and read 0110 give flipped 0011, and just those two bits are
    // toggled in the live options. The rest keep their current value.
    const uint32_t flipped = read ^ shown;
    if (flipped == 0) return 1;
    changed = 1;
    uint32_t& options = TheDisplayOptions()->viewOptions;
    options ^= flipped;
    if (flipped & kViewHorizontalRuler) ShowRulersByOptions(1);
    if (flipped & kViewVerticalRuler) ShowRulersByOptions(0);
    // The options already hold the new bits here, so a button receives the state after the change.
    // The guides button gets the raw bit: 1 when the guides are hidden.
    for (const OptionButton& b : kOptionButtons)
        if (flipped & b.bit) BroadcastToStrips(b.command, kStripCheckMessage, (options & b.bit) != 0 ? 1 : 0, 0);
    return 1;
}
