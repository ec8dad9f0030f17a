// The sheet of a line object: its two end points, width, colour, name and
// the hidden, locked and stepping boxes, on one page.
#include "dialogs/field_tables.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "objects/dialogs/object_sheet.h"
#include "objects/dialogs/object_sheets.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/shape_objects.h"
#include "resources/resource_ids.h"

// Edits a line object through one page of field records. RunLineObjectSheet puts the sheet on the
// stack and hands it to RunObjectSheet. DataToControls copies the object into the records,
// CheckPages tests the name and WriteBack copies the records into the object. The methods find
// their records by the LineField numbers, so that enum and the page's table must keep the same
// order.
const int16_t kStandardLineWidths[kStandardLineWidthCount] = {1, 8, 17, 25, 33, 41, 50, 67, 100, 133, 200};

namespace {

// The first four stay together and in this order, because DataToControls fills them as kStartX + i
// from points[0] to points[3].
enum LineField {
    kStartX,
    kStartY,
    kEndX,
    kEndY,
    kPointsLabel,
    kWidth,
    kColour,
    kHidden,
    kLocked,
    kStepping,
    kName,
    kLineFieldCount
};
constexpr int32_t kPageWidth = 296;  // the device screen's width less the frame
constexpr int32_t kPageHeight = 66;
constexpr int16_t kWidthNotSet = static_cast<int16_t>(0x8000);

class LineObjectSheet : public ObjectSheet {
public:
    using ObjectSheet::ObjectSheet;

    int Create() override {
        SelectDocumentPalette(document);  // the colour list offers the document's own colours
        return InitWithPages(kTextLineSheetCaption, kPageWidth, kPageHeight, {kDialogLineObjectPage});
    }

    int DataToControls() override {
        FieldRecord* t = PageTable(0, kLineFieldCount);
        if (!t) return 0;
        auto* line = static_cast<LineObject*>(object);
        const TextFlow* main = document->mainFlow;
        // The limits come from the first page, whatever page the line stands on. Without page
        // records the maxima of the field table stay.
        if (main && main->pageRecords && main->pageCount > 0) {
            const PageRecord& first = main->pageRecords[0];
            t[kStartX].max = t[kEndX].max = first.rect[2];
            t[kStartY].max = t[kEndY].max = first.rect[3];
        }
        int32_t points[4];
        LineObjectEndpoints(line, points);
        for (int i = 0; i < 4; ++i) t[kStartX + i].value = static_cast<int16_t>(points[i]);
        // The record gets a pointer to this member array, which lives as long as the sheet; a
        // local array would be gone when the method returns.
        for (int i = 0; i < kStandardLineWidthCount; ++i) widths[i] = kStandardLineWidths[i];
        FieldRecord& width = t[kWidth];
        width.list = widths;
        width.count = kStandardLineWidthCount;
        width.mask = sizeof(int16_t);
        // An unset width is shown as undefined. While that flag stays, WriteBack leaves lineWidth
        // alone, so the marker is not replaced by a number.
        if (line->lineWidth == kWidthNotSet) {
            width.flags |= kFieldUndefined | kFieldUndefinedAllowed;
        } else {
            width.flags &= ~kFieldUndefined;
            width.value = line->lineWidth;
        }
        width.flags |= kFieldRefresh;
        t[kColour].value = static_cast<int16_t>(line->colour);
        ShowDisplayFlags(line, &t[kHidden], &t[kLocked], &t[kStepping]);
        ShowObjectName(line, &t[kName]);
        return 1;
    }

    int CheckPages(uint32_t) override {
        FieldRecord* t = PageTable(0, kLineFieldCount);
        return t && CheckName(t[kName]);
    }

    void WriteBack() override {
        const FieldRecord* t = PageTable(0, kLineFieldCount);
        if (!t) return;
        auto* line = static_cast<LineObject*>(object);
        if (!(t[kWidth].flags & kFieldUndefined)) line->lineWidth = t[kWidth].value;
        // A negative value counts as no colour chosen, and the line keeps the one it has.
        if (!(t[kColour].flags & kFieldUndefined) && t[kColour].value >= 0)
            line->colour = static_cast<uint16_t>(t[kColour].value);
        const int32_t points[4] = {t[kStartX].value, t[kStartY].value, t[kEndX].value, t[kEndY].value};
        NormaliseLineObject(line, points);
        TakeDisplayFlags(line, &t[kHidden], &t[kLocked], &t[kStepping]);
        TakeObjectName(line, t[kName]);
    }

private:
    int16_t widths[kStandardLineWidthCount] = {};
};

}  // namespace

int RunLineObjectSheet(Document* document, DocumentView* view, DocObject* line) {
    // The kind is tested here because the sheet's methods cast the object to LineObject without a
    // test of their own.
    if (!document || !line || line->kind != kObjectLine) return 0;
    LineObjectSheet sheet(document, view, line);
    return RunObjectSheet(&sheet, nullptr, 0);
}
