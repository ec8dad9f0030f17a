/*
 * Edits the guide lines of a page or section and the document's grid and snapping settings through
 * two pages of field records. RunGridAndGuidesSheet picks the object list that owns the guides,
 * and Create copies both guide lists. DataToControls fills the records; Add and Remove come in
 * through DispatchMessageMap and change only the copies. On confirmation ControlsToData saves an
 * undo step, then hands the copies to the owner and writes the settings. Without it the destructor
 * frees the copies and the guides stay as they were.
 */
#include "objects/dialogs/grid_guides_sheet.h"

#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_messages.h"
#include "dialogs/field_reading.h"
#include "dialogs/field_tables.h"
#include "dialogs/tabbed_dialog_object.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "editing/undo/undo_guides.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "views/rulers/guide_lists.h"
#include "wince/api/user.h"

namespace {

// Records of the guide-lines page.
enum GuideField { kHorizontalGuides, kVerticalGuides, kSnapToGuidesField, kSnapTolerance, kGuideFieldCount };
// Records of the grid page.
enum GridField { kHorizontalStep, kVerticalStep, kSnapToGrid, kSnapToMargins, kGridFieldCount };
enum SheetPage { kGuidesPage, kGridPage };
constexpr int kAddId = 11;
constexpr int kRemoveId = 12;
constexpr int kHorizontalListId = 16;
constexpr int kVerticalListId = 17;
constexpr int kCodeFocused = 0;
constexpr int kCodeClicked = 2;
constexpr int32_t kPageWidth = 319;
constexpr int32_t kPageHeight = 63;
constexpr int kIntegerShift = 16;  // grid steps are 16.16 fixed point
constexpr int32_t kLargestTolerance = 255;

// The sheet's page shown last, for the next run.
int32_t pageShownLast = 0;

// A new integer part under the step's fraction.
int32_t WithIntegerPart(int32_t step, int16_t integer) {
    // Step 0x00058000, which is 5.5, with integer 7 gives 0x00078000, or 7.5. The page shows whole
    // steps only, so the fraction is carried over here rather than lost on confirming. The
    // unsigned casts keep a negative integer from being shifted.
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(integer)) << kIntegerShift) |
                                (static_cast<uint32_t>(step) & 0xFFFF));
}

class GridAndGuidesSheet : public TabbedDialogObject {
public:
    GridAndGuidesSheet(DocumentView* v, int32_t p, PageObjectList* h, int section, int orientation)
        : view(v), document(v->document), page(p), holder(h), perSection(section), active(orientation ? 0 : 1) {}
    ~GridAndGuidesSheet() override {
        // Both are null after ControlsToData has handed the lists over; otherwise these are the
        // copies of a cancelled or failed run.
        FreeGuideList(lists[0]);
        FreeGuideList(lists[1]);
    }

    int Create() override {
        HINSTANCE instance = TheProgramFacts()->instance;
        if (!Init(instance, kTextGridAndGuidesCaption, 0, kPageWidth, kPageHeight)) return 0;
        lists[0] = CopyGuideList(document, holder->horizontalGuides);
        lists[1] = CopyGuideList(document, holder->verticalGuides);
        if (!lists[0] || !lists[1]) return 0;
        const PageRecord& record = document->mainFlow->pageRecords[page];
        // A horizontal guide is a height on the page, so its limit comes from the vertical extent:
        // a rectangle of 0, 10, 200, 310 gives limits 300 and 200.
        limits[0] = record.rect[3] - record.rect[1];
        limits[1] = record.rect[2] - record.rect[0];
        // The pages must be added in the order of SheetPage, since Guides and Grid find their
        // tables by page index.
        AddResourcePage(instance, kDialogGuideLines, 0);
        AddResourcePage(instance, kDialogGrid, 0);
        // Ensures that both tables exist, which ShowList and ChangeGuides then use directly.
        return Guides() && Grid();
    }

    int DataToControls() override {
        FieldRecord* guides = Guides();
        FieldRecord* grid = Grid();
        if (!guides || !grid) return 0;
        const DocumentFileSettings& settings = document->fileSettings;
        for (int which = 0; which < 2; ++which) {
            ShowList(which);
            // The field starts with the first guide of its list, or 0 when the list is empty;
            // element 0 is the count.
            guides[which].value = lists[which][0] > 0 ? lists[which][1] : 0;
        }
        guides[kSnapToGuidesField].value = (settings.snapOptions & kSnapToGuides) ? 1 : 0;
        guides[kSnapTolerance].value = settings.snapDistance;
        grid[kHorizontalStep].value = static_cast<int16_t>(settings.gridX >> kIntegerShift);
        grid[kVerticalStep].value = static_cast<int16_t>(settings.gridY >> kIntegerShift);
        grid[kSnapToGrid].value = settings.snapToGrid ? 1 : 0;
        grid[kSnapToMargins].value = settings.snapToMargins ? 1 : 0;
        return 1;
    }

