// The sheet of a text frame: position and size, fixed or fitted to the text
// with their limits, on the first page; the text insets and the distances
// the text outside keeps on the second; how the page's text passes it,
// whether its text goes around other objects, vertical alignment, turn,
// hidden, locked, stepping order and name on the third; then the borders
// and shading pages. The frame changes only when the sheet is confirmed:
// the limits the sheet fills in for a fitted size stay in the sheet until then.
#include <initializer_list>
#include <utility>

#include "dialogs/dialog_items.h"
#include "dialogs/field_tables.h"
#include "dialogs/tabbed_dialogs.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "formatdialogs/borders_page.h"
#include "formatdialogs/shading_page.h"
#include "layout/formatter/line_breaking.h"
#include "objects/dialogs/object_sheet.h"
#include "objects/dialogs/object_sheets.h"
#include "objects/interface/object_relayout.h"
#include "objects/interface/object_snapping.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

enum SizeRecord {
    kX,
    kY,
    kWidth,  // or the least width while the width is fitted
    kHeight,
    kWidthMode,
    kHeightMode,
    kMaxWidth,
    kMaxHeight,
    kMaxWidthLabel,
    kLeastWidthLabel,
    kMaxHeightLabel,
    kLeastHeightLabel,
    kWidthLabel,
    kPositionLabel,
    kPositionHint,
    kSizeRecordCount
};
enum InsetRecord {
    kInsetLeft,
    kInsetRight,
    kInsetTop,
    kInsetBottom,
    kOuterLeft,
    kOuterRight,
    kOuterTop,
    kOuterBottom,
    kInsetRecordCount
};
enum OptionRecord {
    kAlignLabel = 1,
    kTurnLabel,
    kWrapChoice,
    kAroundChoice,  // 1 over other objects, 2 around them
    kAlignChoice,   // 1 to 4, 0 not available
    kTurnChoice,    // 1 to 4 for 0 to 3 quarter turns
    kHidden = 11,
    kLocked,
    kStepping,
    kName,
    kOptionRecordCount
};
enum SheetPage { kSizePage, kInsetPage, kOptionPage };

constexpr int kXId = 110, kMaxWidthId = 112, kMaxHeightId = 113, kHeightModeId = 114, kWidthModeId = 115,
              kHeightModeFrameId = 116, kWidthModeFrameId = 117, kFirstInsetId = 210, kFirstAroundId = 132,
              kFirstTurnId = 138;
constexpr int kCodeClicked = 2, kCodeChanged = 3, kCodeListChosen = 10;
constexpr int kInlineModeChoices = 2;
constexpr uint32_t kTextAroundObjects = 0x8000;  // object flag: the frame's text goes around other objects
constexpr uint32_t kFramesWithoutTurn = kObjectHeaderFrame | kObjectFooterFrame | kObjectInline;
constexpr int kTurnsShift = 8, kAlignShift = 11;

// The pictures beside the choices of the options page.
constexpr ChoicePicture kChoicePictures[] = {
    {kOptionPage, kWrapChoice, 142, kIconTextFlowOver, 3},
    {kOptionPage, kAroundChoice, 143, kIconFrameTextOverObjects, 2},
    {kOptionPage, kAlignChoice, 144, kIconFrameAlignTop, 4},
    {kOptionPage, kTurnChoice, 145, kIconFrameTurn0, 4},
};
// The page area: the device screen's width less the frame.
constexpr int32_t kPageWidth = 300, kPageHeight = 124;
constexpr int32_t kHelpTopicInlineFrame = 6614, kHelpTopicFrameOnPage = 6604;

// The height list shows the mode that keeps the bottom first: stored 1 and 3 trade places.
int SwapHeightMode(int mode) { return mode == 1 ? 3 : mode == 3 ? 1 : mode; }

void Show(FieldRecord& f, bool on) {
    const uint16_t states = kFieldHidden | kFieldDisabled;
    f.flags = on ? f.flags & ~states : f.flags | states;
    f.flags |= kFieldRefresh;
}

