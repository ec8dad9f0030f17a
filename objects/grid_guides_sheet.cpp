// Interim service: the grid and guide-line sheet, until the objects are built.
#include "objects/grid_guides_sheet.h"

#include "base/memory/allocator.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialogs.h"
#include "dialogs/field_messages.h"
#include "dialogs/field_reading.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "editing/undo/undo_guides.h"
#include "layout/formatter/layout_records.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "views/input/pen_pointer.h"
#include "views/rulers/guide_lists.h"
#include "wince/api/user.h"

namespace {

// Records of the guide-lines page.
enum GuideField { kHorizontalGuides, kVerticalGuides, kSnapToGuidesField, kSnapTolerance, kGuideFieldCount };
// Records of the grid page.
enum GridField { kHorizontalStep, kVerticalStep, kSnapToGrid, kSnapToMargins, kGridFieldCount };
constexpr int kAddId = 11;
constexpr int kRemoveId = 12;
constexpr int kHorizontalListId = 16;
constexpr int kVerticalListId = 17;
constexpr int kCodeFocused = 0;
constexpr int kCodeClicked = 2;
constexpr int32_t kPageWidth = 319;
constexpr int32_t kPageHeight = 63;
constexpr int32_t kSheetPages = 2;
constexpr int kIntegerShift = 16;  // grid steps are 16.16 fixed point

// The sheet's page shown last, for the next run.
int32_t pageShownLast = 0;

// The state of one run, held on the stack of RunObjectProperties and reached by the page callbacks
// through their extra argument. It owns the lists and field tables until Commit hands the lists to
// the holder.
struct GridGuidesSheet {
    Document* document;
    HWND viewWindow;
    // Where the guides being edited live: the page's own record or the one of its section.
    PageObjectList* holder;
    // Element 0 is the count and the positions follow, so {2, 100, 250} holds two guides.
    int16_t* lists[2];  // working copies: [0] horizontal, [1] vertical
    // Indexed like lists: a horizontal guide lies at some height, so its limit is the page height.
    int32_t limits[2];  // page height, page width
    int active;         // the list Add and Remove act on
    FieldRecord* guides;
    FieldRecord* grid;
};

// The list field shows the working copy's positions.
void ShowList(GridGuidesSheet* s, int which) {
    // The field points straight into the working copy, so this has to run again whenever the list
    // changes or moves to another block.
    FieldRecord& f = s->guides[which == 0 ? kHorizontalGuides : kVerticalGuides];
    f.count = static_cast<uint16_t>(s->lists[which][0]);
    f.list = &s->lists[which][1];
    f.mask = sizeof(int16_t);
    f.flags |= kFieldRefresh;
}

// Add or Remove with the value of the active list's field: out of the page
// the message shows and nothing changes.
void ChangeGuides(GridGuidesSheet* s, HWND page, bool add) {
    FieldRecord& f = s->guides[s->active == 0 ? kHorizontalGuides : kVerticalGuides];
    const int focus = s->active == 0 ? kHorizontalListId : kVerticalListId;
    // A value that cannot be read ends the action with the list unchanged.
    if (!ReadField(page, &f, 1)) return;
    const int32_t value = f.value;
    // A result other than 0 means the value was refused. On a page 11000 high, a horizontal guide
    // at 12000 ends here.
    if (CheckMeasurementRange(page, nullptr, focus, kTextGuideOutOfPage, kTextGeneralErrorCaption, 0,
                              s->limits[s->active], value, f.scale, f.decimals,
                              f.options | static_cast<uint32_t>(f.flags) << 16, 1)) {
        FocusItem(page, focus);
        return;
    }
    // A reference to the slot, not a copy of the pointer: adding or removing may return a
    // different block, and the new pointer has to reach the sheet.
    int16_t*& list = s->lists[s->active];
    if (add) {
        int16_t* grown = AddGuide(s->document, list, value);
        if (!grown) return;  // out of memory: the list stays
        list = grown;
    } else {
        list = RemoveGuideNear(list, value);
    }
    ShowList(s, s->active);
    FocusItem(page, focus);
}

// Serves the guide-lines page. Clicking a button takes the focus off the list, so the list focused
// last is remembered in active and Add and Remove work on that one.
LRESULT GuidesPageCallback(FieldRecord*, FieldRecord*, HWND page, UINT message, WPARAM wParam, LPARAM, LPARAM extra) {
    auto* s = reinterpret_cast<GridGuidesSheet*>(extra);
    // The question whether the page may end is answered with yes; other messages that are not
    // commands get 0.
    if (message != WM_COMMAND) return message == kFieldPageMayEnd ? 1 : 0;
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if ((id == kHorizontalListId || id == kVerticalListId) && code == kCodeFocused) {
        s->active = id == kHorizontalListId ? 0 : 1;
        return 0;
    }
    if ((id != kAddId && id != kRemoveId) || code != kCodeClicked) return 0;
    ChangeGuides(s, page, id == kAddId);
    return 1;  // the controls follow the records
}

// The grid page needs no action while it is open: its values wait in the records until Commit
// reads them.
LRESULT GridPageCallback(FieldRecord*, FieldRecord*, HWND, UINT message, WPARAM, LPARAM, LPARAM) {
    return message == kFieldPageMayEnd ? 1 : 0;
}

// Fills the records of both pages before the sheet opens. From then on the edits stay in the
// records and working lists, so cancelling leaves the document's settings and guides as they were.
void DataToControls(GridGuidesSheet* s) {
    const DocumentFileSettings& settings = s->document->fileSettings;
    ShowList(s, 0);
    ShowList(s, 1);
    for (int which = 0; which < 2; ++which) {
        FieldRecord& f = s->guides[which == 0 ? kHorizontalGuides : kVerticalGuides];
        // The first guide is the preset value; an empty list has no first position to read and
        // gives 0.
        f.value = s->lists[which][0] > 0 ? s->lists[which][1] : 0;
    }
    s->guides[kSnapToGuidesField].value = (settings.snapOptions & kSnapToGuides) ? 1 : 0;
    s->guides[kSnapTolerance].value = settings.snapDistance;
    // Only the whole part fits the field: a step of 0x00078000, which is 7.5, shows as 7.
    s->grid[kHorizontalStep].value = static_cast<int16_t>(settings.gridX >> kIntegerShift);
    s->grid[kVerticalStep].value = static_cast<int16_t>(settings.gridY >> kIntegerShift);
    s->grid[kSnapToGrid].value = settings.snapToGrid ? 1 : 0;
    s->grid[kSnapToMargins].value = settings.snapToMargins ? 1 : 0;
}

// A new integer part under the step's fraction.
int32_t WithIntegerPart(int32_t step, int16_t integer) {
    // Keeping the fraction means that confirming an untouched step changes nothing: 0x00078000
    // with 7 stays as it is, and with 9 becomes 0x00098000. The unsigned casts avoid shifting a
    // negative value.
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(integer)) << kIntegerShift) |
                                (static_cast<uint32_t>(step) & 0xFFFF));
}

