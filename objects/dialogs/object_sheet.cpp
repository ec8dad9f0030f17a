/*
 * Holds the work that the object property sheets share. RunObjectSheet takes a sheet from creation
 * through its modal run to End. On the way, a page that wants to close and the final result check
 * both lead to the derived sheet's CheckPages, and ControlsToData wraps its WriteBack in redraws.
 * The Show functions fill field records from an object and the Take functions copy them back, so
 * both halves of a pair must use the same records and offsets.
 */
#include "objects/dialogs/object_sheet.h"

#include "base/objects/key_value_array.h"
#include "base/text/strings.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "dialogs/tabbed_dialogs.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "formatdialogs/border_preview.h"
#include "objects/interface/object_redraw.h"
#include "objects/interface/object_snapping.h"
#include "objects/model/object_placement.h"
#include "platform/windows/help.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kCodeClicked = 2;  // a button's notification

}  // namespace

ObjectSheet::ObjectSheet(Document* d, DocumentView* v, DocObject* o)
    : document(d),
      view(v),
      object(o),
      checking(nullptr),
      choicePictures(nullptr),
      choicePictureCount(0),
      helpTopic(kCommandObjectProperties) {}

// Null when the page does not exist or has fewer records than the caller is going to index. After
// a non-null answer, indexes up to records - 1 are valid.
FieldRecord* ObjectSheet::PageTable(int32_t page, int32_t records) {
    if (page < 0 || page >= data.pageCount || pages[page].count < records) return nullptr;
    return pages[page].table;
}

int ObjectSheet::InitWithPages(uint32_t caption, int32_t pageWidth, int32_t pageHeight,
                               std::initializer_list<uint32_t> tables) {
    HINSTANCE instance = TheProgramFacts()->instance;
    if (!Init(instance, caption, 0, pageWidth, pageHeight)) return 0;
    for (uint32_t table : tables) AddResourcePage(instance, table, 0);
    return 1;
}

HWND ObjectSheet::PageWindow(int32_t page) const {
    if (page < 0 || page >= data.pageCount) return nullptr;
    HWND w = pages[page].window;
    // The window field may hold a mark instead of a real window. It becomes null here, so callers
    // need only one test before sending messages.
    return w == PageShownFirstMark() ? nullptr : w;
}

// While a page is being checked the error box belongs to that page's window, otherwise to the
// sheet.
void ObjectSheet::ShowCheckError(uint32_t text) { ShowErrorBox(checking ? checking : window, text); }

int ObjectSheet::CheckName(const FieldRecord& name) {
    uint32_t reason = 0;
    if (ValidateObjectName(document, object, name.text, &reason)) return 1;
    ShowCheckError(reason);
    return 0;
}

int ObjectSheet::End() {
    RemovePendingWindowObject(kBorderPreviewId);  // a borders page that never showed
    // The page objects are ended before the tabbed dialog that holds them.
    for (int32_t i = 0; i < data.pageCount; i++)
        if (pageObjects[i]) pageObjects[i]->End();
    return TabbedDialogObject::End();
}

int ObjectSheet::CheckResult(int) { return CheckPages(0); }

int ObjectSheet::ControlsToData() {
    // The area is invalidated before and after WriteBack, because the object may move or change
    // size: the first pair covers its old place, the second its new one.
    InvalidateObjectArea(view, object);
    InvalidateObject(document, object);
    WriteBack();
    InvalidateObjectArea(view, object);
    InvalidateObject(document, object);
    MarkDocumentChanged(document);
    return 1;
}

int ObjectSheet::OnCommand(HWND, int, int) { return 0; }

LRESULT ObjectSheet::DispatchMessageMap(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kFieldPageMayEnd) {
        // Set only while CheckPages runs, so that ShowCheckError finds the page's window. Left
        // set, it would give later errors of the whole sheet to that page.
        checking = reinterpret_cast<HWND>(wParam);
        const int accepted = CheckPages(static_cast<uint32_t>(lParam));
        checking = nullptr;
        return accepted;
    }
    // The derived sheet sees a command first; if its OnCommand answers non-zero, the base class
    // does not get the message.
    const bool taken = message == WM_COMMAND && OnCommand(w, LOWORD(wParam), HIWORD(wParam));
    const LRESULT result = taken ? 1 : TabbedDialogObject::DispatchMessageMap(w, message, wParam, lParam);
    // Done after the dispatch, so the pictures follow a choice that the click has just changed.
    if (message == kPageActivated || (message == WM_COMMAND && HIWORD(wParam) == kCodeClicked)) ShowChoicePictures();
    return result;
}