void Enable(FieldRecord& f, bool on) {
    f.flags = on ? f.flags & ~kFieldDisabled : f.flags | kFieldDisabled;
    f.flags |= kFieldRefresh;
}

void SetValue(FieldRecord& f, int32_t value) {
    f.value = static_cast<int16_t>(value);
    f.flags |= kFieldRefresh;
}

// One direction of the size: the fields of its value, mode and greatest
// value, with the limits the sheet keeps for it.
struct SizeAxis {
    int value, mode, maximum, maxLabel, leastLabel;
    int frameId;
};
constexpr SizeAxis kWidthAxis = {kWidth, kWidthMode, kMaxWidth, kMaxWidthLabel, kLeastWidthLabel, kWidthModeFrameId};
constexpr SizeAxis kHeightAxis = {kHeight,         kHeightMode,       kMaxHeight,
                                  kMaxHeightLabel, kLeastHeightLabel, kHeightModeFrameId};

class TextFrameSheet : public ObjectSheet {
public:
    TextFrameSheet(Document* d, DocumentView* v, DocObject* o)
        : ObjectSheet(d, v, o), frame(static_cast<TextFrameObject*>(o)) {
        helpTopic = (o->flags & kObjectInline) ? kHelpTopicInlineFrame : kHelpTopicFrameOnPage;
        choicePictures = kChoicePictures;
        choicePictureCount = sizeof kChoicePictures / sizeof kChoicePictures[0];
    }

    int Create() override {
        SelectDocumentPalette(document);
        if (!PlaceOnPage()) return 0;
        const bool inlineFrame = (frame->flags & kObjectInline) != 0;
        if (!InitWithPages(inlineFrame ? kTextInlineFrameSheetCaption : kTextTextFrameSheetCaption, kPageWidth,
                           kPageHeight,
                           {kDialogTextFrameSizePage, kDialogTextFrameMarginsPage, kDialogTextFrameOptionsPage}))
            return 0;
        HINSTANCE instance = TheProgramFacts()->instance;
        for (int i = 0; i < 4; ++i) sides[i] = frame->borders[i];
        shading = frame->shading;
        InitBordersPageForSides(&bordersPage, document, sides);
        AddPage(&bordersPage, instance, kDialogBordersPage, 0);
        InitShadingPage(&shadingPage, document, 0, &shading);
        AddPage(&shadingPage, instance, kDialogShadingPage, 0);
        return 1;
    }

    int DataToControls() override {
        FieldRecord* size = PageTable(kSizePage, kSizeRecordCount);
        FieldRecord* insets = PageTable(kInsetPage, kInsetRecordCount);
        FieldRecord* options = PageTable(kOptionPage, kOptionRecordCount);
        if (!size || !insets || !options) return 0;
        const bool inlineFrame = (frame->flags & kObjectInline) != 0;
        notLinked = !IsLinkedFrame(frame);
        ShowPosition(size);
        for (int r : {kOuterLeft, kOuterRight}) insets[r].max = static_cast<int16_t>(pageWidth);
        for (int r : {kOuterTop, kOuterBottom}) insets[r].max = static_cast<int16_t>(pageHeight);
        if (inlineFrame) {
            for (int r : {kX, kY, kPositionLabel, kPositionHint}) Enable(size[r], false);
            for (int r : {kWrapChoice, kAroundChoice}) Enable(options[r], false);
        }
        ShowInsets(insets);
        options[kWrapChoice].value = WrapChoice(frame);
        const uint16_t flowFlags = frame->flow ? frame->flow->flags : 0;
        options[kAlignChoice].value = static_cast<int16_t>(((flowFlags & kFlowVerticalAlignMask) >> kAlignShift) + 1);
        options[kAroundChoice].value = (frame->flags & kTextAroundObjects) ? 2 : 1;
        ApplyAroundRule(options, !notLinked || (frame->flags & kTextAroundObjects));
        if (!notLinked || frame->noteNumber != 0 || (frame->flags & kFramesWithoutTurn)) {
            Enable(options[kTurnChoice], false);
            Enable(options[kTurnLabel], false);
            options[kTurnChoice].value = 1;
        } else {
            options[kTurnChoice].value = static_cast<int16_t>(frame->rotation / kQuarterTurnAngle + 1);
        }
        quarterTurns = options[kTurnChoice].value - 1;
        ShowLimits(size, inlineFrame);
        ShowDisplayFlags(frame, &options[kHidden], &options[kLocked], &options[kStepping]);
        ShowObjectName(frame, &options[kName]);
        SetSizeMaxima(size);
        return 1;
    }