// The settings of both pages go to the document; the replaced guide lists
// go with the undo step (or are freed when there is none).
void Commit(GridGuidesSheet* s, DocumentView* view, int32_t page, int perSection) {
    // Has to come first, while the holder still has the old lists and the document its old
    // settings.
    SaveGridUndo(view, page, perSection);
    Document* document = s->document;
    FreeGuideList(s->holder->horizontalGuides);
    FreeGuideList(s->holder->verticalGuides);
    s->holder->horizontalGuides = s->lists[0];
    s->holder->verticalGuides = s->lists[1];
    // The holder owns the lists now. Without this, RunObjectProperties would free them on its way
    // out while the document still uses them.
    s->lists[0] = s->lists[1] = nullptr;
    DocumentFileSettings& settings = document->fileSettings;
    // Replaces the one bit for guides and keeps the other snap options.
    settings.snapOptions = static_cast<uint8_t>((settings.snapOptions & ~kSnapToGuides) |
                                                (s->guides[kSnapToGuidesField].value == 1 ? kSnapToGuides : 0));
    // Stored in a single byte, so the field's value has to lie within 0 to 255.
    settings.snapDistance = static_cast<uint8_t>(s->guides[kSnapTolerance].value);
    settings.gridX = WithIntegerPart(settings.gridX, s->grid[kHorizontalStep].value);
    settings.gridY = WithIntegerPart(settings.gridY, s->grid[kVerticalStep].value);
    settings.snapToGrid = s->grid[kSnapToGrid].value == 1 ? 1 : 0;
    settings.snapToMargins = s->grid[kSnapToMargins].value == 1 ? 1 : 0;
    MarkDocumentChanged(document);
    if (s->viewWindow) InvalidateRect(s->viewWindow, nullptr, TRUE);
}

