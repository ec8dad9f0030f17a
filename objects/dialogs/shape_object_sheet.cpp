// The sheet of a rectangle or an ellipse: position, size, outer margins
// and, for a rectangle, the corners on the first page; hidden, locked,
// stepping order, name and text-flow mode on the second; the outline on the
// borders page and the fill on the shading page.
#include <initializer_list>

#include "dialogs/field_reading.h"
#include "dialogs/field_tables.h"
#include "document/formats/palette.h"
#include "formatdialogs/borders_page.h"
#include "formatdialogs/shading_page.h"
#include "objects/dialogs/object_sheet.h"
#include "objects/dialogs/object_sheets.h"
#include "objects/model/shape_objects.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"

namespace {

// Indexes into the records of the size page. Both kinds share the records up to kEqualSides; the
// corner records exist for a rectangle only.
enum SizeField {
    kX,
    kY,
    kWidth,
    kHeight,
    kMarginLeft,
    kMarginTop,
    kMarginRight,
    kMarginBottom,
    kEqualSides,
    kEllipseFieldCount,
    // The numbering jumps from 8 to 11, so a rectangle's table counts 14 records against an
    // ellipse's 9.
    kRounded = 11,
    kCornerWidth,
    kCornerHeight,
    kRectangleFieldCount
};
enum GeneralField { kHidden, kLocked, kStepping, kName, kWrapChoice, kGeneralFieldCount };
constexpr int kWidthId = 12, kHeightId = 13, kSameHeightId = 21, kRoundedId = 25, kCornerWidthId = 26,
              kCornerHeightId = 27;
constexpr int kCodeFocusLost = 1, kCodeClicked = 2, kCodeEdited = 3;
constexpr int16_t kRoundedCorner = 300;  // a quarter inch
// The shading page's size: the device screen's width less the frame.
constexpr int32_t kPageWidth = 300;
constexpr int32_t kPageHeight = 124;
// The icon of the text-flow mode beside its choices on the second page.
constexpr ChoicePicture kWrapPicture[] = {{1, kWrapChoice, 28, kIconTextFlowOver, 3}};

// Create copies the shape's fill, outline and corners into members, DataToControls fills the
// records, OnCommand keeps dependent fields in step, and WriteBack alone stores the result in the
// shape. Create has to run first, because the later steps use the page rectangle and the table ids
// it sets.
class ShapeObjectSheet : public ObjectSheet {
public:
    ShapeObjectSheet(Document* d, DocumentView* v, DocObject* o, int isRectangle)
        : ObjectSheet(d, v, o), rectangle(isRectangle) {
        choicePictures = kWrapPicture;
        choicePictureCount = 1;
    }

    int Create() override {
        SelectDocumentPalette(document);
        auto* shape = static_cast<ShapeObject*>(object);
        fill = shape->fill;
        outline = shape->outline;
        cornerWidth = shape->cornerWidth;
        cornerHeight = shape->cornerHeight;
        if (!ObjectPageRectangle(view, object, pageRect)) return 0;
        sizeTable = rectangle ? kDialogRectangleSizePage : kDialogEllipseSizePage;
        generalTable = rectangle ? kDialogRectangleGeneralPage : kDialogEllipseGeneralPage;
        if (!InitWithPages(rectangle ? kTextRectangleSheetCaption : kTextEllipseSheetCaption, kPageWidth, kPageHeight,
                           {sizeTable, generalTable}))
            return 0;
        HINSTANCE instance = TheProgramFacts()->instance;
        // The corners must already be copied at this point, as they are passed on here. The
        // outline and the fill are handed over by address, so they have to live as long as the
        // pages that edit them.
        InitBordersPageForOutline(&bordersPage, document, &outline, rectangle, cornerWidth, cornerHeight);
        AddPage(&bordersPage, instance, kDialogOutlinePage, 0);
        InitShadingPage(&shadingPage, document, 0, &fill);
        AddPage(&shadingPage, instance, kDialogShadingPage, 0);
        return 1;
    }

    int DataToControls() override {
        FieldRecord* size = SizeTable();
        FieldRecord* general = PageTable(1, kGeneralFieldCount);
        if (!size || !general) return 0;
        auto* shape = static_cast<ShapeObject*>(object);
        ShowObjectBox(shape, shape->margins, Box(size));
        size[kEqualSides].value = size[kWidth].value == size[kHeight].value ? 1 : 0;
        // An ellipse's table ends before the corner records, so every access to them depends on
        // this flag.
        if (rectangle) ShowCorners(size);
        ShowDisplayFlags(shape, &general[kHidden], &general[kLocked], &general[kStepping]);
        ShowObjectName(shape, &general[kName]);
        general[kWrapChoice].value = WrapChoice(shape);
        return 1;
    }

    int CheckPages(uint32_t table) override {
        FieldRecord* size = SizeTable();
        const FieldRecord* general = PageTable(1, kGeneralFieldCount);
        if (!size || !general) return 0;
        // Table 0 asks for all pages, otherwise only the page with that id is checked. The box
        // comes first, so when both the box and the name are wrong the box is reported.
        if ((table == 0 || table == sizeTable) && !ObjectBoxFits(Box(size))) {
            ShowCheckError(kTextObjectOffPage);
            return 0;
        }
        // For the size page, or a page with no check here, this gives 1; for 0 and the general
        // page the name decides.
        return table != 0 && table != generalTable ? 1 : CheckName(general[kName]);
    }