    int CheckPages(uint32_t table) override {
        FieldRecord* size = PageTable(kSizePage, kSizeRecordCount);
        FieldRecord* insets = PageTable(kInsetPage, kInsetRecordCount);
        FieldRecord* options = PageTable(kOptionPage, kOptionRecordCount);
        if (!size || !insets || !options) return 0;
        const bool all = table == 0;
        if (all || table == kDialogTextFrameSizePage) {
            for (const SizeAxis& axis : {kWidthAxis, kHeightAxis}) {
                if (size[axis.mode].value != 0 && size[axis.maximum].value < size[axis.value].value) {
                    return Refuse(kTextMaximumBelowMinimum, kSizePage,
                                  axis.maximum == kMaxWidth ? kMaxWidthId : kMaxHeightId);
                }
            }
            if (!Fits(size)) return Refuse(kTextObjectOffPage, kSizePage, kXId);
        }
        if (all || table == kDialogTextFrameMarginsPage) {
            int32_t width = 0, height = 0;
            TextArea(size, &width, &height);
            if (insets[kInsetLeft].value + insets[kInsetRight].value > width ||
                insets[kInsetTop].value + insets[kInsetBottom].value > height)
                return Refuse(kTextFrameInsetsTooLarge, kInsetPage, kFirstInsetId);
        }
        if (all || table == kDialogTextFrameOptionsPage) return CheckName(options[kName]);
        return 1;
    }

    void WriteBack() override {
        FieldRecord* size = PageTable(kSizePage, kSizeRecordCount);
        FieldRecord* insets = PageTable(kInsetPage, kInsetRecordCount);
        FieldRecord* options = PageTable(kOptionPage, kOptionRecordCount);
        if (!size || !insets || !options) return;
        frame->shading = shading;
        for (int i = 0; i < 4; ++i) frame->borders[i] = sides[i];
        TakeLimits(size);
        int32_t width = 0, height = 0;
        TextArea(size, &width, &height);
        frame->textArea[0] = width;
        frame->textArea[1] = height;
        int16_t* m = frame->margins;
        m[0] = insets[kOuterLeft].value;
        m[2] = insets[kOuterRight].value;
        m[1] = insets[kOuterTop].value;
        m[3] = insets[kOuterBottom].value;
        TakeInsets(insets);
        const bool turned = quarterTurns % 2 != 0;
        frame->x = size[kX].value + originX - m[0];
        frame->y = size[kY].value + originY - m[1];
        frame->width = (turned ? height : width) + m[0] + m[2];
        frame->height = (turned ? width : height) + m[1] + m[3];
        frame->rotation = quarterTurns * kQuarterTurnAngle;
        frame->flags &= ~(kObjectWrapMask | kTextAroundObjects);
        TakeWrapChoice(frame, options[kWrapChoice]);
        if (options[kAroundChoice].value == 2) frame->flags |= kTextAroundObjects;
        if (frame->flow) {
            const int16_t align = options[kAlignChoice].value;
            uint16_t flags = frame->flow->flags & ~(kFlowTurnsMask | kFlowVerticalAlignMask);
            flags |= static_cast<uint16_t>(((align > 0 ? align - 1 : 0) << kAlignShift) & kFlowVerticalAlignMask);
            flags |= static_cast<uint16_t>((quarterTurns << kTurnsShift) & kFlowTurnsMask);
            frame->flow->flags = flags;
        }
        ReformatObject(document, frame, -1, true, true, true);
        TakeDisplayFlags(frame, &options[kHidden], &options[kLocked], &options[kStepping]);
        TakeObjectName(frame, options[kName]);
    }