void ObjectSheet::ShowChoicePictures() {
    for (int32_t i = 0; i < choicePictureCount; i++) {
        const ChoicePicture& picture = choicePictures[i];
        HWND page = PageWindow(picture.page);
        // Asking for record + 1 records makes sure that the index record exists.
        const FieldRecord* table = PageTable(picture.page, picture.record + 1);
        if (!page || !table) continue;
        const FieldRecord& f = table[picture.record];
        const bool chosen = f.value >= 1 && f.value <= picture.count;
        // Choices count from 1: with firstIcon 100, the value 3 loads icon 102. A value outside 1
        // to count loads the first icon, and the picture is then disabled.
        HICON icon = LoadAppIcon(TheProgramFacts()->instance, picture.firstIcon + (chosen ? f.value - 1 : 0));
        // The picture owns the icon it is given (high word 1).
        SendItemMessage(page, picture.itemId, kStaticSetIcon, reinterpret_cast<WPARAM>(icon), MAKELPARAM(0, 1));
        EnableItem(page, picture.itemId, chosen && !(f.flags & kFieldDisabled) ? 1 : 0);
    }
}

int RunObjectSheet(ObjectSheet* sheet, int32_t* rememberedPage, uint32_t waitFlags) {
    if (waitFlags) sheet->SetWaitCursorFlags(waitFlags);
    // The pages take the topic that is current when they are made.
    const bool ownTopic = sheet->helpTopic != 0 && IsGeneralHelpTopic(GetHelpTopic());
    // The topic is replaced only when a general one is current, so a more special topic set by the
    // caller stays. The old one is put back after the run.
    const int32_t previousTopic = ownTopic ? SetHelpTopic(sheet->helpTopic) : 0;
    HWND owner = sheet->view ? sheet->view->window : nullptr;
    int confirmed = 0;
    if (CreateWithOwner(sheet, owner)) {
        sheet->SetActivePage(rememberedPage ? *rememberedPage : 0);
        confirmed = sheet->DoModal();
        // A cancelled run leaves the page of the last confirmed one.
        if (confirmed && rememberedPage) *rememberedPage = sheet->GetResult();
    }
    // Reached also when the sheet could not be created, so the wait cursor and the help topic are
    // restored in that case too.
    sheet->End();
    if (waitFlags) sheet->EndWaitCursor();
    if (ownTopic) SetHelpTopic(previousTopic);
    return confirmed;
}

int ObjectPageRectangle(DocumentView* view, const DocObject* object, int32_t rectangle[4]) {
    // The header flag is tested first and wins if both are set. An object with neither is measured
    // against the whole page, and a negative page number is taken as page 0.
    const int which = (object->flags & kObjectHeaderFrame)   ? kPageTopArea
                      : (object->flags & kObjectFooterFrame) ? kPageBottomArea
                                                             : kWholePage;
    return GetPageArea(view, rectangle, object->page < 0 ? 0 : object->page, which);
}

// The masked bits are used without a shift: mode 0 is shown as choice 1, and TakeWrapChoice takes
// the 1 off again.
int16_t WrapChoice(const DocObject* object) { return static_cast<int16_t>((object->flags & kObjectWrapMask) + 1); }

void TakeWrapChoice(DocObject* object, const FieldRecord& choice) {
    if (choice.value < 1 || choice.value > 3) return;  // none chosen: the mode stays
    object->flags = (object->flags & ~kObjectWrapMask) | static_cast<uint32_t>(choice.value - 1);
}

namespace {

int16_t Ticked(bool on) { return on ? 1 : 0; }

}  // namespace