int RunSheet(GridGuidesSheet* s, DocumentView* view, int32_t page, int perSection) {
    ProgramFacts* program = TheProgramFacts();
    TabPageDescriptor descriptors[kMaxSheetPages] = {};
    TabDialogData data = MakeTabDialogData(program->instance, kTextGridAndGuidesCaption, descriptors, kPageWidth,
                                           kPageHeight, pageShownLast);
    // The four arrays run in parallel, guide lines at index 0 and grid at index 1; a new page
    // needs an entry in each and a higher kSheetPages.
    const uint32_t tables[kSheetPages] = {kDialogGuideLines, kDialogGrid};
    FieldRecord* pageTables[kSheetPages] = {s->guides, s->grid};
    const FieldCallback callbacks[kSheetPages] = {GuidesPageCallback, GridPageCallback};
    const int32_t counts[kSheetPages] = {kGuideFieldCount, kGridFieldCount};
    for (int i = 0; i < kSheetPages; ++i) {
        TabPageDescriptor& d = descriptors[i];
        d.module = program->instance;
        d.tableId = tables[i];
        d.callback = callbacks[i];
        // Comes back to the callbacks as their extra argument.
        d.param = reinterpret_cast<LPARAM>(s);
        d.defaultItem = -1;
        d.table = pageTables[i];
        d.count = counts[i];
    }
    data.pageCount = kSheetPages;
    int32_t sheetCount = 0;
    FieldRecord* sheet = LoadFieldTable(program->resourceModule, kDialogTabSheet, &sheetCount);
    if (!sheet) return 0;
    const int result =
        RunTabbedDialog(program->resourceModule, s->viewWindow, kDialogTabSheet, &data, sheet, sheetCount);
    MemFree(sheet);
    // Kept after a cancelled run too, so the next run opens on the same page.
    pageShownLast = data.currentPage;
    // Only a positive result commits. Otherwise the working lists stay with the sheet, and the
    // caller frees them.
    if (result > 0) Commit(s, view, page, perSection);
    return result > 0 ? 1 : 0;
}

}  // namespace

// Runs the sheet for one page and returns 1 only if it was confirmed. A page outside the main
// flow, missing memory or a missing table gives 0, the same as cancelling.
int RunObjectProperties(DocumentView* view, int32_t page, int32_t hitWord, int32_t orientation) {
    Document* document = view->document;
    const TextFlow* main = document->mainFlow;
    if (!main || !main->pageRecords || !document->pages || page < 0 || page >= main->pageCount) return 0;
    // A hit on a section guide, or a document of the header and footer kind, switches from the
    // page's own guides to those of its section.
    const int perSection = (hitWord & kSectionGuide) || document->kind == kDocumentHeaderFooterView ? 1 : 0;
    GridGuidesSheet s = {};
    s.document = document;
    s.viewWindow = view->window;
    s.holder = perSection ? GetSectionPageObjectList(document, page, 1) : &document->pages[page];
    if (!s.holder) return 0;
    const PageRecord& record = main->pageRecords[page];
    // A page rectangle of {0, 0, 8000, 11000} gives the limits 11000 and 8000, in the order of the
    // lists.
    s.limits[0] = record.rect[3] - record.rect[1];
    s.limits[1] = record.rect[2] - record.rect[0];
    // Sets the list that Add and Remove act on until one of the list fields gets the focus.
    s.active = orientation ? 0 : 1;
    int32_t guideCount = 0, gridCount = 0;
    s.lists[0] = CopyGuideList(document, s.holder->horizontalGuides);
    s.lists[1] = CopyGuideList(document, s.holder->verticalGuides);
    s.guides = LoadFieldTable(TheProgramFacts()->instance, kDialogGuideLines, &guideCount);
    s.grid = LoadFieldTable(TheProgramFacts()->instance, kDialogGrid, &gridCount);
    int result = 0;
    // The four results are tested together so that one exit frees whatever was obtained. The
    // counts matter because the records are reached by fixed enum indexes, which would run past
    // the end of a shorter table.
    if (s.lists[0] && s.lists[1] && s.guides && s.grid && guideCount >= kGuideFieldCount &&
        gridCount >= kGridFieldCount) {
        DataToControls(&s);
        result = RunSheet(&s, view, page, perSection);
    }
    FreeGuideList(s.lists[0]);
    FreeGuideList(s.lists[1]);
    MemFree(s.guides);
    MemFree(s.grid);
    return result;
}

// Takes the page the pointer was pressed on and passes no hit, so section guides come up only for
// a header and footer document. The result is 1 even when the sheet was cancelled or could not
// open.
int GridAndGuidesCommand(DocumentView* view, int orientation) {
    RunObjectProperties(view, ThePointerState().pressPage, 0, orientation);
    return 1;
}