    int OnCommand(HWND, int id, int code) override {
        FieldRecord* size = PageTable(kSizePage, kSizeRecordCount);
        FieldRecord* options = PageTable(kOptionPage, kOptionRecordCount);
        if (!size || !options) return 0;
        const bool modeChosen = code == kCodeListChosen || code == kCodeChanged;
        if ((id == kWidthModeId || id == kHeightModeId) && modeChosen) {
            // Writing the fields back notifies again: only a change is taken.
            return ApplyModeRule(size, id == kWidthModeId ? kWidthAxis : kHeightAxis, true);
        }
        if (id >= kFirstAroundId && id < kFirstAroundId + 2 && code == kCodeClicked) {
            if (!notLinked) return 1;
            ApplyAroundRule(options, options[kAroundChoice].value == 2);
            RefreshPages();
            return 1;
        }
        if (id >= kFirstTurnId && id < kFirstTurnId + 4 && code == kCodeClicked) {
            quarterTurns = options[kTurnChoice].value - 1;
            SetSizeMaxima(size);
            RefreshPages();
            return 1;
        }
        return 0;
    }

    // The sheet's limits of a fitted size, as the fields complete them.
    int32_t leastWidth = 0, greatestWidth = 0, leastHeight = 0, greatestHeight = 0;

private:
    // The origin and size of the page the positions are measured on: a
    // header or footer frame keeps to its area, measured from the page's top.
    int PlaceOnPage() {
        int32_t area[4];
        if (!ObjectPageRectangle(view, frame, area)) return 0;
        originX = area[0];
        originY = area[1];
        pageWidth = area[2] - area[0];
        pageHeight = area[3] - area[1];
        areaTop = 0;
        if (frame->flags & (kObjectHeaderFrame | kObjectFooterFrame)) {
            int32_t page[4];
            if (!GetPageArea(view, page, frame->page < 0 ? 0 : frame->page, kWholePage)) return 0;
            originY = page[1];
            areaTop = area[1] - page[1];
            pageHeight = area[3] - page[1];
        }
        return 1;
    }

    void ShowPosition(FieldRecord* size) {
        int32_t x = frame->x + frame->margins[0] + frame->textOrigin[0] - originX;
        int32_t y = frame->y + frame->margins[1] + frame->textOrigin[1] - originY;
        // The text area's origin lies at the corner the turn brought to the top left.
        switch (frame->rotation) {
            case kQuarterTurnAngle:
                x -= frame->textArea[1];
                break;
            case 2 * kQuarterTurnAngle:
                x -= frame->textArea[0];
                y -= frame->textArea[1];
                break;
            case 3 * kQuarterTurnAngle:
                y -= frame->textArea[0];
                break;
            default:
                break;
        }
        size[kX].max = static_cast<int16_t>(pageWidth);
        size[kY].min = static_cast<int16_t>(areaTop);
        size[kY].max = static_cast<int16_t>(pageHeight);
        size[kX].value = static_cast<int16_t>(x);
        size[kY].value = static_cast<int16_t>(y);
    }

    // Left with the left line, right with the right, top with the top,
    // bottom with the bottom; the lines are top, bottom, left, right.
    static constexpr int kInsetSide[4] = {2, 3, 0, 1};
    static constexpr int kInsetOfRecord[4] = {0, 2, 1, 3};

