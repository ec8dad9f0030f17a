// What the property sheets of all object kinds share: the sheet that holds
// the document, the view and the object, the fields that recur on several
// kinds (text-flow mode, hidden, locked, stepping order, name, position and
// size on the page, outer margins), the name check made when OK is pressed,
// and the run that remembers the page shown last. The object changes only
// when the sheet is confirmed: the pages edit field records and copies.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "dialogs/tabbed_dialog_object.h"

struct Document;
struct DocObject;
struct DocumentView;
struct FieldRecord;

// A picture item beside a row of choice buttons: it shows the icon of the
// choice made (the first while none is), greyed while the choice is off.
struct ChoicePicture {
    int32_t page;  // the page's index in the sheet
    int record;    // the choice's record in the page's table
    int itemId;
    int firstIcon;  // the icon of choice 1; choice n shows firstIcon + n - 1
    int count;
};

class ObjectSheet : public TabbedDialogObject {
public:
    ObjectSheet(Document* d, DocumentView* v, DocObject* o);

    // Sets the sheet up with its caption and pages of the size, and adds the
    // pages of the field tables; 0 when it cannot be set up.
    int InitWithPages(uint32_t caption, int32_t pageWidth, int32_t pageHeight, std::initializer_list<uint32_t> tables);

    // The field table of a page, NULL when the page is absent or too short.
    FieldRecord* PageTable(int32_t page, int32_t records);
    // The window of a page once it was shown, else NULL.
    HWND PageWindow(int32_t page) const;
    // The name check of OK: 1 when the object may take the name, else 0
    // after the reason was shown.
    int CheckName(const FieldRecord& name);
    // An error of OK's checks shown over the sheet.
    void ShowCheckError(uint32_t text);
    int End() override;
    int ControlsToData() override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The checks of OK for the page with the template (0: every page); 1
    // when accepted. The dialog brings a refusing page to the front.
    virtual int CheckPages(uint32_t table) = 0;
    // Writes the fields back into the object (between the two redraws).
    virtual void WriteBack() = 0;
    // A notification from a page's control; 1 when taken.
    virtual int OnCommand(HWND page, int id, int code);

    int CheckResult(int endCode) override;
    // Shows the icons of the choice pictures on the pages that are shown;
    // their choices' fields notify the sheet of every click.
    void ShowChoicePictures();

    Document* document;
    DocumentView* view;
    DocObject* object;
    HWND checking;  // the page whose OK checks run, the owner of their messages
    // The sheet's choice pictures, redrawn when a page shows and after every click.
    const ChoicePicture* choicePictures;
    int32_t choicePictureCount;
    // The help topic of the sheet's pages, unless whoever opened the sheet
    // set a topic of its own; 0: the pages keep the topic they find.
    int32_t helpTopic;
};

// The run protocol: creates the sheet on the view's window, opens it on the
// remembered page (NULL: the first), runs it and stores the page it was
// confirmed on. 1 when confirmed and applied, else 0.
int RunObjectSheet(ObjectSheet* sheet, int32_t* rememberedPage, uint32_t waitFlags);

// The page's rectangle (left, top, right, bottom) for the object's
// positions: the header area for a header frame, the footer area for a
// footer frame, else the whole page. 0 when the page is not laid out.
int ObjectPageRectangle(DocumentView* view, const DocObject* object, int32_t rectangle[4]);

// The text-flow mode as the choice of its radio buttons (1 to 3), and back.
int16_t WrapChoice(const DocObject* object);
void TakeWrapChoice(DocObject* object, const FieldRecord& choice);

// Hidden, locked and (when given) "in the stepping order", which shows the
// bit that leaves the object out of it inverted.
void ShowDisplayFlags(const DocObject* object, FieldRecord* hidden, FieldRecord* locked, FieldRecord* stepping);
void TakeDisplayFlags(DocObject* object, const FieldRecord* hidden, const FieldRecord* locked,
                      const FieldRecord* stepping);

// The name into the field's text buffer and back, each cut to what the
// buffer and the object's name hold.
void ShowObjectName(const DocObject* object, FieldRecord* name);
void TakeObjectName(DocObject* object, const FieldRecord& name);

// The records of position (x, y), size (width, height) and outer margins
// (left, top, right, bottom) that several pages share, in that order.
struct ObjectBoxFields {
    FieldRecord* records;  // eight records from the first
    int32_t originX, originY;
    int32_t maxWidth, maxHeight;  // the position and size maxima; 0: the table's own
};
// The box from the object, its margins (NULL: none) and the origin.
void ShowObjectBox(const DocObject* object, const int16_t* margins, const ObjectBoxFields& box);
// The object's box (and margins) from the records: the content keeps the
// position and size shown, the margins go around it.
void TakeObjectBox(DocObject* object, int16_t* margins, const ObjectBoxFields& box);
// 1 when the position and size shown fit inside the maxima.
bool ObjectBoxFits(const ObjectBoxFields& box);