    void WriteBack() override {
        FieldRecord* size = SizeTable();
        const FieldRecord* general = PageTable(1, kGeneralFieldCount);
        if (!size || !general) return;
        auto* shape = static_cast<ShapeObject*>(object);
        shape->fill = fill;
        shape->outline = outline;
        if (rectangle) {
            // The corners come from the records, not from the members, so the values last held by
            // the fields are stored.
            shape->cornerWidth = size[kCornerWidth].value;
            shape->cornerHeight = size[kCornerHeight].value;
        }
        TakeObjectBox(shape, shape->margins, Box(size));
        TakeWrapChoice(shape, general[kWrapChoice]);
        TakeDisplayFlags(shape, &general[kHidden], &general[kLocked], &general[kStepping]);
        TakeObjectName(shape, general[kName]);
    }

    int OnCommand(HWND page, int id, int code) override {
        FieldRecord* size = SizeTable();
        if (!size) return 0;
        if ((id == kWidthId || id == kHeightId) && code == kCodeFocusLost) {
            ShowEqualSides(size);
            return 1;
        }
        if (id == kSameHeightId && code == kCodeClicked) {
            // The width is read from the page first, because the click can come before the record
            // holds what was typed. A width of 600 beside a height of 400 then makes both 600.
            ReadField(page, &size[kWidth], 0);
            size[kHeight].value = size[kWidth].value;
            size[kHeight].flags |= kFieldRefresh;
            // The sides are equal by now, so the box is shown checked whatever its state was; a
            // click cannot clear it.
            ShowEqualSides(size);
            return 1;
        }
        if (!rectangle) return 0;
        // The members follow each edit so that a later click on the rounded box starts from the
        // typed values. While typing, both sizes must be nonzero to count as rounded: 300 and 0
        // show the box unchecked.
        if ((id == kCornerWidthId || id == kCornerHeightId) && code == kCodeEdited) {
            cornerWidth = size[kCornerWidth].value;
            cornerHeight = size[kCornerHeight].value;
            size[kRounded].value = cornerWidth != 0 && cornerHeight != 0 ? 1 : 0;
            size[kRounded].flags |= kFieldRefresh;
            return 1;
        }
        if (id == kRoundedId && code == kCodeClicked) {
            // The corner sizes decide the toggle, not the box's own record. Corners of 300 and 0
            // go to 0 and 0 on the first click and to 300 and 300 on the next.
            const int16_t corner = cornerWidth != 0 || cornerHeight != 0 ? 0 : kRoundedCorner;
            cornerWidth = cornerHeight = corner;
            ShowCorners(size);
            return 1;
        }
        return 0;
    }

private:
    // The count has to match the kind's page; callers check the result for null before indexing
    // it.
    FieldRecord* SizeTable() { return PageTable(0, rectangle ? kRectangleFieldCount : kEllipseFieldCount); }
    ObjectBoxFields Box(FieldRecord* records) const {
        // Turns the edges left, top, right, bottom into an origin and a size: 100, 200, 1300, 1900
        // give origin 100, 200 and size 1200 by 1700.
        return ObjectBoxFields{records, pageRect[0], pageRect[1], pageRect[2] - pageRect[0], pageRect[3] - pageRect[1]};
    }
    // Called after either side changes, since the box only mirrors whether the two values are
    // equal.
    void ShowEqualSides(FieldRecord* size) {
        size[kEqualSides].value = size[kWidth].value == size[kHeight].value ? 1 : 0;
        size[kEqualSides].flags |= kFieldRefresh;
    }
    // A rectangle that rounds one corner size only still counts as rounded
    // as it opens.
    void ShowCorners(FieldRecord* size) {
        size[kCornerWidth].value = cornerWidth;
        size[kCornerHeight].value = cornerHeight;
        size[kRounded].value = cornerWidth != 0 || cornerHeight != 0 ? 1 : 0;
        for (int f : {kCornerWidth, kCornerHeight, kRounded}) size[f].flags |= kFieldRefresh;
    }

    // Chooses the tables, the captions and whether corners are touched; it must stay the same for
    // the sheet's whole life.
    int rectangle;
    ShadingPage shadingPage;  // edits the fill copy
    BordersPage bordersPage;  // edits the outline copy
    uint32_t sizeTable = 0;
    uint32_t generalTable = 0;
    int32_t pageRect[4] = {};
    Shading fill{};
    Border outline{};
    int16_t cornerWidth = 0;
    int16_t cornerHeight = 0;
};

// The page the shape sheet was last confirmed on, for both kinds.
int32_t shapePageShownLast = 0;

}  // namespace

int RunShapeObjectSheet(Document* document, DocumentView* view, DocObject* shape, int rectangle) {
    // The casts to ShapeObject in the sheet rely on this check of the kind. The rectangle argument
    // is not compared with the kind, so the caller must pass a matching value.
    if (!document || !view || !shape || (shape->kind != kObjectRectangle && shape->kind != kObjectEllipse)) return 0;
    ShapeObjectSheet sheet(document, view, shape, rectangle);
    return RunObjectSheet(&sheet, &shapePageShownLast, kWaitBeforePrepare);
}