    void ShowInsets(FieldRecord* insets) {
        for (int r = 0; r < 4; ++r)
            insets[r].value =
                static_cast<int16_t>(frame->distances[kInsetOfRecord[r]] - BorderExtent(&sides[kInsetSide[r]], 0));
        insets[kOuterLeft].value = frame->margins[0];
        insets[kOuterRight].value = frame->margins[2];
        insets[kOuterTop].value = frame->margins[1];
        insets[kOuterBottom].value = frame->margins[3];
    }

    void TakeInsets(const FieldRecord* insets) {
        for (int r = 0; r < 4; ++r)
            frame->distances[kInsetOfRecord[r]] =
                static_cast<int16_t>(insets[r].value + BorderExtent(&sides[kInsetSide[r]], 0));
    }

    // Vertical alignment is not offered while the text goes around other
    // objects or runs on into other frames.
    static void ApplyAroundRule(FieldRecord* options, bool restricted) {
        Enable(options[kAlignChoice], !restricted);
        Enable(options[kAlignLabel], !restricted);
        if (restricted)
            SetValue(options[kAlignChoice], 0);
        else if (options[kAlignChoice].value == 0)
            SetValue(options[kAlignChoice], 1);
    }

    // The greatest value a fitted size takes by default: the room the mode
    // leaves on the page.
    int32_t DefaultGreatest(const SizeAxis& axis, int mode) const {
        const bool width = axis.value == kWidth;
        const int32_t start = width ? frame->x - originX : frame->y - originY;
        const int32_t extent = width ? frame->width : frame->height;
        const int32_t page = width ? pageWidth : pageHeight;
        // The width list counts from the mode that keeps the left edge, the
        // height list from the one that keeps the bottom.
        const int towardsStart = width ? 3 : 1;
        if (mode == 2) return page;
        return mode == towardsStart ? start + extent : page - start;
    }

    void ShowLimits(FieldRecord* size, bool inlineFrame) {
        const int heightMode = SwapHeightMode(HeightFitMode(frame));
        const int widthMode = WidthFitMode(frame);
        size[kHeightMode].value = static_cast<int16_t>(heightMode);
        size[kWidthMode].value = static_cast<int16_t>(widthMode);
        if (inlineFrame) size[kHeightMode].count = size[kWidthMode].count = kInlineModeChoices;
        // A fitted size without limits shows the ones it works with; a fixed
        // one gets its own size as the least.
        leastHeight = frame->minimumTextHeight;
        greatestHeight = frame->maximumTextHeight;
        leastWidth = frame->minimumTextWidth;
        greatestWidth = frame->maximumTextWidth;
        if (heightMode == 0 || leastHeight == 0) leastHeight = frame->textArea[1];
        if (heightMode != 0 && greatestHeight == 0) greatestHeight = DefaultGreatest(kHeightAxis, heightMode);
        if (widthMode == 0) leastWidth = frame->textArea[0];
        if (widthMode != 0 && greatestWidth == 0) greatestWidth = frame->textArea[0];
        for (const SizeAxis& axis : {kWidthAxis, kHeightAxis}) {
            size[axis.maximum].min = 0;  // no limit; also what a hidden field holds
            for (int r : {axis.maximum, axis.maxLabel, axis.leastLabel}) Show(size[r], false);
            SetValue(size[axis.value], axis.value == kWidth ? frame->textArea[0] : frame->textArea[1]);
            ApplyModeRule(size, axis, false);
        }
    }