    // The settings of both pages go to the document; the replaced guide
    // lists go with the undo step (or are freed when there is none).
    int ControlsToData() override {
        const FieldRecord* guides = Guides();
        const FieldRecord* grid = Grid();
        if (!guides || !grid) return 0;
        // Has to come first, while the holder and the settings still have their old values.
        SaveGridUndo(view, page, perSection);
        FreeGuideList(holder->horizontalGuides);
        FreeGuideList(holder->verticalGuides);
        holder->horizontalGuides = lists[0];
        holder->verticalGuides = lists[1];
        // The holder owns the lists from here on; without this the destructor would free them
        // under it.
        lists[0] = lists[1] = nullptr;
        DocumentFileSettings& settings = document->fileSettings;
        // Only the guide bit is replaced; the other snap options keep their state.
        settings.snapOptions = static_cast<uint8_t>((settings.snapOptions & ~kSnapToGuides) |
                                                    (guides[kSnapToGuidesField].value == 1 ? kSnapToGuides : 0));
        // The field refuses a tolerance beyond a byte; held here too, so that
        // no value is stored cut to its low byte.
        int32_t tolerance = guides[kSnapTolerance].value;
        tolerance = tolerance < 0 ? 0 : tolerance > kLargestTolerance ? kLargestTolerance : tolerance;
        settings.snapDistance = static_cast<uint8_t>(tolerance);
        settings.gridX = WithIntegerPart(settings.gridX, grid[kHorizontalStep].value);
        settings.gridY = WithIntegerPart(settings.gridY, grid[kVerticalStep].value);
        settings.snapToGrid = grid[kSnapToGrid].value == 1 ? 1 : 0;
        settings.snapToMargins = grid[kSnapToMargins].value == 1 ? 1 : 0;
        MarkDocumentChanged(document);
        if (view->window) InvalidateRect(view->window, nullptr, TRUE);
        return 1;
    }

    LRESULT DispatchMessageMap(HWND w, UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_COMMAND) return TabbedDialogObject::DispatchMessageMap(w, message, wParam, lParam);
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        if ((id == kHorizontalListId || id == kVerticalListId) && code == kCodeFocused) {
            // Clicking Add or Remove takes the focus from the list, so the list focused last is
            // remembered here.
            active = id == kHorizontalListId ? 0 : 1;
            return 0;
        }
        // Other commands end here with 0 and do not reach the base class.
        if ((id != kAddId && id != kRemoveId) || code != kCodeClicked) return 0;
        ChangeGuides(w, id == kAddId);
        return 1;  // the controls follow the records
    }

private:
    FieldRecord* Table(int32_t index, int32_t records) {
        // Null when the page does not exist or has fewer records than its enum needs.
        return index < data.pageCount && pages[index].count >= records ? pages[index].table : nullptr;
    }
    FieldRecord* Guides() { return Table(kGuidesPage, kGuideFieldCount); }
    FieldRecord* Grid() { return Table(kGridPage, kGridFieldCount); }

    // The list field shows the working copy's positions.
    void ShowList(int which) {
        FieldRecord& f = Guides()[which == 0 ? kHorizontalGuides : kVerticalGuides];
        f.count = static_cast<uint16_t>(lists[which][0]);
        // Points into the working copy, so this has to run again after each change that may
        // replace the block.
        f.list = &lists[which][1];
        f.mask = sizeof(int16_t);
        f.flags |= kFieldRefresh;
    }

    // Add or Remove with the value of the active list's field: out of the
    // page the message shows and nothing changes.
    void ChangeGuides(HWND pageWindow, bool add) {
        FieldRecord& f = Guides()[active == 0 ? kHorizontalGuides : kVerticalGuides];
        const int focus = active == 0 ? kHorizontalListId : kVerticalListId;
        // Brings the typed value into the record first; if that fails, the list is unchanged.
        if (!ReadField(pageWindow, &f, 1)) return;
        const int32_t value = f.value;
        // A nonzero result means the value lies outside the range from 0 to limits[active].
        // Options and flags travel in one word: options 0x0005 and flags 0x0002 become 0x00020005.
        if (CheckMeasurementRange(pageWindow, nullptr, focus, kTextGuideOutOfPage, kTextGeneralErrorCaption, 0,
                                  limits[active], value, f.scale, f.decimals,
                                  f.options | static_cast<uint32_t>(f.flags) << 16, 1)) {
            FocusItem(pageWindow, focus);
            return;
        }
        // A reference, so that the list returned by AddGuide or RemoveGuideNear replaces the
        // sheet's own pointer.
        int16_t*& list = lists[active];
        if (add) {
            int16_t* grown = AddGuide(document, list, value);
            if (!grown) return;  // out of memory: the list stays
            list = grown;
        } else {
            list = RemoveGuideNear(list, value);
        }
        ShowList(active);
        FocusItem(pageWindow, focus);
    }

    DocumentView* view;
    Document* document;
    int32_t page;
    PageObjectList* holder;
    int perSection;
    int active;              // the list Add and Remove act on: 0 horizontal, 1 vertical
    int16_t* lists[2] = {};  // working copies: [0] horizontal, [1] vertical
    int32_t limits[2] = {};  // page height, page width
};

}  // namespace

int RunGridAndGuidesSheet(DocumentView* view, int32_t page, int32_t hitWord, int32_t orientation) {
    Document* document = view->document;
    const TextFlow* main = document->mainFlow;
    // Create uses the page as an index into the page records, so it is checked before the sheet
    // exists.
    if (!main || !main->pageRecords || !document->pages || page < 0 || page >= main->pageCount) return 0;
    // A header or footer view edits the section's guides whatever hitWord says.
    const int perSection = (hitWord & kSectionGuide) || document->kind == kDocumentHeaderFooterView ? 1 : 0;
    PageObjectList* holder = perSection ? GetSectionPageObjectList(document, page, 1) : &document->pages[page];
    if (!holder) return 0;
    GridAndGuidesSheet sheet(view, page, holder, perSection, orientation);
    if (!CreateWithOwner(&sheet, view->window)) {
        sheet.End();
        return 0;
    }
    sheet.SetActivePage(pageShownLast);
    const int confirmed = sheet.DoModal();
    // Read before End; a cancelled run leaves the remembered page alone.
    if (confirmed) pageShownLast = sheet.GetResult();
    sheet.End();
    return confirmed;
}