void ShowDisplayFlags(const DocObject* object, FieldRecord* hidden, FieldRecord* locked, FieldRecord* stepping) {
    hidden->value = Ticked(object->displayFlags & kObjectHidden);
    locked->value = Ticked(object->displayFlags & kObjectLocked);
    // Sheets without a stepping box pass null. The box is the reverse of the flag, as it is in
    // TakeDisplayFlags.
    if (stepping) stepping->value = Ticked(!(object->displayFlags & kObjectNotCycled));
}

void TakeDisplayFlags(DocObject* object, const FieldRecord* hidden, const FieldRecord* locked,
                      const FieldRecord* stepping) {
    uint16_t flags = object->displayFlags & ~(kObjectHidden | kObjectLocked | kObjectNotCycled);
    if (hidden->value == 1) flags |= kObjectHidden;
    if (locked->value == 1) flags |= kObjectLocked;
    // Without the stepping box the object keeps its place in the stepping order.
    if (stepping ? stepping->value != 1 : (object->displayFlags & kObjectNotCycled) != 0) flags |= kObjectNotCycled;
    object->displayFlags = flags;
}

void ShowObjectName(const DocObject* object, FieldRecord* name) {
    if (!name->text || name->decimals < 1) return;
    // The field decimals is the size of the text buffer with its closing zero: 32 leaves room for
    // 31 characters and puts the zero at index 31.
    const size_t room = static_cast<size_t>(name->decimals) - 1;
    StrCopyN(name->text, object->name, room);
    name->text[room] = 0;
}

void TakeObjectName(DocObject* object, const FieldRecord& name) {
    if (!name.text) return;
    StrCopyN(object->name, name.text, kObjectNameSize - 1);
    object->name[kObjectNameSize - 1] = 0;
}

// Records 0 to 3 get the box inside the margins, measured from the origin, and 4 to 7 get the
// margins. With x 100, width 300, side margins 10 and 20 and origin 50, the fields show 60 and
// 270. All eight records are written even without margins.
void ShowObjectBox(const DocObject* object, const int16_t* margins, const ObjectBoxFields& box) {
    static const int16_t kNoMargins[4] = {};
    const int16_t* m = margins ? margins : kNoMargins;
    FieldRecord* r = box.records;
    if (box.maxWidth > 0) r[0].max = r[2].max = static_cast<int16_t>(box.maxWidth);
    if (box.maxHeight > 0) r[1].max = r[3].max = static_cast<int16_t>(box.maxHeight);
    r[0].value = static_cast<int16_t>(object->x + m[0] - box.originX);
    r[1].value = static_cast<int16_t>(object->y + m[1] - box.originY);
    r[2].value = static_cast<int16_t>(object->width - m[0] - m[2]);
    r[3].value = static_cast<int16_t>(object->height - m[1] - m[3]);
    for (int i = 0; i < 4; ++i) r[4 + i].value = m[i];
}

// The reverse of ShowObjectBox: 60 and 270 with the same margins and origin give x 60 + 50 - 10 =
// 100 and width 270 + 10 + 20 = 300. With null margins records 4 to 7 are not read and the margins
// count as 0.
void TakeObjectBox(DocObject* object, int16_t* margins, const ObjectBoxFields& box) {
    const FieldRecord* r = box.records;
    int16_t m[4] = {};
    for (int i = 0; margins && i < 4; ++i) m[i] = margins[i] = r[4 + i].value;
    object->x = r[0].value + box.originX - m[0];
    object->y = r[1].value + box.originY - m[1];
    object->width = r[2].value + m[0] + m[2];
    object->height = r[3].value + m[1] + m[3];
}

// Each field can keep to its own maximum while the box still runs over the edge: at maxWidth 500,
// a left of 300 and a width of 250 reach 550 and do not fit. A limit of 0 or less is not checked.
bool ObjectBoxFits(const ObjectBoxFields& box) {
    const FieldRecord* r = box.records;
    return (box.maxWidth <= 0 || r[0].value + r[2].value <= box.maxWidth) &&
           (box.maxHeight <= 0 || r[1].value + r[3].value <= box.maxHeight);
}