    // Switches the size fields of one direction between their fixed and
    // their fitted meaning; what the user typed for the limits is kept
    // while the mode is fixed. With refresh the shown pages follow. 1 when
    // the fields changed.
    int ApplyModeRule(FieldRecord* size, const SizeAxis& axis, bool refresh) {
        const bool width = axis.value == kWidth;
        int32_t& least = width ? leastWidth : leastHeight;
        int32_t& greatest = width ? greatestWidth : greatestHeight;
        const int mode = size[axis.mode].value;
        const bool shown = !(size[axis.maximum].flags & kFieldDisabled);
        if (mode != 0 && !shown) {
            SetValue(size[axis.value], least);
            SetValue(size[axis.maximum], greatest ? greatest : DefaultGreatest(axis, mode));
            size[axis.value].min = 0;  // a fitted frame may start from nothing
        } else if (mode == 0 && shown) {
            least = size[axis.value].value;
            greatest = size[axis.maximum].value;
            SetValue(size[axis.value], width ? frame->textArea[0] : frame->textArea[1]);
            size[axis.value].min = 1;
        } else {
            return 0;
        }
        for (int r : {axis.maximum, axis.maxLabel, axis.leastLabel}) Show(size[r], mode != 0);
        if (!refresh) return 1;
        HWND page = PageWindow(kSizePage);
        if (page) InvalidateItem(page, axis.frameId, nullptr);
        RefreshPages();
        return 1;
    }

    // The limits as the fields leave them, and the text area a fixed size gives.
    void TakeLimits(const FieldRecord* size) {
        const int heightMode = SwapHeightMode(size[kHeightMode].value);
        const int widthMode = size[kWidthMode].value;
        if (heightMode != 0) {
            leastHeight = size[kHeight].value;
            greatestHeight = size[kMaxHeight].value;
        }
        if (widthMode != 0) {
            leastWidth = size[kWidth].value;
            greatestWidth = size[kMaxWidth].value;
        }
        frame->minimumTextHeight = leastHeight;
        frame->maximumTextHeight = greatestHeight;
        frame->minimumTextWidth = leastWidth;
        frame->maximumTextWidth = greatestWidth;
        SetFitModes(frame, widthMode, heightMode);
    }

    // The text area the fields give: a fitted direction keeps the frame's.
    void TextArea(const FieldRecord* size, int32_t* width, int32_t* height) const {
        *width = size[kWidthMode].value != 0 ? frame->textArea[0] : size[kWidth].value;
        *height = size[kHeightMode].value != 0 ? frame->textArea[1] : size[kHeight].value;
    }

    bool Fits(const FieldRecord* size) const {
        if (frame->flags & kObjectInline) return true;  // its place is the text's
        int32_t width = 0, height = 0;
        TextArea(size, &width, &height);
        if (quarterTurns % 2 != 0) std::swap(width, height);
        const int32_t left = size[kX].value, top = size[kY].value;
        return left >= 0 && top >= 0 && left + width <= pageWidth && top + height <= pageHeight;
    }

    void SetSizeMaxima(FieldRecord* size) {
        const bool turned = quarterTurns % 2 != 0;
        size[kWidth].max = static_cast<int16_t>(turned ? pageHeight : pageWidth);
        size[kHeight].max = static_cast<int16_t>(turned ? pageWidth : pageHeight);
    }

    // Shows the reason and puts the focus into the field; the sheet brings
    // the refusing page to the front. 0.
    int Refuse(uint32_t text, int page, int id) {
        ShowCheckError(text);
        HWND pageWindow = PageWindow(page);
        if (pageWindow) FocusItem(pageWindow, id);
        return 0;
    }

    TextFrameObject* frame;
    ShadingPage shadingPage;  // edits the shading copy
    BordersPage bordersPage;  // edits the copies of the four lines
    Border sides[4] = {};     // top, bottom, left, right
    Shading shading{};
    int32_t originX = 0, originY = 0, pageWidth = 0, pageHeight = 0;
    int32_t areaTop = 0;  // the least vertical position: a footer's area starts below the page top
    int quarterTurns = 0;
    bool notLinked = true;
};

// The page the text frame sheet was last confirmed on.
int32_t textFramePageShownLast = 0;

}  // namespace

int RunTextFrameSheet(Document* document, DocumentView* view, DocObject* frame) {
    if (!document || !view || !frame || frame->kind != kObjectTextFrame) return 0;
    TextFrameSheet sheet(document, view, frame);
    return RunObjectSheet(&sheet, &textFramePageShownLast, 0);
}
